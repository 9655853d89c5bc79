/*
 * Tests the step that runs when a task completes, and the check that starts ready tasks. Freed
 * workers on the project are asked through the fixture's prompter whether to leave. Yes sends them
 * to the pool, No opens a reassignment that refuses bad ids, and a cancelled reassignment asks
 * again. The prompter's queued answers are used in order, and an unanswered question leaves the
 * worker idle on the project. CheckProjectComplete starts ready tasks, reports tasks with no
 * workers and raises Complete once all tasks are done.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "project/Defects.h"
#include "project/Task.h"
#include "tests/simulation/RunFixture.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

const std::string DanasQuestion =
    "Dana O'Neil is not assigned to any additional tasks.\r\n\r\nDo you want to remove this person from the project?";

// Task 1 done and its successor released, as the hour loop leaves them before the chain goes on.
Task& CompleteRequirements(test::RunFixture& f) {
    // 80 earned on skill 1 completes task 1. UpdatePredecessors then releases its successors.
    Task& requirements = *f.project->Item("1");
    requirements.AccumulateEarnedValue(1, 80);
    f.project->Network().UpdatePredecessors("1");
    return requirements;
}

TEST(WorkCompleted, YesTakesTheWorkerOffTheProject) {
    test::RunFixture f;
    Worker& dana = f.Staff("Dana O'Neil", {"1"});
    f.prompter.AnswerWorkCompleted(MsgResult::Yes);
    WeekSteps steps = f.Steps();
    // Day 3 is named Wednesday in the leaving line.
    steps.SetDayOfWeek(3);
    steps.UpdateAssignments(CompleteRequirements(f));
    EXPECT_EQ(dana.Status(), Worker::InPool);
    EXPECT_EQ(f.status, (Strings{"\r\nDana O'Neil left the project on Wednesday"}));
    ASSERT_EQ(f.prompter.Questions().size(), 1u);
    EXPECT_EQ(f.prompter.Questions()[0].title, "Work Completed");
    EXPECT_EQ(f.prompter.Questions()[0].text, DanasQuestion);
    EXPECT_EQ(f.prompter.Questions()[0].buttons, MsgButtons::YesNo);
}

TEST(WorkCompleted, NoLeadsToTheReassignmentWhichRefusesUnknownAndCompleteTasks) {
    test::RunFixture f;
    Worker& dana = f.Staff("Dana O'Neil", {"1"});
    // The answers are used in order: three refusals, then "4" is accepted.
    f.prompter.AnswerReassign(std::string("9"));   // no such task
    f.prompter.AnswerReassign(std::string("1"));   // complete
    f.prompter.AnswerReassign(std::string("4 "));  // not exactly an Id
    f.prompter.AnswerReassign(std::string("4"));
    f.Steps().UpdateAssignments(CompleteRequirements(f));
    EXPECT_EQ(dana.Status(), Worker::OnProject);
    EXPECT_EQ(dana.TaskAssignment(1), "4");
    EXPECT_EQ(f.prompter.ReassignDialogs(), (Strings{"Dana O'Neil"}));
    // One Work Completed question, then one refusal per bad answer.
    ASSERT_EQ(f.prompter.Questions().size(), 4u);  // the question, then three refusals
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(f.prompter.Questions()[i].title, "Invalid Task Assignment");
        EXPECT_EQ(f.prompter.Questions()[i].text,
                  "The task entered is either already completed or is not a valid task.\r\n\r\n"
                  "Please enter a valid task identifier.");
        EXPECT_EQ(f.prompter.Questions()[i].icon, MsgIcon::Exclamation);
    }
}

TEST(WorkCompleted, CancelAsksAgainUntilTheLearnerDecides) {
    test::RunFixture f;
    Worker& dana = f.Staff("Dana O'Neil", {"1"});
    // The reassignment is cancelled after the No, so the question comes back and the Yes ends it.
    f.prompter.AnswerReassign(std::nullopt);
    f.prompter.AnswerWorkCompleted(MsgResult::No);
    f.prompter.AnswerWorkCompleted(MsgResult::Yes);
    f.Steps().UpdateAssignments(CompleteRequirements(f));
    EXPECT_EQ(f.prompter.Questions().size(), 2u);
    EXPECT_EQ(f.prompter.ReassignDialogs().size(), 1u);
    EXPECT_EQ(dana.Status(), Worker::InPool);
}

TEST(WorkCompleted, UnansweredTheWorkerStaysOnTheProjectIdle) {
    test::RunFixture f;
    Worker& dana = f.Staff("Dana O'Neil", {"1"});
    // With no answer queued, Dana is asked once, stays on the project without a task and nothing
    // is written.
    f.Steps().UpdateAssignments(CompleteRequirements(f));
    EXPECT_EQ(dana.Status(), Worker::OnProject);
    EXPECT_FALSE(dana.IsAssignedATask());
    EXPECT_EQ(f.prompter.Questions().size(), 1u);
    EXPECT_TRUE(f.status.empty());
}

TEST(WorkCompleted, OnlyWorkersOnTheProjectLeftWithoutTasksAreAsked) {
    test::RunFixture f;
    Worker& dana = f.Staff("Dana O'Neil", {"1", "2"});  // still has task 2
    Worker& raj = f.Staff("Raj Patel", {"1"});
    // A worker off the project keeps the stale assignment and is not asked.
    raj.SetStatus(Worker::InPool);                      // off the project: not freed
    f.Steps().UpdateAssignments(CompleteRequirements(f));
    EXPECT_EQ(dana.TaskAssignment(1), "2");
    EXPECT_EQ(raj.TaskAssignment(1), "1");
    EXPECT_TRUE(f.prompter.Questions().empty());
}

TEST(WorkCompleted, TheLastTasksWorkersAreNotAsked) {
    test::RunFixture f;
    Task& last = *f.project->GetLastTask();
    f.Staff("Dana O'Neil", {last.Id()});
    // Completing the last task prompts nobody.
    f.Steps().UpdateAssignments(last);
    EXPECT_TRUE(f.prompter.Questions().empty());
    EXPECT_TRUE(f.prompter.ReassignDialogs().empty());
}

TEST(WorkCompleted, ReadyTasksGoUnderWayAndCompleteIsRaisedWhenAllAreDone) {
    test::RunFixture f;
    int completions = 0;
    f.project->Events().Complete.Connect([&] { ++completions; });
    f.Staff("Dana O'Neil", {"2"});
    CompleteRequirements(f);
    WeekSteps steps = f.Steps();
    // Task 2 was released and starts; Dana is on it, so no line is written.
    steps.CheckProjectComplete();
    EXPECT_EQ(f.project->Item("2")->State(), Task::InProgress);
    EXPECT_TRUE(f.status.empty());  // Dana works on it
    EXPECT_EQ(completions, 0);

    // 1000 on skills 1 and 2 completes task 2, which releases tasks 3 and 4, neither of them
    // staffed.
    f.project->Item("2")->AccumulateEarnedValue(1, 1000);
    f.project->Item("2")->AccumulateEarnedValue(2, 1000);
    f.project->Network().UpdatePredecessors("2");
    steps.CheckProjectComplete();
    EXPECT_EQ(f.status, (Strings{"No work can be performed on Task 3. There are no workers assigned",
                                 "No work can be performed on Task 4. There are no workers assigned"}));
    EXPECT_EQ(completions, 0);

    // Completing every task with no Code defects left lets the check raise Complete once.
    for (const auto& task : *f.project) {
        task->SetState(Task::InProgress);
        for (int16_t skill = 1; skill <= 3; ++skill) task->AccumulateEarnedValue(skill, 1000);
    }
    f.project->Defects()->SetDefectCount("Code", 0);
    steps.CheckProjectComplete();
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace qm
