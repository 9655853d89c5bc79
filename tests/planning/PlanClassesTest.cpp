/*
 * Tests the single plan classes. ResourcePlanAction splits its task text into 1-based ids and
 * names its action code, and ResourcePlanLineItem keys actions by week number. StakeholderPlan
 * names groups and actions and prices weeks 1 to 24. Risk derives net impacts, and EducationPlan
 * costs its lines from a training catalogue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "planning/EducationPlan.h"
#include "planning/ResourcePlanLineItem.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "planning/StakeholderPlanLineItem.h"
#include "tests/support/RaisedError.h"
#include "workforce/Training.h"

namespace qm {
namespace {

using test::ErrorOf;

// Ids are read 1-based, from 1 up to TaskCount.
std::vector<std::string> TaskIds(const ResourcePlanAction& action) {
    std::vector<std::string> ids;
    for (int16_t i = 1; i <= action.TaskCount(); ++i) ids.push_back(action.TaskItem(i));
    return ids;
}

TEST(ResourcePlanAction, SplitsTheTaskTextAtEveryBlankTabAndComma) {
    struct Case {
        std::string text;
        std::vector<std::string> ids;
    };
    // Every blank, tab and comma separates, so "12, 14" yields an empty middle id. An empty text
    // still yields one empty id.
    for (const Case& c : {Case{"", {""}}, Case{"12", {"12"}}, Case{"12,14", {"12", "14"}},
                          Case{"12 14", {"12", "14"}}, Case{"12\t14", {"12", "14"}},
                          Case{"12, 14", {"12", "", "14"}}, Case{"12,", {"12", ""}}}) {
        ResourcePlanAction action;
        action.SetAction(3);
        action.SetTask(c.text);
        EXPECT_EQ(TaskIds(action), c.ids) << '"' << c.text << '"';
        // Asking one past the last id gives an empty string rather than raising.
        EXPECT_EQ(action.TaskItem(static_cast<int16_t>(c.ids.size() + 1)), "");
    }
}

TEST(ResourcePlanAction, OnlyTaskActionsCountTasks) {
    ResourcePlanAction action;
    action.SetTask("5,6");
    const std::vector<std::pair<int32_t, std::string>> texts = {
        {0, ""}, {1, "Hire"}, {2, "Release"}, {3, "5,6"}, {4, "Vac"}, {7, ""}};
    for (const auto& [code, text] : texts) {
        action.SetAction(code);
        EXPECT_EQ(action.TaskCount(), code == 3 ? 2 : 0) << code;
        EXPECT_EQ(action.AsText(), text) << code;
    }
    // The task text outlives the change to code 7: id 2 is still "6", although TaskCount is 0.
    EXPECT_EQ(action.TaskItem(2), "6");
}

TEST(PlanRows, HoldOneActionAWeekAndFindThemByWeekNumber) {
    ResourcePlanLineItem row;
    auto week3 = std::make_shared<ResourcePlanAction>();
    week3->SetWeekNum(3);
    row.Add(week3);
    auto again = std::make_shared<ResourcePlanAction>();
    again->SetWeekNum(3);
    // A second action for week 3 raises DuplicateKey, and the row keeps only the first. Item finds
    // it by the week's text key, "3".
    EXPECT_EQ(ErrorOf([&] { row.Add(again); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(row.Item("3"), week3);
    EXPECT_EQ(row.WeekNumItem(3), week3);
    EXPECT_EQ(row.WeekNumItem(4), nullptr);
    EXPECT_EQ(row.Count(), 1);
}

TEST(StakeholderPlan, NamesTheGroupsAndTheirActions) {
    StakeholderPlanLineItem row;
    const std::vector<std::string> names = {"", "Customer", "Sponsor", "Users", "Subcontractors", "Executive Management", ""};
    // Codes 1 to 5 are named, and 0 and 6 give empty names.
    for (int32_t code = 0; code <= 6; ++code) {
        row.SetStakeholder(code);
        EXPECT_EQ(row.StakeholderName(), names[static_cast<size_t>(code)]);
    }
    StakeholderPlanAction action;
    const std::vector<std::string> texts = {"", "Meeting", "Report", "Visit", "Train", "Survey", ""};
    for (int32_t code = 0; code <= 6; ++code) {
        action.SetAction(code);
        EXPECT_EQ(action.AsText(), texts[static_cast<size_t>(code)]);
    }
}

// The cases show the prices. A status report (code 2) costs 200 per week however many groups
// report, so five in week 3 cost 200 and one group in weeks 3 and 4 costs 400. Training (4) costs
// 2000, and meetings (1) cost 300 per group. Week 25 costs nothing.
TEST(StakeholderPlan, PricesWeeksOneTo24WithOneStatusReportAWeek) {
    struct Planned {
        int32_t stakeholder;
        int16_t week;
        int32_t action;
    };
    struct Case {
        std::vector<Planned> actions;
        int32_t cost;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{{1, 3, 2}, {2, 3, 2}, {3, 3, 2}, {4, 3, 2}, {5, 3, 2}}, 200},
        {{{1, 3, 2}, {1, 4, 2}}, 400},
        {{{1, 24, 4}}, 2000},
        {{{1, 25, 4}}, 0},
        {{{1, 5, 1}, {2, 5, 1}}, 600},
        {{{1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 4, 4}, {1, 5, 5}, {1, 6, 0}, {1, 7, 9}}, 2850},
        // Beyond the 16-bit range: training for two groups in every priced week.
        {[] {
             std::vector<Planned> all;
             // Training for two groups over 24 weeks is 24 × 2 × 2000 = 96000, beyond the 16-bit
             // range.
             for (int16_t week = 1; week <= 24; ++week) all.insert(all.end(), {{1, week, 4}, {2, week, 4}});
             return all;
         }(),
         96000},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        StakeholderPlan plan;
        // The rows are added in code order, so Item(stakeholder) below finds the row of that
        // stakeholder code.
        for (int32_t stakeholder = 1; stakeholder <= 5; ++stakeholder) {
            auto row = std::make_shared<StakeholderPlanLineItem>();
            row->SetStakeholder(stakeholder);
            plan.Add(row);
        }
        for (const Planned& planned : cases[i].actions) {
            auto action = std::make_shared<StakeholderPlanAction>();
            action->SetWeekNum(planned.week);
            action->SetAction(planned.action);
            plan.Item(planned.stakeholder)->Add(action);
        }
        EXPECT_EQ(plan.Cost(), cases[i].cost) << "case " << i;
    }
}

TEST(Risk, ScheduleImpactNeedsTheCriticalPath) {
    Risk risk;
    risk.SetProbability(60);
    risk.SetCostImpact(1000);
    risk.SetOnCriticalPath(true);
    risk.SetScheduleImpact(3);
    // Net cost is 60% of 1000 = 600, and net schedule is 60% of 3 = 1.8.
    EXPECT_EQ(risk.NetCostImpact(), 600.0);
    EXPECT_DOUBLE_EQ(risk.NetScheduleImpact(), 1.8);
    // Leaving the critical path zeroes the stored schedule impact itself, not just its net.
    risk.SetOnCriticalPath(false);
    EXPECT_EQ(risk.ScheduleImpact(), 0.0);
    EXPECT_EQ(risk.NetScheduleImpact(), 0.0);
    risk.SetProbability(20);
    risk.SetCostImpact(333.33);
    EXPECT_DOUBLE_EQ(risk.NetCostImpact(), 66.67);
    // The largest costs the dialog takes keep a net cost that shows as a number.
    risk.SetProbability(100);
    // At 100% the net cost equals the cost, even at 1e307.
    risk.SetCostImpact(1e307);
    EXPECT_EQ(risk.NetCostImpact(), 1e307);
}

TEST(EducationPlan, CostsEachLinesCourseByClassNumber) {
    Training catalogue;
    for (int16_t cost : {500, 1200}) {
        auto course = std::make_shared<TrainingClass>();
        course->SetCost(cost);
        catalogue.Add(course);
    }
    EducationPlan plan;
    EXPECT_EQ(plan.Cost(catalogue), 0);
    for (int16_t courseNum : {2, 1, 2}) {
        auto line = std::make_shared<EducationPlanLineItem>();
        line->SetCourseNum(courseNum);
        plan.Add(line);
    }
    EXPECT_EQ(plan.Cost(catalogue), 2900);
}

}  // namespace
}  // namespace qm
