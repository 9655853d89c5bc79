#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/Defects.h"
#include "project/RunLimit.h"
#include "project/Task.h"
#include "simulation/Project.h"
#include "tests/support/FixtureScenarioScope.h"
#include "tests/support/RaisedError.h"
#include "tests/support/RecordRoundTrip.h"
#include "tests/support/TaskWithEffort.h"

namespace qm {
namespace {

// Tasks of the given effort on skill 1 with the defect pool "Code"; Today sets the project's
// calendar, PoolHolds that pool's defects and release criterion.
class TaskTest : public ::testing::Test {
protected:
    std::shared_ptr<Task> AddTask(const std::string& id, double effort, int32_t defectMode = 0) {
        auto task = test::TaskWithEffort(id, effort);
        task->SetDefectMode(defectMode);
        task->SetDefectPool("Code");
        project_.AddTask(task);
        return task;
    }
    void Today(int16_t day) { project_.SetCalendarTime(day); }
    void PoolHolds(double defects, int16_t releaseCriteria) {
        auto defectPools = std::make_shared<Defects>();
        auto pool = std::make_shared<DefectPool>();
        pool->SetName("Code");
        pool->SetDefects(defects);
        pool->SetReleaseCriteria(releaseCriteria);
        defectPools->Add(pool);
        project_.SetDefects(defectPools);
    }

    Project project_;
};

TEST_F(TaskTest, ANewTaskWaitsWithoutDelayOrRoleMix) {
    Task task;
    EXPECT_EQ(task.State(), Task::Waiting);
    EXPECT_FALSE(task.IsDelayed(0));
    EXPECT_EQ(task.Delay().StartDay(), -1);
    EXPECT_EQ(task.Delay().Duration(), 0);
    EXPECT_EQ(task.CARE(), nullptr);
    EXPECT_EQ(task.Skills()->Count(), 0);
}

TEST_F(TaskTest, StateOnlyMovesForward) {
    auto task = AddTask("1", 10);
    Today(4);
    task->SetState(Task::Waiting);
    EXPECT_EQ(task->State(), Task::Waiting);
    task->SetState(Task::Complete);  // not in progress yet
    EXPECT_EQ(task->State(), Task::Waiting);
    task->SetState(Task::Ready);
    EXPECT_EQ(task->State(), Task::Ready);
    task->SetState(Task::InProgress);
    EXPECT_EQ(task->State(), Task::InProgress);
    EXPECT_EQ(task->EarlyStartDay(), 4);
    task->SetState(Task::Ready);
    EXPECT_EQ(task->State(), Task::InProgress);

    task->SetEarlyFinishDay(9);
    task->SetDuration(5);
    Today(7);
    task->SetState(Task::Complete);  // written complete: the days stay as they were
    EXPECT_EQ(task->State(), Task::Complete);
    EXPECT_EQ(task->EarlyFinishDay(), 9);
    EXPECT_EQ(task->Duration(), 5);
    task->SetState(Task::InProgress);
    EXPECT_EQ(task->State(), Task::Complete);
    EXPECT_EQ(task->EarlyStartDay(), 4);
    for (int32_t odd : {0, 5, -1}) task->SetState(odd);
    EXPECT_EQ(task->State(), Task::Complete);
}

TEST_F(TaskTest, EarnedValueCountsOnlyWhileInProgressAndCompletesTheTask) {
    auto task = AddTask("1", 3);
    task->AccumulateEarnedValue(1, 1);  // waiting
    task->SetState(Task::Ready);
    task->AccumulateEarnedValue(1, 1);
    EXPECT_EQ(task->EarnedValue(), 0);

    Today(12);
    task->SetState(Task::InProgress);
    task->AccumulateEarnedValue(1, 1);
    EXPECT_DOUBLE_EQ(task->PercentComplete(), 33.33);
    task->AccumulateEarnedValue(1, 1);
    EXPECT_DOUBLE_EQ(task->PercentComplete(), 66.67);
    task->AccumulateEarnedValue(4, 1);  // not a required skill: nothing earned
    EXPECT_EQ(task->State(), Task::InProgress);
    task->AccumulateEarnedValue(1, 1);
    EXPECT_EQ(task->State(), Task::Complete);
    EXPECT_EQ(task->EarlyFinishDay(), 12);
    EXPECT_EQ(task->Duration(), 0);  // started and finished on day 12

    task->AccumulateEarnedValue(1, 5);
    EXPECT_EQ(task->EarnedValue(), 3);
}

TEST_F(TaskTest, CompletionThroughEarnedValueSetsTheActualDuration) {
    auto task = AddTask("1", 8);
    Today(3);
    task->SetState(Task::InProgress);
    task->SetDuration(2);
    task->AccumulateEarnedValue(1, 7.5);
    Today(10);
    task->AccumulateEarnedValue(1, 0.5);
    EXPECT_EQ(task->State(), Task::Complete);
    EXPECT_EQ(task->EarlyFinishDay(), 10);
    EXPECT_EQ(task->Duration(), 7);
}

TEST_F(TaskTest, PercentCompleteIsHundredOnlyWhenComplete) {
    auto task = AddTask("1", 10);
    task->SetState(Task::InProgress);
    task->AccumulateEarnedValue(1, 4);
    task->SetState(Task::Complete);
    EXPECT_EQ(task->PercentComplete(), 100);

    // A task that requires no work has earned it all once under way, and completes at its first hour.
    auto empty = std::make_shared<Task>();
    empty->SetId("2");
    project_.AddTask(empty);
    EXPECT_EQ(empty->PercentComplete(), 0);
    empty->SetState(Task::InProgress);
    EXPECT_EQ(empty->PercentComplete(), 100);
    empty->AccumulateEarnedValue(1, 1);
    EXPECT_EQ(empty->State(), Task::Complete);
}

TEST_F(TaskTest, DefectModeFourWaitsForTheDefectPool) {
    auto task = AddTask("6", 10, 4);
    task->SetState(Task::InProgress);
    PoolHolds(3, 1);
    task->AccumulateEarnedValue(1, 10);
    EXPECT_DOUBLE_EQ(task->PercentComplete(), 33.33);
    EXPECT_EQ(task->State(), Task::InProgress);

    PoolHolds(0, 1);
    EXPECT_EQ(task->PercentComplete(), 100);
    task->AccumulateEarnedValue(1, 0);
    EXPECT_EQ(task->State(), Task::Complete);

    auto half = AddTask("7", 10, 4);
    half->SetState(Task::InProgress);
    half->AccumulateEarnedValue(1, 5);
    PoolHolds(1, 2);  // the pool is already within its criterion
    EXPECT_EQ(half->PercentComplete(), 50);

    project_.SetDefects(nullptr);
    EXPECT_EQ(test::ErrorOf([&] { half->PercentComplete(); }), ErrorNumber::ObjectNotSet);
}

TEST_F(TaskTest, BaselineAndDelayAreCopiesOfTheirMoment) {
    auto task = AddTask("1", 10);
    task->SetEarlyStartDay(3);
    task->SetEarlyFinishDay(8);
    task->SetLateFinishDay(11);
    task->SetLateStartDay(6);
    task->SetFloat(3);
    task->SetBaseline();
    task->SetEarlyStartDay(5);
    EXPECT_EQ(task->PlannedEarlyStartDay(), 3);
    EXPECT_EQ(task->PlannedEarlyFinishDay(), 8);
    EXPECT_EQ(task->PlannedLateFinishDay(), 11);
    EXPECT_EQ(task->PlannedLateStartDay(), 6);
    EXPECT_EQ(task->PlannedFloat(), 3);

    task->DelayTask(10, 2, "Waiting for the vendor.");
    for (int16_t day : {0, 10, 12}) EXPECT_TRUE(task->IsDelayed(day)) << day;
    EXPECT_FALSE(task->IsDelayed(13));
    EXPECT_EQ(task->DelayReason(), "Waiting for the vendor.");
    task->DelayTask(20, 0, "Holiday.");
    EXPECT_FALSE(task->IsDelayed(21));
    EXPECT_TRUE(task->IsDelayed(20));
    EXPECT_EQ(task->DelayReason(), "Holiday.");
}

// A delay of a task under way may end on the last day a schedule holds; one day more stops the
// project (the week's run turns the error into the stop). A length that ends the delay before it
// starts delays nothing from its start day on, however short.
TEST_F(TaskTest, ADelayEndsByTheLastDayASchedulesHolds) {
    auto task = AddTask("3", 10);
    task->SetState(Task::InProgress);
    task->DelayTask(7, 32760, "On hold.");
    EXPECT_TRUE(task->IsDelayed(32767));
    EXPECT_EQ(test::ErrorOf([&] { task->DelayTask(7, 32761, "Longer."); }), ErrorNumber::Overflow);
    std::string forever;
    EXPECT_EQ(test::ErrorOf([&] { task->DelayTask(7, 1e300, "Forever."); }, &forever), ErrorNumber::Overflow);
    // A day too far off for its digits is shown with an exponent.
    EXPECT_EQ(forever, "Task 3 would be delayed until day 1E+300, past day 32767, the last day a schedule holds.");
    EXPECT_EQ(task->DelayReason(), "On hold.") << "a refused delay replaces nothing";
    task->DelayTask(7, -99999, "Never mind.");
    EXPECT_FALSE(task->IsDelayed(7));
    EXPECT_FALSE(task->IsDelayed(32767));
}

// Past the last day, a delay stops the project only on a task under way, the one task it holds
// from working. On a complete task it can change nothing, and a task not yet started may be
// released before it starts: for both it is kept up to the last day under its reason.
TEST_F(TaskTest, ADelayPastTheLastDayStopsOnlyATaskUnderWay) {
    const struct {
        const char* name;
        std::vector<int32_t> states;  // the states the task is put in, in order
        bool stops;
    } cases[] = {
        {"waiting", {}, false},
        {"ready", {Task::Ready}, false},
        {"in_progress", {Task::InProgress}, true},
        {"complete", {Task::InProgress, Task::Complete}, false},
    };
    for (const auto& c : cases) {
        auto task = AddTask(c.name, 10);
        for (int32_t state : c.states) task->SetState(state);
        try {
            task->DelayTask(4, 32767, "Archived.");
            EXPECT_FALSE(c.stops) << c.name;
            EXPECT_EQ(task->DelayReason(), "Archived.") << c.name;
            EXPECT_TRUE(task->IsDelayed(32767)) << c.name;
            EXPECT_EQ(test::RoundTrip(*task).DelayReason(), "Archived.") << c.name;
        } catch (const RunLimitReached& stop) {
            EXPECT_TRUE(c.stops) << c.name << ": " << stop.Description();
        }
    }
}

// The hour counts only show in the hours table: held as they are, and written to the session
// file's 16-bit fields at most at 32767.
TEST_F(TaskTest, HourCountsPastSixteenBitsAreSavedAtTheMostTheFileHolds) {
    const struct {
        int32_t count;
        int32_t saved;
    } cases[] = {{30, 30}, {32767, 32767}, {32768, 32767}, {100000, 32767}};
    for (const auto& c : cases) {
        auto task = AddTask("h" + std::to_string(c.count), 10);
        task->SetTotalHoursWorked(c.count - 1);
        task->SetWeeklyHoursWorked(c.count - 1);
        task->CountHourWorked();
        EXPECT_EQ(task->TotalHoursWorked(), c.count);
        EXPECT_EQ(task->WeeklyHoursWorked(), c.count);
        Task copy = test::RoundTrip(*task);
        EXPECT_EQ(copy.TotalHoursWorked(), c.saved) << c.count;
        EXPECT_EQ(copy.WeeklyHoursWorked(), c.saved) << c.count;
    }
}

TEST_F(TaskTest, RecordRestoresEveryField) {
    auto task = AddTask("5", 40);
    task->SetName("Integration");
    task->SetState(Task::InProgress);
    task->AccumulateEarnedValue(1, 12.5);
    task->SetDuration(5);
    task->SetEarlyFinishDay(9);
    task->SetLateFinishDay(10);
    task->SetLateStartDay(5);
    task->SetFloat(1);
    task->SetBaseline();
    task->SetFloat(-2);
    auto mix = std::make_shared<CARE>();
    mix->SetComponent(CARE::Executor, 0.4);
    task->SetCARE(mix);
    task->SetDefectPool("Code");
    task->SetWeeklyHoursWorked(12);
    task->SetTotalHoursWorked(30);
    task->SetNetworkRow(2);
    task->SetNetworkCol(4);
    task->DelayTask(7, 1, "Flu");

    Task copy = test::RoundTrip(*task);
    EXPECT_EQ(copy.Id(), "5");
    EXPECT_EQ(copy.Name(), "Integration");
    EXPECT_EQ(copy.State(), Task::InProgress);
    EXPECT_EQ(copy.EarlyFinishDay(), 9);
    EXPECT_EQ(copy.Float(), -2);
    EXPECT_EQ(copy.PlannedFloat(), 1);
    EXPECT_EQ(copy.PlannedLateStartDay(), 5);
    EXPECT_EQ(copy.CARE()->Component(CARE::Executor), 0.4);
    EXPECT_EQ(copy.EarnedValue(), 12.5);
    EXPECT_EQ(copy.Effort(), 40);
    EXPECT_EQ(copy.WeeklyHoursWorked(), 12);
    EXPECT_EQ(copy.TotalHoursWorked(), 30);
    EXPECT_EQ(copy.NetworkCol(), 4);
    EXPECT_EQ(copy.DelayReason(), "Flu");
    EXPECT_TRUE(copy.IsDelayed(8));

    // A task never given a role mix still saves.
    Task bare;
    bare.SetId("9");
    EXPECT_EQ(test::RoundTrip(bare).CARE()->Component(CARE::Creator), 0);
}

TEST(TaskDescription, ComesFromTheScenarioEachTimeItIsAsked) {
    test::FixtureScenarioScope scenario;

    Task task;
    task.SetId("3");
    EXPECT_EQ(task.Description(), "Code the core services.");
    task.SetId("42");
    EXPECT_EQ(task.Description(), "");
}

}  // namespace
}  // namespace qm
