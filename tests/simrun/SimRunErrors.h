#pragma once

#include <stdexcept>

namespace qm::simrun {

// Exit statuses of the driver.
enum ExitStatus : int { Success = 0, RunFailed = 1, UsageFailed = 2, InputFailed = 3 };

// A bad command line: exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A missing or damaged input (database, session file, staffing fixture) or an output that
// cannot be written: exit status 3.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace qm::simrun
