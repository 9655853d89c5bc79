/*
 * Tests how a Project keeps its tasks and the dependency network between them. It covers lookup by
 * position or Id, the first and last task, predecessor and successor queries, and how completions
 * release waiting tasks. Fixture tests build tasks through Add, wire them with
 * AddTaskDependency(dependent, predecessor), and read back through the project or its TaskNetwork.
 * A seeded randomized test checks that, after every one of many mixed changes, the network's
 * indexed release of waiting tasks agrees with a plain walk over every task.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "project/Task.h"
#include "simulation/Project.h"
#include "tests/support/RaisedError.h"

namespace qm {
namespace {

// Reduces a task list to its Ids in list order, so whole lists, order included, can be compared
// with EXPECT_EQ.
std::vector<std::string> Ids(const TaskList& tasks) {
    std::vector<std::string> ids;
    for (const auto& task : tasks) ids.push_back(task->Id());
    return ids;
}

using Strings = std::vector<std::string>;

class TaskNetworkTest : public ::testing::Test {
protected:
    // Gives the task an Id and early finish day (0 unless given) before handing it to the project,
    // and returns it so a test can change its state later; a clashing Id raises inside AddTask, as
    // the DuplicateKey case shows.
    std::shared_ptr<Task> Add(const std::string& id, int16_t earlyFinish = 0) {
        auto task = std::make_shared<Task>();
        task->SetId(id);
        task->SetEarlyFinishDay(earlyFinish);
        project_.AddTask(task);
        return task;
    }
    // A fresh Project for each test, so no tasks or dependencies carry over.
    Project project_;
};

// Tasks are added as 1, 4, 2, 3 and the dependencies on 1 are made for 3, then 2, then 4.
// Successors of 1 come back as 4, 2, 3, the order the tasks were added. Predecessors of 3 come
// back in the order its dependencies were added.
TEST_F(TaskNetworkTest, PredecessorsComeInListOrderAndSuccessorsInTaskOrder) {
    Add("1");
    Add("4");
    Add("2");
    Add("3");
    project_.AddTaskDependency("3", "1");
    project_.AddTaskDependency("3", "2");
    project_.AddTaskDependency("2", "1");
    project_.AddTaskDependency("4", "1");

    EXPECT_EQ(Ids(project_.GetPredecessorTasks("3")), (Strings{"1", "2"}));
    EXPECT_EQ(Ids(project_.GetSuccessorTasks("1")), (Strings{"4", "2", "3"}));
    EXPECT_EQ(Ids(project_.GetSuccessorTasks("3")), Strings{});
    // The first task is the first one added, whatever its Id or links.
    EXPECT_EQ(project_.GetFirstTask()->Id(), "1");
    EXPECT_EQ(project_.Count(), 4);
}

// A number is a 1-based position, so with tasks 12, 2 and A7, Item(2) finds "2" only because that
// task was added second. Text is always an Id, even when it is all digits, and it is matched
// without regard to case.
TEST_F(TaskNetworkTest, ItemTakesPositionsAndIdsAndATextIndexIsAlwaysAnId) {
    Add("12");
    Add("2");
    Add("A7");
    EXPECT_EQ(project_.Item(2)->Id(), "2");
    EXPECT_EQ(project_.Item(Variant("2"))->Id(), "2");
    EXPECT_EQ(project_.Item(Variant(int16_t{1}))->Id(), "12");
    EXPECT_EQ(project_.Item(Variant("12"))->Id(), "12");
    EXPECT_EQ(project_.Item("a7")->Id(), "A7");
    // No task has the Id "1", so this fails as an invalid argument even though position 1 exists.
    EXPECT_EQ(test::ErrorOf([&] { project_.Item(Variant("1")); }), ErrorNumber::InvalidArgument);
    // Only three tasks exist, so position 4 is out of range.
    EXPECT_EQ(test::ErrorOf([&] { project_.Item(4); }), ErrorNumber::SubscriptOutOfRange);
    // Ids clash without regard to case: "a7" repeats "A7".
    EXPECT_EQ(test::ErrorOf([&] { Add("a7"); }), ErrorNumber::DuplicateKey);
}

TEST_F(TaskNetworkTest, AnEmptyProjectHasNoFirstOrLastTask) {
    // With no tasks both ends raise SubscriptOutOfRange rather than returning an empty pointer.
    EXPECT_EQ(test::ErrorOf([&] { project_.GetFirstTask(); }), ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(test::ErrorOf([&] { project_.GetLastTask(); }), ErrorNumber::SubscriptOutOfRange);
}

// Tasks 2 and 3 share the greatest early finish, 14, and the one added first, 2, wins. A later
// task finishing on day -3 changes nothing.
TEST_F(TaskNetworkTest, LastTaskHasTheGreatestEarlyFinishTheEarlierOnTies) {
    Add("1", 10);
    Add("2", 14);
    Add("3", 14);
    EXPECT_EQ(project_.GetLastTask()->Id(), "2");
    Add("4", -3);
    EXPECT_EQ(project_.GetLastTask()->Id(), "2");
}

// A dependency is recorded in two lists: PredecessorIds keeps the Id for good, while
// PendingPredecessorIds loses it once UpdatePredecessors reports that Id complete.
TEST_F(TaskNetworkTest, DependenciesGoToBothListsAndPendingShrinksAlone) {
    Add("1");
    Add("3");
    project_.AddTask(std::make_shared<Task>(), {});  // an Id-less task is held without a key
    project_.AddTaskDependency("3", "1");
    TaskNetwork& network = project_.Network();
    EXPECT_EQ(network.PredecessorIds("3"), Strings{"1"});
    EXPECT_EQ(network.PendingPredecessorIds("3"), Strings{"1"});

    network.UpdatePredecessors("1");
    EXPECT_EQ(network.PredecessorIds("3"), Strings{"1"});
    EXPECT_TRUE(network.PendingPredecessorIds("3").empty());
    // With its only pending predecessor gone, the waiting task 3 is made Ready by the same call.
    EXPECT_EQ(project_.Item("3")->State(), Task::Ready);
    // The dependent Id must name an existing task, and "8" does not, even though predecessor "1"
    // exists.
    EXPECT_EQ(test::ErrorOf([&] { project_.AddTaskDependency("8", "1"); }), ErrorNumber::InvalidArgument);
}

// Task 2 waits on 1 and on 9, which is no task, so completing 1 leaves 9 pending and 2 keeps
// waiting.
TEST_F(TaskNetworkTest, UpdatePredecessorsReleasesOnlyWaitingTasks) {
    Add("1");
    auto waiting = Add("2");
    auto started = Add("3");
    auto alone = Add("4");
    project_.AddTaskDependency("2", "1");
    project_.AddTaskDependency("2", "9");
    project_.AddTaskDependency("3", "1");
    // Moved on before the completion, so task 3 is no longer Waiting when 1 completes.
    started->SetState(Task::InProgress);

    project_.Network().UpdatePredecessors("1");
    EXPECT_EQ(project_.Network().PendingPredecessorIds("2"), Strings{"9"});
    EXPECT_EQ(waiting->State(), Task::Waiting);
    EXPECT_EQ(project_.Network().PendingPredecessorIds("3"), Strings{"1"});  // not waiting: untouched
    EXPECT_EQ(alone->State(), Task::Ready);  // nothing pending: ready on any call
}

// The release rule walked over every task, as a reference for the network's indexed one.
void ReleaseEveryWaitingTask(std::vector<int32_t>& states, std::vector<Strings>& pending, const std::string& completedId) {
    for (size_t i = 0; i < states.size(); ++i) {
        // Tasks that are not Waiting keep their pending lists as they are, as task 3 did above.
        if (states[i] != Task::Waiting) continue;
        const auto found = std::find(pending[i].begin(), pending[i].end(), completedId);
        // Only the first matching entry is removed, so a list holding an Id twice still waits on
        // the second copy.
        if (found != pending[i].end()) pending[i].erase(found);
        // A Waiting task becomes Ready whenever its list is empty after this, even if the
        // completed Id was never in it. So a task with no dependencies is released by any
        // completion.
        if (pending[i].empty()) states[i] = Task::Ready;
    }
}

TEST(TaskNetworkRelease, MatchesAWalkOfEveryTaskThroughAnyMixOfChanges) {
    // The fixed seed makes every run take the same 200 rounds of 40 steps. After each step, every
    // task's state and pending list must equal the model's.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Project project;
        std::vector<std::shared_ptr<Task>> tasks;
        std::vector<int32_t> states;
        std::vector<Strings> pending;
        // Ids are T0, T1 and so on by position in tasks, so id(n) names the nth task added.
        const auto id = [](size_t n) { return "T" + std::to_string(n); };
        // The model starts each new task Waiting with an empty pending list, the state a new Task
        // has.
        const auto addTask = [&] {
            auto task = std::make_shared<Task>();
            task->SetId(id(tasks.size()));
            project.AddTask(task);
            tasks.push_back(task);
            states.push_back(Task::Waiting);
            pending.emplace_back();
        };
        for (int i = 0; i < 8; ++i) addTask();
        TaskNetwork& network = project.Network();
        // Reads through a const view: the writable list would make the network rebuild its index.
        const TaskNetwork& view = network;
        for (int step = 0; step < 40; ++step) {
            // at picks the task the step changes, and the next draw picks one of six kinds; draws
            // of 5 fall to the default case, a completion.
            const size_t at = random() % tasks.size();
            switch (random() % 6) {
            case 0: {  // a dependency, perhaps on an Id no task has
                // One time in four the predecessor is "X", an Id no task has. A task may also be
                // made to depend on itself. The network may skip a repeated Id, so the model adds
                // to its pending list only when the stored predecessor list grew.
                const std::string on = random() % 4 == 0 ? "X" : id(random() % tasks.size());
                const size_t before = view.PredecessorIds(id(at)).size();
                project.AddTaskDependency(id(at), on);
                if (view.PredecessorIds(id(at)).size() > before) pending[at].push_back(on);
                break;
            }
            case 1:
                // Clearing empties the task's lists in the network, and the model's pending list
                // is cleared to match.
                network.ClearDependencies(id(at));
                pending[at].clear();
                break;
            case 2:  // a session sets a list as it was stored, repeats and all
                // Assigning through the writable reference sets the network's pending list
                // directly, including the repeated id(0), and the model takes the same list. One
                // completion of T0 then removes only one copy.
                network.PendingPredecessorIds(id(at)) = pending[at] = {id(random() % tasks.size()), id(0), id(0)};
                break;
            case 3:
                // A task added mid-round starts Waiting and must still be looked at by later
                // completions.
                addTask();
                break;
            case 4:  // the task moves on by itself (started by a rule, say)
                tasks[at]->SetState(Task::InProgress);
                // The model copies the state the task really has afterwards instead of assuming
                // InProgress.
                states[at] = tasks[at]->State();
                break;
            default: {
                // One completion in five names "X". It matches no pending entry, but it still
                // releases Waiting tasks whose lists are empty, in both the network and the model.
                const std::string completed = random() % 5 == 0 ? "X" : id(random() % tasks.size());
                network.UpdatePredecessors(completed);
                ReleaseEveryWaitingTask(states, pending, completed);
                break;
            }
            }
            // Every task is compared after every step, so a change that leaves a task unvisited
            // shows up at once.
            for (size_t i = 0; i < tasks.size(); ++i) {
                ASSERT_EQ(tasks[i]->State(), states[i]) << "round " << round << ", step " << step << ", task " << i;
                ASSERT_EQ(view.PendingPredecessorIds(id(i)), pending[i]) << "round " << round << ", step " << step;
            }
        }
    }
}

// ReadyCandidates returns the 1-based positions of tasks found Ready. A task loaded as Ready is
// found before any completion. Released tasks are found on each call for as long as they stay
// Ready. A task whose pending list was emptied by ClearDependencies is found only after some later
// completion.
TEST_F(TaskNetworkTest, CompletionsVisitEveryTaskThatStillWaitsAndReadyTasksAreAllFound) {
    // Tasks 2 and 4 wait on 1, 3 on 2 and 9; 5 is added ready (as a session holds it).
    Add("1")->SetState(Task::InProgress);
    for (const char* id : {"2", "3", "4"}) Add(id);
    auto loadedReady = Add("5");
    loadedReady->SetState(Task::Ready);
    project_.AddTaskDependency("2", "1");
    project_.AddTaskDependency("3", "2");
    project_.AddTaskDependency("3", "9");
    project_.AddTaskDependency("4", "1");
    TaskNetwork& network = project_.Network();
    using Positions = std::vector<int32_t>;
    // Task 5 sits at position 5; it was set Ready directly, not released, and is still found.
    EXPECT_EQ(network.ReadyCandidates(), (Positions{5}));
    loadedReady->SetState(Task::InProgress);
    network.UpdatePredecessors("1");
    // Completing 1 releases 2 and 4. Task 3 still waits on 2 and 9, and 5 is now InProgress, so
    // neither is listed.
    EXPECT_EQ(network.ReadyCandidates(), (Positions{2, 4}));
    // Asking again finds them again while they stay ready; once started they are gone.
    EXPECT_EQ(network.ReadyCandidates(), (Positions{2, 4}));
    project_.Item("2")->SetState(Task::InProgress);
    project_.Item("4")->SetState(Task::InProgress);
    EXPECT_TRUE(network.ReadyCandidates().empty());
    network.UpdatePredecessors("2");
    // Completing 2 removes it from task 3's pending list, which leaves only 9.
    EXPECT_EQ(network.PendingPredecessorIds("3"), Strings{"9"});
    // With nothing pending "3" still waits, until some completion releases it.
    network.ClearDependencies("3");
    EXPECT_TRUE(network.ReadyCandidates().empty());
    network.UpdatePredecessors("no such task");
    // Any completion, even of an Id no task has, makes a Waiting task with an empty list Ready.
    EXPECT_EQ(network.ReadyCandidates(), (Positions{3}));
    // A task added later, in any state, is looked at too.
    Add("6");
    network.UpdatePredecessors("2");
    // Task 6 is added Waiting with no dependencies and is released by the repeated completion of
    // 2. Task 3 is still Ready, so both are listed.
    EXPECT_EQ(network.ReadyCandidates(), (Positions{3, 6}));
}

// A dependency on "" is dropped, and so is one on an Id already listed. The repeat check ignores
// case, so "a" after "A" adds nothing and the first spelling, "A", is kept. GetPredecessorTasks
// then resolves "A" to task "a" through the case-blind lookup.
TEST_F(TaskNetworkTest, RepeatedAndEmptyPredecessorIdsNameNoNewDependency) {
    Add("1");
    Add("a");
    Add("3");
    project_.AddTaskDependency("3", "1");
    project_.AddTaskDependency("3", "");
    project_.AddTaskDependency("3", "1");
    project_.AddTaskDependency("3", "A");
    project_.AddTaskDependency("3", "a");
    EXPECT_EQ(project_.Network().PredecessorIds("3"), (Strings{"1", "A"}));
    EXPECT_EQ(Ids(project_.GetPredecessorTasks("3")), (Strings{"1", "a"}));
    EXPECT_EQ(Ids(project_.GetSuccessorTasks("1")), Strings{"3"});

    // Lists filled directly (as a session file restores them) may still repeat an Id or hold an empty one.
    project_.Network().PredecessorIds("3").push_back("1");
    project_.Network().PredecessorIds("3").push_back("");
    EXPECT_EQ(Ids(project_.GetPredecessorTasks("3")), (Strings{"1", "a"}));
    EXPECT_EQ(Ids(project_.GetSuccessorTasks("1")), Strings{"3"});
    // The successor query compares Ids exactly.
    EXPECT_EQ(Ids(project_.GetSuccessorTasks("a")), Strings{});
}

// A stored predecessor that names no task makes GetPredecessorTasks fail, and the description
// names both the task and the missing predecessor. Asking about a task that does not exist fails
// the same way.
TEST_F(TaskNetworkTest, APredecessorThatIsNoTaskIsNamedInTheError) {
    Add("1");
    Add("2");
    project_.AddTaskDependency("2", "7");
    std::string description;
    EXPECT_EQ(test::ErrorOf([&] { project_.GetPredecessorTasks("2"); }, &description), ErrorNumber::InvalidArgument);
    EXPECT_NE(description.find("Task 2"), std::string::npos) << description;
    EXPECT_NE(description.find("predecessor 7"), std::string::npos) << description;
    EXPECT_EQ(test::ErrorOf([&] { project_.GetPredecessorTasks("5"); }), ErrorNumber::InvalidArgument);
}

}  // namespace
}  // namespace qm
