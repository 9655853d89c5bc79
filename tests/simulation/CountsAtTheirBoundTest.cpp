/*
 * Builds the largest inputs a 16-bit count lets through and checks that network queries, the
 * critical path, attendance counts and meeting urgency still give the right answer there. Each
 * CountRow pairs a test name with a lambda, and the single parameterised test just runs that
 * lambda. Most rows build a linear chain of kMost tasks in memory with AddChain and probe both of
 * its ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/CriticalPath.h"
#include "project/Task.h"
#include "simulation/Project.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/MeetingHistory.h"
#include "workforce/WorkModel.h"

namespace qm {
namespace {

// The most tasks, ids, meetings or days a 16-bit count holds, which the load accepts.
constexpr int32_t kMost = 32767;

// A chain 1 <- 2 <- ... <- count, built in memory: each task waits on the one before it.
void AddChain(Project& project, int32_t count, int16_t duration) {
    // Ids are the decimal texts "1" to count; only task 1 has no predecessor.
    for (int32_t i = 1; i <= count; ++i) {
        auto task = std::make_shared<Task>();
        task->SetId(std::to_string(i));
        task->SetDuration(duration);
        std::vector<Variant> predecessors;
        if (i > 1) predecessors.emplace_back(std::to_string(i - 1));
        project.AddTask(task, predecessors);
    }
}

// Keeps the order of the TaskList, so the comparisons below also check order.
std::vector<std::string> Ids(const TaskList& tasks) {
    std::vector<std::string> ids;
    for (const auto& task : tasks) ids.push_back(task->Id());
    return ids;
}

struct CountRow {
    const char* name;
    std::function<void()> check;
};

class CountsAtTheirBound : public ::testing::TestWithParam<CountRow> {};

// Every loop over tasks, workers' weeks, plan ids or days ends at the largest count the load
// lets through, with the answer it gives below it.
TEST_P(CountsAtTheirBound, EndWithTheirAnswer) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    SixteenBit, CountsAtTheirBound,
    ::testing::Values(
        CountRow{"successors_of_every_task",
                 [] {
                     Project project;
                     AddChain(project, kMost, 0);
                     // Checks the first, the next-to-last and the last link; the last task has no
                     // successor.
                     EXPECT_EQ(Ids(project.GetSuccessorTasks("1")), std::vector<std::string>{"2"});
                     EXPECT_EQ(Ids(project.GetSuccessorTasks("32766")), std::vector<std::string>{"32767"});
                     EXPECT_TRUE(Ids(project.GetSuccessorTasks("32767")).empty());
                 }},
        CountRow{"predecessors_and_dependence",
                 [] {
                     Project project;
                     AddChain(project, kMost, 0);
                     EXPECT_EQ(Ids(project.GetPredecessorTasks("32767")), std::vector<std::string>{"32766"});
                     // Dependence is followed through the whole chain: 32767 reaches 1 only
                     // through all 32766 links. The reverse direction does not hold.
                     EXPECT_TRUE(project.Network().DependsOn("32767", "1"));
                     EXPECT_FALSE(project.Network().DependsOn("1", "32767"));
                 }},
        CountRow{"release_of_the_last_task",
                 [] {
                     Project project;
                     AddChain(project, kMost, 0);
                     // Completing 32766 and updating its successors' predecessors frees the last
                     // task. The expected candidates are 1, which never had a predecessor, and
                     // kMost.
                     project.Item("32766")->SetState(Task::Complete);
                     project.Network().UpdatePredecessors("32766");
                     EXPECT_EQ(project.Network().ReadyCandidates(), (std::vector<int32_t>{1, kMost}));
                 }},
        CountRow{"critical_path_of_every_task",
                 [] {
                     Project project;
                     AddChain(project, kMost, 0);
                     // With every duration 0, the latest finish of the final task is day 0.
                     CriticalPath(project.Network(), 0).Compute();
                     EXPECT_EQ(project.GetLastTask()->LateFinishDay(), 0);
                 }},
        CountRow{"meetings_missed_in_a_week",
                 [] {
                     AttendanceHistory history;
                     history.AddNewWeek();
                     // All kMost absences go into the single week added, and are read back for
                     // week 1.
                     for (int32_t i = 0; i < kMost; ++i) history.AddAbsentMeeting();
                     EXPECT_EQ(history.NumMeetingsAbsent(1), kMost);
                 }},
        CountRow{"meetings_up_to_the_last_day",
                 [] {
                     MeetingHistory meetings;
                     // An empty meeting history gives zero urgency, even at the last day the count
                     // allows.
                     EXPECT_EQ(Urgency(meetings, kMost), 0.0);
                 }}),
    [](const ::testing::TestParamInfo<CountRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
