#include <gtest/gtest.h>

#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanEdits.h"
#include "tests/simulation/RunFixture.h"

namespace qm {
namespace {

// The fixture's plan: row 1 Dana O'Neil (Analysis), row 2 Raj Patel (Programming), row 3 Testing.
TEST(ResourcePlanEdits, ASkillInARowPastTheEndAppendsElseReskills) {
    test::RunFixture f;
    ResourcePlan& plan = *f.project->ResourcePlan();
    SetRowSkill(plan, 7, 2);
    ASSERT_EQ(plan.Count(), 4);
    EXPECT_EQ(plan.Item(4)->SkillId(), 2);
    EXPECT_EQ(plan.Item(4)->Count(), 0);
    SetRowSkill(plan, 1, 3);
    EXPECT_EQ(plan.Item(1)->SkillId(), 3);
    EXPECT_EQ(plan.Item(1)->ResourceName(), "Dana O'Neil");  // worker and actions stay
    EXPECT_EQ(plan.Item(1)->Count(), 3);
}

TEST(ResourcePlanEdits, WorkerChoicesHaveTheRowsSkillAndAreNamedNowhereElse) {
    test::RunFixture f;
    ResourcePlan& plan = *f.project->ResourcePlan();
    auto programmer = std::make_shared<Worker>();
    programmer->SetName("Ann Other");
    programmer->SetSkill(f.WorkerNamed("Raj Patel").Skill());
    f.project->Resources()->Add(programmer);
    using Names = std::vector<std::string>;
    EXPECT_EQ(WorkerChoices(plan, 2, *f.project->Resources()), (Names{"Raj Patel", "Ann Other"}));
    SetRowSkill(plan, 4, 2);
    EXPECT_EQ(WorkerChoices(plan, 4, *f.project->Resources()), (Names{"Ann Other"}));
    EXPECT_EQ(WorkerChoices(plan, 1, *f.project->Resources()), (Names{"Dana O'Neil"}));
}

TEST(ResourcePlanEdits, CaptionNamesSkillWorkerAndWeek) {
    EXPECT_EQ(WeekCellCaption("Testing", "Mei Chen", 3), "Testing  (Mei Chen) : Week 3");
    EXPECT_EQ(WeekCellCaption("Testing", "", 3), "Testing : Week 3");
}

TEST(ResourcePlanEdits, AWeekCellStartsFromItsActionOrTheWeekBefore) {
    ResourcePlanLineItem row;
    auto add = [&](int16_t week, int32_t code, const std::string& task) {
        auto action = std::make_shared<ResourcePlanAction>();
        action->SetWeekNum(week);
        action->SetAction(code);
        action->SetTask(task);
        row.Add(action);
    };
    add(2, ResourcePlanAction::WorkOnTasks, "1,2");
    add(4, ResourcePlanAction::Hire, "");
    struct Case {
        int16_t week;
        int32_t code;
        std::string task;
    };
    const Case cases[] = {{1, 0, ""}, {2, 3, "1,2"}, {3, 3, "1,2"}, {4, 1, ""}, {5, 0, ""}};
    for (const Case& c : cases) {
        WeekCellEdit edit(row, c.week);
        EXPECT_EQ(edit.StartCode(), c.code) << c.week;
        EXPECT_EQ(edit.StartTask(), c.task) << c.week;
    }
    EXPECT_EQ(row.Count(), 2) << "opening adds nothing";
}

TEST(ResourcePlanEdits, ApplyStoresTheChoiceAndAddsAMissingWeek) {
    ResourcePlanLineItem row;
    WeekCellEdit(row, 3).Apply(ResourcePlanAction::WorkOnTasks, "4 5");
    ASSERT_EQ(row.Count(), 1);
    EXPECT_EQ(row.WeekNumItem(3)->AsText(), "4 5");
    WeekCellEdit(row, 3).Apply(ResourcePlanAction::Hire, "4 5");
    EXPECT_EQ(row.WeekNumItem(3)->Task(), "");
    WeekCellEdit(row, 3).Apply(ResourcePlanAction::NoAction, "");
    EXPECT_EQ(row.Count(), 1);
    EXPECT_EQ(row.WeekNumItem(3)->Action(), 0);
    WeekCellEdit(row, 9).Apply(ResourcePlanAction::NoAction, "");
    EXPECT_EQ(row.Count(), 2);
}

}  // namespace
}  // namespace qm
