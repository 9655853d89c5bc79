#pragma once

#include <string>
#include <vector>

#include "platform/headless/ScriptedPrompter.h"
#include "tests/simrun/SimRunOptions.h"

namespace qm::simrun {

// A box's text on one line: each run of line breaks between two lines becomes one blank.
std::string OneLine(const std::string& text);

// A fault the run reported: a rule's syntax or evaluation error box, a file or run-time error
// box, or the run-time error that stopped a week. `week` is the week being run, 0 outside a
// week (while the scenario or session loads); `day` is the project's calendar day then.
struct RunError {
    std::string title;
    std::string text;
    int32_t week = 0;
    int32_t day = 0;
};

// Answers every condition dialog by the --answer choice and every other question as the
// scripted prompter does by default: "Work Completed" No, the reassignment left empty, and
// Cancel wherever a box offers it (so a failing file is never retried for ever). Every error
// box is kept and written to standard error as one line, so that nothing the program would
// show goes unseen.
class SimRunPrompter : public ScriptedPrompter {
public:
    SimRunPrompter(SimRunOptions::AnswerPolicy policy, int32_t number);

    ConditionAnswer ConditionResponse(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& prompts) override;
    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;

    // The week the boxes that follow belong to (0 outside a week).
    void SetWeek(int32_t week) { week_ = week; }
    // Keeps an error without writing it to standard error (the caller has said it already).
    void KeepError(const std::string& title, const std::string& text);
    const std::vector<RunError>& Errors() const { return errors_; }

private:
    SimRunOptions::AnswerPolicy policy_;
    int32_t number_;
    int32_t week_ = 0;
    std::vector<RunError> errors_;
};

}  // namespace qm::simrun
