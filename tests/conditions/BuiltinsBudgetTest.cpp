#include <gtest/gtest.h>

#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/KeyValueHolder.h"
#include "tests/conditions/BuiltinTestSupport.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

using test::ErrorOf;
using test::Num;
using test::Str;

class BudgetBuiltins : public test::BuiltinTest {
protected:
    static void Fill(DblObjectList& series, std::initializer_list<double> values) {
        series.Clear();
        for (double value : values) series.Add(std::make_shared<DblObject>(value));
    }
    void FinishEstimates(std::initializer_list<int16_t> days) {
        project->ProjectFinishEstimates()->Clear();
        for (int16_t day : days) project->ProjectFinishEstimates()->Add(std::make_shared<IntObject>(day));
    }
    double Value(const std::string& name, const std::vector<TokenPtr>& arguments = {}) {
        return Call(name, arguments).Value().ToDouble();
    }
};

TEST_F(BudgetBuiltins, BudgetStatusComparesTheLatestCostWithThePlanOfThatWeek) {
    struct Case { std::initializer_list<double> costs, plan; double status; };
    const Case cases[] = {
        {{0}, {0}, 0},                              // only the records taken at load
        {{0, 1100}, {0, 1000, 2000}, 10},           // week 1 against plan week 1
        {{0, 900}, {0, 1000, 2000}, -10},
        {{0, 1000, 2000, 3300}, {0, 1000, 3000}, 10},  // past the planned finish: the last plan item
        {{0, 0}, {0, 1000}, 0},                     // nothing spent
        {{0, 500}, {0, 0}, 0},                      // nothing planned
    };
    for (const Case& c : cases) {
        Fill(*project->WeeklyCumulativeCosts(), c.costs);
        Fill(*project->BudgetedCostPlan(), c.plan);
        EXPECT_DOUBLE_EQ(Value("BUDGETSTATUS"), c.status);
    }
    EXPECT_EQ(Call("BUDGETSTATUS", {}).Value().Type(), VarType::Integer);  // the 0 of "no comparison"
}

TEST_F(BudgetBuiltins, QPIAndItsTrendOverTheLastRecords) {
    EXPECT_EQ(Value("QPI"), project->QPI());
    Fill(*project->QPIs(), {});
    EXPECT_EQ(Value("QPITREND", {Num(3)}), 0);  // no records at all: no trend
    Fill(*project->QPIs(), {1.0});
    for (double n : {1.0, 2.0, 5.0}) EXPECT_EQ(Value("QPITREND", {Num(n)}), 0) << n;

    struct Case { std::initializer_list<double> records; double n; double trend; };
    const Case cases[] = {
        {{1.0, 1.1, 1.3}, 3, 0.15},
        {{1.0, 1.1, 1.3}, 10, 0.15},  // more weeks than records: all of them
        {{1.0, 1.1, 1.3}, 1, 0},
        {{1.0, 1.0, 1.1, 1.2, 1.5}, 2, 0.3},
        // 5 - 2.5 + 1 rounds to 4: records 4 and 5, their sums divided by 2.5
        {{1.0, 1.0, 1.1, 1.2, 1.5}, 2.5, (12.3 - 1.08 * 3.6 * 2.5) / (41 - 2.5 * 3.6 * 3.6)},
    };
    for (const Case& c : cases) {
        Fill(*project->QPIs(), c.records);
        EXPECT_NEAR(Value("QPITREND", {Num(c.n)}), c.trend, 1e-12) << c.n;
    }
    for (const TokenPtr& bad : {Num(0), Num(-1), Str("3")}) {
        test::Outcome outcome = Call("QPITREND", {bad});
        EXPECT_TRUE(outcome.failed);
        EXPECT_TRUE(outcome.left.empty());
    }
}

TEST_F(BudgetBuiltins, ScheduleStatusIsTheChangeOfTheFinishEstimate) {
    struct Case { std::initializer_list<int16_t> days; double status; };
    for (const Case& c : {Case{{50}, 0}, {{50, 55}, 10}, {{50, 52, 45}, -10}}) {
        FinishEstimates(c.days);
        EXPECT_DOUBLE_EQ(Value("SCHEDULESTATUS"), c.status);
    }
    FinishEstimates({0, 5});  // no first estimate to measure against: no change, not an error
    EXPECT_DOUBLE_EQ(Value("SCHEDULESTATUS"), 0);
}

TEST_F(BudgetBuiltins, TaskScheduleStatusMeasuresTheTasksFloatAgainstItsDuration) {
    auto task = std::make_shared<Task>();
    task->SetId("12");
    project->AddTask(task);
    struct Case { int16_t late, early, duration; double status; };
    for (const Case& c : {Case{30, 30, 10, -100}, {50, 30, 10, 100}, {40, 30, 10, 0}, {35, 30, 4, 25}}) {
        task->SetLateFinishDay(c.late);
        task->SetEarlyFinishDay(c.early);
        task->SetDuration(c.duration);
        EXPECT_DOUBLE_EQ(Value("TASKSCHEDULESTATUS", {Num(12)}), c.status);
    }
    EXPECT_TRUE(Call("TASKSCHEDULESTATUS", {Num(12.5)}).failed);  // no task "12.5"
    EXPECT_TRUE(Call("TASKSCHEDULESTATUS", {Str("12")}).failed);
    // A milestone counts as a one-day task.
    task->SetDuration(0);
    for (const Case& c : {Case{30, 30, 0, -100}, {33, 30, 0, 200}}) {
        task->SetLateFinishDay(c.late);
        task->SetEarlyFinishDay(c.early);
        EXPECT_DOUBLE_EQ(Value("TASKSCHEDULESTATUS", {Num(12)}), c.status);
    }
}

TEST_F(BudgetBuiltins, BudgetCategorySpentFindsTheEntryOfAKindAndForLabourOfATask) {
    LoadScenario();
    WBS_Collector& wbs = *project->WBS();
    wbs.FindDataEntry(0, "3")->SetSpentBudget(4800);  // of 9600
    wbs.FindDataEntry(1, "")->SetSpentBudget(500);    // of 2000
    wbs.FindDataEntry(3, "")->SetBudget(0);
    wbs.FindDataEntry(3, "")->SetSpentBudget(100);
    struct Case { double kind, task, percent; };
    // A kind of 0.4 rounds to 0 but is not 0, so it asks for a labour entry without a task.
    for (const Case& c : {Case{0, 3, 50}, {1, 0, 25}, {1, 3, 25}, {0.4, 3, 0}, {3, 0, 0}, {7, 0, 0}, {0, 99, 0}})
        EXPECT_DOUBLE_EQ(Value("BUDGETCATEGORYSPENT", {Num(c.kind), Num(c.task)}), c.percent)
            << c.kind << " " << c.task;
    EXPECT_EQ(Call("BUDGETCATEGORYSPENT", {Num(7), Num(0)}).Value().Type(), VarType::Integer);
    EXPECT_TRUE(Call("BUDGETCATEGORYSPENT", {Num(0), Str("3")}).failed);
}

TEST_F(BudgetBuiltins, ChargeBudgetAddsToTheCostAndBooksTheRoundedAmount) {
    LoadScenario();
    WBS_Collector& wbs = *project->WBS();
    const double cost = project->Cost();
    struct Case { double kind, task, amount; const char* entryTask; int32_t entryKind; double booked; };
    const Case cases[] = {
        {1, 12, 100.4, "", 1, 100},    // kind 1: the training entry, whatever the task
        {1, 0, 100.5, "", 1, 200},     // halves to even: 100.5 books 100 ...
        {1, 0, 99.5, "", 1, 300},      // ... and so does 99.5
        {0, 3, 50, "3", 0, 50},        // kind 0: the labour entry of task 3
    };
    double charged = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(Action("CHARGEBUDGET(" + test::Text(c.kind) + ", " + test::Text(c.task) + ", " +
                           test::Text(c.amount) + ")"));
        charged += c.amount;
        EXPECT_DOUBLE_EQ(project->Cost(), cost + charged);
        EXPECT_EQ(wbs.FindDataEntry(c.entryKind, c.entryTask)->SpentBudget(), c.booked) << c.amount;
    }
    // No entry of kind 7: the cost still grows.
    EXPECT_TRUE(Action("CHARGEBUDGET(7, 0, 10)"));
    EXPECT_DOUBLE_EQ(project->Cost(), cost + charged + 10);
    // A refused argument changes neither the cost nor the budget tree.
    EXPECT_TRUE(Call("CHARGEBUDGET", {Num(1), Num(0), Str("5")}).failed);
    EXPECT_DOUBLE_EQ(project->Cost(), cost + charged + 10);
    EXPECT_EQ(wbs.FindDataEntry(1, "")->SpentBudget(), 300);
}

TEST_F(BudgetBuiltins, ModifyBudgetChangesAnApprovedBudgetAndRebuildsThePlan) {
    LoadScenario();
    WBS_DataEntry& labour = *project->WBS()->FindDataEntry(0, "3");
    const double cost = project->Cost();
    const double plannedTotal = project->BudgetedCostPlan()->Item(project->BudgetedCostPlan()->Count())->Value();
    EXPECT_TRUE(Action("MODIFYBUDGET(0, 3, 250.5)"));
    EXPECT_EQ(labour.Budget(), 9600 + 250);
    EXPECT_EQ(scopeChanges, 1);
    EXPECT_DOUBLE_EQ(project->BudgetedCostPlan()->Item(project->BudgetedCostPlan()->Count())->Value(),
                     plannedTotal + 250);
    // A minus after a comma subtracts from the argument before it, so a cut is written "0 - n".
    EXPECT_TRUE(Action("MODIFYBUDGET(0, 3, 0 - 1000)"));
    EXPECT_EQ(labour.Budget(), 8850);
    EXPECT_EQ(labour.SpentBudget(), 0);
    EXPECT_DOUBLE_EQ(project->Cost(), cost);
    // No entry: nothing changes and no scope change.
    EXPECT_TRUE(Action("MODIFYBUDGET(7, 0, 100)"));
    EXPECT_EQ(scopeChanges, 2);
    EXPECT_TRUE(Call("MODIFYBUDGET", {Str("0"), Num(3), Num(1)}).failed);
    EXPECT_EQ(labour.Budget(), 8850);
}

}  // namespace
}  // namespace qm
