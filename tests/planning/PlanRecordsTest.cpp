#include <gtest/gtest.h>

#include <memory>

#include "planning/EducationPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanNames.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/Skills.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/RaisedError.h"
#include "tests/support/RecordRoundTrip.h"

namespace qm {
namespace {

using test::ErrorOf;

// The plan of the scenario at `path`, its rows checked against the scenario's skills.
ResourcePlan LoadedPlan(const std::string& path) {
    SqliteScenarioDatabase database(path);
    Skills skills;
    skills.LoadFromDatabase(database);
    ResourcePlan plan;
    plan.LoadFromDatabase(database, skills, ResourcePlanNames::FromScenario(database));
    return plan;
}

TEST(ResourcePlan, LoadsEachRowWithItsActionsByWeek) {
    ResourcePlan plan = LoadedPlan(test::FixtureDatabasePath());
    ASSERT_EQ(plan.Count(), 3);
    EXPECT_EQ(plan.Item(1)->ResourceName(), "Dana O'Neil");
    EXPECT_EQ(plan.Item(3)->ResourceName(), "");
    EXPECT_EQ(plan.Item(3)->SkillId(), 3);
    const ResourcePlanLineItem& raj = *plan.Item(2);
    ASSERT_EQ(raj.Count(), 3);
    EXPECT_EQ(raj.Item("2")->AsText(), "Hire");
    auto week4 = raj.WeekNumItem(4);
    ASSERT_NE(week4, nullptr);
    EXPECT_EQ(week4->TaskCount(), 2);
    EXPECT_EQ(week4->TaskItem(2), "4");
}

TEST(ResourcePlan, TwoActionsForOneWeekOfARowAreRefused) {
    const std::string skill = "INSERT INTO Skills (SkillId, Name, DefaultCost) VALUES (1, 'Analysis', 1400);\n";
    std::string path = test::ScenarioFromSql("same_week", skill + R"(
        INSERT INTO ResourcePlan VALUES (1, 1, NULL);
        INSERT INTO ResourceActions VALUES (1, 2, 1, NULL), (1, 2, 2, NULL);)");
    EXPECT_EQ(ErrorOf([&] { LoadedPlan(path); }), ErrorNumber::DuplicateKey);
    std::string noLine = test::ScenarioFromSql("null_line", skill + "INSERT INTO ResourcePlan VALUES (NULL, 1, NULL);");
    EXPECT_EQ(ErrorOf([&] { LoadedPlan(noLine); }), ErrorNumber::InvalidUseOfNull);
}

TEST(ResourcePlan, RecordsSurviveWriteReadWriteAndStillFindWeeks) {
    ResourcePlan copy = test::RoundTrip(LoadedPlan(test::FixtureDatabasePath()));
    ASSERT_EQ(copy.Count(), 3);
    ResourcePlanLineItem& raj = *copy.Item(2);
    EXPECT_EQ(raj.ResourceName(), "Raj Patel");
    EXPECT_EQ(raj.WeekNumItem(4)->Task(), "3,4");
    EXPECT_EQ(raj.WeekNumItem(4)->TaskItem(1), "3");
    // Stored actions have no keys, so a week can be added again by key after reading.
    auto week5 = std::make_shared<ResourcePlanAction>();
    week5->SetWeekNum(5);
    raj.Add(week5);
    EXPECT_EQ(raj.WeekNumItem(5), week5);
}

TEST(PlanRecords, StakeholderEducationAndRiskPlansSurviveWriteReadWrite) {
    StakeholderPlan stakeholders;
    for (int32_t group : {1, 3}) {
        auto row = std::make_shared<StakeholderPlanLineItem>();
        row->SetStakeholder(group);
        auto action = std::make_shared<StakeholderPlanAction>();
        action->SetWeekNum(static_cast<int16_t>(group + 2));
        action->SetAction(group == 1 ? 4 : 5);
        row->Add(action);
        stakeholders.Add(row);
    }
    StakeholderPlan stakeholdersCopy = test::RoundTrip(stakeholders);
    ASSERT_EQ(stakeholdersCopy.Count(), 2);
    EXPECT_EQ(stakeholdersCopy.Item(2)->StakeholderName(), "Users");
    EXPECT_EQ(stakeholdersCopy.Item(2)->WeekNumItem(5)->AsText(), "Survey");

    EducationPlan education;
    auto line = std::make_shared<EducationPlanLineItem>();
    line->SetResourceName("Team");
    line->SetWeekNum(3);
    line->SetCourseNum(2);
    education.Add(line);
    EducationPlan educationCopy = test::RoundTrip(education);
    ASSERT_EQ(educationCopy.Count(), 1);
    EXPECT_EQ(educationCopy.Item(1)->ResourceName(), "Team");
    EXPECT_EQ(educationCopy.Item(1)->CourseNum(), 2);

    Risk risk;
    risk.SetEventId("Key tester leaves");
    risk.SetProbability(40);
    risk.SetCostImpact(2500.5);
    risk.SetOnCriticalPath(true);
    risk.SetScheduleImpact(1.5);
    risk.SetAction("Cross-train");
    Risk riskCopy = test::RoundTrip(risk);
    EXPECT_EQ(riskCopy.EventId(), "Key tester leaves");
    EXPECT_EQ(riskCopy.CostImpact(), 2500.5);
    EXPECT_TRUE(riskCopy.OnCriticalPath());
    EXPECT_EQ(riskCopy.ScheduleImpact(), 1.5);
    EXPECT_EQ(riskCopy.Action(), "Cross-train");
}

}  // namespace
}  // namespace qm
