#include "project/ScheduleLimit.h"

#include "runtime/Variant.h"

namespace qm {

std::string PastTheLastDay(double day) {
    return "day " + NumberToText(day) + ", past day " + std::to_string(kLastScheduleDay) +
           ", the last day a schedule holds.";
}

ScheduleLimitReached::ScheduleLimitReached(const std::string& taskId, double finishDay)
    : RunLimitReached("Task " + taskId + " would finish on " + PastTheLastDay(finishDay), "CriticalPath") {}

}  // namespace qm
