#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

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
    ASSERT_EQ(SetRowSkill(plan, 7, 2, *f.project), std::nullopt);
    ASSERT_EQ(plan.Count(), 4);
    EXPECT_EQ(plan.Item(4)->SkillId(), 2);
    EXPECT_EQ(plan.Item(4)->Count(), 0);
    ASSERT_EQ(SetRowSkill(plan, 1, 3, *f.project), std::nullopt);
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
    ASSERT_EQ(SetRowSkill(plan, 4, 2, *f.project), std::nullopt);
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
        auto last = std::make_shared<ResourcePlanLineItem>();
        last->SetSkillId(2);
        WeekCellEdit(*last, 1).Apply(ResourcePlanAction::WorkOnTasks, "4");
        WeekCellEdit(*last, 2).Apply(ResourcePlanAction::Hire, "");
        plan.Add(last);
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
        std::function<std::optional<std::string>(LabourAtTheBound&)> past, atBound;
        const char* madeRow;
    };
    const Case cases[] = {
        {"a new week", [](LabourAtTheBound& p) {
             return WeekCellEdit(*p.plan.Item(994), 3).Apply(ResourcePlanAction::WorkOnTasks, "4", p.plan, p);
         }, [](LabourAtTheBound& p) {
             return WeekCellEdit(*p.plan.Item(994), 3).Apply(ResourcePlanAction::WorkOnTasks, "5", p.plan, p);
         }, "2||1:4|2:Hire|3:5"},
        {"a week's other action", [](LabourAtTheBound& p) {
             return WeekCellEdit(*p.plan.Item(994), 2).Apply(ResourcePlanAction::WorkOnTasks, "4", p.plan, p);
         }, [](LabourAtTheBound& p) {
             return WeekCellEdit(*p.plan.Item(994), 2).Apply(ResourcePlanAction::Vacation, "", p.plan, p);
         }, "2||1:4|2:Vac"},
        // From one dollar below the bound, the same edit lands exactly on it and is made.
        {"a week's other action onto the bound", [](LabourAtTheBound& p) {
             return WeekCellEdit(*p.plan.Item(994), 2).Apply(ResourcePlanAction::WorkOnTasks, "4", p.plan, p);
         }, [](LabourAtTheBound& p) {
             WeekCellEdit(*p.plan.Item(994), 1).Apply(ResourcePlanAction::Vacation, "");
             return WeekCellEdit(*p.plan.Item(994), 2).Apply(ResourcePlanAction::WorkOnTasks, "4", p.plan, p);
         }, "2||1:Vac|2:4"},
        {"the skill", [](LabourAtTheBound& p) { return SetRowSkill(p.plan, 994, 1, p); },
         [](LabourAtTheBound& p) { return SetRowSkill(p.plan, 994, 3, p); }, "3||1:4|2:Hire"},
        {"the worker", [](LabourAtTheBound& p) { return SetRowWorker(p.plan, 994, "Dear", p); },
         [](LabourAtTheBound& p) { return SetRowWorker(p.plan, 994, "Even", p); }, "2|Even|1:4|2:Hire"},
    };
    for (const Case& c : cases) {
        LabourAtTheBound project;
        ASSERT_EQ(project.Labour(), 2147483647);
        EXPECT_EQ(c.past(project), refusal) << c.edit;
        EXPECT_EQ(project.LastRow(), "2||1:4|2:Hire") << c.edit;
        EXPECT_EQ(project.Labour(), 2147483647) << c.edit;
        EXPECT_EQ(c.atBound(project), std::nullopt) << c.edit;
        EXPECT_EQ(project.LastRow(), c.madeRow) << c.edit;
        EXPECT_EQ(project.Labour(), 2147483647) << c.edit;
    }
}

// A rule has set Ingrid's availability to 3 at a weekly cost of 32767: her rate is 98301, and
// row 1 plans task 14 past the most its labour sum holds (21847 weeks, 2147581947 dollars) and
// task 3 in week 21848. Row 2 is Felix (1500 a week, skill 2 at 1600): task 2 in week 1 and 14 in
// week 2. Row 3 is skill 2 without a worker: task 5 in week 1. Task 14 plans 2147583447.
class RateRaisedByARule : public ResourcePlanContext {
public:
    RateRaisedByARule() : skills_(std::make_shared<qm::Skills>()), resources_(std::make_shared<qm::Resources>()) {
        for (int16_t cost : {1800, 1600}) {
            auto skill = std::make_shared<Skill>();
            skill->SetDefaultCost(cost);
            skills_->Add(skill);
        }
        for (const auto& [name, cost, availability] :
             {std::tuple{"Ingrid", 32767, 3.0}, std::tuple{"Felix", 1500, 1.0}, std::tuple{"Cheap", 100, 1.0}}) {
            auto worker = std::make_shared<Worker>();
            worker->SetName(name);
            worker->SetWeeklyCost(static_cast<int16_t>(cost));
            worker->SetAvailability(availability);
            resources_->Add(worker);
        }
        const auto row = [&](int16_t skillId, const std::string& name, const std::vector<std::string>& weeks) {
            auto line = std::make_shared<ResourcePlanLineItem>();
            line->SetSkillId(skillId);
            line->SetResourceName(name);
            int16_t week = 1;
            for (const std::string& task : weeks) WeekCellEdit(*line, week++).Apply(ResourcePlanAction::WorkOnTasks, task);
            plan.Add(line);
        };
        std::vector<std::string> ingrid(21847, "14");
        ingrid.push_back("3");
        row(1, "Ingrid", ingrid);
        row(2, "Felix", {"2", "14"});
        row(2, "", {"5"});
    }
    const std::shared_ptr<qm::Skills>& Skills() const override { return skills_; }
    const std::shared_ptr<qm::Resources>& Resources() const override { return resources_; }
    std::optional<int64_t> Labour(const std::string& task) const { return ResourcePlanTaskCosts(plan, *this).WideCost(task); }
    std::optional<std::string> Week(int32_t row, int16_t week, int32_t code, const std::string& task = "") {
        return WeekCellEdit(*plan.Item(row), week).Apply(code, task, plan, *this);
    }

    ResourcePlan plan;

private:
    std::shared_ptr<qm::Skills> skills_;
    std::shared_ptr<qm::Resources> resources_;
};

// Past the bound by a rule, task 14 still takes every edit that lowers its labour or leaves it, on
// any row; only an edit that raises it is refused, naming it, and leaves the plan as it was.
TEST(ResourcePlanEdits, AfterARuleRaisesARateOnlyAnEditRaisingALabourPastTheBoundIsRefused) {
    constexpr int64_t kPlanned = 2147583447;
    const std::string refusal =
        "This change would bring the planned labour of task 14 past 2147483647 dollars, the most a task's labour sum "
        "holds. The plan was left as it was.";
    using Edit = std::function<std::optional<std::string>(RateRaisedByARule&)>;
    struct Case {
        const char* edit;
        Edit make;
        bool refused;
        int64_t labour;  // task 14's after the edit
    };
    const Case cases[] = {
        {"Felix's week 3: Hire", [](auto& p) { return p.Week(2, 3, ResourcePlanAction::Hire); }, false, kPlanned},
        {"row 3's week 2: task 5", [](auto& p) { return p.Week(3, 2, ResourcePlanAction::WorkOnTasks, "5"); }, false,
         kPlanned},
        {"row 3's week 1: None", [](auto& p) { return p.Week(3, 1, ResourcePlanAction::NoAction); }, false, kPlanned},
        {"row 3's skill", [](auto& p) { return SetRowSkill(p.plan, 3, 1, p); }, false, kPlanned},
        {"Felix's skill", [](auto& p) { return SetRowSkill(p.plan, 2, 1, p); }, false, kPlanned},
        {"Felix's week 2 cleared", [](auto& p) { return p.Week(2, 2, ResourcePlanAction::NoAction); }, false,
         kPlanned - 1500},
        {"Ingrid's week 5 cleared", [](auto& p) { return p.Week(1, 5, ResourcePlanAction::Vacation); }, false,
         kPlanned - 98301},
        {"Ingrid's week 5: tasks 14 and 3", [](auto& p) { return p.Week(1, 5, ResourcePlanAction::WorkOnTasks, "14,3"); },
         false, kPlanned - 98301 + 49150},
        {"Felix's worker: Cheap", [](auto& p) { return SetRowWorker(p.plan, 2, "Cheap", p); }, false, kPlanned - 1400},
        {"Ingrid's week 21849: task 14", [](auto& p) { return p.Week(1, 21849, ResourcePlanAction::WorkOnTasks, "14"); },
         true, kPlanned},
        {"Felix's week 3: task 14", [](auto& p) { return p.Week(2, 3, ResourcePlanAction::WorkOnTasks, "14"); }, true,
         kPlanned},
        {"Felix's worker cleared", [](auto& p) { return SetRowWorker(p.plan, 2, "", p); }, true, kPlanned},
    };
    for (const Case& c : cases) {
        RateRaisedByARule project;
        ASSERT_EQ(project.Labour("14"), kPlanned);
        const std::optional<int64_t> otherTasks[] = {project.Labour("2"), project.Labour("3"), project.Labour("5")};
        const std::optional<std::string> said = c.make(project);
        EXPECT_EQ(said, c.refused ? std::optional(refusal) : std::nullopt) << c.edit;
        EXPECT_EQ(project.Labour("14"), c.labour) << c.edit;
        if (c.refused) {
            const std::optional<int64_t> after[] = {project.Labour("2"), project.Labour("3"), project.Labour("5")};
            EXPECT_TRUE(std::equal(std::begin(after), std::end(after), std::begin(otherTasks))) << c.edit;
        }
    }
}

// A scenario's row of 21847 weeks of empty ids (a task text with a blank after a comma gives
// one): naming Ingrid, dear since a rule, raises their sum past the bound, but that sum is no
// task's labour, so the edit is made; the same row's edit raising task 14 is refused.
TEST(ResourcePlanEdits, EmptyIdsPastTheBoundRefuseNoEdit) {
    RateRaisedByARule project;
    auto line = std::make_shared<ResourcePlanLineItem>();
    line->SetSkillId(1);
    for (int16_t week = 1; week <= 21847; ++week) WeekCellEdit(*line, week).Apply(ResourcePlanAction::WorkOnTasks, "");
    project.plan.Add(line);
    EXPECT_EQ(SetRowWorker(project.plan, 4, "Ingrid", project), std::nullopt);
    EXPECT_EQ(line->ResourceName(), "Ingrid");
    EXPECT_EQ(project.Labour(""), int64_t{21847} * 98301);
    EXPECT_NE(project.Week(4, 21848, ResourcePlanAction::WorkOnTasks, "14"), std::nullopt);
}

}  // namespace
}  // namespace qm
