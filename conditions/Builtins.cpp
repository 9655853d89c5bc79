#include "conditions/Builtins.h"

namespace qm {

void RegisterAllBuiltins() {
    RegisterWorkerQueryBuiltins();
    RegisterWorkerActionBuiltins();
    RegisterHistoryWindowBuiltins();
    RegisterTeamMemberBuiltins();
    RegisterRecognitionBuiltins();
    RegisterStakeholderBuiltins();
    RegisterMeetingBuiltins();
}

}  // namespace qm
