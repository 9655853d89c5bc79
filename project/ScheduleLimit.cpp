#include "project/ScheduleLimit.h"

namespace qm {

ScheduleLimitReached::ScheduleLimitReached(const std::string& taskId, int64_t finishDay)
    : RuntimeError(ErrorNumber::Overflow,
                   "Task " + taskId + " would finish on day " + std::to_string(finishDay) + ", past day " +
                       std::to_string(kLastScheduleDay) + ", the last day a schedule holds.",
                   "CriticalPath") {}

}  // namespace qm
