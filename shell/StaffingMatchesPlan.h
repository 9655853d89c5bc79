#pragma once

#include <cstdint>

namespace qm {

class Project;

// Whether the staffing carries out the resource plan's actions of the week, the check before a
// week is run without the autopilot. A Hire or Task action breaks it when its row names no
// worker or its worker is still in the pool (status 1); a Task action breaks it when its worker
// is on the project and holds none of the listed ids (an empty id is held while a slot is free).
// Releases, vacations, rows without an action that week and rows whose worker the pool does not
// know never break it.
bool StaffingMatchesPlan(const Project& project, int16_t week);

}  // namespace qm
