/*
 * Tests Autopilot and StaffingMatchesPlan against a small project built by the PlanOnWorkers
 * fixture. Each test writes actions onto workers' plan rows with Plan and sets workers' status and
 * three task slots. It then either runs Autopilot once and reads back statuses and slots, or asks
 * StaffingMatchesPlan whether week 3's staffing matches the plan. Autopilot_ and StaffingCheck are
 * aliases of the one fixture, so both suites start from the same project, pool and plan.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "planning/ResourcePlan.h"
#include "project/Task.h"
#include "runtime/AppSettings.h"
#include "shell/Autopilot.h"
#include "shell/StaffingMatchesPlan.h"
#include "simulation/Project.h"
#include "tests/support/TimeBound.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

// Tasks "1" to "4", "4" complete, at the start of week 3 (day 10); workers Ada and Bo, and a
// plan with one row for each of them plus any rows a test adds.
class PlanOnWorkers : public ::testing::Test {
protected:
    // The tests change pool_ and plan_ after handing them to the project here and expect Autopilot
    // to see those changes, so the project must hold these same objects.
    PlanOnWorkers() {
        for (const char* id : {"1", "2", "3", "4"}) {
            auto task = std::make_shared<Task>();
            task->SetId(id);
            project_.AddTask(task);
        }
        // Task 4 passes through InProgress before Complete; it is the finished task that the
        // release test places first in Ada's slots.
        project_.Item("4")->SetState(Task::InProgress);
        project_.Item("4")->SetState(Task::Complete);
        project_.SetCalendarTime(10);
        project_.SetResources(pool_);
        project_.SetResourcePlan(plan_);
        // Each worker starts OnProject with a plan row of its own name that holds no actions.
        for (const char* name : {"Ada", "Bo"}) {
            auto worker = std::make_shared<Worker>();
            worker->SetName(name);
            worker->SetStatus(Worker::OnProject);
            pool_->Add(worker);
            auto row = std::make_shared<ResourcePlanLineItem>();
            row->SetResourceName(name);
            plan_->Add(row);
        }
        // Autopilot acts only with this setting on; DoesNothingWhileTheSettingIsOff turns it off.
        settings_.SetAutopilot(true);
    }

    // Each call looks the worker up by name and dereferences the result, so it relies on the
    // fixture keeping both workers in the pool.
    Worker& Ada() { return *pool_->Worker("Ada"); }
    Worker& Bo() { return *pool_->Worker("Bo"); }

    // Plans the action in `week` on the row of `name` (a new row for a name without one).
    void Plan(const std::string& name, int16_t week, int32_t code, const std::string& tasks = "") {
        // Takes the last row with that name, or adds one at the end of the plan; the name need not
        // belong to a pooled worker, as the rows for "" and "Nobody" show.
        std::shared_ptr<ResourcePlanLineItem> row;
        for (const auto& r : *plan_)
            if (r->ResourceName() == name) row = r;
        if (!row) {
            row = std::make_shared<ResourcePlanLineItem>();
            row->SetResourceName(name);
            plan_->Add(row);
        }
        auto action = std::make_shared<ResourcePlanAction>();
        action->SetWeekNum(week);
        action->SetAction(code);
        action->SetTask(tasks);
        row->Add(action);
    }

    // Slots are numbered 1 to 3, so vector index i holds slot i + 1.
    static std::vector<std::string> Slots(const Worker& worker) {
        return {worker.TaskAssignment(1), worker.TaskAssignment(2), worker.TaskAssignment(3)};
    }
    // `ids` must hold at least three entries, one per slot in order.
    static void SetSlots(Worker& worker, const std::vector<std::string>& ids) {
        for (int16_t slot = 1; slot <= 3; ++slot) worker.SetTaskAssignment(slot, ids[slot - 1]);
    }

    void Run() { Autopilot(settings_, project_); }
    // Gives the project a new, empty plan, dropping the two fixture rows too, so the next Plan
    // call adds a fresh row.
    void ClearPlan() {
        plan_ = std::make_shared<ResourcePlan>();
        project_.SetResourcePlan(plan_);
    }

    Project project_;
    // Ada() and Bo() read this pool, which the project also holds.
    std::shared_ptr<Resources> pool_ = std::make_shared<Resources>();
    std::shared_ptr<ResourcePlan> plan_ = std::make_shared<ResourcePlan>();
    AppSettings settings_;
};

using Autopilot_ = PlanOnWorkers;
using StaffingCheck = PlanOnWorkers;

// With the setting off, neither Ada's hire nor Bo's task for this week takes effect.
TEST_F(Autopilot_, DoesNothingWhileTheSettingIsOff) {
    settings_.SetAutopilot(false);
    Ada().SetStatus(Worker::InPool);
    Plan("Ada", 3, ResourcePlanAction::Hire);
    Plan("Bo", 3, ResourcePlanAction::WorkOnTasks, "1");
    Run();
    EXPECT_EQ(Ada().Status(), Worker::InPool);
    EXPECT_EQ(Slots(Bo()), (std::vector<std::string>{"", "", ""}));
}

// Only the week-3 hire acts, moving Ada from InPool to Requested; Bo's week-4 hire waits.
TEST_F(Autopilot_, RequestsOnlyThisWeeksHiresOfWorkersInThePool) {
    Ada().SetStatus(Worker::InPool);
    Bo().SetStatus(Worker::InPool);
    Plan("Ada", 3, ResourcePlanAction::Hire);
    Plan("Bo", 4, ResourcePlanAction::Hire);
    Run();
    EXPECT_EQ(Ada().Status(), Worker::Requested);
    EXPECT_EQ(Bo().Status(), Worker::InPool);

    // Ada's week-3 hire is still in the plan, yet a worker in any of these other statuses keeps
    // that status after the run.
    for (int32_t status : {Worker::ArrivesIn2Weeks, Worker::OnProject, Worker::OnVacation, Worker::Gone}) {
        Ada().SetStatus(status);
        Run();
        EXPECT_EQ(Ada().Status(), status);
    }
}

// Both releases are in week 6, inside the window. Ada's first slot holds task 4, which is
// complete, so she goes back to the pool at once. Bo's first slot holds the open task 1, and he
// stays on the project even with overtime set.
TEST_F(Autopilot_, ReleasesAheadOfTimeOnceTheFirstPriorityTaskIsDone) {
    Plan("Ada", 6, ResourcePlanAction::Release);
    Plan("Bo", 6, ResourcePlanAction::Release);
    SetSlots(Ada(), {"4", "1", "2"});
    SetSlots(Bo(), {"1", "", ""});
    Bo().SetHoursOvertime(5);
    Run();
    EXPECT_EQ(Ada().Status(), Worker::InPool);
    EXPECT_EQ(Slots(Ada()), (std::vector<std::string>{"4", "1", "2"})) << "slots are left as they are";
    EXPECT_EQ(Bo().Status(), Worker::OnProject);

    // With the release in week 10, outside the window, Ada stays on the project even though no
    // task is left in her slots.
    ClearPlan();
    Plan("Ada", 10, ResourcePlanAction::Release);  // beyond the six weeks after week 3
    Ada().SetStatus(Worker::OnProject);
    SetSlots(Ada(), {"", "", ""});
    Run();
    EXPECT_EQ(Ada().Status(), Worker::OnProject);
}

// This week is week 3: the six weeks after it end with week 9.
TEST_F(Autopilot_, CarriesOutReleasesAndTasksPlannedUpToSixWeeksAhead) {
    struct Case {
        int32_t code;
        int16_t week;
        bool carriedOut;
    };
    const std::vector<Case> cases = {
        {ResourcePlanAction::Release, 9, true},
        {ResourcePlanAction::Release, 10, false},
        {ResourcePlanAction::WorkOnTasks, 9, true},
        {ResourcePlanAction::WorkOnTasks, 10, false},
    };
    // Each case starts from an empty plan and from Ada on the project with empty slots, so only
    // the case's one action can change her.
    for (const Case& c : cases) {
        ClearPlan();
        Ada().SetStatus(Worker::OnProject);
        SetSlots(Ada(), {"", "", ""});
        Plan("Ada", c.week, c.code, "1");
        Run();
        // A release counts as carried out when Ada is back InPool, and a task action when task 1
        // lands in slot 1.
        const bool carriedOut = c.code == ResourcePlanAction::Release ? Ada().Status() == Worker::InPool
                                                                      : Slots(Ada()) == std::vector<std::string>{"1", "", ""};
        EXPECT_EQ(carriedOut, c.carriedOut) << "action " << c.code << " in week " << c.week;
    }
}

// Each case runs on a fresh plan and compares Ada's slots before and after. In these rows a slot
// can take an id when it is empty or holds task 4, which is complete; a slot holding the unknown
// id 99 is passed over.
TEST_F(Autopilot_, PlacesOneIdPerWeekInTheFirstUsableSlot) {
    struct Case {
        std::vector<std::string> before;
        std::vector<std::pair<int16_t, std::string>> actions;  // week, task text
        std::vector<std::string> after;
    };
    // For example, with {"4","1",""} and "3" in week 3, slot 1 holds the complete task 4, so 3
    // replaces it, giving {"3","1",""}. With {"1","","2"} and "2", task 2 is held only in the
    // later slot 3, so it also goes into the free slot 2.
    const std::vector<Case> cases = {
        {{"", "", ""}, {{3, "1,2"}}, {"1", "", ""}},
        {{"", "", ""}, {{3, "1"}, {4, "2"}}, {"1", "2", ""}},
        {{"1", "", "2"}, {{3, "2"}}, {"1", "2", "2"}},
        {{"4", "1", ""}, {{3, "3"}}, {"3", "1", ""}},
        // A task text the plan may not hold is not carried out, not even by its empty ids.
        {{"4", "", ""}, {{3, ""}}, {"4", "", ""}},
        {{"", "", ""}, {{3, " 1"}}, {"", "", ""}},
        {{"4", "", ""}, {{3, "1,,2"}}, {"4", "", ""}},
        {{"1", "2", "3"}, {{3, "2"}}, {"1", "2", "3"}},
        // A task already held in an earlier slot is not placed again in a free one.
        {{"1", "", ""}, {{3, "1"}}, {"1", "", ""}},
        {{"2", "", ""}, {{3, "1,2"}}, {"2", "", ""}},
        {{"1", "2", "3"}, {{3, "4"}}, {"1", "2", "3"}},
        {{"99", "", ""}, {{3, "1"}}, {"99", "1", ""}},
        {{"", "", ""}, {{10, "1"}}, {"", "", ""}},
    };
    // The failure message prints the slots before the run, which tell the cases apart.
    for (const Case& c : cases) {
        ClearPlan();
        for (const auto& [week, text] : c.actions) Plan("Ada", week, ResourcePlanAction::WorkOnTasks, text);
        SetSlots(Ada(), c.before);
        Run();
        EXPECT_EQ(Slots(Ada()), c.after) << c.before[0] << "|" << c.before[1] << "|" << c.before[2];
    }
}

// A task action may list as many ids as it counts: the autopilot and the pre-week check look
// at every one, the last among them.
TEST_F(Autopilot_, LooksAtEveryIdOfATaskActionOfTheMostIds) {
    // Builds "1,1,…,1" with 32767 ids, all naming task 1.
    std::string most = "1";
    for (int i = 1; i < 32767; ++i) most += ",1";
    // Names the work below and gives it 20 seconds.
    const test::TimeBound bound("Staffing a week of 32767 ids", std::chrono::seconds(20));
    Plan("Ada", 3, ResourcePlanAction::WorkOnTasks, most);
    // All three slots hold the open task 3, so task 1 has nowhere to go and the slots stay as they
    // are; the check is then false because task 1 is held in no slot.
    SetSlots(Ada(), {"3", "3", "3"});
    Run();
    EXPECT_EQ(Slots(Ada()), (std::vector<std::string>{"3", "3", "3"}));
    EXPECT_FALSE(StaffingMatchesPlan(project_, 3));
    // Item(1) is Ada's row and WeekNumItem(3) its week-3 action. Its text becomes the same list
    // with a 2 as its last id, and with 2 held in slot 2 the check is true, so the check read the
    // last id.
    plan_->Item(1)->WeekNumItem(3)->SetTask(most.substr(0, most.size() - 1) + "2");
    SetSlots(Ada(), {"3", "2", "3"});
    EXPECT_TRUE(StaffingMatchesPlan(project_, 3));
}

// Ada only arrives next week, so neither her task nor her release is carried out. The nameless row
// and the row for the absent "Nobody" are passed over.
TEST_F(Autopilot_, LeavesWorkersOffTheProjectAndRowsWithoutAWorkerAlone) {
    Ada().SetStatus(Worker::ArrivesIn1Week);
    Plan("Ada", 3, ResourcePlanAction::WorkOnTasks, "1");
    Plan("Ada", 4, ResourcePlanAction::Release);
    Plan("", 3, ResourcePlanAction::Hire);
    Plan("Nobody", 3, ResourcePlanAction::WorkOnTasks, "1");
    Run();
    EXPECT_EQ(Ada().Status(), Worker::ArrivesIn1Week);
    EXPECT_EQ(Slots(Ada()), (std::vector<std::string>{"", "", ""}));
}

// With only the fixture's empty rows, week 3 matches. A week-3 hire on a row that names no worker
// fails week 3 but not week 4.
TEST_F(StaffingCheck, AHireOrTaskOfTheWeekNeedsItsWorkerRequested) {
    EXPECT_TRUE(StaffingMatchesPlan(project_, 3));
    Plan("", 3, ResourcePlanAction::Hire);
    EXPECT_FALSE(StaffingMatchesPlan(project_, 3)) << "a row that names no worker";
    EXPECT_TRUE(StaffingMatchesPlan(project_, 4));

    // Item(1) is the first row, so Remove(Count()) drops the row just added.
    plan_->Remove(plan_->Count());
    Plan("Ada", 3, ResourcePlanAction::Hire);
    // Ada on the project satisfies her hire; sent back InPool, she fails it.
    EXPECT_TRUE(StaffingMatchesPlan(project_, 3));
    Ada().SetStatus(Worker::InPool);
    EXPECT_FALSE(StaffingMatchesPlan(project_, 3));

    // A release is not checked here, and a hire naming "Nobody", who is not in the pool, does not
    // fail the week, unlike the nameless row above. Once Ada is Requested, week 3 matches again.
    Plan("Bo", 3, ResourcePlanAction::Release);
    Plan("Nobody", 3, ResourcePlanAction::Hire);
    Ada().SetStatus(Worker::Requested);
    EXPECT_TRUE(StaffingMatchesPlan(project_, 3));
}

TEST_F(StaffingCheck, ATaskOfTheWeekMustBeHeldInSomeSlot) {
    struct Case {
        std::string tasks;
        std::vector<std::string> slots;
        bool met;
    };
    // The text is split at commas, and the week is met when any id, empty ones included, equals a
    // slot: "" matches {"3","","1"} by its empty slot but not {"3","4","1"}. "1,,2" is met by task
    // 1 here, although Autopilot does not carry out that text.
    for (const Case& c : {Case{"1,2", {"3", "", "2"}, true}, Case{"1,2", {"3", "", ""}, false},
                          Case{"", {"3", "", "1"}, true}, Case{"1,,2", {"3", "4", "1"}, true},
                          Case{"", {"3", "4", "1"}, false}, Case{"5,,", {"1", "2", "3"}, false}}) {
        ClearPlan();
        Plan("Ada", 3, ResourcePlanAction::WorkOnTasks, c.tasks);
        SetSlots(Ada(), c.slots);
        EXPECT_EQ(StaffingMatchesPlan(project_, 3), c.met) << c.tasks;
    }
    ClearPlan();
    // A worker not yet on the project is not checked, so task 9, held in no slot, still passes.
    Ada().SetStatus(Worker::ArrivesIn2Weeks);
    Plan("Ada", 3, ResourcePlanAction::WorkOnTasks, "9");
    EXPECT_TRUE(StaffingMatchesPlan(project_, 3)) << "not on the project yet";
}

}  // namespace
}  // namespace qm
