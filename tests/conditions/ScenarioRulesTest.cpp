/*
 * Checks the shipped scenario scripts against the rule parser, the validator and the built-in
 * table. ReadRules builds a database from one script and sets each Conditions row's trigger and
 * three response actions into a Condition. It collects the names of Function tokens from the
 * parsed expressions and the validator's report on each trigger. Syntax errors are taken from the
 * prompter's questions once all rows are read. One test requires clean parses and an empty report;
 * the other requires the demo script to call every built-in.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "conditions/Condition.h"
#include "conditions/ConditionFunctions.h"
#include "conditions/ValidationRules.h"
#include "platform/headless/ScriptedPrompter.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/Platform.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/PlatformScope.h"

namespace qm {
namespace {

// The rules of a shipped scenario: every trigger and action parses, and the names they call.
struct ScenarioRules {
    std::vector<std::string> syntaxErrors;
    std::set<std::string> functions;
    std::string validatorReport;
};

// The database is named after the script's base name, so "data/scenarios/demo.sql" builds
// "demo.sql.db".
ScenarioRules ReadRules(const std::string& sqlFile) {
    test::PlatformScope scope;
    ScriptedPrompter prompter;
    Platform().prompter = &prompter;
    SqliteScenarioDatabase database(test::BuildScenario(sqlFile.substr(sqlFile.rfind('/') + 1) + ".db", {sqlFile}));

    ScenarioRules rules;
    // Only Function tokens are kept, so operators, literals and keywords never count as called
    // names.
    auto collect = [&rules](const RuleExpression& expression) {
        for (const auto& token : expression.Tokens())
            if (token->Kind() == Token::Function) rules.functions.insert(token->Value().ToString());
    };
    for (const auto& row : database.ReadTable("Conditions")) {
        Condition condition;
        condition.SetId(row["Id"].ToInt32());
        condition.SetTrigger(row["Trigger"].ToString());
        collect(condition.TriggerObject());
        // The validator runs on the trigger alone, before the actions are set.
        rules.validatorReport += ValidateCondition(condition);
        using Setter = void (Condition::*)(std::string);
        const Setter setters[] = {&Condition::SetAction1, &Condition::SetAction2, &Condition::SetAction3};
        // The setters are indexed i - 1 for the one-based field numbers; a NULL response action
        // becomes an empty text.
        for (int i = 1; i <= 3; ++i) {
            const std::string field = "ResponseAction" + std::to_string(i);
            (condition.*setters[i - 1])(row.IsNull(field) ? std::string() : row[field].ToString());
            collect(condition.ActionObject(i));
        }
    }
    // Questions are read only after every row, since parse errors are recorded as prompter
    // questions.
    for (const auto& question : prompter.Questions()) rules.syntaxErrors.push_back(question.text);
    return rules;
}

TEST(ScenarioRules, EveryRuleOfTheShippedScenariosParses) {
    for (const char* file : {"data/scenarios/demo.sql", "data/scenarios/simple.sql"}) {
        const ScenarioRules rules = ReadRules(file);
        EXPECT_TRUE(rules.syntaxErrors.empty()) << file << ": " << ::testing::PrintToString(rules.syntaxErrors);
        EXPECT_FALSE(rules.functions.empty()) << file;
        EXPECT_EQ(rules.validatorReport, "") << file << ": the rule validator finds fault with these triggers";
    }
}

TEST(ScenarioRules, TheDemoCourseCallsEveryBuiltIn) {
    const ScenarioRules rules = ReadRules("data/scenarios/demo.sql");
    std::vector<std::string> unused;
    for (const auto& function : ConditionFunctions::Table())
        if (!rules.functions.count(std::string(function.name))) unused.emplace_back(function.name);
    EXPECT_TRUE(unused.empty()) << ::testing::PrintToString(unused);
    // The count ties the table to this test: adding or removing a built-in changes it and fails
    // here.
    EXPECT_EQ(ConditionFunctions::Table().size(), 72u);
}

}  // namespace
}  // namespace qm
