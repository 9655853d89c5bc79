#include "shell/WeekToRun.h"

#include "core/Numeric.h"
#include "core/Project.h"

namespace qm {

int16_t WeekToRun(const Project& project) {
    return ToInt16(project.CalendarTime() / 5.0 + 1);
}

}  // namespace qm
