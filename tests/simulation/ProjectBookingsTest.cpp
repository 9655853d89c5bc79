/*
 * Tests how a project books spending into its WBS budget entries, and how WeekSteps decides which
 * training, visits and labour bookings apply to a worker. Spent reads one entry's spent budget by
 * kind and task id, with "" for entries not tied to a task; Attends adds a class number to a
 * worker's training list. The status lines show kind 0 as a task's labour entry and kind 4 as the
 * planned item entry. Kind 3 receives labour that finds no active assignment, and kind 1 training
 * costs. Each test builds a fresh test::RunFixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/KeyValueHolder.h"
#include "tests/simulation/RunFixture.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/Training.h"
#include "workforce/TrainingClass.h"
#include "workforce/WeeklyStkhldrInteractions.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

double Spent(Project& project, int32_t kind, const std::string& taskId = "") {
    return project.WBS()->FindDataEntry(kind, taskId)->SpentBudget();
}

void Attends(Worker& worker, int16_t classNumber) { worker.Training().Add(std::make_shared<IntObject>(classNumber)); }

TEST(Bookings, MissingBudgetEntryIsReportedOnceAndTheBookingDropped) {
    test::RunFixture f;
    const double spentBefore = f.project->WBS()->SpentBudget();
    // Two bookings to the same missing entry give only one status line, and neither changes the
    // total.
    f.project->AddToBudgetSpent(0, "7", 100);  // task 7 is deferred: no entry yet
    f.project->AddToBudgetSpent(0, "7", 100);
    f.project->AddToBudgetSpent(4, "", 50);
    EXPECT_EQ(f.status, (Strings{"The budget has no labour entry for task 7: its spending is not booked in the budget.",
                                 "The budget has no planned item entry: its spending is not booked in the budget."}));
    EXPECT_DOUBLE_EQ(f.project->WBS()->SpentBudget(), spentBefore);
    // A booking to an existing entry still goes through after the dropped ones.
    f.project->AddToBudgetSpent(0, "2", 100);
    EXPECT_DOUBLE_EQ(Spent(*f.project, 0, "2"), 100.0);
}

TEST(Bookings, ModifyBudgetChangesTheApprovedBudgetAndThePlan) {
    test::RunFixture f;
    int scopeChanges = 0;
    f.project->Events().ScopeChange.Connect([&] { ++scopeChanges; });
    const double planEnd = f.project->BudgetedCostPlan()->Item(f.project->BudgetedCostPlan()->Count())->Value();

    f.project->ModifyBudget(0, "3", -600);

    // The budget falls by 600 to 9000, so the fixture's task 3 entry starts at 9600; the last
    // point of the budgeted cost plan falls by the same 600.
    EXPECT_DOUBLE_EQ(f.project->WBS()->FindDataEntry(0, "3")->Budget(), 9000.0);
    EXPECT_DOUBLE_EQ(f.project->BudgetedCostPlan()->Item(f.project->BudgetedCostPlan()->Count())->Value(),
                     planEnd - 600);
    EXPECT_EQ(scopeChanges, 1);

    // An unknown task id fires no scope change and writes no status line.
    f.project->ModifyBudget(0, "99", 500);  // no such entry: nothing at all
    EXPECT_EQ(scopeChanges, 1);
    EXPECT_TRUE(f.status.empty());
}

TEST(Bookings, LabourGoesToTheFirstActiveAssignmentElseToContingency) {
    test::RunFixture f;
    WeekSteps steps = f.Steps();
    Worker& dana = f.Staff("Dana O'Neil", {"2", "1"});  // 2 waits, 1 is under way
    steps.AddToLaborBudgetSpent(dana, 40);
    Worker& raj = f.Staff("Raj Patel", {"3", "4"});
    steps.AddToLaborBudgetSpent(raj, 45);
    f.project->Item("1")->DelayTask(0, 2, "Waiting for the customer");  // delayed today: not active
    steps.AddToLaborBudgetSpent(dana, 40);
    EXPECT_DOUBLE_EQ(Spent(*f.project, 0, "1"), 40.0);
    // Raj's 45 and Dana's second 40, booked after task 1 was delayed, both find no active task: 45
    // + 40 = 85 on kind 3.
    EXPECT_DOUBLE_EQ(Spent(*f.project, 3), 85.0);
    // Labour bookings change only the WBS entries, not the project cost.
    EXPECT_DOUBLE_EQ(f.project->Cost(), 0.0);
}

TEST(Bookings, TrainingIsChargedPerWorkerAndEachTeamCourseOnceAWeek) {
    test::RunFixture f;
    auto secondTeamCourse = std::make_shared<TrainingClass>();
    secondTeamCourse->SetId(103);
    secondTeamCourse->SetName("Risk Workshop");
    secondTeamCourse->SetLength(1);
    secondTeamCourse->SetCost(500);
    secondTeamCourse->SetRequiresTeam(true);
    // It is the third course in the catalogue, so workers refer to it by class number 3.
    f.project->Training()->Add(secondTeamCourse);  // class number 3
    Worker& dana = f.Staff("Dana O'Neil", {"1"});
    Worker& raj = f.Staff("Raj Patel", {"1"});
    auto visitor = std::make_shared<Worker>();  // not on the project: not charged
    visitor->SetName("Lee Park");
    f.project->Resources()->Add(visitor);
    Attends(dana, 1);  // Structured Analysis, $800 a head
    Attends(dana, 2);  // Project Process Workshop, $1200 for the team
    Attends(raj, 1);
    Attends(raj, 2);
    Attends(raj, 3);   // Risk Workshop, $500 for the team
    Attends(*visitor, 1);

    f.Steps().TabulateTrainingCosts();

    // Trace: Dana pays 800 for course 1 and the team pays 1200 for course 2. Raj pays 800 for
    // course 1, while his course 2 is already covered for the team. Raj's course 3 adds 500 once.
    // The visitor's course 1 is not charged. Total: 3300.
    const double expected = 800 + 1200 + 800 + 500;
    EXPECT_DOUBLE_EQ(f.project->Cost(), expected);
    EXPECT_DOUBLE_EQ(Spent(*f.project, 1), expected);
}

TEST(Bookings, VisitCountsOnlyWhenItOccursOnThatDayForThatWorker) {
    struct Case {
        std::string name;
        std::string resource;
        int32_t day;
        bool occurred;
        int32_t kind;
        bool scheduled;
    };
    // A visit counts only with kind 3, marked as occurred, on day 2, under Raj's name. The name
    // match ignores case.
    const Case cases[] = {
        {"occurred visit", "Raj Patel", 2, true, 3, true},
        {"not occurred", "Raj Patel", 2, false, 3, false},
        {"another day", "Raj Patel", 3, true, 3, false},
        {"another worker", "Dana O'Neil", 2, true, 3, false},
        {"name differs in case", "raj patel", 2, true, 3, true},
        {"not a visit", "Raj Patel", 2, true, 1, false},
    };
    for (const Case& c : cases) {
        test::RunFixture f;
        auto interaction = std::make_shared<StakeholderInteraction>();
        interaction->SetInteraction(c.kind);
        interaction->SetWeekDay(c.day);
        interaction->SetResourceName(c.resource);
        interaction->SetOccurred(c.occurred);
        f.project->StakeholderHistory()->Item(1)->Add(interaction);
        EXPECT_EQ(f.Steps().IsVisitScheduled(f.WorkerNamed("Raj Patel"), 2), c.scheduled) << c.name;
    }
}

TEST(Bookings, TrainingIsScheduledOnTheCoursesDaysAndTheLastMatchWins) {
    test::RunFixture f;
    auto midweek = std::make_shared<TrainingClass>();
    midweek->SetName("Midweek");
    midweek->SetStartDay(2);
    midweek->SetLength(2);
    // StartDay 2 with length 2 makes days 3 and 4 match, as the loop below expects.
    f.project->Training()->Add(midweek);  // class number 3: Wednesday and Thursday
    Worker& raj = f.WorkerNamed("Raj Patel");
    Attends(raj, 3);
    WeekSteps steps = f.Steps();
    for (int32_t day = 1; day <= 5; ++day) {
        std::shared_ptr<TrainingClass> course;
        EXPECT_EQ(steps.IsTrainingScheduled(raj, day, course), day == 3 || day == 4) << day;
    }
    // Course 2 also covers day 4. The course added last is the one returned, so the workshop wins
    // over Midweek.
    Attends(raj, 2);  // the workshop: Thursday
    std::shared_ptr<TrainingClass> course;
    ASSERT_TRUE(steps.IsTrainingScheduled(raj, 4, course));
    EXPECT_EQ(course->Name(), "Project Process Workshop");
}

// A session can hold scheduled training that names no course (a row stored without its course,
// a damaged file): the week runs, says what it left out, and holds the courses that exist.
TEST(Bookings, ScheduledTrainingTheCatalogueLacksIsLeftOutAndTheWeekRuns) {
    test::RunFixture f;
    Worker& dana = f.Staff("Dana O'Neil", {"1"});
    test::RunFixture::AlwaysPresent(dana);
    // In this test the catalogue has no course 3, so -1, 0 and 3 all name no course; only class 1
    // is real.
    for (int16_t classNumber : {-1, 1, 0, 3}) Attends(dana, classNumber);

    ASSERT_NO_THROW(f.project->RunWeek());

    // A line may open a section of the status text, after the section's blank line.
    const auto said = [&](const std::string& text) {
        // Matches on the end of each line because a line may carry a leading section break.
        return std::any_of(f.status.begin(), f.status.end(),
                           [&](const std::string& line) { return line.ends_with(text); });
    };
    for (const char* classNumber : {"-1", "0", "3"})
        EXPECT_TRUE(said(std::string("Dana O'Neil's scheduled training names no course of the catalogue (class ") +
                         classNumber + "): it is left out this week."))
            << classNumber;
    EXPECT_TRUE(said("Dana O'Neil attended training on Monday for structured analysis"));
    // Only class 1's 800 is charged for training; the left-out classes cost nothing.
    EXPECT_DOUBLE_EQ(Spent(*f.project, WBS_DataEntry::Training), 800.0);
}

}  // namespace
}  // namespace qm
