#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Prompter.h"
#include "simulation/ReassignDialog.h"

namespace qm {

// Answers the model's questions from a script, so a whole run needs no person, and keeps
// every question asked for the test to look at.
class ScriptedPrompter : public Prompter, public ReassignDialog {
public:
    struct Question {
        std::string title;
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
    };

    // Queues answers, given in the order the questions will come.
    void Answer(MsgResult result) { answers_.push_back(result); }
    void Answer(std::initializer_list<MsgResult> results) { answers_.insert(answers_.end(), results); }
    // The answer once the queue is empty, when the box offers it; otherwise the box's first
    // (default) button.
    void SetDefaultAnswer(MsgResult result) { defaultAnswer_ = result; }

    // Raises InvalidArgument when a queued answer is not one of the box's buttons: the
    // script and the program have gone out of step.
    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;

    const std::vector<Question>& Questions() const { return questions_; }
    size_t PendingAnswers() const { return answers_.size(); }

    // The condition dialog: answers in the order the dialogs will come. With none queued the
    // learner takes the first option (or closes a dialog that offers none) with OK. Raises
    // InvalidArgument when a queued choice is not one of the dialog's options.
    struct ConditionDialog {
        std::string title;
        std::string message;
        std::vector<std::string> prompts;
    };
    void AnswerCondition(ConditionAnswer answer) { conditionAnswers_.push_back(answer); }
    ConditionAnswer ConditionResponse(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& prompts) override;
    const std::vector<ConditionDialog>& ConditionDialogs() const { return conditionDialogs_; }

    // The "Work Completed" question: answers in order, No once the queue is empty. Each
    // question is also kept in Questions().
    void AnswerWorkCompleted(MsgResult result) { workCompletedAnswers_.push_back(result); }
    MsgResult WorkCompleted(const std::string& text) override;

    // The Reassign Worker dialog: each queued entry is typed and confirmed with OK in turn (an
    // entry refused keeps the dialog open for the next one); none stands for Cancel. With the
    // queue empty the empty entry is confirmed, leaving the worker idle.
    void AnswerReassign(std::optional<std::string> entry) { reassignAnswers_.push_back(std::move(entry)); }
    bool ReassignWorker(Project& project, Worker& worker) override;
    // The names of the workers the dialog was shown for, once per showing.
    const std::vector<std::string>& ReassignDialogs() const { return reassignDialogs_; }

    // File dialogs: the chosen names in order, none standing for Cancel; Cancel once the
    // queue is empty. Every request is kept.
    void AnswerFile(std::optional<std::string> fileName) { fileAnswers_.push_back(std::move(fileName)); }
    std::optional<std::string> ChooseFile(const FileRequest& request) override;
    const std::vector<FileRequest>& FileRequests() const { return fileRequests_; }

private:
    std::deque<std::optional<std::string>> fileAnswers_;
    std::vector<FileRequest> fileRequests_;
    std::deque<MsgResult> workCompletedAnswers_;
    std::deque<std::optional<std::string>> reassignAnswers_;
    std::vector<std::string> reassignDialogs_;
    std::deque<ConditionAnswer> conditionAnswers_;
    std::vector<ConditionDialog> conditionDialogs_;
    std::deque<MsgResult> answers_;
    std::optional<MsgResult> defaultAnswer_;
    std::vector<Question> questions_;
};

}  // namespace qm
