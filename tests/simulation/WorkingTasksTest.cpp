/*
 * Checks how a Project decides which tasks are active and which task each worker in its pool
 * works. The fixture builds four tasks and an empty pool. Each test then adds workers with ordered
 * task slots, delays tasks or moves the calendar, and reads WorkingTask, CanWorkTask, IsActiveTask
 * and the teams from WorkersOnTask. Team turns a team into names in the order returned, so its
 * comparisons check the order as well. The status test builds its own project for each case
 * instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "project/Task.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/TaskTeam.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

// Tasks "1" to "4" on day 0: 1 and 2 in progress, 3 waiting, 4 complete; and a pool whose
// workers are on the project with a day's hours ahead of them.
class WorkingTasks : public ::testing::Test {
protected:
    WorkingTasks() {
        for (const char* id : {"1", "2", "3", "4"}) {
            auto task = std::make_shared<Task>();
            task->SetId(id);
            project_.AddTask(task);
        }
        // Task 3 keeps the state a new Task has; the tests expect it to be inactive, like the
        // completed task 4.
        TaskAt(1).SetState(Task::InProgress);
        TaskAt(2).SetState(Task::InProgress);
        // Task 4 goes through InProgress on its way to Complete.
        TaskAt(4).SetState(Task::InProgress);
        TaskAt(4).SetState(Task::Complete);
        // The pool is handed over while still empty; the tests expect workers added later through
        // pool_ to be seen by the project.
        project_.SetResources(pool_);
    }

    // Positions count from 1 in the order tasks were added, so TaskAt(1) is task "1".
    qm::Task& TaskAt(int32_t position) { return *project_.Item(position); }

    // Every worker starts on the project with 8 hours left; slots are filled from 1 upward in list
    // order, so {"3", "2", "1"} puts "3" in slot 1.
    Worker& AddWorker(const std::string& name, std::vector<std::string> slots, double availability = 1.0) {
        auto worker = std::make_shared<Worker>();
        worker->SetName(name);
        worker->SetStatus(Worker::OnProject);
        worker->SetHoursRemaining(8);
        worker->SetAvailability(availability);
        for (int16_t slot = 1; slot <= static_cast<int16_t>(slots.size()); ++slot)
            worker->SetTaskAssignment(slot, slots[slot - 1]);
        pool_->Add(worker);
        return *worker;
    }

    std::vector<std::string> Team(const std::string& taskId) {
        std::vector<std::string> names;
        for (const auto& worker : project_.WorkersOnTask(taskId)) names.push_back(worker->Name());
        return names;
    }

    Project project_;
    std::shared_ptr<Resources> pool_ = std::make_shared<Resources>();
};

TEST_F(WorkingTasks, OnlyTasksInProgressAndNotDelayedTodayAreActive) {
    EXPECT_TRUE(project_.IsActiveTask("1"));
    EXPECT_FALSE(project_.IsActiveTask("3"));
    EXPECT_FALSE(project_.IsActiveTask("4"));
    // An empty id and an unknown id both read as inactive instead of failing.
    EXPECT_FALSE(project_.IsActiveTask(""));
    EXPECT_FALSE(project_.IsActiveTask("99"));
    TaskAt(1).DelayTask(0, 2, "Waiting for the customer");
    EXPECT_FALSE(project_.IsActiveTask("1"));
}

TEST_F(WorkingTasks, AWorkerWorksTheFirstActiveSlotAndReturnsWhenADelayEnds) {
    Worker& al = AddWorker("Al", {"1", "2"});
    // The delay runs from day 0 through day 3: slot 1 is skipped on day 3 and used again on day 4.
    TaskAt(1).DelayTask(0, 3, "Blocked");
    EXPECT_EQ(project_.WorkingTask(al), "2");
    // CanWorkTask holds only for the task WorkingTask picks, not for the task in every slot.
    EXPECT_TRUE(project_.CanWorkTask(al, TaskAt(2)));
    EXPECT_FALSE(project_.CanWorkTask(al, TaskAt(1)));

    project_.SetCalendarTime(3);
    EXPECT_EQ(project_.WorkingTask(al), "2");
    project_.SetCalendarTime(4);  // the delay is over: back to slot 1
    EXPECT_EQ(project_.WorkingTask(al), "1");
    EXPECT_TRUE(project_.CanWorkTask(al, TaskAt(1)));
    EXPECT_FALSE(project_.CanWorkTask(al, TaskAt(2)));
}

TEST_F(WorkingTasks, SlotsAreTriedInOrderUntilOneIsActive) {
    // Slot 1 holds the waiting task 3 and slot 2 the delayed task 2, so Bo falls through to slot
    // 3.
    Worker& bo = AddWorker("Bo", {"3", "2", "1"});
    TaskAt(2).DelayTask(0, 1, "Blocked");
    EXPECT_EQ(project_.WorkingTask(bo), "1");
    EXPECT_EQ(Team("1"), std::vector<std::string>{"Bo"});
    TaskAt(1).DelayTask(0, 1, "Blocked");
    // With all three slots inactive, the worker works no task, reported as an empty id, and leaves
    // every team.
    EXPECT_EQ(project_.WorkingTask(bo), "");
    EXPECT_TRUE(Team("1").empty());
}

TEST_F(WorkingTasks, AWorkerWithoutHoursLeftStillCountsInTheTeam) {
    Worker& cy = AddWorker("Cy", {"1"});
    // Zero hours stop CanWorkTask, yet the worker stays on the team and counts for
    // HasWorkersOnTask.
    cy.SetHoursRemaining(0);
    EXPECT_FALSE(project_.CanWorkTask(cy, TaskAt(1)));
    EXPECT_EQ(Team("1"), std::vector<std::string>{"Cy"});
    EXPECT_TRUE(project_.HasWorkersOnTask("1"));
}

// Task ids are keys without regard to case, so a slot holding "qa" is the task "QA" everywhere.
TEST_F(WorkingTasks, SlotIdsMatchTaskIdsWithoutRegardToCase) {
    auto review = std::make_shared<Task>();
    review->SetId("QA");
    project_.AddTask(review);
    review->SetState(Task::InProgress);
    Worker& cy = AddWorker("Cy", {"qa"});
    // The answer carries the task's own case ("QA"), not the slot's ("qa").
    EXPECT_EQ(project_.WorkingTask(cy), "QA") << "the task's own Id";
    EXPECT_TRUE(project_.CanWorkTask(cy, *review));
    EXPECT_EQ(Team("Qa"), std::vector<std::string>{"Cy"});
    EXPECT_TRUE(cy.IsAssignedToTask("QA"));
    EXPECT_TRUE(cy.RemoveTaskAssignment("QA"));
    EXPECT_FALSE(cy.IsAssignedATask());

    // The Reassign Worker dialog takes the Id in any case and stores the task's own.
    EXPECT_TRUE(project_.ReassignWorker(cy, "qa"));
    EXPECT_EQ(cy.TaskAssignment(1), "QA");
}

TEST_F(WorkingTasks, LeavingWorkersStillWorkWhileThoseOffTheProjectDoNot) {
    struct Case { int32_t status; bool works; };
    // Each case pairs a worker status with whether that worker is expected to work task "1". A
    // fresh project and pool for each case keeps the cases apart.
    for (Case c : {Case{1, false}, {5, false}, {6, true}, {7, true}, {8, true}, {9, true}, {10, false}, {11, false}}) {
        Project project;
        auto task = std::make_shared<Task>();
        task->SetId("1");
        project.AddTask(task);
        task->SetState(Task::InProgress);
        auto pool = std::make_shared<Resources>();
        auto worker = std::make_shared<Worker>();
        worker->SetName("Di");
        worker->SetStatus(c.status);
        worker->SetHoursRemaining(1);
        worker->SetTaskAssignment(1, "1");
        pool->Add(worker);
        project.SetResources(pool);
        EXPECT_EQ(project.CanWorkTask(*worker, *task), c.works) << c.status;
        // The team agrees with CanWorkTask: a worker whose status cannot work is left out of
        // WorkersOnTask.
        EXPECT_EQ(project.WorkersOnTask("1").Count(), c.works ? 1 : 0) << c.status;
    }
}

// Half a worker is a worker: the head count's sum of availability is no count of workers.
TEST_F(WorkingTasks, APartTimeWorkerAloneIsAWorkerOnTheTask) {
    EXPECT_FALSE(project_.HasWorkersOnTask("1"));
    AddWorker("Al", {"1"}, 0.5);
    EXPECT_TRUE(project_.HasWorkersOnTask("1"));
    // HeadCount sums availability: 0.5 for Al alone, and 1.0 + 0.5 = 1.5 for Cy and Di on task 2.
    EXPECT_DOUBLE_EQ(project_.WorkersOnTask("1").HeadCount(), 0.5);
    AddWorker("Cy", {"2"}, 1.0);
    AddWorker("Di", {"2"}, 0.5);
    EXPECT_DOUBLE_EQ(project_.WorkersOnTask("2").HeadCount(), 1.5);
}

TEST_F(WorkingTasks, TeamsFollowThePoolOrderAndAreEmptyForInactiveTasks) {
    AddWorker("Cy", {"1"});
    AddWorker("Al", {"3", "1"});
    AddWorker("Bo", {"2", "1"});
    // Bo works slot 1's task 2, so only Cy and Al are on task 1, in pool order; Al reaches it
    // through slot 2 because task 3 is waiting.
    EXPECT_EQ(Team("1"), (std::vector<std::string>{"Cy", "Al"}));
    EXPECT_EQ(project_.WorkersOnTask("1").Item(2)->Name(), "Al");
    EXPECT_TRUE(Team("3").empty());
    // A delay from day 0 to day 0 blocks task 2 today only, which moves Bo to task 1 at the end of
    // its team.
    TaskAt(2).DelayTask(0, 0, "Blocked today");
    EXPECT_TRUE(Team("2").empty());
    EXPECT_EQ(Team("1"), (std::vector<std::string>{"Cy", "Al", "Bo"}));
    EXPECT_FALSE(project_.HasWorkersOnTask("3"));
}

// Who works where is kept between questions: every change of slots, pool or tasks is seen at once.
TEST_F(WorkingTasks, TeamsFollowSlotPoolAndTaskChangesAtOnce) {
    Worker& cy = AddWorker("Cy", {"1"});
    Worker& al = AddWorker("Al", {"3", "2"});
    EXPECT_EQ(Team("1"), (std::vector<std::string>{"Cy"}));
    EXPECT_EQ(Team("2"), (std::vector<std::string>{"Al"}));
    // Cy gains a slot 2 but still works slot 1's task 1; Al's new slot 1 moves him from task 2 to
    // task 1.
    cy.SetTaskAssignment(2, "2");
    al.SetTaskAssignment(1, "1");
    EXPECT_EQ(Team("1"), (std::vector<std::string>{"Cy", "Al"}));
    EXPECT_TRUE(Team("2").empty());
    // With slot 1's task removed, Cy falls through to slot 2's task 2.
    EXPECT_TRUE(cy.RemoveTaskAssignment("1"));
    EXPECT_EQ(Team("1"), (std::vector<std::string>{"Al"}));
    EXPECT_EQ(Team("2"), (std::vector<std::string>{"Cy"}));
    // Bo's slot 1 names task "5", which does not exist yet, so Bo works task 2.
    AddWorker("Bo", {"5", "2"}, 0.5);
    EXPECT_EQ(Team("2"), (std::vector<std::string>{"Cy", "Bo"}));
    // Removing Cy from the pool by name takes Cy off the team at once.
    pool_->Remove("Cy");
    EXPECT_EQ(Team("2"), (std::vector<std::string>{"Bo"}));
    // A slot naming no task yet names the task once it is added.
    auto added = std::make_shared<Task>();
    added->SetId("5");
    project_.AddTask(added);
    added->SetState(Task::InProgress);
    // Once task 5 exists and is in progress, Bo's slot 1 wins and Bo leaves task 2.
    EXPECT_TRUE(Team("2").empty());
    EXPECT_EQ(Team("5"), (std::vector<std::string>{"Bo"}));
    EXPECT_TRUE(project_.HasWorkersOnTask("5"));
    EXPECT_FALSE(project_.HasWorkersOnTask("2"));
    EXPECT_DOUBLE_EQ(project_.WorkersOnTask("5").HeadCount(), 0.5);
}

}  // namespace
}  // namespace qm
