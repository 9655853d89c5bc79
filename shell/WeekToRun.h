#pragma once

#include <cstdint>

namespace qm {

class Project;

// The number of the week about to be run: CalendarTime / 5 + 1, rounded half to even (the
// captions of the work-week commands, the autosave names and the autopilot all use it).
int16_t WeekToRun(const Project& project);

}  // namespace qm
