#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "project/RunLimit.h"

namespace qm {

// The last day a schedule holds: its days are 16-bit.
constexpr int32_t kLastScheduleDay = std::numeric_limits<int16_t>::max();

// "day <day>, past day 32767, the last day a schedule holds.", for a day past it: a whole day as
// its digits, one too far off for them as a number with an exponent ("day 1.2E+40"), and one
// that is no number at all (a schedule computed from values without bound) as the largest day
// 64 bits count.
std::string PastTheLastDay(double day);

// Raised when a task's computed finish would pass the last day.
class ScheduleLimitReached : public RunLimitReached {
public:
    ScheduleLimitReached(const std::string& taskId, double finishDay);
};

}  // namespace qm
