/*
 * Turns the qm-simrun arguments into SimRunOptions in one pass, throwing UsageError that names the
 * offending option. An option that takes a value reads the next argument through a lambda that
 * also moves the index past it. The rules that involve more than one option (--db is required, and
 * --weeks excludes --until-complete) are checked after the loop, and --help skips them.
 */
#include "tests/simrun/SimRunOptions.h"

#include <charconv>
#include <limits>
#include <set>

#include "tests/simrun/SimRunErrors.h"

namespace qm::simrun {

const char* const SimRunUsage =
    "usage: qm-simrun --db SCENARIO [--open SESSION.qlf] [--weeks N | --until-complete] [--seed N]\n"
    "                 [--randomize on|off] [--autopilot] [--answer first|last|N] [--diagnostics]\n"
    "                 [--staff STAFF.json] [--save SESSION.qlf] [--status FILE] [--json FILE]\n";

namespace {

template <typename Number>
Number WholeNumber(const std::string& option, const std::string& text, Number low, Number high) {
    // from_chars must use up the whole text: "12x" stops at the x and "-1" does not parse as
    // uint32_t, so both are rejected. A parsed value outside low..high is rejected too, such as
    // --weeks 7000 against its limit of 6553.
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not '" + text + "'");
    return value;
}

}  // namespace

SimRunOptions ParseSimRunOptions(const std::vector<std::string>& arguments) {
    SimRunOptions options;
    std::set<std::string> seen;
    bool untilComplete = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Every option string goes into the set, unknown ones included, so "--weeks 5 --weeks 6"
        // fails here on the second --weeks; values never go in, because value() steps past them.
        if (!seen.insert(option).second) throw UsageError(option + " is given twice");
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw UsageError(option + " needs a value");
            // Moving i forward here means the loop skips the value, so a value spelled like an
            // option, such as a file named "--json", is not read as one.
            return arguments[++i];
        };
        auto path = [&]() {
            const std::string& text = value();
            // The empty string is rejected here, before any later check on the file.
            if (text.empty()) throw UsageError(option + " needs a file name");
            return text;
        };
        if (option == "--help") {
            options.help = true;
        } else if (option == "--db") {
            options.database = path();
        } else if (option == "--open") {
            options.openSession = path();
        } else if (option == "--weeks") {
            options.weeks = WholeNumber<int32_t>(option, value(), 0, 6553);
        } else if (option == "--until-complete") {
            untilComplete = true;
        } else if (option == "--seed") {
            options.seed = WholeNumber<uint32_t>(option, value(), 0, std::numeric_limits<uint32_t>::max());
        } else if (option == "--randomize") {
            const std::string& text = value();
            if (text != "on" && text != "off") throw UsageError("--randomize takes on or off, not '" + text + "'");
            options.randomize = text == "on";
        } else if (option == "--autopilot") {
            options.autopilot = true;
        } else if (option == "--answer") {
            const std::string& text = value();
            if (text == "first") {
                options.answer = SimRunOptions::AnswerPolicy::First;
            } else if (text == "last") {
                options.answer = SimRunOptions::AnswerPolicy::Last;
            } else {
                options.answer = SimRunOptions::AnswerPolicy::Number;
                // This label makes the message read "--answer (first, last or) needs a whole
                // number from 1 to 3".
                options.answerNumber = WholeNumber<int32_t>("--answer (first, last or)", text, 1, 3);
            }
        } else if (option == "--diagnostics") {
            options.diagnostics = true;
        } else if (option == "--staff") {
            options.staffFile = path();
        } else if (option == "--save") {
            options.saveSession = path();
        } else if (option == "--status") {
            options.statusFile = path();
        } else if (option == "--json") {
            options.jsonFile = path();
        } else {
            throw UsageError("unknown argument '" + option + "'");
        }
    }
    // "--help" alone is valid because it returns before the required-option checks.
    if (options.help) return options;
    if (options.database.empty()) throw UsageError("--db SCENARIO is required");
    // A given --weeks, even 0, sets the optional, so "--weeks 0 --until-complete" is refused.
    if (untilComplete && options.weeks) throw UsageError("--weeks and --until-complete exclude each other");
    return options;
}

}  // namespace qm::simrun
