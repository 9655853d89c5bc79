/*
 * Tests one simulated day of WeekSteps on a test::RunFixture project, checking worker hours, pay,
 * budget bookings and status lines. Each test staffs workers onto tasks with f.Staff and adds
 * Monday's meetings, conferences, training or visits. It selects the day with SetDayOfWeek, then
 * calls PrepareWorkerHours or RunDay, where false is the regular pass and true the overtime pass.
 * The checks read hours left or worked, project Cost, WBS spent budget per entry, f.status lines
 * and prompter questions. Tests that compare two runs keep the results in a two-element array
 * indexed by a bool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/KeyValueHolder.h"
#include "tests/simulation/RunFixture.h"
#include "workforce/AgendaItem.h"
#include "workforce/Conferences.h"
#include "workforce/MeetingHistory.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/TeamMeeting.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/WeeklyStkhldrInteractions.h"
#include "workforce/WorkerConference.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// Expected payments below are paid hours times this hourly rate.
constexpr double DanasRate = 40;  // $1600 a week

// A day's non-task hours and what is left to work, for one worker in the regular pass.
struct HoursCase {
    std::string name;
    double availability = 1.0;
    Strings meetingItems;      // durations of the agenda items on Monday
    Strings conferences;       // durations of the worker's conferences on Monday
    bool training = false;     // attends course 101 (Monday and Tuesday)
    bool visit = false;        // makes a stakeholder visit on Monday
    bool absent = false;
    bool absentFromMeeting = false;
    // Defaults to task 1; an empty list leaves the worker without a task.
    Strings tasks{"1"};
    int16_t hours;             // HoursRemaining
    double paidHours;          // paid before the hour loop
    // Status lines expected exactly, in order.
    Strings lines;
};

TEST(DailyRun, RegularPassSetsEachWorkersHoursAndPaysTheHoursThatGoToNoTask) {
    const std::string danaIdle = "Dana O'Neil was not assigned to work any task on Monday";
    // Worked numbers: at half time the day has 4 hours, and a 1-hour meeting leaves 3. Meetings
    // and conferences of 3+3+3 = 9 hours exceed the day, so 0 remain and pay stops at 8. A missed
    // meeting drops only the meeting: the 1-hour conference leaves 7. Training, a visit or absence
    // take the whole day, paying 8 even at half time.
    const std::vector<HoursCase> cases = {
        {"free day", 1.0, {}, {}, false, false, false, false, {"1"}, 8, 0, {}},
        {"1-hour meeting", 1.0, {"1 hour"}, {}, false, false, false, false, {"1"}, 7, 1, {}},
        {"half-hour meeting counts as 1", 1.0, {".5 hours"}, {}, false, false, false, false, {"1"}, 7, 1, {}},
        {"2.5-hour meeting counts as 2", 1.0, {"2 hours", ".5 hours"}, {}, false, false, false, false, {"1"}, 6, 2, {}},
        {"half time with a meeting", 0.5, {"1 hour"}, {}, false, false, false, false, {"1"}, 3, 1, {}},
        {"meeting and conferences beyond a day", 1.0, {"3 hours"}, {"3 hours", "3 hours"}, false, false, false, false,
         {"1"}, 0, 8, {}},
        {"missed the meeting", 1.0, {"2 hours"}, {"1 hour"}, false, false, false, true, {}, 7, 1, {}},
        {"without a task", 1.0, {}, {}, false, false, false, false, {}, 8, 0, {danaIdle}},
        {"training", 1.0, {"1 hour"}, {}, true, false, false, false, {"1"}, 0, 8,
         {"Dana O'Neil attended training on Monday for structured analysis"}},
        {"half time in training", 0.5, {}, {}, true, false, false, false, {"1"}, 0, 8,
         {"Dana O'Neil attended training on Monday for structured analysis"}},
        {"stakeholder visit", 1.0, {"1 hour"}, {}, false, true, false, false, {"1"}, 0, 8, {}},
        {"absent", 1.0, {"1 hour"}, {}, false, false, true, true, {"1"}, 0, 8, {}},
    };
    // A new fixture per case keeps cost, budget and status lines from carrying over between cases.
    for (const HoursCase& c : cases) {
        test::RunFixture f;
        Worker& dana = f.Staff("Dana O'Neil", c.tasks);
        dana.SetAvailability(c.availability);
        dana.SetIsAbsent(c.absent);
        dana.SetIsAbsentMtg(c.absentFromMeeting);
        for (const std::string& duration : c.meetingItems) {
            auto item = std::make_shared<AgendaItem>();
            item->SetDuration(Variant(duration));
            f.CurrentMeetings().GetTeamMeeting(1)->Add(item);
        }
        for (const std::string& duration : c.conferences) {
            auto conference = std::make_shared<WorkerConference>();
            conference->SetResourceName("Dana O'Neil");
            conference->SetDuration(Variant(duration));
            f.CurrentMeetings().GetConferences(1)->Add(conference);
        }
        if (c.training) dana.Training().Add(std::make_shared<IntObject>(int16_t{1}));
        if (c.visit) {
            auto visit = std::make_shared<StakeholderInteraction>();
            // Kind 3 on the worker's own day, marked as occurred, is what the bookings tests show
            // IsVisitScheduled counting as a visit.
            visit->SetInteraction(3);
            visit->SetWeekDay(1);
            visit->SetResourceName("Dana O'Neil");
            visit->SetOccurred(true);
            f.project->StakeholderHistory()->Item(1)->Add(visit);
        }
        WeekSteps steps = f.Steps();
        steps.SetDayOfWeek(1);

        steps.PrepareWorkerHours(false);

        EXPECT_EQ(dana.HoursRemaining(), c.hours) << c.name;
        // The same amount must reach both the project cost and the WBS total; the WBS sum is
        // compared with a tolerance.
        EXPECT_DOUBLE_EQ(f.project->Cost(), c.paidHours * DanasRate) << c.name;
        EXPECT_NEAR(f.project->WBS()->SpentBudget(), c.paidHours * DanasRate, 0.001) << c.name;
        EXPECT_EQ(f.status, c.lines) << c.name;
    }
}

TEST(DailyRun, OvertimePassWorksAFifthOfTheWeeksOvertimeUnpaid) {
    struct Case {
        int16_t overtime;
        bool absent;
        int16_t hours;
    };
    // The expected hours are a fifth of the week's overtime, rounded to nearest: 20/5 = 4, 8/5 =
    // 1.6 gives 2, 7/5 = 1.4 gives 1, 3/5 = 0.6 gives 1, 2/5 = 0.4 gives 0. An absent worker gets
    // 0.
    for (const Case& c : {Case{20, false, 4}, Case{8, false, 2}, Case{7, false, 1}, Case{3, false, 1},
                          Case{2, false, 0}, Case{20, true, 0}}) {
        test::RunFixture f;
        Worker& dana = f.Staff("Dana O'Neil", {"1"});
        dana.SetHoursOvertime(c.overtime);
        dana.SetIsAbsent(c.absent);
        f.Steps().PrepareWorkerHours(true);
        EXPECT_EQ(dana.HoursRemaining(), c.hours) << c.overtime;
        // Overtime hours add nothing to the project cost.
        EXPECT_DOUBLE_EQ(f.project->Cost(), 0.0);
    }
}

TEST(DailyRun, ADayPaysEveryHourAndBooksItWhereTheWorkerWorked) {
    test::RunFixture f;
    for (const char* name : {"Dana O'Neil", "Raj Patel"}) {
        test::RunFixture::AlwaysPresent(f.WorkerNamed(name));
    }
    Worker& dana = f.Staff("Dana O'Neil", {"1"});
    Worker& raj = f.Staff("Raj Patel", {"2"});  // task 2 waits: no active assignment
    auto item = std::make_shared<AgendaItem>();
    item->SetDuration(Variant("1 hour"));
    f.CurrentMeetings().GetTeamMeeting(1)->Add(item);
    WeekSteps steps = f.Steps();
    steps.SetDayOfWeek(1);

    // The regular pass and then the overtime pass; with no overtime set, the second adds no hours.
    steps.RunDay(false);
    steps.RunDay(true);

    // The 1-hour meeting leaves Dana 7 working hours, but all 8 are paid and booked to task 1's
    // labour entry (kind 0).
    EXPECT_EQ(dana.WeeklyHoursWorked(), 7);
    EXPECT_EQ(raj.WeeklyHoursWorked(), 0);
    EXPECT_EQ(f.project->Item("1")->TotalHoursWorked(), 7);
    EXPECT_EQ(dana.HoursOnTask("1"), 7);
    EXPECT_GT(f.project->Item("1")->EarnedValue(), 0.0);
    const double rajsDay = 8 * raj.HourlyCost();
    EXPECT_DOUBLE_EQ(f.project->Cost(), 8 * DanasRate + rajsDay);
    EXPECT_DOUBLE_EQ(f.project->WBS()->FindDataEntry(0, "1")->SpentBudget(), 8 * DanasRate);
    // Raj works no hours but is paid his day, booked to kind 3 under an empty task id, which is
    // where labour with no active assignment goes.
    EXPECT_DOUBLE_EQ(f.project->WBS()->FindDataEntry(3, "")->SpentBudget(), rajsDay);
}

TEST(DailyRun, AWorkerWhoseTaskCompletesWorksOnItsNextTaskInTheSameHour) {
    test::RunFixture f;
    Worker& dana = f.Staff("Dana O'Neil", {"1", "2"});
    test::RunFixture::AlwaysPresent(dana);
    dana.SetHoursOnTask("1", 40);  // past the learning curve: the first hour earns
    // Earned value is set just short of what the task needs, so that, as the expectations show,
    // the first hour completes task 1.
    f.project->Item("1")->AccumulateEarnedValue(1, 79.999);
    WeekSteps steps = f.Steps();
    steps.SetDayOfWeek(2);

    steps.RunDay(false);

    EXPECT_EQ(f.project->Item("1")->State(), Task::Complete);
    EXPECT_EQ(f.project->Item("1")->WeeklyHoursWorked(), 1);
    EXPECT_EQ(f.project->Item("2")->WeeklyHoursWorked(), 8);
    // The completing hour is counted on both tasks: 1 on task 1 plus 8 on task 2 gives 9 for the
    // day.
    EXPECT_EQ(dana.WeeklyHoursWorked(), 9);
    // The completion line begins with a CRLF.
    EXPECT_EQ(f.status, (Strings{"\r\nTask 1 completed on Tuesday"}));
    EXPECT_TRUE(f.prompter.Questions().empty());  // Dana still has task 2
}

// A task put in progress by a completion takes, in the same hour, the workers who hold it in an
// earlier slot than the task they were working, though their own task goes on.
TEST(DailyRun, ATaskStartedByACompletionTakesItsWorkersFromTheirTaskInTheSameHour) {
    test::RunFixture f;
    Worker& dana = f.Staff("Dana O'Neil", {"1", "4"});
    // Raj holds task 2 in slot 1, ahead of task 3 in slot 2, which is already in progress.
    Worker& raj = f.Staff("Raj Patel", {"2", "3"});
    test::RunFixture::AlwaysPresent(dana);
    test::RunFixture::AlwaysPresent(raj);
    dana.SetHoursOnTask("1", 40);
    f.project->Item("1")->AccumulateEarnedValue(1, 79.999);
    f.project->Item("3")->SetState(Task::InProgress);
    WeekSteps steps = f.Steps();
    steps.SetDayOfWeek(2);

    steps.RunDay(false);

    EXPECT_EQ(f.project->Item("1")->State(), Task::Complete);
    EXPECT_EQ(f.project->Item("2")->State(), Task::InProgress);
    EXPECT_EQ(f.project->Item("2")->WeeklyHoursWorked(), 8);
    EXPECT_EQ(f.project->Item("3")->WeeklyHoursWorked(), 0);
    // All 8 of Raj's hours go to task 2, started when task 1 completed; none go to task 3.
    EXPECT_EQ(raj.WeeklyHoursWorked(), 8);
}

// A completion that comes with a change of the pool makes every crew again, and every team's
// figure with it: Raj joins Dana on task 3 as task 4 completes, and Dana, first in the pool,
// asks for the team's figure in the next hour. A worker added to the pool off the project then
// changes nothing of the day.
TEST(DailyRun, TeamsMadeAgainWithinTheDayWorkWithFiguresOfTheirOwn) {
    double earned[2] = {};
    for (bool poolChanges : {false, true}) {
        test::RunFixture f;
        Worker& dana = f.Staff("Dana O'Neil", {"3"});
        Worker& raj = f.Staff("Raj Patel", {"4", "3"});
        for (Worker* worker : {&dana, &raj}) test::RunFixture::AlwaysPresent(*worker);
        // With Raj past the learning curve and task 4's earned value just short, task 4 completes
        // in the first hour.
        raj.SetHoursOnTask("4", 40);
        for (const char* id : {"3", "4"}) f.project->Item(id)->SetState(Task::InProgress);
        f.project->Item("4")->AccumulateEarnedValue(2, 79.9);
        auto newcomer = std::make_shared<Worker>();
        newcomer->SetName("Lee Park");
        // The handler adds a worker from inside the status line that announces task 4's
        // completion, so the pool changes in the middle of the day.
        f.project->Events().Status.Connect([&](const std::string& line) {
            if (poolChanges && line.find("Task 4 completed") != std::string::npos) f.project->Resources()->Add(newcomer);
        });
        WeekSteps steps = f.Steps();
        steps.SetDayOfWeek(1);

        steps.RunDay(false);

        ASSERT_EQ(f.project->Item("4")->State(), Task::Complete);
        EXPECT_EQ(f.project->Resources()->Count(), poolChanges ? 3 : 2);
        // One hour on task 4, then the remaining 7 hours of the 8-hour day on task 3.
        EXPECT_EQ(raj.HoursOnTask("3"), 7);
        earned[poolChanges] = f.project->Item("3")->EarnedValue();
    }
    // The newcomer is not on the project, so task 3's earned value must be the same in both runs.
    EXPECT_EQ(earned[1], earned[0]);
}

// Their day is paid before the hour loop; the loop pays only hours still left to work.
TEST(DailyRun, AWorkerWithNoHoursLeftIsPaidTheDayOnce) {
    test::RunFixture f;
    Worker& dana = f.Staff("Dana O'Neil", {"1"});
    test::RunFixture::AlwaysAbsent(dana);
    Worker& raj = f.Staff("Raj Patel", {"1"});
    test::RunFixture::AlwaysPresent(raj);
    raj.Training().Add(std::make_shared<IntObject>(int16_t{1}));  // course 101, Monday and Tuesday
    WeekSteps steps = f.Steps();
    steps.SetDayOfWeek(1);

    steps.RunDay(false);

    // Dana's absence takes her day; Raj's course 101 takes his, so neither has hours left.
    EXPECT_TRUE(dana.IsAbsentPlace(false));
    EXPECT_EQ(dana.HoursRemaining(), 0);
    EXPECT_EQ(raj.HoursRemaining(), 0);
    EXPECT_EQ(f.project->Item("1")->TotalHoursWorked(), 0);
    // Each is paid one day: 8 hours at each rate, with nothing added by the hour loop.
    EXPECT_DOUBLE_EQ(f.project->Cost(), 8 * DanasRate + 8 * raj.HourlyCost());
}

TEST(DailyRun, RandomizeVariesEachHoursWorkByAtMostFivePercent) {
    double earned[2] = {};
    for (bool randomize : {false, true}) {
        test::RunFixture f;
        f.settings->SetRandomize(randomize);
        test::RunFixture::AlwaysPresent(f.Staff("Dana O'Neil", {"1"}));
        WeekSteps steps = f.Steps();
        steps.SetDayOfWeek(1);
        steps.RunDay(false);
        earned[randomize] = f.project->Item("1")->EarnedValue();
    }
    // A positive baseline keeps the ratio checks from passing trivially on zero.
    ASSERT_GT(earned[0], 0.0);
    EXPECT_NE(earned[1], earned[0]);
    EXPECT_GE(earned[1], 0.95 * earned[0]);
    EXPECT_LE(earned[1], 1.05 * earned[0]);
}

}  // namespace
}  // namespace qm
