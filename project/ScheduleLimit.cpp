#include "project/ScheduleLimit.h"

namespace qm {

std::string PastTheLastDay(double day) {
    const int64_t shown = day < 9e18 ? static_cast<int64_t>(day) : std::numeric_limits<int64_t>::max();
    return "day " + std::to_string(shown) + ", past day " + std::to_string(kLastScheduleDay) +
           ", the last day a schedule holds.";
}

ScheduleLimitReached::ScheduleLimitReached(const std::string& taskId, double finishDay)
    : RunLimitReached("Task " + taskId + " would finish on " + PastTheLastDay(finishDay), "CriticalPath") {}

}  // namespace qm
