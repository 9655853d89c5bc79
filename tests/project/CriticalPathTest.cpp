/*
 * Tests Project::CalcCritcalPath, which fills in each task's early and late start and finish days
 * and its float from predecessor links. A forward pass starts from the first task and sets early
 * days by state. A backward pass starts from the last task, the one with the greatest early finish
 * or the earlier one on a tie, and sets late days and float. Fixed cases check chains, diamonds,
 * tasks in progress, complete tasks, 16-bit overflow and faults named in errors. A reference walk
 * of every path is compared with the real passes on 400 random partly done networks, and networks
 * changed after a first computation must follow their new shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "project/ScheduleLimit.h"
#include "project/Task.h"
#include "runtime/Numeric.h"
#include "simulation/Project.h"
#include "tests/support/RaisedError.h"
#include "tests/support/TaskWithEffort.h"

namespace qm {
namespace {

// A task's five computed values, compared as a whole and listed in the order the backward pass
// derives them.
struct Days {
    int16_t earlyStart, earlyFinish, lateFinish, lateStart, slack;
    bool operator==(const Days&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Days& d) {
    return out << "ES " << d.earlyStart << " EF " << d.earlyFinish << " LF " << d.lateFinish << " LS " << d.lateStart
               << " float " << d.slack;
}

Days DaysOf(const Task& task) {
    return {task.EarlyStartDay(), task.EarlyFinishDay(), task.LateFinishDay(), task.LateStartDay(), task.Float()};
}

// Adds the task, then records each predecessor by id. A named predecessor need not exist yet.
std::shared_ptr<Task> AddTask(Project& project, const std::string& id, int16_t duration,
                              const std::vector<std::string>& predecessors = {}) {
    auto task = std::make_shared<Task>();
    task->SetId(id);
    task->SetDuration(duration);
    project.AddTask(task);
    for (const auto& predecessor : predecessors) project.AddTaskDependency(id, predecessor);
    return task;
}

class CriticalPathTest : public ::testing::Test {
protected:
    std::shared_ptr<Task> Add(const std::string& id, int16_t duration, const std::vector<std::string>& predecessors = {}) {
        return AddTask(project_, id, duration, predecessors);
    }
    Days DaysOf(const std::string& id) { return qm::DaysOf(*project_.Item(id)); }

    Project project_;
};

TEST_F(CriticalPathTest, AChainOfWaitingTasksIsAllCritical) {
    Add("A", 5);
    Add("B", 3, {"A"});
    Add("C", 2, {"B"});
    project_.CalcCritcalPath();
    // The last task C gets a late finish equal to its early finish, 10. Every task on the chain
    // has float 0.
    EXPECT_EQ(DaysOf("A"), (Days{0, 5, 5, 0, 0}));
    EXPECT_EQ(DaysOf("B"), (Days{5, 8, 8, 5, 0}));
    EXPECT_EQ(DaysOf("C"), (Days{8, 10, 10, 8, 0}));
    EXPECT_EQ(project_.GetLastTask()->Id(), "C");
}

TEST_F(CriticalPathTest, ADiamondGivesTheShortBranchItsFloat) {
    Add("A", 2);
    Add("B", 6, {"A"});
    Add("C", 3, {"A"});
    Add("D", 1, {"B", "C"});
    project_.CalcCritcalPath();
    EXPECT_EQ(DaysOf("D"), (Days{8, 9, 9, 8, 0}));
    // B's path ends on day 8 and C's on day 5. D starts on 8, so C's late finish is 8 and its
    // float is 8 − 5 = 3.
    EXPECT_EQ(DaysOf("C"), (Days{2, 5, 8, 5, 3}));
    EXPECT_EQ(DaysOf("B"), (Days{2, 8, 8, 2, 0}));
    EXPECT_EQ(DaysOf("A"), (Days{0, 2, 2, 0, 0}));
}

TEST_F(CriticalPathTest, ATaskInProgressIsProjectedFromItsPercentCompleteRoundingHalfToEven) {
    struct Case { double earned; int16_t finish; };
    for (Case c : {Case{25, 20}, {35, 18}}) {  // 12 + 7.5 and 12 + 6.5
        Project project;
        auto task = test::TaskWithEffort("1", 100, 10);
        project.AddTask(task);
        task->SetState(Task::InProgress);
        task->SetEarlyStartDay(10);
        task->AccumulateEarnedValue(1, c.earned);
        project.SetCalendarTime(12);
        // Remaining work is (100 − percent) / 100 × duration, added to today's day 12. Earning 25
        // leaves 7.5, giving 19.5, which rounds to the even 20. Earning 35 leaves 6.5, giving
        // 18.5, which rounds to 18.
        project.CalcCritcalPath();
        // The early start of a task in progress is never moved.
        EXPECT_EQ(task->EarlyStartDay(), 10);
        EXPECT_EQ(task->EarlyFinishDay(), c.finish) << c.earned;
    }
}

// Work computed from values without bound that is no number at all leaves no numbered finish,
// shown as the largest day 64 bits count. Work that went backwards, however far, leaves the task
// at 0 %: it finishes its whole duration from today.
TEST_F(CriticalPathTest, ATaskInProgressWithoutANumberedFinishReachesTheLastDay) {
    const struct {
        double earned;
        const char* day;  // the day the stop names, or null for a finish the schedule holds
    } cases[] = {{-1e300, nullptr}, {-1, nullptr}, {std::numeric_limits<double>::quiet_NaN(), "9223372036854775807"}};
    for (const auto& c : cases) {
        Project project;
        auto task = test::TaskWithEffort("1", 100, 10);
        project.AddTask(task);
        task->SetState(Task::InProgress);
        task->AccumulateEarnedValue(1, c.earned);
        try {
            project.CalcCritcalPath();
            EXPECT_EQ(c.day, nullptr) << c.earned << ": no limit reached";
            // Today is 0 here, so a task at 0 % finishes on day 10.
            EXPECT_EQ(task->EarlyFinishDay(), 10) << c.earned;
        } catch (const ScheduleLimitReached& limit) {
            ASSERT_NE(c.day, nullptr) << c.earned << ": " << limit.Description();
            // The message must read exactly this way, with the day filled in.
            EXPECT_EQ(limit.Description(), std::string("Task 1 would finish on day ") + c.day +
                                               ", past day 32767, the last day a schedule holds.")
                << c.earned;
        }
    }
}

TEST_F(CriticalPathTest, OnlyWhatThePassesReachIsWritten) {
    auto first = Add("1", 4);
    auto ready = Add("2", 3, {"1"});
    auto after = Add("3", 2, {"2"});
    auto loose = Add("4", 1);  // no predecessors and not first: never reached forward
    auto done = Add("5", 2);
    auto tail = Add("6", 1, {"5", "3"});
    // Stale days are set on a task the forward pass never reaches.
    loose->SetEarlyStartDay(40);
    loose->SetEarlyFinishDay(41);
    loose->SetFloat(7);
    ready->SetState(Task::Ready);
    ready->SetEarlyStartDay(1);  // the calendar has passed it: it stays
    ready->SetEarlyFinishDay(6);
    done->SetState(Task::InProgress);
    done->SetState(Task::Complete);
    done->SetEarlyFinishDay(3);
    // A stale late start is set on the complete task.
    done->SetLateStartDay(-5);
    project_.SetCalendarTime(9);
    project_.CalcCritcalPath();

    EXPECT_EQ(first->EarlyStartDay(), 9);  // waiting without predecessors: today
    EXPECT_EQ(ready->EarlyStartDay(), 1);
    EXPECT_EQ(after->EarlyStartDay(), 6);  // from the ready task's early finish
    // The loose task is the last (greatest early finish) and keeps its early days.
    EXPECT_EQ(DaysOf("4"), (Days{40, 41, 41, 40, 0}));
    // The tail is not reached backward from the last task: its late days are untouched.
    EXPECT_EQ(tail->LateFinishDay(), 0);
}

TEST_F(CriticalPathTest, ACompletePredecessorKeepsItsLateDaysUnlessTheLastTaskNamesIt) {
    auto a = Add("A", 2);
    auto b = Add("B", 3, {"A"});
    Add("C", 4, {"B"});
    a->SetState(Task::InProgress);
    a->SetState(Task::Complete);
    a->SetEarlyFinishDay(2);
    // Stale late days are set on a complete task.
    a->SetLateFinishDay(77);
    a->SetFloat(70);
    project_.CalcCritcalPath();
    // A is complete and is not a direct predecessor of the last task, so the backward pass skips
    // it.
    EXPECT_EQ(a->LateFinishDay(), 77);
    EXPECT_EQ(a->Float(), 70);
    // The days run A 0–2, B 2–5 and C 5–9. C's late start, 5, becomes B's late finish.
    EXPECT_EQ(b->LateFinishDay(), 5);

    b->SetState(Task::InProgress);
    b->SetState(Task::Complete);
    b->SetLateFinishDay(50);
    project_.CalcCritcalPath();
    // A complete task that directly precedes the last task is still given late days.
    EXPECT_EQ(b->LateFinishDay(), project_.Item("C")->LateStartDay());  // direct predecessor of the last
}

TEST_F(CriticalPathTest, OfTwoEqualLastTasksTheEarlierIsCritical) {
    Add("1", 2);
    auto x = Add("2", 5, {"1"});
    auto y = Add("3", 5, {"1"});
    // Stale values are set on the second of two tasks that both finish on day 7.
    y->SetLateFinishDay(99);
    y->SetFloat(42);
    project_.CalcCritcalPath();
    // Both finish on day 7, and the one added first becomes the last task.
    EXPECT_EQ(project_.GetLastTask()->Id(), "2");
    EXPECT_EQ(x->Float(), 0);
    EXPECT_EQ(y->LateFinishDay(), 99);
    // y is not reached backward, so its stale values stay.
    EXPECT_EQ(y->Float(), 42);
}

TEST_F(CriticalPathTest, ALaterPredecessorOfTheLastTaskOverwritesWhatAnEarlierOneSet) {
    // A precedes both B and the last task D; D lists B first, then A, so A's final late finish is
    // D's late start, not the smaller late start of B.
    Add("A", 2);
    Add("B", 6, {"A"});
    Add("D", 1, {"B", "A"});
    project_.CalcCritcalPath();
    EXPECT_EQ(DaysOf("D"), (Days{8, 9, 9, 8, 0}));
    // A's late finish is first set to 2 through B, then to D's late start 8 when D's list reaches
    // A. That leaves late start 6 and float 6.
    EXPECT_EQ(DaysOf("A"), (Days{0, 2, 8, 6, 6}));
}

TEST_F(CriticalPathTest, DayArithmeticOverflowsAtSixteenBits) {
    // The days would run to 30000 + 3000 = 33000, past 32767.
    Add("1", 30000);
    Add("2", 3000, {"1"});
    EXPECT_EQ(test::ErrorOf([&] { project_.CalcCritcalPath(); }), ErrorNumber::Overflow);
}

TEST(CriticalPathFaults, AreNamedInTheError) {
    struct Case {
        const char* what;
        std::function<void(Project&)> build;
        std::string named;
    };
    // Each case pairs a network builder with text the error must name.
    const Case cases[] = {
        {"a cycle on the way forward",
         [](Project& p) {
             AddTask(p, "1", 1);
             AddTask(p, "2", 1, {"1", "3"});
             AddTask(p, "3", 1, {"2"});
         },
         "2 -> 3 -> 2"},
        {"a task that depends on itself",
         [](Project& p) {
             AddTask(p, "1", 1);
             AddTask(p, "2", 1, {"1", "2"});
         },
         "2 -> 2"},
        {"a cycle met only on the way back",
         [](Project& p) {
             AddTask(p, "1", 1);
             // Tasks 2 and 3 depend only on each other, so the forward pass from task 1 never
             // meets them.
             AddTask(p, "2", 1, {"3"});
             AddTask(p, "3", 1, {"2"});
             auto last = AddTask(p, "4", 1, {"3"});
             // A Ready task with early finish 50 becomes the last task, so the backward walk meets
             // the cycle through 3.
             last->SetState(Task::Ready);
             last->SetEarlyFinishDay(50);
         },
         "3 -> 2 -> 3"},
        {"a predecessor that is no task",
         [](Project& p) {
             AddTask(p, "1", 1);
             // Task 9 is never added.
             AddTask(p, "2", 1, {"1", "9"});
         },
         "predecessor 9"},
    };
    for (const Case& c : cases) {
        Project project;
        c.build(project);
        std::string description;
        EXPECT_EQ(test::ErrorOf([&] { project.CalcCritcalPath(); }, &description), ErrorNumber::InvalidArgument)
            << c.what;
        EXPECT_NE(description.find(c.named), std::string::npos) << c.what << ": " << description;
    }
    // An empty project has no first task.
    EXPECT_EQ(test::ErrorOf([] { Project().CalcCritcalPath(); }), ErrorNumber::SubscriptOutOfRange);
}

TEST(CriticalPathFaults, ACycleAheadLeavesEveryTaskAsItWas) {
    Project project;
    auto first = AddTask(project, "1", 4);
    AddTask(project, "2", 1, {"1", "3"});
    AddTask(project, "3", 1, {"2"});
    // If the pass wrote days before finding the cycle, this −1 would become 4.
    first->SetEarlyFinishDay(-1);
    EXPECT_NE(test::ErrorOf([&] { project.CalcCritcalPath(); }), 0);
    EXPECT_EQ(first->EarlyFinishDay(), -1);
}

// The passes as a walk of every path, recomputing a task on every visit.
void WalkForward(Project& project, Task& task) {
    // Waiting tasks start today when they have no predecessors, otherwise at the latest
    // predecessor finish. Ready and Complete tasks keep their early days.
    if (task.State() == Task::Waiting) {
        TaskList predecessors = project.GetPredecessorTasks(task.Id());
        int16_t start = project.CalendarTime();
        if (predecessors.Count() > 0) {
            start = 0;
            for (const auto& p : predecessors) start = std::max(start, p->EarlyFinishDay());
        }
        task.SetEarlyStartDay(start);
        // AddInt16 raises Overflow when the finish leaves the 16-bit range.
        task.SetEarlyFinishDay(AddInt16(start, task.Duration()));
    } else if (task.State() == Task::InProgress) {
        // Early start plus (today − early start) is today, so the finish is today plus the
        // remaining share of the duration.
        double finish = (100 - task.PercentComplete()) / 100 * task.Duration() + task.EarlyStartDay() +
                        SubInt16(project.CalendarTime(), task.EarlyStartDay());
        task.SetEarlyFinishDay(ToInt16(finish));
    }
    // Every path into a successor recomputes it, so a task's final days come from its last visit.
    for (const auto& successor : project.GetSuccessorTasks(task.Id())) WalkForward(project, *successor);
}

void WalkBackward(Project& project, Task& task, const Task& successor) {
    // The late finish is taken from the successor the caller chose.
    task.SetLateFinishDay(successor.LateStartDay());
    task.SetLateStartDay(SubInt16(task.LateFinishDay(), task.Duration()));
    task.SetFloat(SubInt16(task.LateFinishDay(), task.EarlyFinishDay()));
    for (const auto& predecessor : project.GetPredecessorTasks(task.Id())) {
        // Complete predecessors are never walked from inside the network.
        if (predecessor->State() == Task::Complete) continue;
        // The controlling successor is the one with the smallest late start, starting from the
        // current task. A tie keeps the current task.
        const Task* controlling = &task;
        for (const auto& other : project.GetSuccessorTasks(predecessor->Id()))
            if (other->LateStartDay() < controlling->LateStartDay()) controlling = other.get();
        WalkBackward(project, *predecessor, *controlling);
    }
}

void WalkEveryPath(Project& project) {
    WalkForward(project, *project.GetFirstTask());
    Task& last = *project.GetLastTask();
    // The last task's late finish equals its early finish, and its float is 0.
    last.SetLateFinishDay(last.EarlyFinishDay());
    last.SetLateStartDay(SubInt16(last.LateFinishDay(), last.Duration()));
    last.SetFloat(0);
    // The last task's direct predecessors are walked whatever their state.
    for (const auto& predecessor : project.GetPredecessorTasks(last.Id())) WalkBackward(project, *predecessor, last);
}

// A random acyclic network of partly done tasks with stale days, built alike in both projects.
void BuildRandomNetwork(uint32_t seed, Project& a, Project& b) {
    // The same seed gives the same network, so a failing seed can be replayed.
    std::mt19937 random(seed);
    auto below = [&](uint32_t n) { return static_cast<int32_t>(random() % n); };
    // Each network has 2 to 10 tasks.
    int32_t count = 2 + below(9);
    std::vector<int32_t> rank(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) rank[static_cast<size_t>(i)] = i;
    // Links only run from a lower rank to a higher one, so no cycle can form.
    std::shuffle(rank.begin(), rank.end(), random);
    // Today falls between day 0 and day 14.
    int16_t today = static_cast<int16_t>(below(15));
    std::vector<std::pair<int32_t, int32_t>> links;
    for (int32_t from = 0; from < count; ++from)
        for (int32_t to = 0; to < count; ++to)
            if (rank[static_cast<size_t>(from)] < rank[static_cast<size_t>(to)] && below(3) == 0) links.push_back({from, to});
    // Shuffling varies the order of each dependency list.
    std::shuffle(links.begin(), links.end(), random);
    struct Shape { int32_t state; int16_t duration, es, ef, lf, ls, slack; double earned; };
    std::vector<Shape> shapes;
    for (int32_t i = 0; i < count; ++i)
        shapes.push_back({1 + below(4), static_cast<int16_t>(below(8)), static_cast<int16_t>(below(today + 1)),
                          static_cast<int16_t>(below(30)), static_cast<int16_t>(below(30)),
                          static_cast<int16_t>(below(30)), static_cast<int16_t>(below(9)), below(41) * 2.5});
    for (Project* project : {&a, &b}) {
        project->SetCalendarTime(today);
        for (int32_t i = 0; i < count; ++i) {
            const Shape& s = shapes[static_cast<size_t>(i)];
            auto task = test::TaskWithEffort(std::to_string(i + 1), 100, s.duration);
            project->AddTask(task);
            // The state is raised one step at a time. Earned value is added before a task is made
            // complete.
            if (s.state >= Task::Ready) task->SetState(Task::Ready);
            if (s.state >= Task::InProgress) task->SetState(Task::InProgress);
            task->AccumulateEarnedValue(1, s.earned);
            if (s.state == Task::Complete) task->SetState(Task::Complete);
            task->SetEarlyStartDay(s.es);
            task->SetEarlyFinishDay(s.ef);
            task->SetLateFinishDay(s.lf);
            task->SetLateStartDay(s.ls);
            task->SetFloat(s.slack);
        }
        // Task to+1 gets task from+1 as a predecessor.
        for (auto [from, to] : links) project->AddTaskDependency(std::to_string(to + 1), std::to_string(from + 1));
    }
}

TEST(CriticalPathAgainstEveryPathWalk, GivesTheSameDaysOnRandomPartlyDoneNetworks) {
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        Project walked;
        Project computed;
        BuildRandomNetwork(seed, walked, computed);
        WalkEveryPath(walked);
        computed.CalcCritcalPath();
        for (int32_t i = 1; i <= walked.Count(); ++i)
            ASSERT_EQ(DaysOf(*computed.Item(i)), DaysOf(*walked.Item(i))) << "seed " << seed << ", task " << i;
    }
}

// Networks where the walks back from the last task cannot all be taken in one pass: they must
// still give what a walk of every path gives.
TEST(CriticalPathAgainstEveryPathWalk, GivesTheSameDaysWhereTheWalksBackMeetTheLastTaskOrLargeDays) {
    struct Case {
        const char* what;
        std::function<void(Project&)> build;
    };
    const Case cases[] = {
        {"the last task is reached again through a complete predecessor",
         [](Project& p) {
             AddTask(p, "1", 1);
             // Task 2 is complete and depends on the last task 4, which also depends on it, so the
             // walk back from 4 reaches 2 and then 4 again.
             auto done = AddTask(p, "2", 2, {"4"});
             AddTask(p, "3", 3, {"2"});
             auto last = AddTask(p, "4", 4, {"3", "2"});
             done->SetState(Task::InProgress);
             done->SetState(Task::Complete);
             last->SetState(Task::Ready);
             last->SetEarlyFinishDay(60);
         }},
        {"late days near the 16-bit limit that stay within it",
         [](Project& p) {
             // The early days run 1 0–9000, 2 and 3 9000–18000, 4 18000–23000 and 5 23000–23001,
             // all within 16 bits.
             AddTask(p, "1", 9000);
             AddTask(p, "2", 9000, {"1"});
             AddTask(p, "3", 9000, {"1"});
             AddTask(p, "4", 5000, {"2", "3"});
             AddTask(p, "5", 1, {"3", "4"});
         }},
    };
    for (const Case& c : cases) {
        Project walked;
        Project computed;
        c.build(walked);
        c.build(computed);
        WalkEveryPath(walked);
        computed.CalcCritcalPath();
        for (int32_t i = 1; i <= walked.Count(); ++i)
            EXPECT_EQ(DaysOf(*computed.Item(i)), DaysOf(*walked.Item(i))) << c.what << ", task " << i;
    }
}

TEST(CriticalPathFaults, ALateDayPastSixteenBitsOverflowsOnTheWayBackLeavingLaterWalksUndone) {
    Project project;
    auto first = AddTask(project, "1", 5000);
    auto second = AddTask(project, "2", 1);
    auto last = AddTask(project, "3", 10, {"1", "2"});
    for (const auto& done : {first, second}) {
        done->SetState(Task::InProgress);
        done->SetState(Task::Complete);
        done->SetEarlyFinishDay(-32000);
    }
    second->SetLateFinishDay(7);
    last->SetState(Task::Ready);
    // The Ready task, with the greatest early finish, is the last task. Its late finish is −30000
    // and its late start is −30010.
    last->SetEarlyFinishDay(-30000);
    // Task 1 gets late finish −30010, and its late start −30010 − 5000 = −35010 falls below the
    // 16-bit range.
    EXPECT_EQ(test::ErrorOf([&] { project.CalcCritcalPath(); }), ErrorNumber::Overflow);
    EXPECT_EQ(first->LateFinishDay(), -30010);  // set before its late start overflowed
    EXPECT_EQ(second->LateFinishDay(), 7);      // the walk from it never came
}

// What a network's tasks hold between two computations.
struct Held {
    std::string id;
    int16_t duration;
    Days days;
    bool operator==(const Held&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Held& held) {
    return out << held.id << " (" << held.duration << " days): " << held.days;
}

// Takes a snapshot of every task in the project's order.
std::vector<Held> HeldBy(const Project& project) {
    std::vector<Held> all;
    for (const auto& task : project) all.push_back({task->Id(), task->Duration(), DaysOf(*task)});
    return all;
}

// Writes a snapshot into a project by task id, so a project of another shape starts from the same
// days.
void Hold(Project& project, const std::vector<Held>& all) {
    for (const Held& held : all) {
        Task& task = *project.Item(held.id);
        task.SetDuration(held.duration);
        task.SetEarlyStartDay(held.days.earlyStart);
        task.SetEarlyFinishDay(held.days.earlyFinish);
        task.SetLateFinishDay(held.days.lateFinish);
        task.SetLateStartDay(held.days.lateStart);
        task.SetFloat(held.days.slack);
    }
}

struct TaskSpec {
    std::string id;
    int16_t duration;
    std::vector<std::string> predecessors;
};

void Build(Project& project, const std::vector<TaskSpec>& tasks) {
    for (const TaskSpec& task : tasks) AddTask(project, task.id, task.duration, task.predecessors);
}

// A network computed once, then changed in shape, computes as a network built in its new shape
// holding the same days, and not as one in its old shape would.
TEST(CriticalPathAfterAShapeChange, FollowsTheNewShape) {
    struct Case {
        const char* what;
        std::vector<TaskSpec> before;
        std::function<void(Project&)> change;
        std::vector<TaskSpec> after;
    };
    // Task 1 leads to both 2 and 3.
    const std::vector<TaskSpec> fork{{"1", 2, {}}, {"2", 6, {"1"}}, {"3", 1, {"1"}}};
    const Case cases[] = {
        {"a task added", fork, [](Project& p) { AddTask(p, "4", 7, {"3"}); },
         {{"1", 2, {}}, {"2", 6, {"1"}}, {"3", 1, {"1"}}, {"4", 7, {"3"}}}},
        {"a task added under an Id a list named before it existed",
         {{"1", 2, {}}, {"2", 3, {"1", "x"}}},
         [](Project& p) { AddTask(p, "X", 5); },
         {{"1", 2, {}}, {"2", 3, {"1", "x"}}, {"X", 5, {}}}},
        {"a dependency added", fork, [](Project& p) { p.AddTaskDependency("3", "2"); },
         {{"1", 2, {}}, {"2", 6, {"1"}}, {"3", 1, {"1", "2"}}}},
        {"dependencies set as a rule sets them", {{"1", 2, {}}, {"2", 6, {"1"}}, {"3", 1, {"1", "2"}}},
         [](Project& p) { p.SetTaskDependency("3", "1", 0, 0); }, fork},
        {"dependencies cleared, then a duration changed",
         fork,
         [](Project& p) {
             // An empty id clears the list of task 3.
             p.SetTaskDependency("3", "", 0, 0);
             p.Item("1")->SetDuration(4);
         },
         {{"1", 4, {}}, {"2", 6, {"1"}}, {"3", 1, {}}}},
        {"a list filled directly, as a session file restores it", fork,
         [](Project& p) { p.Network().PredecessorIds("3").push_back("2"); },
         {{"1", 2, {}}, {"2", 6, {"1"}}, {"3", 1, {"1", "2"}}}},
    };
    for (const Case& c : cases) {
        Project changed;
        Build(changed, c.before);
        // The first computation fills whatever the project keeps between passes. The case naming
        // "x" may raise an error here, which is ignored.
        test::ErrorOf([&] { changed.CalcCritcalPath(); });  // a missing predecessor may stop it
        c.change(changed);
        // The snapshot is taken after the change but before recomputing, so all three projects
        // start from the same days.
        const std::vector<Held> held = HeldBy(changed);
        Project rebuilt;
        Build(rebuilt, c.after);
        Hold(rebuilt, held);
        Project unchanged;
        Build(unchanged, c.before);
        // The unchanged project takes the first before.size() snapshots. Added tasks come last in
        // the project's order.
        Hold(unchanged, {held.begin(), held.begin() + static_cast<std::ptrdiff_t>(c.before.size())});

        changed.CalcCritcalPath();
        rebuilt.CalcCritcalPath();
        // The old shape may raise an error again, as its first computation did.
        test::ErrorOf([&] { unchanged.CalcCritcalPath(); });
        EXPECT_EQ(HeldBy(changed), HeldBy(rebuilt)) << c.what;
        std::vector<Held> changedBefore = HeldBy(changed);
        changedBefore.resize(c.before.size());
        // The old shape must give other days, which proves the change was taken into account.
        EXPECT_NE(changedBefore, HeldBy(unchanged)) << c.what << ": the change should show";
    }
}

}  // namespace
}  // namespace qm
