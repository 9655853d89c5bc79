#include "tests/conditions/BuiltinTestSupport.h"

#include "core/AppSettings.h"
#include "core/CurrentSession.h"
#include "core/Defects.h"
#include "core/Registry.h"
#include "core/Skills.h"
#include "core/WBS_Collector.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "references/References.h"
#include "tests/support/FixtureDatabase.h"
#include "workforce/Resources.h"

namespace qm::test {

TokenPtr Num(double value) { return std::make_shared<Token>(Token::Number, value); }
TokenPtr Str(const std::string& text) { return std::make_shared<Token>(Token::String, text); }
TokenPtr Keyword(const std::string& keyword) { return std::make_shared<Token>(Token::KeywordTerm, keyword); }
TokenPtr Flag(bool value) { return std::make_shared<Token>(Token::Number, value); }

const Variant& Outcome::Value() const {
    static const Variant none;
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
    auto skills = std::make_shared<Skills>();
    skills->LoadFromDatabase(database);
    project->SetSkills(skills);
    for (const ScenarioRow& row : database.ReadTable("Tasks"))
        if (!row["DeferLoad"].ToBool()) project->LoadTask(row, database);
    project->CalcCritcalPath();
    project->SetBaseline();
    auto defects = std::make_shared<Defects>();
    defects->LoadFromDatabase(database);
    project->SetDefects(defects);
    auto wbs = std::make_shared<WBS_Collector>();
    wbs->LoadFromDatabase(database);
    project->SetWBS(wbs);
    auto pool = std::make_shared<Resources>();
    pool->LoadFromDatabase(database, *project);
    project->SetResources(pool);
    project->References()->LoadFromDatabase(database);
}

Outcome BuiltinTest::Call(const std::string& name, const std::vector<TokenPtr>& arguments) {
    Stack stack;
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

std::vector<std::string> BuiltinTest::Messages() const {
    std::vector<std::string> texts;
    for (const auto& question : prompter.Questions()) texts.push_back(question.text);
    return texts;
}

}  // namespace qm::test
