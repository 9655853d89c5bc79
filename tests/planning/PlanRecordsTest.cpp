/*
 * Tests that a resource plan loads from a scenario database with its actions found by week, that
 * rows breaking a key, null or size rule are refused at load, and that stakeholder, education and
 * risk records come back intact from test::RoundTrip. LoadedPlan is the one path into a loaded
 * plan: it opens the database and fills the skills before the plan, since the plan load takes
 * them. ErrorOf runs a lambda and returns the raised error number, and can also return its
 * message.
 */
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
    // Each call opens its own database, so a test can load several scenarios without sharing
    // state.
    SqliteScenarioDatabase database(path);
    Skills skills;
    // Skills must be loaded first, since LoadFromDatabase checks each plan row against them.
    skills.LoadFromDatabase(database);
    ResourcePlan plan;
    plan.LoadFromDatabase(database, skills, ResourcePlanNames::FromScenario(database));
    return plan;
}

TEST(ResourcePlan, LoadsEachRowWithItsActionsByWeek) {
    ResourcePlan plan = LoadedPlan(test::FixtureDatabasePath());
    ASSERT_EQ(plan.Count(), 3);
    EXPECT_EQ(plan.Item(1)->ResourceName(), "Dana O'Neil");
    // Row 3 names no worker, so its name reads as empty while its skill id is still kept.
    EXPECT_EQ(plan.Item(3)->ResourceName(), "");
    EXPECT_EQ(plan.Item(3)->SkillId(), 3);
    const ResourcePlanLineItem& raj = *plan.Item(2);
    ASSERT_EQ(raj.Count(), 3);
    // Item looks an action up by the text key "2", while WeekNumItem below finds one by its week
    // number.
    EXPECT_EQ(raj.Item("2")->AsText(), "Hire");
    auto week4 = raj.WeekNumItem(4);
    ASSERT_NE(week4, nullptr);
    EXPECT_EQ(week4->TaskCount(), 2);
    // TaskItem counts from 1 across the week's comma-separated ids, so with "3,4" index 2 gives
    // "4".
    EXPECT_EQ(week4->TaskItem(2), "4");
}

TEST(ResourcePlan, TwoActionsForOneWeekOfARowAreRefused) {
    const std::string skill = "INSERT INTO Skills (SkillId, Name, DefaultCost) VALUES (1, 'Analysis', 1400);\n";
    std::string path = test::ScenarioFromSql("same_week", skill + R"(
        INSERT INTO ResourcePlan VALUES (1, 1, NULL);
        INSERT INTO ResourceActions VALUES (1, 2, 1, NULL), (1, 2, 2, NULL);)");
    EXPECT_EQ(ErrorOf([&] { LoadedPlan(path); }), ErrorNumber::DuplicateKey);
    // A row with a NULL LineId is refused as a null rather than given a number.
    std::string noLine = test::ScenarioFromSql("null_line", skill + "INSERT INTO ResourcePlan VALUES (NULL, 1, NULL);");
    EXPECT_EQ(ErrorOf([&] { LoadedPlan(noLine); }), ErrorNumber::InvalidUseOfNull);
}

// What a plan file could not give back is refused at load: more rows than a plan file holds, or
// rows whose file would be larger than one may be, named by the row that passes the bound.
TEST(ResourcePlan, APlanNoPlanFileCouldHoldIsRefusedAtLoad) {
    const std::string skillAndTask = "INSERT INTO Skills (SkillId, Name, DefaultCost) VALUES (1, 'Analysis', 1400);\n"
                                     "INSERT INTO Tasks (Id, Name) VALUES (1, 'Kick-off');\n";
    // The recursive query makes rows 1 to the count that the lambda writes in place of '@', so one
    // text serves every size.
    const std::string rows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @) "
                             "INSERT INTO ResourcePlan SELECT i, 1, NULL FROM n;";
    auto plan = [&](const std::string& name, int count, const std::string& more = "") {
        std::string sql = rows;
        sql.replace(sql.find('@'), 1, std::to_string(count));
        return test::ScenarioFromSql(name, skillAndTask + sql + more);
    };
    // Exactly 1000 rows still load, and the error for 1001 names the first row past the bound.
    EXPECT_EQ(LoadedPlan(plan("most_rows", 1000)).Count(), 1000);
    std::string message;
    EXPECT_EQ(ErrorOf([&] { LoadedPlan(plan("too_many_rows", 1001)); }, &message), ErrorNumber::InvalidArgument);
    EXPECT_EQ(message, "Field LineId of table ResourcePlan, row 1001: The plan has more than 1000 lines, the most a plan file holds.");

    // Nine weeks of 30001 ids each, about 540 kB a row: the second row passes 1 MB.
    const std::string longWeeks = "WITH RECURSIVE w(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM w WHERE k < 9) "
                                  "INSERT INTO ResourceActions SELECT @, k, 3, '1' || replace(hex(zeroblob(30000)), '00', ',1') FROM w;";
    std::string first = longWeeks, second = longWeeks;
    first.replace(first.find('@'), 1, "1");
    second.replace(second.find('@'), 1, "2");
    // One long row alone stays under the bound and keeps all nine weeks.
    EXPECT_EQ(LoadedPlan(plan("one_long_row", 2, first)).Item(1)->Count(), 9);
    EXPECT_EQ(ErrorOf([&] { LoadedPlan(plan("two_long_rows", 2, first + second)); }, &message), ErrorNumber::InvalidArgument);
    EXPECT_EQ(message, "Field LineId of table ResourcePlan, row 2: With this line the plan's file would be larger than 1 MB, "
                       "the most a plan file may be.");
}

TEST(ResourcePlan, RecordsSurviveWriteReadWriteAndStillFindWeeks) {
    // The round trip must keep row order, names and each week's task list, and must still allow
    // lookup by week.
    ResourcePlan copy = test::RoundTrip(LoadedPlan(test::FixtureDatabasePath()));
    ASSERT_EQ(copy.Count(), 3);
    ResourcePlanLineItem& raj = *copy.Item(2);
    EXPECT_EQ(raj.ResourceName(), "Raj Patel");
    // Task gives the whole list, while TaskItem(1) gives only its first id.
    EXPECT_EQ(raj.WeekNumItem(4)->Task(), "3,4");
    EXPECT_EQ(raj.WeekNumItem(4)->TaskItem(1), "3");
    // Stored actions have no keys, so a week can be added again by key after reading.
    auto week5 = std::make_shared<ResourcePlanAction>();
    week5->SetWeekNum(5);
    raj.Add(week5);
    // WeekNumItem hands back the same shared action that was added, not a copy.
    EXPECT_EQ(raj.WeekNumItem(5), week5);
}

TEST(PlanRecords, StakeholderEducationAndRiskPlansSurviveWriteReadWrite) {
    StakeholderPlan stakeholders;
    for (int32_t group : {1, 3}) {
        auto row = std::make_shared<StakeholderPlanLineItem>();
        row->SetStakeholder(group);
        auto action = std::make_shared<StakeholderPlanAction>();
        // Groups 1 and 3 get weeks 3 and 5 and actions 4 and 5.
        action->SetWeekNum(static_cast<int16_t>(group + 2));
        action->SetAction(group == 1 ? 4 : 5);
        row->Add(action);
        stakeholders.Add(row);
    }
    StakeholderPlan stakeholdersCopy = test::RoundTrip(stakeholders);
    ASSERT_EQ(stakeholdersCopy.Count(), 2);
    // Only the id 3 was set, yet the copy gives this row its name "Users".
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
    // 2500.5 and 1.5 are exact in binary, so comparing the doubles with EXPECT_EQ is exact.
    EXPECT_EQ(riskCopy.CostImpact(), 2500.5);
    EXPECT_TRUE(riskCopy.OnCriticalPath());
    EXPECT_EQ(riskCopy.ScheduleImpact(), 1.5);
    EXPECT_EQ(riskCopy.Action(), "Cross-train");
}

}  // namespace
}  // namespace qm
