#pragma once

#include <string>

#include "runtime/RuntimeError.h"

namespace qm {

// Raised (as overflow, 6) when a week would carry one of the run's fixed-width days past what it
// holds: a schedule's day, the end of a delay on a task still to run. Nothing the learner does
// can bring such a day back, so the week that meets the limit ends the project where it stood,
// saying why, instead of failing again at every try (Project::RunWeek).
class RunLimitReached : public RuntimeError {
public:
    RunLimitReached(const std::string& description, const std::string& source)
        : RuntimeError(ErrorNumber::Overflow, description, source) {}
};

}  // namespace qm
