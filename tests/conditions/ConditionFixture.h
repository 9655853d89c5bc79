#pragma once

#include <memory>
#include <string>
#include <vector>

#include "conditions/Condition.h"
#include "conditions/ConditionFunctions.h"
#include "conditions/ConditionPass.h"
#include "platform/headless/ScriptedPrompter.h"
#include "runtime/AppSettings.h"
#include "runtime/Common.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/conditions/RuleTestSupport.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/FixtureScenarioScope.h"

namespace qm::test {

// A project with the rules of tests/fixtures/conditions.sql, the scenario installed as the
// current database, a prompter (scripted unless a test gives its own) and stand-ins for the
// built-ins those rules call: DAYNUMBER gives CalendarTime, MORALE(ANY) binds "Mary Ann Lee"
// with morale 60, SETDIFFICULTY records its argument in `actions`.
class ConditionFixture {
public:
    explicit ConditionFixture(Prompter* prompter = nullptr) {
        Platform().prompter = prompter ? prompter : &scripted;
        SetCurrentSettings(std::make_shared<AppSettings>());
        project = std::make_shared<Project>();
        SetCurrentProject(project);
        project->Events().Status.Connect([this](const std::string& line) { status.push_back(line); });
        auto database = OpenScenarioDatabase();
        LoadConditionRows(*database, project.get(), conditions);
    }
    ~ConditionFixture() {
        SetCurrentProject(nullptr);
        SetCurrentSettings(nullptr);
    }

    // The evaluation points of week `week`: both passes of each day, then the week's end.
    void RunWeek(int week) {
        for (int day = 1; day <= 5; ++day) {
            project->SetCalendarTime(static_cast<int16_t>(5 * (week - 1) + day - 1));
            EvaluateConditionPass(conditions, fired, 0);
            EvaluateConditionPass(conditions, fired, 0);
        }
        project->SetCalendarTime(static_cast<int16_t>(5 * week));
        EvaluateConditionPass(conditions, fired, 1);
    }

    std::vector<int32_t> Ids(const Collection<std::shared_ptr<Condition>>& rules) const {
        std::vector<int32_t> ids;
        for (const auto& rule : rules) ids.push_back(rule->Id());
        return ids;
    }

    FixtureScenarioScope scenario{BuildScenario("conditions.db", {"tests/fixtures/conditions.sql"})};
    ScriptedPrompter scripted;
    std::shared_ptr<Project> project;
    Collection<std::shared_ptr<Condition>> conditions, fired;
    std::vector<std::string> status;
    std::vector<double> actions;

    BuiltinOverride day{"DayNumber", [this](BuiltinCall& call) {
        call.stack.Push(std::make_shared<Token>(Token::Number, static_cast<double>(project->CalendarTime())));
        return false;
    }};
    BuiltinOverride morale{"GetWorkerAttribute", [](BuiltinCall& call) {
        call.stack.Pop();
        call.rule.SetActiveEntity("Mary Ann Lee");
        call.stack.Push(std::make_shared<Token>(Token::Number, 60.0));
        return false;
    }};
    BuiltinOverride difficulty{"SetDifficulty", [this](BuiltinCall& call) {
        actions.push_back(call.stack.Pop()->Value().ToDouble());
        return false;
    }};
};

}  // namespace qm::test
