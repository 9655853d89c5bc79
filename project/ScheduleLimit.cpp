#include "project/ScheduleLimit.h"

namespace qm {

std::string PastTheLastDay(int64_t day) {
    return "day " + std::to_string(day) + ", past day " + std::to_string(kLastScheduleDay) +
           ", the last day a schedule holds.";
}

ScheduleLimitReached::ScheduleLimitReached(const std::string& taskId, int64_t finishDay)
    : RunLimitReached("Task " + taskId + " would finish on " + PastTheLastDay(finishDay), "CriticalPath") {}

}  // namespace qm
