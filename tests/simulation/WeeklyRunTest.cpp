/*
 * Drives a test fixture's project through whole weeks and through single week steps, and checks
 * what each week records. WeekMarkers, CompletionOrder and StaffForWholeRun read or prepare the
 * fixture's status text and staffing. RunToCompletion calls RunWeek until the Complete event
 * fires. After each week it checks that the calendar moved five days, that every weekly series
 * gained one element and that one more week marker appeared. The tests cover dependency order,
 * repeatability, budgets past a float's range, per-day events and runs after the last task. They
 * also cover unpriceable rates, refused and failed weeks, recognition charges and the weekly
 * status ladder of workers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanEdits.h"
#include "project/Defects.h"
#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/RuntimeError.h"
#include "simulation/ProjectPlanBudget.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/RaisedError.h"
#include "workforce/IndividualReward.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/TeamReward.h"
#include "workforce/WeeklyRecognition.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// Each week's text opens with a line holding a NUL character, so counting such lines gives the
// number of weeks run.
size_t WeekMarkers(const Strings& status) {
    return static_cast<size_t>(std::count_if(status.begin(), status.end(), [](const std::string& line) {
        // std::string may hold embedded NULs, so find('\0') looks for a real character, not for
        // the end of the text.
        return line.find('\0') != std::string::npos;
    }));
}

// The task ids in the order their completion lines came.
Strings CompletionOrder(const Strings& status) {
    Strings ids;
    for (const std::string& line : status) {
        // Lines lacking either piece are skipped. For "Task 3 completed on ...", at is 0 and
        // completed is 6, so substr(5, 1) yields "3".
        const size_t at = line.find("Task ");
        const size_t completed = line.find(" completed on ");
        if (at != std::string::npos && completed != std::string::npos)
            ids.push_back(line.substr(at + 5, completed - at - 5));
    }
    return ids;
}

// Staffs the fixture so every task gets done: each worker, once freed, is reassigned to task 6.
void StaffForWholeRun(test::RunFixture& f) {
    // The two lists cover tasks 1 to 5 between them. Task 6 is only reached through the
    // reassignment answers queued next, which the prompter hands out in order.
    f.Staff("Dana O'Neil", {"1", "2", "4"});
    f.Staff("Raj Patel", {"2", "3", "5"});
    f.prompter.AnswerReassign(std::string("6"));
    f.prompter.AnswerReassign(std::string("6"));
}

// One whole run's outcome: a copy of the status text, the weeks run and the number of Complete
// events seen.
struct WholeRun {
    Strings status;
    int weeks = 0;
    int completions = 0;
};

WholeRun RunToCompletion(test::RunFixture& f) {
    WholeRun run;
    // Connected before the first week so that the completion raised inside the final RunWeek is
    // counted.
    f.project->Events().Complete.Connect([&] { ++run.completions; });
    Project& project = *f.project;
    // The 100-week cap ends a run that never completes. Completions then stays 0, and the caller's
    // assertion on it fails.
    while (run.completions == 0 && run.weeks < 100) {
        const int16_t dayBefore = project.CalendarTime();
        // Runs the week, then reports whether Complete fired during it. That decides which
        // calendar check below applies.
        const bool lastWeek = [&] {
            project.RunWeek();
            return run.completions > 0;
        }();
        ++run.weeks;
        // The completing week may stop before its fifth day, so it gets only an upper bound; every
        // other week must move exactly five days.
        if (lastWeek)
            EXPECT_LE(project.CalendarTime() - dayBefore, 5);
        else
            EXPECT_EQ(project.CalendarTime() - dayBefore, 5) << "week " << run.weeks;
        // Each series holds a day-0 element plus one per week: after 3 weeks, 4 elements.
        const int32_t elements = run.weeks + 1;  // element 1 is day 0
        EXPECT_EQ(project.WeeklyCumulativeCosts()->Count(), elements);
        EXPECT_EQ(project.WeeklyEarnedValues()->Count(), elements);
        EXPECT_EQ(project.QPIs()->Count(), elements);
        EXPECT_EQ(project.FinalCostEstimates()->Count(), elements);
        EXPECT_EQ(project.ProjectFinishEstimates()->Count(), elements);
        EXPECT_EQ(WeekMarkers(f.status), static_cast<size_t>(run.weeks));
        // Every week leaves the day of week at 6, including a completing week cut short.
        EXPECT_EQ(project.CalendarTimeDayOfWeek(), 6);
    }
    // Copied so that runs from separate fixtures can be compared after the loop.
    run.status = f.status;
    return run;
}

TEST(WeeklyRun, FixtureRunsWeekByWeekToCompletionInDependencyOrder) {
    test::RunFixture f;
    StaffForWholeRun(f);
    const WholeRun run = RunToCompletion(f);

    // Exactly one Complete event: the project does not report completion twice.
    ASSERT_EQ(run.completions, 1);
    const Strings order = CompletionOrder(run.status);
    EXPECT_EQ(order.size(), 6u);
    // For the task at position i, each predecessor must appear in [begin, begin + i). find returns
    // begin + i when it is absent there.
    for (size_t i = 0; i < order.size(); ++i)
        for (const auto& predecessor : f.project->GetPredecessorTasks(order[i])) {
            auto at = std::find(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(i), predecessor->Id());
            EXPECT_NE(at, order.begin() + static_cast<std::ptrdiff_t>(i))
                << "task " << order[i] << " completed before its predecessor " << predecessor->Id();
        }
    // Iterating the project yields its tasks.
    for (const auto& task : *f.project) EXPECT_EQ(task->State(), Task::Complete) << task->Id();
    EXPECT_DOUBLE_EQ(f.project->PercentComplete(), 100.0);
    // Every dollar paid is booked: the project's cost and the budget's spending agree.
    EXPECT_NEAR(f.project->WBS()->SpentBudget(), f.project->Cost(), 0.5);
    EXPECT_GT(f.project->Cost(), 0.0);
}

TEST(WeeklyRun, SameSeedGivesTheSameRun) {
    test::RunFixture first;
    StaffForWholeRun(first);
    const WholeRun a = RunToCompletion(first);
    test::RunFixture second;
    StaffForWholeRun(second);
    const WholeRun b = RunToCompletion(second);
    // Two fixtures built the same way must agree week for week, down to every status line.
    EXPECT_EQ(a.weeks, b.weeks);
    EXPECT_EQ(a.status, b.status);
}

// Approved budgets that add up past a single's range either way, as a session made by hand holds
// them, are carried as their sum: two weeks run, and the earned value follows that sum.
TEST(WeeklyRun, ApprovedBudgetsPastASinglesRangeRunWeeksWithTheirSum) {
    // Two entries of 2e38 sum to 4e38, beyond a float's largest value of about 3.4e38. The
    // negative budget checks the same below the range.
    for (const double budget : {2e38, -2e38}) {
        test::RunFixture f;
        f.Staff("Dana O'Neil", {"1"});
        for (const char* task : {"1", "2"}) f.project->WBS()->FindDataEntry(WBS_DataEntry::Labor, task)->SetBudget(budget);
        // ExactTotal sums in double, and the planned budget must equal that sum exactly.
        const double sum = f.project->WBS()->ExactTotal(&WBS_Node::Budget);
        for (int week = 1; week <= 2; ++week) {
            std::string description;
            // ErrorOf returns 0 when nothing is raised; otherwise the description shows what was
            // raised.
            ASSERT_EQ(test::ErrorOf([&] { f.project->RunWeek(); }, &description), 0) << budget << ", week " << week << ": " << description;
        }
        EXPECT_EQ(f.project->PlannedBudget(), sum) << budget;
        const DblObjectList& earned = *f.project->WeeklyEarnedValues();
        // The last earned value is percent complete times the planned budget over 100.
        EXPECT_DOUBLE_EQ(earned.Item(earned.Count())->Value(), f.project->PercentComplete() * sum / 100) << budget;
        // Without progress, the earned-value check would hold trivially as 0 against 0.
        EXPECT_NE(f.project->PercentComplete(), 0) << budget;
    }
}

TEST(WeeklyRun, WeekRaisesProgressPerDayAndChangeOnce) {
    test::RunFixture f;
    f.Staff("Dana O'Neil", {"1"});
    std::vector<int16_t> progress;
    int changes = 0;
    // One WeekProgress per day, in percent of the week: five days give 20, 40, 60, 80, 100.
    f.project->Events().WeekProgress.Connect([&](int16_t percent) { progress.push_back(percent); });
    // Change is raised once per week, not once per day.
    f.project->Events().Change.Connect([&] { ++changes; });
    f.project->RunWeek();
    EXPECT_EQ(progress, (std::vector<int16_t>{20, 40, 60, 80, 100}));
    EXPECT_EQ(changes, 1);
    // The first week's text starts with the marker alone; the banner follows the first rule.
    ASSERT_GE(f.status.size(), 4u);
    EXPECT_EQ(f.status[0], std::string(1, '\0'));
    EXPECT_EQ(f.status[2], "--------------- Results of Week 1 ---------------");
}

TEST(WeeklyRun, WeekAfterTheLastTaskRunsNoDayButStillReportsAndOpensTheNextWeek) {
    test::RunFixture f;
    // 1000 on each of skills 1 to 3 is more than any task needs. With no Code defects left, the
    // last task reports Complete.
    for (const auto& task : *f.project) {
        task->SetState(Task::InProgress);
        task->AccumulateEarnedValue(1, 1000);
        task->AccumulateEarnedValue(2, 1000);
        task->AccumulateEarnedValue(3, 1000);
    }
    f.project->Defects()->SetDefectCount("Code", 0);
    ASSERT_EQ(f.project->GetLastTask()->State(), Task::Complete);
    std::vector<int16_t> progress;
    f.project->Events().WeekProgress.Connect([&](int16_t percent) { progress.push_back(percent); });
    const int32_t meetingWeeks = f.project->MeetingHistory()->Count();

    f.project->RunWeek();

    // With no day to run, the five progress events still fire, all at 100.
    EXPECT_EQ(progress, (std::vector<int16_t>(5, 100)));
    // The calendar stays at day 0, yet the week still appends its results, giving day 0 plus this
    // week.
    EXPECT_EQ(f.project->CalendarTime(), 0);
    EXPECT_EQ(f.project->WeeklyCumulativeCosts()->Count(), 2);
    EXPECT_EQ(f.project->MeetingHistory()->Count(), meetingWeeks + 1);
    EXPECT_EQ(f.project->RecognitionHistory()->Count(), 2);
    EXPECT_EQ(f.project->StakeholderHistory()->Count(), 2);
    EXPECT_NE(std::find(f.status.begin(), f.status.end(), "\r\nThe project is 100 % complete"), f.status.end());
}

TEST(WeeklyRun, DaysRunWhileAnyTaskIsOpenEvenOnceTheLastTaskIsDone) {
    test::RunFixture f;
    // Finished late, the last task keeps the latest early finish while the others are still open.
    f.project->SetCalendarTime(100);
    const std::shared_ptr<Task> last = f.project->GetLastTask();
    last->SetState(Task::InProgress);
    for (int16_t skill = 1; skill <= 3; ++skill) last->AccumulateEarnedValue(skill, 1000);
    f.project->Defects()->SetDefectCount("Code", 0);
    ASSERT_EQ(last->State(), Task::Complete);
    // Completing the last task must not change which task GetLastTask returns.
    ASSERT_EQ(f.project->GetLastTask(), last);

    f.project->RunWeek();

    // Five days run from 100 to 105.
    EXPECT_EQ(f.project->CalendarTime(), 105) << "the other tasks are still open, so the days run";
}

// A task added once every other task is complete is ready with nothing in progress and no
// completion to come: the start of a day puts it in progress.
TEST(WeeklyRun, ATaskAddedAfterEveryOtherCompletedStartsAndTheProjectCompletes) {
    test::RunFixture f;
    for (const auto& task : *f.project) {
        task->SetState(Task::InProgress);
        for (int16_t skill = 1; skill <= 3; ++skill) task->AccumulateEarnedValue(skill, 1000);
    }
    f.project->Defects()->SetDefectCount("Code", 0);
    // This week completes every task, so task 7 is added to a finished project.
    f.project->RunWeek();
    ASSERT_TRUE(f.project->LoadDeferredTask("7"));
    ASSERT_EQ(f.project->Item("7")->State(), Task::Ready);
    f.Staff("Raj Patel", {"7"});
    int completions = 0;
    f.project->Events().Complete.Connect([&] { ++completions; });

    // Up to ten weeks, stopping once Complete fires.
    for (int week = 0; week < 10 && completions == 0; ++week) f.project->RunWeek();

    EXPECT_EQ(f.project->Item("7")->State(), Task::Complete);
    EXPECT_EQ(completions, 1);
}

// A worker's availability made by hand takes Raj Patel's rate past 32 bits: the lines of the
// tasks his row plans (2, 3 and 4) cannot be priced, and the week that locks them says so under
// its header, each once; the line of task 1, which only Dana's row plans, is priced as ever.
TEST(WeeklyRun, AWeekLockingALineThePlansCannotPriceSaysSo) {
    test::RunFixture f;
    // At availability 2,000,000 the 1800 weekly cost gives 3.6e9, past the 32-bit limit of
    // 2147483647 that the messages quote.
    f.WorkerNamed("Raj Patel").SetAvailability(2e6);
    const std::string why = " could not be priced and is locked at $0. Row 2 of the resource plan cannot be priced. "
                            "Raj Patel's weekly rate, a weekly cost of 1800 at availability 2000000, is past "
                            "2147483647 dollars, the most a week's rate holds.";
    // The Budget tab names each of those lines and plans $0 for it; task 1 is priced.
    std::string message;
    // The plan calculation raises Overflow with one message per failing line, joined by CR LF.
    EXPECT_EQ(test::ErrorOf([&] { CalculateProjectPlanBudget(*f.project); }, &message), ErrorNumber::Overflow);
    const std::string rowFails = " could not be priced and plans $0. Row 2 of the resource plan cannot be priced. "
                                 "Raj Patel's weekly rate, a weekly cost of 1800 at availability 2000000, is past "
                                 "2147483647 dollars, the most a week's rate holds.";
    EXPECT_EQ(message, "The budget line \"Design\" (task 2)" + rowFails + "\r\nThe budget line \"Build Core\" (task 3)" +
                           rowFails + "\r\nThe budget line \"Build UI\" (task 4)" + rowFails);
    // The failing lines do not stop task 1's line from being priced.
    EXPECT_EQ(f.project->WBS()->FindDataEntry(WBS_DataEntry::Labor, "1")->PlanBudget(), 3200);

    f.project->RunWeek();
    const auto header = std::find_if(f.status.begin(), f.status.end(), [](const std::string& line) {
        return line.find("Results of Week 1") != std::string::npos;
    });
    ASSERT_NE(header, f.status.end());
    // The three lines that start two lines below the week's header.
    const Strings told(header + 2, header + 5);
    EXPECT_EQ(told, (Strings{"The budget line \"Design\" (task 2)" + why, "The budget line \"Build Core\" (task 3)" + why,
                             "The budget line \"Build UI\" (task 4)" + why}));
    // Once told of, the line is locked.
    EXPECT_TRUE(f.project->WBS()->FindDataEntry(WBS_DataEntry::Labor, "2")->IsLocked());
    // Exactly three mentions in the whole status text after the first week.
    EXPECT_EQ(std::count_if(f.status.begin(), f.status.end(),
                            [](const std::string& line) { return line.find("could not be priced") != std::string::npos; }),
              3);

    // A second week adds none, so the count stays at three.
    f.project->RunWeek();
    EXPECT_EQ(std::count_if(f.status.begin(), f.status.end(),
                            [](const std::string& line) { return line.find("could not be priced") != std::string::npos; }),
              3)
        << "a locked line is told of once";
}

// After a rule has set Raj Patel's availability to 3 at 12000 a week (a rate of 36000), the
// security review a scope change adds plans his two weeks on it whole, and the next week locks
// that figure without a word.
TEST(WeeklyRun, ALineAScopeChangeAddsAfterARateRosePlansTheWholeFigure) {
    test::RunFixture f;
    // A week is run before the rate change, so the new rate applies only to later planning.
    f.project->RunWeek();
    Worker& raj = f.WorkerNamed("Raj Patel");
    raj.SetWeeklyCost(12000);
    // 12000 at availability 3 is 36000 a week; two planned weeks on task 7 give 72000.
    raj.SetAvailability(3);
    ResourcePlanLineItem& row = *f.project->ResourcePlan()->Item(2);
    // Weeks 5 and 6 of row 2 are set to work on task 7 before that task is loaded.
    for (int16_t week : {5, 6}) WeekCellEdit(row, week).Apply(ResourcePlanAction::WorkOnTasks, "7");
    ASSERT_TRUE(f.project->LoadDeferredTask("7"));
    const WBS_DataEntry& review = *f.project->WBS()->FindDataEntry(WBS_DataEntry::Labor, "7");

    CalculateProjectPlanBudget(*f.project);
    EXPECT_EQ(review.PlanBudget(), 72000);
    // Only lines written by the next week are searched.
    const size_t before = f.status.size();
    f.project->RunWeek();
    EXPECT_TRUE(review.IsLocked());
    EXPECT_EQ(review.PlanBudget(), 72000);
    EXPECT_TRUE(std::none_of(f.status.begin() + static_cast<std::ptrdiff_t>(before), f.status.end(),
                             [](const std::string& line) { return line.find("could not be priced") != std::string::npos; }));
}

TEST(WeeklyRun, RefusesToRunAWeekWhileOneRuns) {
    test::RunFixture f;
    f.Staff("Dana O'Neil", {"1"});
    int yields = 0;
    bool runningWhileYielding = true;
    // processEvents is the hook called while the week yields; it records whether the project still
    // reports running at each call.
    Platform().processEvents = [&] {
        ++yields;
        runningWhileYielding = runningWhileYielding && f.project->IsRunning();
    };
    int32_t refused = 0;
    // Change fires inside RunWeek, so this nested RunWeek hits a week already under way.
    f.project->Events().Change.Connect([&] {
        refused = test::ErrorOf([&] { f.project->RunWeek(); });
    });

    f.project->RunWeek();

    EXPECT_EQ(refused, ErrorNumber::InvalidArgument);
    EXPECT_GE(yields, 5);  // at least once after each day
    EXPECT_TRUE(runningWhileYielding);
    EXPECT_FALSE(f.project->IsRunning());
    // The refused call adds no days and no week marker.
    EXPECT_EQ(f.project->CalendarTime(), 5);
    EXPECT_EQ(WeekMarkers(f.status), 1u);
}

TEST(WeeklyRun, AProjectWithoutAScenarioRefusesToRun) {
    Project empty;
    std::string description;
    // A default-built Project has no scenario loaded.
    EXPECT_EQ(test::ErrorOf([&] { empty.RunWeek(); }, &description), ErrorNumber::ObjectNotSet);
    EXPECT_EQ(description, "No scenario has been loaded into the project.");
    EXPECT_FALSE(empty.IsRunning());
}

TEST(WeeklyRun, AWeekThatFailsLeavesTheProjectReadyToRunAgain) {
    test::RunFixture f;
    f.Staff("Dana O'Neil", {"1"});
    // Raising from the first progress event fails the week partway through.
    auto failing = f.project->Events().WeekProgress.Connect([](int16_t) { Raise(ErrorNumber::Overflow, "test"); });
    std::string description;
    EXPECT_EQ(test::ErrorOf([&] { f.project->RunWeek(); }, &description), ErrorNumber::Overflow);
    // The standard text ends its sentence before the week's own.
    EXPECT_EQ(description, "Overflow.\r\n\r\nThe week was not run: the project is as it was before it.");
    EXPECT_FALSE(f.project->IsRunning());
    // Once the failing handler is gone, the same project must run a week normally.
    f.project->Events().WeekProgress.Disconnect(failing);
    f.project->RunWeek();
    EXPECT_FALSE(f.project->IsRunning());
}

TEST(WeeklyRun, RecognitionIsChargedForTheWholeTeamBeyondSixteenBits) {
    test::RunFixture f;
    // The first week's recognition record.
    auto week = f.project->RecognitionHistory()->Item(1);
    week->TeamReward()->SetKind(1);  // a weekend getaway: $1000 a head
    auto reward = std::make_shared<IndividualReward>();
    reward->SetKind(1);
    reward->SetWorkerName("Raj Patel");
    week->IndividualRewards().Add(reward);

    // 40 heads at $1000 give $40000, past the 32767 a 16-bit count can hold, plus the individual
    // reward's cost.
    f.Steps().ChargeRecognition(40);

    const double expected = 40000.0 + reward->BudgetCost();
    EXPECT_DOUBLE_EQ(f.project->Cost(), expected);
    // The entry that FindDataEntry(5, "") returns is the one charged.
    EXPECT_DOUBLE_EQ(f.project->WBS()->FindDataEntry(5, "")->SpentBudget(), expected);
    // Exactly two lines: the team reward, then the individual one.
    EXPECT_EQ(f.status, (Strings{"The team was rewarded with a weekend getaway.", reward->Description()}));
}

TEST(WeeklyRun, TeamRewardCountsTheWorkersOnTheProjectAtTheWeeksStart) {
    test::RunFixture f;
    f.Staff("Dana O'Neil", {"1"});
    f.Staff("Raj Patel", {});
    // Lee Park is still arriving when the week starts.
    auto arriving = std::make_shared<Worker>();  // arrives at the week's end: not counted
    arriving->SetName("Lee Park");
    arriving->SetStatus(Worker::ArrivesIn1Week);
    // A worker the session record can hold, as the week's start is recorded.
    arriving->SetSkill(f.WorkerNamed("Raj Patel").Skill());
    arriving->SetCARE(f.WorkerNamed("Raj Patel").CARE());
    f.project->Resources()->Add(arriving);
    f.project->RecognitionHistory()->Item(1)->TeamReward()->SetKind(2);  // $150 a head
    f.project->RunWeek();
    // Two workers on the project at $150 each give $300.
    EXPECT_DOUBLE_EQ(f.project->WBS()->FindDataEntry(5, "")->SpentBudget(), 300.0);
}

// The line that a task has no workers must not contradict the hours booked on it: half a worker
// is no head count, yet works. Task 1 is checked as the week starts, task 2 as task 1's completion
// starts it on Monday.
TEST(WeeklyRun, ATaskWithOnlyAPartTimeWorkerIsNotSaidToHaveNoWorkers) {
    // Each case sets Dana's tasks and availability, and whether task 1 is nearly done. It lists
    // the expected "No work" lines and the task that must show booked hours.
    struct Case {
        std::string name;
        Strings danasTasks;
        double availability;
        bool requirementsNearlyDone;
        Strings said;
        std::string workedTask;  // booked hours this week; empty for none to check
    };
    const std::string noneOn1 = "No work can be performed on Task 1. There are no workers assigned";
    const std::string noneOn2 = "No work can be performed on Task 2. There are no workers assigned";
    const std::vector<Case> cases = {
        {"nobody on task 1", {}, 1.0, false, {noneOn1}, ""},
        {"half time on task 1", {"1"}, 0.5, false, {}, "1"},
        {"nobody on task 2 once it starts", {"1"}, 1.0, true, {noneOn2}, ""},
        {"half time on task 2 once it starts", {"1", "2"}, 0.5, true, {}, "2"},
    };
    for (const Case& c : cases) {
        test::RunFixture f;
        Worker& dana = f.Staff("Dana O'Neil", c.danasTasks);
        test::RunFixture::AlwaysPresent(dana);
        dana.SetAvailability(c.availability);
        // Forty hours already on task 1 take her past the learning curve, so the part-time hours
        // earn from the first.
        dana.SetHoursOnTask("1", 40);  // past the learning curve: the first hour earns
        // 79.999 is just short of the 80 that completes task 1, so task 1 completes early in the
        // week and task 2 starts then.
        if (c.requirementsNearlyDone) f.project->Item("1")->AccumulateEarnedValue(1, 79.999);

        f.project->RunWeek();

        Strings said;
        // Each line is copied by value so that a leading CR LF can be stripped before the prefix
        // test. rfind(x, 0) == 0 tests for a prefix.
        for (std::string line : f.status) {
            if (line.rfind("\r\n", 0) == 0) line.erase(0, 2);
            if (line.rfind("No work can be performed", 0) == 0) said.push_back(line);
        }
        EXPECT_EQ(said, c.said) << c.name;
        if (!c.workedTask.empty()) {
            // The part-time worker did book hours on the task.
            EXPECT_GT(f.project->Item(c.workedTask)->WeeklyHoursWorked(), 0) << c.name;
        }
    }
}

// One status before and after the week's end step, the status line after the name, and whether an
// overtime entry is logged.
struct LadderCase {
    int32_t before;
    int32_t after;
    std::string line;  // after the worker's name; empty when none
    bool logsOvertime;
};

TEST(WeeklyRun, WorkersMoveOneStepOfTheLadderAtTheWeeksEnd) {
    const LadderCase cases[] = {
        {Worker::ArrivesIn1Week, Worker::OnProject, " arrives next week", true},
        {Worker::Requested, Worker::ArrivesIn1Week, " arrives in 1 week", false},
        {Worker::ArrivesIn2Weeks, Worker::ArrivesIn1Week, " arrives in 1 week", false},
        {Worker::ArrivesIn3Weeks, Worker::ArrivesIn2Weeks, " arrives in 2 weeks", false},
        {Worker::Resigned, Worker::LeavesIn2Weeks, " resigned and leaves in 2 weeks", true},
        {Worker::LeavesIn2Weeks, Worker::LeavesIn1Week, " leaves in 1 week", true},
        {Worker::LeavesIn1Week, Worker::Gone, " left the company", false},
        {Worker::InPool, Worker::InPool, "", false},
        {Worker::OnProject, Worker::OnProject, "", true},
        {Worker::OnVacation, Worker::OnVacation, "", false},
        {Worker::Gone, Worker::Gone, "", false},
    };
    for (const LadderCase& c : cases) {
        test::RunFixture f;
        // Every other worker is parked in the pool, so only Raj's line can appear.
        for (const auto& worker : *f.project->Resources()) worker->SetStatus(Worker::InPool);
        Worker& raj = f.WorkerNamed("Raj Patel");
        raj.SetStatus(c.before);
        // Overtime and a training entry are set so that the step's clearing of both is visible in
        // every case.
        raj.SetHoursOvertime(10);
        raj.Training().Add(std::make_shared<IntObject>(int16_t{1}));
        const int32_t logged = raj.OvertimeHistory().Count();

        f.Steps().MoveWorkersAtWeekEnd();

        EXPECT_EQ(raj.Status(), c.after) << c.before;
        EXPECT_EQ(f.status, c.line.empty() ? Strings{} : Strings{"Raj Patel" + c.line}) << c.before;
        // Only the statuses marked logsOvertime gain exactly one overtime history entry.
        EXPECT_EQ(raj.OvertimeHistory().Count() - logged, c.logsOvertime ? 1 : 0) << c.before;
        // Overtime and training are cleared whatever the status.
        EXPECT_EQ(raj.HoursOvertime(), 0);
        EXPECT_EQ(raj.Training().Count(), 0);
    }
}

}  // namespace
}  // namespace qm
