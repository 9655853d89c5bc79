/*
 * Supplies the shared fixture and helpers for the built-in tests: token makers that mimic the
 * lexer, and a fixture that installs a headless platform (memory settings store, scripted
 * prompter), points the registry at the fixture database, and makes a fresh project and settings
 * current. Call runs one built-in through FunctionDispatch on a stack of given arguments and
 * collects what it leaves behind. Trigger and Action go through the rule's own evaluation instead,
 * so they also exercise parsing and the rule's error box. The destructor clears the current
 * project and settings that the constructor set.
 */
#include "tests/conditions/BuiltinTestSupport.h"

#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/AppSettings.h"
#include "runtime/Registry.h"
#include "simulation/CurrentSession.h"
#include "tests/support/FixtureDatabase.h"

namespace qm::test {

TokenPtr Num(double value) { return std::make_shared<Token>(Token::Number, value); }
TokenPtr Str(const std::string& text) { return std::make_shared<Token>(Token::String, text); }
TokenPtr Keyword(const std::string& keyword) { return std::make_shared<Token>(Token::KeywordTerm, keyword); }
// A truth value becomes a Number token, the same kind Num makes, rather than a separate boolean
// kind.
TokenPtr Flag(bool value) { return std::make_shared<Token>(Token::Number, value); }
std::string Text(double value) { return Variant(value).ToString(); }

const Variant& Outcome::Value() const {
    static const Variant none;
    // A failure or a stack size other than one only records a non-fatal test failure; the static
    // empty Variant is then returned so nothing reads a missing token.
    EXPECT_FALSE(failed) << failure;
    EXPECT_EQ(left.size(), 1u);
    return left.size() == 1 ? left.front()->Value() : none;
}

BuiltinTest::BuiltinTest() {
    Platform().settingsStore = &store;
    Platform().prompter = &prompter;
    InstallSqliteScenarioDatabase();
    SaveAppRegKeyValue("Database", FixtureDatabasePath());
    SetCurrentSettings(std::make_shared<AppSettings>());
    SetCurrentProject(project);
    // Id 9 is the number the rule's error box names, as in "Condition Id: 9".
    rule.SetId(9);
    rule.SetProject(project.get());
    project->Events().Status.Connect([this](const std::string& line) { status.push_back(line); });
    project->Events().ScopeChange.Connect([this] { ++scopeChanges; });
}

BuiltinTest::~BuiltinTest() {
    SetCurrentProject(nullptr);
    SetCurrentSettings(nullptr);
}

void BuiltinTest::LoadScenario() {
    SqliteScenarioDatabase database(FixtureDatabasePath());
    project->Load(database);
}

Outcome BuiltinTest::Call(const std::string& name, const std::vector<TokenPtr>& arguments) {
    Stack stack;
    // Arguments go on in written order, so the last one ends up on top of the stack.
    for (const auto& argument : arguments) stack.Push(argument);
    const std::vector<TokenPtr> tokens;
    int16_t position = 1;
    Outcome outcome;
    outcome.failed = ConditionFunctions::FunctionDispatch(Token(Token::Function, name), stack, tokens, position, rule,
                                                          &outcome.failure);
    while (!stack.IsEmpty()) outcome.left.insert(outcome.left.begin(), stack.Pop());
    return outcome;
}

bool BuiltinTest::Trigger(const std::string& text) {
    rule.SetTrigger(text);
    return rule.Evaluate(0);
}

bool BuiltinTest::Action(const std::string& text) {
    rule.SetAction1(text);
    return rule.ActionObject(1).Evaluate();
}

// Collects the text of every prompt shown, not only error boxes.
std::vector<std::string> BuiltinTest::Messages() const {
    std::vector<std::string> texts;
    for (const auto& question : prompter.Questions()) texts.push_back(question.text);
    return texts;
}

}  // namespace qm::test
