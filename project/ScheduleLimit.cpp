#include "project/ScheduleLimit.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/Variant.h"

namespace qm {

std::string PastTheLastDay(double day) {
    // A day computed from values without bound may be no number at all: shown as the largest
    // day 64 bits count.
    const std::string shown = std::isnan(day) ? std::to_string(std::numeric_limits<int64_t>::max()) : NumberToText(day);
    return "day " + shown + ", past day " + std::to_string(kLastScheduleDay) +
           ", the last day a schedule holds.";
}

ScheduleLimitReached::ScheduleLimitReached(const std::string& taskId, double finishDay)
    : RunLimitReached("Task " + taskId + " would finish on " + PastTheLastDay(finishDay), "CriticalPath") {}

}  // namespace qm
