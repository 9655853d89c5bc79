#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conditions/ScriptRequestLog.h"
#include "project/Defects.h"
#include "project/Task.h"
#include "project/TaskSkill.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "references/References.h"
#include "runtime/AppSettings.h"
#include "simulation/Project.h"
#include "tests/conditions/RulesScenarioRun.h"

namespace qm {
namespace {

// The fixture scenario with the rules of builtin-rules.sql.
class BuiltinRulesRun : public test::RulesScenarioRun {
protected:
    BuiltinRulesRun() : RulesScenarioRun("builtin-rules") {}
};

TEST_F(BuiltinRulesRun, RulesFireInTheirDocumentedOrderAndActOnTheProject) {
    const double contingencySpent = project->WBS()->FindDataEntry(3, "")->SpentBudget();
    const double trainingBudget = project->WBS()->FindDataEntry(1, "")->Budget();

    project->RunWeek();
    EXPECT_EQ(Fired(), (std::vector<int32_t>{20, 21}));
    EXPECT_EQ(settings->Difficulty(), 7);
    EXPECT_EQ(project->WBS()->FindDataEntry(3, "")->SpentBudget(), contingencySpent + 250);
    EXPECT_EQ(project->Item("2")->DelayReason(), "Vendor late");
    EXPECT_TRUE(HasLine("Vendor late"));

    project->RunWeek();
    // Rule 23 fires when task 1 is half done, which the work model decides; the others in
    // order: 22 on day 8, three days after rule 21 fired at the end of week 1 (day 5); after
    // week 2 the weekly rules see week 3, so rule 1 asks and adds the deferred task and memo,
    // then rule 24 raises the training budget and ends the project.
    std::vector<int32_t> fired = Fired();
    auto rule23 = std::find(fired.begin(), fired.end(), 23);
    ASSERT_NE(rule23, fired.end());
    fired.erase(rule23);
    EXPECT_EQ(fired, (std::vector<int32_t>{20, 21, 22, 1, 24}));
    EXPECT_EQ(ScriptRequestLog::Instance().Requests(), (std::vector<std::string>{"NEXT.SCR"}));
    EXPECT_EQ(project->Defects()->ReleaseCriteria("Code"), 3);
    EXPECT_EQ(project->Item("7")->Name(), "Security Review");
    EXPECT_NE(project->References()->ItemByKey("SecurityMemo"), nullptr);
    EXPECT_EQ(project->WBS()->FindDataEntry(1, "")->Budget(), trainingBudget + 500);
    EXPECT_EQ(completions, 1);

    // Rule 25 names a task the project holds back until rule 26 adds it: its trigger fails, and
    // says so once.
    std::vector<std::string> errors;
    for (const auto& question : prompter.Questions())
        if (question.title == "Trigger Evaluation Error") errors.push_back(question.text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TASKPERCENTCOMPLETE: there is no task 99."), std::string::npos) << errors[0];
    EXPECT_EQ(project->Conditions()->Count(), 3);  // rules 2, 25 and 26 wait
}

TEST_F(BuiltinRulesRun, HalfOfTaskOneChangesTheNetwork) {
    for (int week = 0; week < 4 && project->Item("1")->PercentComplete() < 50; ++week) project->RunWeek();
    ASSERT_GE(project->Item("1")->PercentComplete(), 50);
    const auto fired = Fired();
    EXPECT_NE(std::find(fired.begin(), fired.end(), 23), fired.end());
    const TaskSkillSet& skills = *project->Item("2")->Skills();
    EXPECT_EQ(skills.Item(skills.Count())->SkillId(), 3);
    EXPECT_EQ(skills.Item(skills.Count())->PlannedStaffing(), 0.5);
    EXPECT_EQ(project->Network().PredecessorIds("4"), (std::vector<std::string>{"1"}));
}

}  // namespace
}  // namespace qm
