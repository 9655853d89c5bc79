#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::simrun {

// The driver's command line.
struct SimRunOptions {
    // How every condition dialog is answered: the first option, the last, or option `number`
    // (the last when the dialog offers fewer).
    enum class AnswerPolicy { First, Last, Number };

    // --help: print the usage and do nothing else.
    bool help = false;
    std::string database;
    std::optional<std::string> openSession;
    // Weeks to run; none means until the project is complete, for at most 1000 weeks.
    std::optional<int32_t> weeks;
    std::optional<uint32_t> seed;
    std::optional<bool> randomize;
    bool autopilot = false;
    AnswerPolicy answer = AnswerPolicy::First;
    int32_t answerNumber = 1;
    bool diagnostics = false;
    std::optional<std::string> staffFile;
    std::optional<std::string> saveSession;
    std::optional<std::string> statusFile;
    std::optional<std::string> jsonFile;
};

// The usage text, one line per option.
extern const char* const SimRunUsage;

// Reads the arguments (without the program name); a missing, unknown, repeated or malformed
// option raises UsageError naming it. --help alone needs nothing else.
SimRunOptions ParseSimRunOptions(const std::vector<std::string>& arguments);

}  // namespace qm::simrun
