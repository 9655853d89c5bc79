/*
 * Checks the exact status lines a Project sends while a week is simulated, read back from the
 * fixture's captured status list. Each test builds a fresh RunFixture and sets up workers, tasks,
 * meetings, conferences or stakeholder interactions through the fixture and the helpers below. It
 * then drives one report through WeekSteps, or whole weeks through RunWeek. Most report checks are
 * table-driven: ReportCases pairs a set-up step with one report call and its expected lines, and a
 * single test runs each case in its own fixture. Expected text begins a section with a CrLf prefix
 * on its first line.
 */
#include <gtest/gtest.h>

#include <functional>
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

// A section start sends no line of its own; it puts this prefix in front of the next status line.
const std::string CrLf = "\r\n";
// A one-character string holding NUL, sent first by the week header; the tests find it by
// searching a line for '\0'.
const std::string Marker(1, '\0');

// Adds one agenda item per topic, all with the same duration, to the current week's team meeting
// on the given weekday; an empty topic list adds nothing.
void ScheduleMeeting(test::RunFixture& f, int32_t day, const Strings& topics, const std::string& duration = "1 hour") {
    for (const std::string& topic : topics) {
        auto item = std::make_shared<AgendaItem>();
        item->SetTopic(Variant(topic));
        item->SetDuration(Variant(duration));
        f.CurrentMeetings().GetTeamMeeting(day)->Add(item);
    }
}

// Adds a two-hour conference for the named worker on the given weekday of the current week,
// keeping the name exactly as written.
void ScheduleConference(test::RunFixture& f, int32_t day, const std::string& worker, const std::string& topic) {
    auto conference = std::make_shared<WorkerConference>();
    conference->SetResourceName(worker);
    conference->SetTopic(Variant(topic));
    conference->SetDuration(Variant("2 hours"));
    f.CurrentMeetings().GetConferences(day)->Add(conference);
}

// Appends an interaction of the given kind, weekday and stakeholder to the project's newest
// history week and returns it, so a test can check Occurred() after the report has run.
std::shared_ptr<StakeholderInteraction> ScheduleInteraction(Project& project, int32_t kind, int32_t day,
                                                            int32_t stakeholder = 1, const std::string& worker = "") {
    auto interaction = std::make_shared<StakeholderInteraction>();
    interaction->SetInteraction(kind);
    interaction->SetWeekDay(day);
    interaction->SetStakeholder(stakeholder);
    interaction->SetResourceName(worker);
    auto history = project.StakeholderHistory();
    // Collections here count from 1, so Item(Count()) is the last, current week.
    history->Item(history->Count())->Add(interaction);
    return interaction;
}

// Two section starts in a row still give a single CrLf, it goes onto the next line whatever sends
// it, and the line after that gets none.
TEST(StatusText, SectionStartsPutOneLineBreakBeforeTheNextLineOfAnyOrigin) {
    test::RunFixture f;
    f.project->StatusSectionStart();
    f.project->StatusSectionStart();
    f.project->Status("first");
    f.project->Status("second");
    f.project->StatusSectionStart();
    f.project->Status(Marker);
    EXPECT_EQ(f.status, (Strings{CrLf + "first", "second", CrLf + Marker}));
}

TEST(StatusText, WeekHeaderCarriesTheWeekNumberOfTheDay) {
    struct Case {
        int16_t day;
        std::string banner;
    };
    // The expected banners fit day / 5 + 1 printed without trailing zeros: day 0 gives 1, day 10
    // gives 3, day 13 gives 3.6.
    for (const Case& c : {Case{0, "1"}, Case{10, "3"}, Case{13, "3.6"}}) {
        test::RunFixture f;
        f.project->SetCalendarTime(c.day);
        f.Steps().StatusWeekHeader();
        const std::string rule(57, '-');
        const std::string banner = "--------------- Results of Week " + c.banner + " ---------------";
        EXPECT_EQ(f.status, (Strings{Marker, rule, banner, rule}));
    }
}

// Week 1 ends with no ladder lines, so its pending break is carried by week 2's marker, while the
// first marker has nothing before it.
TEST(StatusText, AWeekEndingWithoutLadderLinesSendsTheNextMarkerAfterALineBreak) {
    test::RunFixture f;
    f.Staff("Dana O'Neil", {"1"});
    f.project->RunWeek();
    f.project->RunWeek();
    size_t markers = 0;
    for (const std::string& line : f.status)
        if (line.find('\0') != std::string::npos) {
            EXPECT_EQ(line, markers == 0 ? Marker : CrLf + Marker);
            ++markers;
        }
    // One header marker for each of the two weeks run.
    EXPECT_EQ(markers, 2u);
}

// One week-end or daily report, run on the fixture after `prepare`, and the lines it sends.
struct ReportCase {
    std::string name;
    // Runs on a fresh fixture before the report, to build the state the report reads.
    std::function<void(test::RunFixture&)> prepare;
    // Called on a WeekSteps bound to that fixture's project.
    std::function<void(WeekSteps&)> report;
    Strings lines;
};

// Turns a braced list into Strings, so Lines({}) writes an empty expectation in the same form as
// the others.
Strings Lines(std::initializer_list<std::string> lines) { return lines; }

std::vector<ReportCase> ReportCases() {
    const std::string tab = "\t";
    return {
        {"vacations",
         [](test::RunFixture& f) { f.WorkerNamed("Raj Patel").SetStatus(Worker::OnVacation); },
         [](WeekSteps& s) { s.StatusVacations(); },
         Lines({CrLf + "Raj Patel is on vacation"})},
        {"task hours list tasks under way, ready and completed this week",
         [](test::RunFixture& f) {
             Project& p = *f.project;
             // Task 1's 12 hours this week and 30 in total show in its Week and Total columns,
             // next to 80 planned.
             p.Item("1")->SetWeeklyHoursWorked(12);
             p.Item("1")->SetTotalHoursWorked(30);
             p.Item("1")->AccumulateEarnedValue(1, 80);  // complete, with hours this week
             // Task ids are right-aligned to six characters; ready task 2 shows no hours against
             // its 120 planned.
             p.Network().UpdatePredecessors("1");         // 2 ready
         },
         [](WeekSteps& s) { s.StatusTaskHours(); },
         Lines({CrLf + "                     Task Hours", "Task Id" + tab + "Week" + tab + "Total" + tab + "Planned",
                std::string(61, '-'), "     1" + tab + "12" + tab + "30" + tab + "80",
                "     2" + tab + "0" + tab + "0" + tab + "120"})},
        {"task hours leave out a task completed in an earlier week",
         [](test::RunFixture& f) { f.project->Item("1")->AccumulateEarnedValue(1, 80); },
         [](WeekSteps& s) { s.StatusTaskHours(); },
         Lines({CrLf + "                     Task Hours", "Task Id" + tab + "Week" + tab + "Total" + tab + "Planned",
                std::string(61, '-')})},
        {"worker hours pad short names to 24 characters",
         [](test::RunFixture& f) {
             // Staff returns the worker, so its weekly hours can be set at once; the 11-character
             // name gets 13 spaces to reach 24.
             f.Staff("Dana O'Neil", {}).SetWeeklyHoursWorked(38);
             f.WorkerNamed("Raj Patel").SetName("Al");
             // The expected rows show that Item(2) is the worker renamed Al: 2 characters plus 22
             // spaces.
             f.project->Resources()->Item(2)->SetWeeklyHoursWorked(3);  // off the project, but worked
         },
         [](WeekSteps& s) { s.StatusWeeklyHours(); },
         Lines({CrLf + "      Resource Weekly Hours", "Name" + tab + tab + "Hrs Worked", std::string(51, '-'),
                "Dana O'Neil" + std::string(13, ' ') + tab + "38", "Al" + std::string(22, ' ') + tab + "3"})},
        {"worker hours count a name's characters, not its bytes",
         [](test::RunFixture& f) { f.Staff("Dana O'Neil", {}).SetName("Zo\u00eb"); },
         [](WeekSteps& s) { s.StatusWeeklyHours(); },
         Lines({CrLf + "      Resource Weekly Hours", "Name" + tab + tab + "Hrs Worked", std::string(51, '-'),
                "Zo\u00eb" + std::string(21, ' ') + tab + "0"})},
        {"worker hours keep a long name whole",
         [](test::RunFixture& f) { f.Staff("Dana O'Neil", {}).SetName("Alexandra Konstantinopoulou"); },
         [](WeekSteps& s) { s.StatusWeeklyHours(); },
         Lines({CrLf + "      Resource Weekly Hours", "Name" + tab + tab + "Hrs Worked", std::string(51, '-'),
                "Alexandra Konstantinopoulou" + tab + "0"})},
        {"work progress",
         [](test::RunFixture& f) {
             Project& p = *f.project;
             // Against task 1's 80 planned hours, 30.0246 earned is 37.531 %, shown as 37.53.
             p.Item("1")->AccumulateEarnedValue(1, 30.0246);
             // A cost of 1234.5 is shown as $1234, with no cents.
             p.SetCost(1234.5);
             p.RecordTotalCost();
             p.RecordEarnedValue();
             p.RecordTotalCost();  // a third cost entry: the plan's third value is planned
             p.RecordEarnedValue();
         },
         [](WeekSteps& s) { s.StatusWorkProgress(); },
         Lines({CrLf + "Task 1 is 37.53 % complete", CrLf + "The project is 4.17 % complete",
                CrLf + "Actual Costs: " + tab + tab + "$1234", "Earned Value Planned: " + tab + "$4485",
                "Earned Value: " + tab + tab + "$1464"})},
        {"team meeting",
         [](test::RunFixture& f) { ScheduleMeeting(f, 3, {"Schedule", "Issues/Risks"}); },
         [](WeekSteps& s) {
             // The report reads today's weekday from the project, so it is set first; day 3
             // matches the meeting, and the expected line lowercases and comma-joins the topics.
             s.SetDayOfWeek(3);
             s.StatusMeetings();
         },
         Lines({CrLf + "Team meeting held on Wednesday", "Agenda items covered were schedule, issues/risks"})},
        {"no team meeting sends nothing",
         [](test::RunFixture& f) { ScheduleMeeting(f, 2, {"Schedule"}); },
         [](WeekSteps& s) {
             // The meeting is on Tuesday but today is Wednesday, so nothing is sent, not even a
             // section break.
             s.SetDayOfWeek(3);
             s.StatusMeetings();
         },
         Lines({})},
        {"absences",
         [](test::RunFixture& f) {
             // Dana never comes to work, so she gets the absence line for Monday.
             test::RunFixture::AlwaysAbsent(f.Staff("Dana O'Neil", {"1"}));
             Worker& raj = f.Staff("Raj Patel", {"1"});
             test::RunFixture::AlwaysPresent(raj);
             // Raj comes to work but never attends a meeting, so the Monday meeting gives him the
             // did-not-attend line.
             raj.SetMtgAttendanceProbability(0.0);
             ScheduleMeeting(f, 1, {"Cost"});
         },
         [](WeekSteps& s) {
             s.SetDayOfWeek(1);
             s.StatusAbsenteeism();
         },
         Lines({CrLf + "Dana O'Neil was absent on Monday", "Raj Patel did not attend the meeting on Monday"})},
        {"conferences",
         [](test::RunFixture& f) {
             test::RunFixture::AlwaysPresent(f.Staff("Raj Patel", {"1"}));
             // Only this conference, for Raj on Tuesday, is reported, with its topic in lower
             // case.
             ScheduleConference(f, 2, "Raj Patel", "Quality");
             ScheduleConference(f, 2, "raj patel", "Teamwork");  // not his: names match exactly
             ScheduleConference(f, 3, "Raj Patel", "Teamwork");  // another day
         },
         [](WeekSteps& s) {
             s.SetDayOfWeek(2);
             s.StatusConferences();
         },
         Lines({CrLf + "Raj Patel attended individual conference for quality on Tuesday"})},
        {"stakeholder interactions",
         [](test::RunFixture& f) {
             test::RunFixture::AlwaysPresent(f.Staff("Raj Patel", {"1"}));
             // Kind 1 with stakeholder 1 and no worker gives the meeting line; kind 3 with Raj and
             // stakeholder 2 gives the visit line that names him.
             ScheduleInteraction(*f.project, 1, 4, 1);
             ScheduleInteraction(*f.project, 3, 4, 2, "Raj Patel");
             ScheduleInteraction(*f.project, 5, 3, 3);  // another day
         },
         [](WeekSteps& s) {
             s.SetDayOfWeek(4);
             s.StatusStakeholderInteractions();
         },
         Lines({CrLf + "A meeting was held with the customer on Thursday.",
                "Raj Patel visited the project sponsor on Thursday."})},
        {"week-end ladder",
         [](test::RunFixture& f) { f.WorkerNamed("Raj Patel").SetStatus(Worker::Resigned); },
         [](WeekSteps& s) { s.MoveWorkersAtWeekEnd(); },
         Lines({"Raj Patel resigned and leaves in 2 weeks"})},
    };
}

TEST(StatusText, ReportsSendTheirExactLines) {
    for (const ReportCase& c : ReportCases()) {
        // A fresh fixture for each case keeps one case's set-up out of the next.
        test::RunFixture f;
        c.prepare(f);
        WeekSteps steps = f.Steps();
        c.report(steps);
        // The case name is printed on a failure to tell which table row failed.
        EXPECT_EQ(f.status, c.lines) << c.name;
    }
}

TEST(StatusText, AnAbsentWorkersConferencesAreCalledOff) {
    test::RunFixture f;
    // Dana is absent all week, while Raj is not on staff in this test.
    test::RunFixture::AlwaysAbsent(f.Staff("Dana O'Neil", {"1"}));
    ScheduleConference(f, 1, "Dana O'Neil", "Quality");
    ScheduleConference(f, 1, "Raj Patel", "Quality");
    WeekSteps steps = f.Steps();
    steps.SetDayOfWeek(1);
    // Absenteeism runs first: it removes the absent worker's conference, so the conference report
    // that follows has no line to send.
    steps.StatusAbsenteeism();
    steps.StatusConferences();
    const Conferences& monday = *f.CurrentMeetings().GetConferences(1);
    // Raj's conference stays on Monday's list; the ASSERT stops the test before Item(1) if the
    // count is wrong.
    ASSERT_EQ(monday.Count(), 1);
    EXPECT_EQ(monday.Item(1)->ResourceName(), "Raj Patel");
    EXPECT_EQ(f.status, (Strings{CrLf + "Dana O'Neil was absent on Monday"}));
}

TEST(StatusText, StakeholderInteractionsArePaidOnceTheyOccurAndOneStatusReportADay) {
    test::RunFixture f;
    test::RunFixture::AlwaysAbsent(f.Staff("Dana O'Neil", {"1"}));
    WeekSteps steps = f.Steps();
    steps.SetDayOfWeek(2);
    // Dana's absence on Tuesday is recorded first, and the lines it sent are cleared so that only
    // the interaction lines are compared.
    steps.StatusAbsenteeism();
    f.status.clear();
    // Kind 2 on Tuesday, sent to stakeholders 1 and 2 with no worker, gives the status report
    // lines, which name no weekday.
    auto first = ScheduleInteraction(*f.project, 2, 2, 1);
    auto second = ScheduleInteraction(*f.project, 2, 2, 2);
    auto visit = ScheduleInteraction(*f.project, 3, 2, 3, "Dana O'Neil");  // absent: no visit
    auto stranger = ScheduleInteraction(*f.project, 3, 2, 3, "Nobody Here");  // not in the pool

    steps.StatusStakeholderInteractions();

    EXPECT_EQ(f.status, (Strings{CrLf + "A project status report was sent to the customer.",
                                 "A project status report was sent to the project sponsor."}));
    EXPECT_TRUE(first->Occurred());
    EXPECT_TRUE(second->Occurred());
    EXPECT_FALSE(visit->Occurred());
    EXPECT_FALSE(stranger->Occurred());
    // The two reports together cost 200, charged both to the project and to WBS entry 2's spent
    // budget.
    EXPECT_DOUBLE_EQ(f.project->Cost(), 200.0);
    EXPECT_DOUBLE_EQ(f.project->WBS()->FindDataEntry(2, "")->SpentBudget(), 200.0);
    // Dana's visit never occurred, so it does not hold her Tuesday.
    EXPECT_FALSE(steps.IsVisitScheduled(f.WorkerNamed("Dana O'Neil"), 2));
}

TEST(StatusText, AVisitFindsItsWorkerWithoutRegardToCase) {
    test::RunFixture f;
    Worker& raj = f.Staff("Raj Patel", {"1"});
    test::RunFixture::AlwaysPresent(raj);
    // The upper-case name still finds Raj, whereas conference names must match exactly.
    auto visit = ScheduleInteraction(*f.project, 3, 2, 2, "RAJ PATEL");
    WeekSteps steps = f.Steps();
    steps.SetDayOfWeek(2);

    steps.StatusStakeholderInteractions();

    EXPECT_TRUE(visit->Occurred());
    // The line uses the name as the interaction wrote it, not the worker's own spelling.
    EXPECT_EQ(f.status, (Strings{CrLf + "RAJ PATEL visited the project sponsor on Tuesday."}));
    // The visit is charged 150.
    EXPECT_DOUBLE_EQ(f.project->Cost(), 150.0);
    EXPECT_TRUE(steps.IsVisitScheduled(raj, 2)) << "the visit takes the worker's day";
}

}  // namespace
}  // namespace qm
