/*
 * Answers every dialog without a user, on top of ScriptedPrompter. Before each condition dialog it
 * queues the choice its policy picks, then hands the dialog to the base. A message box counted as
 * an error is recorded with the current week and calendar time and echoed on standard error,
 * flattened by OneLine; the caller sets the week through SetWeek.
 */
#include "tests/simrun/SimRunPrompter.h"

#include <algorithm>
#include <iostream>

#include "simulation/CurrentSession.h"
#include "simulation/Project.h"

namespace qm::simrun {

namespace {

// The boxes that report a fault: the rules' syntax and evaluation errors, the file error and
// the central run-time error box all end their titles in "Error"; the last also shows the
// critical icon. Announcements and questions are no errors.
bool IsErrorBox(const std::string& title, MsgIcon icon) {
    const std::string suffix = "Error";
    // The size test stops compare from being called with a start position before the title's
    // beginning when the title is shorter than "Error".
    const bool titled =
        title.size() >= suffix.size() && title.compare(title.size() - suffix.size(), suffix.size(), suffix) == 0;
    return titled || icon == MsgIcon::Critical;
}

}  // namespace

std::string OneLine(const std::string& text) {
    std::string line;
    bool lineBreak = false;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            lineBreak = true;
            continue;
        }
        // A run of CR and LF becomes one space, and only between text: "\r\na\r\n\r\nb\n" gives "a
        // b".
        if (lineBreak && !line.empty()) line += ' ';
        lineBreak = false;
        line += c;
    }
    return line;
}

SimRunPrompter::SimRunPrompter(SimRunOptions::AnswerPolicy policy, int32_t number) : policy_(policy), number_(number) {
    SetDefaultAnswer(MsgResult::Cancel);
}

ConditionAnswer SimRunPrompter::ConditionResponse(const std::string& title, const std::string& message,
                                                  const std::vector<std::string>& prompts) {
    const auto options = static_cast<int32_t>(prompts.size());
    int32_t choice = 0;
    if (options > 0) {
        switch (policy_) {
        case SimRunOptions::AnswerPolicy::First: choice = 1; break;
        case SimRunOptions::AnswerPolicy::Last: choice = options; break;
        // With Number 3 and two prompts, the choice is 2; a dialog with no prompts keeps choice 0.
        case SimRunOptions::AnswerPolicy::Number: choice = std::min(number_, options); break;
        }
    }
    // Queued before delegating, so the base has this answer to give back for this dialog.
    AnswerCondition({static_cast<int16_t>(choice), true});
    return ScriptedPrompter::ConditionResponse(title, message, prompts);
}

MsgResult SimRunPrompter::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                     const std::string& title) {
    if (IsErrorBox(title, icon)) {
        KeepError(title, text);
        const RunError& error = errors_.back();
        std::cerr << "qm-simrun: ";
        // Week 0 means no week is running, since RunWeeks resets it after each week, so the week
        // and day are left out.
        if (error.week > 0) std::cerr << "week " << error.week << ", day " << error.day << ": ";
        std::cerr << title << ": " << OneLine(text) << '\n';
    }
    return ScriptedPrompter::MessageBox(text, buttons, icon, title);
}

void SimRunPrompter::KeepError(const std::string& title, const std::string& text) {
    const std::shared_ptr<Project> project = CurrentProject();
    // With no current project the error is kept with calendar time 0.
    errors_.push_back({title, text, week_, project ? project->CalendarTime() : 0});
}

}  // namespace qm::simrun
