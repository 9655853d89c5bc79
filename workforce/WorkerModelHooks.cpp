#include "workforce/WorkerModels.h"

// Stand-ins until the behaviour models are built; that work replaces this file.

namespace qm {

double WrkMdl_Compatibility(Worker&, Worker&, double baseCompatibility) { return baseCompatibility; }

void WrkMdl_AttendConference(Worker&, WorkerConference&) {}

}  // namespace qm
