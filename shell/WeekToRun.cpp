/*
 * Week number from calendar time: 10 gives 10 / 5 + 1 = 3.
 */
#include "shell/WeekToRun.h"

#include "runtime/Numeric.h"
#include "simulation/Project.h"

namespace qm {

int16_t WeekToRun(const Project& project) {
    return ToInt16(project.CalendarTime() / 5.0 + 1);
}

}  // namespace qm
