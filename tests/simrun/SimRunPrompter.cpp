#include "tests/simrun/SimRunPrompter.h"

#include <algorithm>

namespace qm::simrun {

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
        case SimRunOptions::AnswerPolicy::Number: choice = std::min(number_, options); break;
        }
    }
    AnswerCondition({static_cast<int16_t>(choice), true});
    return ScriptedPrompter::ConditionResponse(title, message, prompts);
}

}  // namespace qm::simrun
