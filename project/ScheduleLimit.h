#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "runtime/RuntimeError.h"

namespace qm {

// The last day a schedule holds: its days are 16-bit.
constexpr int32_t kLastScheduleDay = std::numeric_limits<int16_t>::max();

// Raised (as overflow, 6) when a task's computed finish would pass the last day. Nothing the
// learner does can bring such a schedule back within its days, so the week that meets it ends
// the project instead of failing again at every try.
class ScheduleLimitReached : public RuntimeError {
public:
    ScheduleLimitReached(const std::string& taskId, int64_t finishDay);
};

}  // namespace qm
