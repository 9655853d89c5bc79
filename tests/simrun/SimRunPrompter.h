#pragma once

#include "platform/headless/ScriptedPrompter.h"
#include "tests/simrun/SimRunOptions.h"

namespace qm::simrun {

// Answers every condition dialog by the --answer choice and every other question as the
// scripted prompter does by default: "Work Completed" No, the reassignment left empty, and
// Cancel wherever a box offers it (so a failing file is never retried for ever).
class SimRunPrompter : public ScriptedPrompter {
public:
    SimRunPrompter(SimRunOptions::AnswerPolicy policy, int32_t number);

    ConditionAnswer ConditionResponse(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& prompts) override;

private:
    SimRunOptions::AnswerPolicy policy_;
    int32_t number_;
};

}  // namespace qm::simrun
