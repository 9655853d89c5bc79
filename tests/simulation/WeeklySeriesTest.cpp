/*
 * Checks a bare Project's budget figures and weekly series, built without a scenario. The fixture
 * gives it a WBS root with one data entry per budget and tasks with fixed dates and effort. The
 * tests cover planned budget, percent spent, QPI and the Record methods, each of which appends one
 * element. They also cover the budgeted cost plan, spread by effort with one element for day 0,
 * each week's end and the last day.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/KeyValueHolder.h"
#include "simulation/Project.h"
#include "tests/support/RaisedError.h"
#include "tests/support/TaskWithEffort.h"

namespace qm {
namespace {

// Flattens a series into its values, in order.
std::vector<double> Values(const DblObjectList& series) {
    std::vector<double> values;
    for (const auto& element : series) values.push_back(element->Value());
    return values;
}

class WeeklySeriesTest : public ::testing::Test {
protected:
    // Replaces the whole WBS on each call, so a later call drops earlier budgets.
    void Budget(std::initializer_list<double> budgets) {
        auto root = std::make_shared<WBS_Collector>();
        for (double budget : budgets) {
            auto entry = std::make_shared<WBS_DataEntry>();
            entry->SetBudget(budget);
            root->Add(entry);
        }
        project_.SetWBS(root);
    }
    // A task scheduled from `start` to `finish` (late finish = early finish) with `effort` hours.
    std::shared_ptr<Task> Scheduled(const std::string& id, int16_t start, int16_t finish, double effort) {
        // The duration is finish minus start, so start equal to finish gives a task of no length.
        auto task = test::TaskWithEffort(id, effort, static_cast<int16_t>(finish - start));
        task->SetEarlyStartDay(start);
        task->SetEarlyFinishDay(finish);
        task->SetLateFinishDay(finish);
        project_.AddTask(task);
        return task;
    }
    // Rebuilds the plan from the current WBS and tasks, then reads it.
    std::vector<double> Plan() {
        project_.InitBudgetedCostPlan();
        return Values(*project_.BudgetedCostPlan());
    }

    Project project_;
};

TEST_F(WeeklySeriesTest, ProjectionsFollowCostBudgetAndProgress) {
    Budget({60000, 40000});
    auto task = Scheduled("1", 0, 10, 100);
    task->SetState(Task::InProgress);
    // 4 of 100 hours earned is 4%. With a $100000 plan that is $4000 earned.
    task->AccumulateEarnedValue(1, 4);
    project_.SetCost(5000);
    EXPECT_EQ(project_.PlannedBudget(), 100000);
    EXPECT_DOUBLE_EQ(project_.PercentBudgetSpent(), 5);
    // Spent $5000 over $4000 earned gives QPI 1.25; the final cost estimate is 100000 times 1.25,
    // or 125000.
    EXPECT_DOUBLE_EQ(project_.QPI(), 1.25);

    project_.RecordProjectFinishEstimate();
    project_.RecordQPI();
    project_.RecordFinalCostEstimate();
    project_.RecordTotalCost();
    project_.RecordEarnedValue();
    EXPECT_EQ(project_.ProjectFinishEstimates()->Item(1)->Value(), 10);
    EXPECT_EQ(Values(*project_.QPIs()), std::vector<double>{1.25});
    EXPECT_EQ(Values(*project_.FinalCostEstimates()), std::vector<double>{125000});
    EXPECT_EQ(Values(*project_.WeeklyCumulativeCosts()), std::vector<double>{5000});
    EXPECT_EQ(Values(*project_.WeeklyEarnedValues()), std::vector<double>{4000});
    // Recorded elements carry an empty key.
    EXPECT_EQ(project_.QPIs()->Item(1)->Key(), "");
}

TEST_F(WeeklySeriesTest, NothingCompleteMeansQpiOneAndNoCostEstimate) {
    Budget({100000});
    Scheduled("1", 0, 10, 100);
    project_.SetCost(2000);
    // Nothing earned gives QPI 1 and a final cost estimate of 0, not a division by zero.
    EXPECT_EQ(project_.QPI(), 1.0);
    project_.RecordFinalCostEstimate();
    project_.RecordEarnedValue();
    EXPECT_EQ(Values(*project_.FinalCostEstimates()), std::vector<double>{0});
    EXPECT_EQ(Values(*project_.WeeklyEarnedValues()), std::vector<double>{0});
}

TEST_F(WeeklySeriesTest, NoPlannedBudgetMeansNothingOfItIsSpent) {
    auto task = Scheduled("1", 0, 10, 100);
    // Without a WBS the planned budget reads 0.
    EXPECT_EQ(project_.PlannedBudget(), 0);  // no budget tree yet
    Budget({0});
    project_.SetCost(2000);
    task->SetState(Task::InProgress);
    task->AccumulateEarnedValue(1, 50);
    // With a zero planned budget, percent spent and QPI are 0 rather than a division by zero.
    EXPECT_EQ(project_.PercentBudgetSpent(), 0);
    EXPECT_EQ(project_.QPI(), 0);
}

TEST_F(WeeklySeriesTest, TheRecordsNeedALastTask) {
    // With no tasks there is no last task: the call raises SubscriptOutOfRange and appends
    // nothing.
    EXPECT_EQ(test::ErrorOf([&] { project_.RecordProjectFinishEstimate(); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(project_.ProjectFinishEstimates()->Count(), 0);
}

TEST_F(WeeklySeriesTest, BudgetedCostPlanHoldsEachWeeksEndAndTheLastDay) {
    Budget({16000});
    Scheduled("1", 0, 8, 64);
    // Day 5 plans 48 of 64 hours: 16000 times 48/64 is 12000. Day 8 plans all 16000.
    EXPECT_EQ(Plan(), (std::vector<double>{0, 12000, 16000}));  // day 5: 64 x 6 / 8 = 48 hours
}

TEST_F(WeeklySeriesTest, BudgetedCostPlanEndingOnAWeeksEndHasNoExtraElement) {
    Budget({8000});
    Scheduled("A", 0, 5, 40);
    Scheduled("B", 5, 10, 40);
    // Day 5 plans 48 of 80 hours: 8000 times 48/80 is 4800. Day 10 is already a week's end, so no
    // element follows it.
    EXPECT_EQ(Plan(), (std::vector<double>{0, 4800, 8000}));  // day 5: 40 + 40 x 1 / 5 hours
}

TEST_F(WeeklySeriesTest, BudgetedCostPlanIsRebuiltNotAppended) {
    Budget({8000});
    Scheduled("A", 0, 5, 40);
    project_.InitBudgetedCostPlan();
    auto old = project_.BudgetedCostPlan();
    Budget({4000});
    EXPECT_EQ(Plan(), (std::vector<double>{0, 4000}));
    // Rebuilding hands out a new list and leaves the old one untouched.
    EXPECT_EQ(Values(*old), (std::vector<double>{0, 8000}));  // whoever held the old plan keeps it
}

TEST_F(WeeklySeriesTest, PlannedBudgetIsTheTreesSinglePrecisionTotal) {
    Budget({0.1, 0.2});
    // 0.1 and 0.2 summed in single precision give 0.30000001192092896 when widened.
    EXPECT_EQ(project_.PlannedBudget(), 0.30000001192092896);
}

TEST_F(WeeklySeriesTest, BudgetedCostPlanOfDegenerateSchedules) {
    Budget({9000});
    auto task = Scheduled("A", 0, 0, 40);
    // Last day 0 gives only the day-0 element.
    EXPECT_EQ(Plan(), std::vector<double>{0});  // last day 0: nothing after day 0

    // No effort anywhere: nothing to spread the budget by.
    task->SetLateFinishDay(5);
    task->Skills()->Item(1)->SetEffort(0);
    // With zero effort every planned value stays 0.
    EXPECT_EQ(Plan(), (std::vector<double>{0, 0}));

    // A task of no length projected past today has all its effort planned at once.
    task->Skills()->Item(1)->SetEffort(40);
    task->SetEarlyFinishDay(6);
    task->SetLateFinishDay(6);
    // The whole 9000 is planned by day 5, and day 6 repeats it.
    EXPECT_EQ(Plan(), (std::vector<double>{0, 9000, 9000}));
}

}  // namespace
}  // namespace qm
