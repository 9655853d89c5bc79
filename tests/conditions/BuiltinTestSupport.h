#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conditions/Condition.h"
#include "conditions/ConditionFunctions.h"
#include "platform/headless/ScriptedPrompter.h"
#include "simulation/Project.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"

namespace qm::test {

// Argument tokens as the lexer makes them.
TokenPtr Num(double value);
TokenPtr Str(const std::string& text);  // give it upper-cased, as the lexer would
TokenPtr Keyword(const std::string& keyword);
TokenPtr Flag(bool value);
// A number as rule text writes it.
std::string Text(double value);

// What one call of a built-in did.
struct Outcome {
    bool failed = false;
    std::vector<TokenPtr> left;  // the stack afterwards, bottom first
    std::string failure;         // the built-in's reason, when it gave one
    // The one value it pushed (fails the test unless there is exactly one).
    const Variant& Value() const;
};

// A rule (id 9) of a current project over the fixture scenario, with the current settings, a
// scripted prompter and the status lines the project wrote.
class BuiltinTest : public ::testing::Test {
protected:
    BuiltinTest();
    ~BuiltinTest() override;

    // Loads the fixture scenario into the project: tasks 1 to 6 under way from task 1, defect
    // pools, budget tree, worker pool, rules 1 and 2 not fired, references.
    void LoadScenario();
    // Runs the named built-in on a stack holding these arguments, in written order.
    Outcome Call(const std::string& name, const std::vector<TokenPtr>& arguments);
    // Evaluates a trigger (basis 0) or a response action of the rule.
    bool Trigger(const std::string& text);
    bool Action(const std::string& text);
    // The message boxes shown so far.
    std::vector<std::string> Messages() const;

    PlatformScope platform;
    MemorySettingsStore store;
    ScriptedPrompter prompter;
    std::shared_ptr<Project> project = std::make_shared<Project>();
    Condition rule;
    std::vector<std::string> status;
    int scopeChanges = 0;
};

}  // namespace qm::test
