#include <gtest/gtest.h>

#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanContext.h"
#include "planning/ResourcePlanEdits.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "project/Skills.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

// The fixture's plan: row 1 Dana O'Neil (Analysis), row 2 Raj Patel (Programming), row 3 Testing.
TEST(ResourcePlanEdits, ASkillInARowPastTheEndAppendsElseReskills) {
    test::RunFixture f;
    ResourcePlan& plan = *f.project->ResourcePlan();
    SetRowSkill(plan, 7, 2, *f.project);
    ASSERT_EQ(plan.Count(), 4);
    EXPECT_EQ(plan.Item(4)->SkillId(), 2);
    EXPECT_EQ(plan.Item(4)->Count(), 0);
    SetRowSkill(plan, 1, 3, *f.project);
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
    SetRowSkill(plan, 4, 2, *f.project);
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

// Skill 1 costs 32767 a week, skills 2 and 3 cost 1; the pool's workers "Dear" and "Even" cost 2 and 1.
// Rows 1 to 993 plan task 4 for 66 weeks at 32767, 2147483646 dollars; row 994 (skill 2, no
// worker) plans it in week 1, which takes the task to 2147483647, the most its labour sum holds.
class LabourAtTheBound : public ResourcePlanContext {
public:
    LabourAtTheBound() : skills_(std::make_shared<qm::Skills>()), resources_(std::make_shared<qm::Resources>()) {
        for (int16_t cost : {32767, 1, 1}) {
            auto skill = std::make_shared<Skill>();
            skill->SetDefaultCost(cost);
            skills_->Add(skill);
        }
        for (const auto& [name, cost] : {std::pair{"Dear", 2}, std::pair{"Even", 1}}) {
            auto worker = std::make_shared<Worker>();
            worker->SetName(name);
            worker->SetWeeklyCost(static_cast<int16_t>(cost));
            worker->SetAvailability(1.0);
            resources_->Add(worker);
        }
        for (int i = 0; i < 993; ++i) {
            auto row = std::make_shared<ResourcePlanLineItem>();
            row->SetSkillId(1);
            for (int16_t week = 1; week <= 66; ++week) WeekCellEdit(*row, week).Apply(ResourcePlanAction::WorkOnTasks, "4");
            plan.Add(row);
        }
        SetRowSkill(plan, 994, 2, *this);
        WeekCellEdit(*plan.Item(994), 1).Apply(ResourcePlanAction::WorkOnTasks, "4", plan, *this);
        WeekCellEdit(*plan.Item(994), 2).Apply(ResourcePlanAction::Hire, "", plan, *this);
    }
    const std::shared_ptr<qm::Skills>& Skills() const override { return skills_; }
    const std::shared_ptr<qm::Resources>& Resources() const override { return resources_; }
    int32_t Labour() const { return ResourcePlanTaskCosts(plan, *this).TaskCost("4"); }
    // Row 994 as the plan holds it: skill, worker and weeks.
    std::string LastRow() const {
        const ResourcePlanLineItem& row = *plan.Item(994);
        std::string text = std::to_string(row.SkillId()) + "|" + row.ResourceName();
        for (const auto& action : row) text += "|" + std::to_string(action->WeekNum()) + ":" + action->AsText();
        return text;
    }

    ResourcePlan plan;

private:
    std::shared_ptr<qm::Skills> skills_;
    std::shared_ptr<qm::Resources> resources_;
};

// Each edit of the tab that would take task 4 one dollar past 2147483647 is refused naming it
// and leaves the row as it was; the same edit that keeps it at the bound is made.
TEST(ResourcePlanEdits, AnEditTakingATasksLabourPast32BitsIsRefusedNamingTheTask) {
    const std::string refusal =
        "This change would bring the planned labour of task 4 past 2147483647 dollars, the most a task's labour sum "
        "holds. The plan was left as it was.";
    struct Case {
        const char* edit;
        std::function<void(LabourAtTheBound&)> past, atBound;
        const char* madeRow;
    };
    const Case cases[] = {
        {"a new week", [](LabourAtTheBound& p) {
             WeekCellEdit(*p.plan.Item(994), 3).Apply(ResourcePlanAction::WorkOnTasks, "4", p.plan, p);
         }, [](LabourAtTheBound& p) {
             WeekCellEdit(*p.plan.Item(994), 3).Apply(ResourcePlanAction::WorkOnTasks, "5", p.plan, p);
         }, "2||1:4|2:Hire|3:5"},
        {"a week's other action", [](LabourAtTheBound& p) {
             WeekCellEdit(*p.plan.Item(994), 2).Apply(ResourcePlanAction::WorkOnTasks, "4", p.plan, p);
         }, [](LabourAtTheBound& p) {
             WeekCellEdit(*p.plan.Item(994), 2).Apply(ResourcePlanAction::Vacation, "", p.plan, p);
         }, "2||1:4|2:Vac"},
        {"the skill", [](LabourAtTheBound& p) { SetRowSkill(p.plan, 994, 1, p); },
         [](LabourAtTheBound& p) { SetRowSkill(p.plan, 994, 3, p); }, "3||1:4|2:Hire"},
        {"the worker", [](LabourAtTheBound& p) { SetRowWorker(p.plan, 994, "Dear", p); },
         [](LabourAtTheBound& p) { SetRowWorker(p.plan, 994, "Even", p); }, "2|Even|1:4|2:Hire"},
    };
    for (const Case& c : cases) {
        LabourAtTheBound project;
        ASSERT_EQ(project.Labour(), 2147483647);
        std::string message;
        EXPECT_EQ(test::ErrorOf([&] { c.past(project); }, &message), ErrorNumber::Overflow) << c.edit;
        EXPECT_EQ(message, refusal) << c.edit;
        EXPECT_EQ(project.LastRow(), "2||1:4|2:Hire") << c.edit;
        EXPECT_EQ(project.Labour(), 2147483647) << c.edit;
        c.atBound(project);
        EXPECT_EQ(project.LastRow(), c.madeRow) << c.edit;
        EXPECT_EQ(project.Labour(), 2147483647) << c.edit;
    }
}

}  // namespace
}  // namespace qm
