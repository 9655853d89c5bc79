/*
 * Plays a test script in place of the dialogs. Each prompt first records what was asked, then
 * takes the next queued answer of its own kind, or a fixed fallback when that queue is empty. A
 * queued answer that the prompt could not have produced raises InvalidArgument instead of being
 * returned.
 */
#include "platform/headless/ScriptedPrompter.h"

#include <algorithm>

#include "runtime/RuntimeError.h"
#include "simulation/Project.h"
#include "workforce/Worker.h"

namespace qm {

MsgResult ScriptedPrompter::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                       const std::string& title) {
    // Recorded before answering, so the question appears in Questions() even when the answer then
    // raises.
    questions_.push_back({title, text, buttons, icon});
    std::vector<MsgResult> offered = ButtonResults(buttons);
    auto isOffered = [&](MsgResult result) { return std::find(offered.begin(), offered.end(), result) != offered.end(); };
    // For example, with YesNo offered and Cancel set as the default, the default is skipped and
    // the first offered result is returned.
    if (answers_.empty()) return defaultAnswer_ && isOffered(*defaultAnswer_) ? *defaultAnswer_ : offered.front();
    MsgResult answer = answers_.front();
    answers_.pop_front();
    // The answer has already left the queue, so after a raise the next question gets the following
    // answer.
    if (!isOffered(answer))
        Raise(ErrorNumber::InvalidArgument, "ScriptedPrompter",
              "The scripted answer " + std::to_string(static_cast<int>(answer)) +
                  " is not a button of the message \"" + text + "\".");
    return answer;
}

ConditionAnswer ScriptedPrompter::ConditionResponse(const std::string& title, const std::string& message,
                                                   const std::vector<std::string>& prompts) {
    conditionDialogs_.push_back({title, message, prompts});
    if (conditionAnswers_.empty()) return {static_cast<int16_t>(prompts.empty() ? 0 : 1), true};
    ConditionAnswer answer = conditionAnswers_.front();
    conditionAnswers_.pop_front();
    // With three prompts only 1 to 3 count; a dialog with no prompts accepts only 0.
    bool offered = prompts.empty() ? answer.result == 0
                                   : answer.result >= 1 && static_cast<size_t>(answer.result) <= prompts.size();
    if (!offered)
        Raise(ErrorNumber::InvalidArgument, "ScriptedPrompter",
              "The scripted response " + std::to_string(answer.result) + " is not an option of the condition dialog \"" +
                  title + "\".");
    return answer;
}

MsgResult ScriptedPrompter::WorkCompleted(const std::string& text) {
    questions_.push_back({"Work Completed", text, MsgButtons::YesNo, MsgIcon::None});
    // An empty queue answers No and never raises.
    if (workCompletedAnswers_.empty()) return MsgResult::No;
    MsgResult answer = workCompletedAnswers_.front();
    workCompletedAnswers_.pop_front();
    if (answer != MsgResult::Yes && answer != MsgResult::No)
        Raise(ErrorNumber::InvalidArgument, "ScriptedPrompter",
              "The scripted answer " + std::to_string(static_cast<int>(answer)) +
                  " is not a button of the \"Work Completed\" question.");
    return answer;
}

bool ScriptedPrompter::ReassignWorker(Project& project, Worker& worker) {
    reassignDialogs_.push_back(worker.Name());
    while (!reassignAnswers_.empty()) {
        std::optional<std::string> entry = std::move(reassignAnswers_.front());
        reassignAnswers_.pop_front();
        if (!entry) return false;
        // A refused entry is consumed and the loop tries the next one; a missing entry ends the
        // dialog as Cancel with false.
        if (project.ReassignWorker(worker, *entry)) return true;
    }
    // Once the queue is used up, the empty name is confirmed and the project's result is returned.
    return project.ReassignWorker(worker, "");
}

std::optional<std::string> ScriptedPrompter::ChooseFile(const FileRequest& request) {
    fileRequests_.push_back(request);
    // Nothing queued reads as Cancel.
    if (fileAnswers_.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    return answer;
}

}  // namespace qm
