/*
 * Tests the round trip between per-tab row choices and a week of stakeholder contacts, and the
 * checks run on that week. GetInteractions turns choices into contacts in tab and row order,
 * ChoicesFromWeek turns a stored week back into choices, and ReplaceCurrentWeek puts the entered
 * week into the project's history. FindInteractionRefusal and ValidateInteractions run against a
 * StoredWeek fixture holding team meetings, conferences and a training class. StakeholderWeekRun
 * stores every kind of contact and runs the week. It then checks the status lines, the stakeholder
 * spending and what a saved session file holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interaction/StakeholderInteractionChecks.h"
#include "interaction/StakeholderInteractions.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/KeyValueHolder.h"
#include "shell/SessionFile.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/FixtureDatabase.h"
#include "workforce/AgendaItem.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/Training.h"
#include "workforce/TrainingClass.h"
#include "workforce/WeeklyStkhldrInteractions.h"
#include "workforce/WorkerConference.h"

namespace qm {
namespace {

using Kind = StakeholderInteraction::Kind;

// Plain copy of an interaction's fields, so whole weeks can be compared with the defaulted ==.
struct Contact {
    int32_t stakeholder;
    int32_t kind;
    int32_t weekDay;
    std::string resource;
    int16_t course;
    bool operator==(const Contact&) const = default;
};

// Reads the contacts in stored order; that order is part of every comparison.
std::vector<Contact> Contacts(const WeeklyStkhldrInteractions& week) {
    std::vector<Contact> contacts;
    for (const auto& c : week)
        contacts.push_back({c->Stakeholder(), c->Interaction(), c->WeekDay(), c->ResourceName(), c->CourseNum()});
    return contacts;
}

// Inverse of Contacts: one new interaction per entry, added in the given order.
std::shared_ptr<WeeklyStkhldrInteractions> Week(const std::vector<Contact>& contacts) {
    auto week = std::make_shared<WeeklyStkhldrInteractions>();
    for (const Contact& c : contacts) {
        auto contact = std::make_shared<StakeholderInteraction>();
        contact->SetStakeholder(c.stakeholder);
        contact->SetInteraction(c.kind);
        contact->SetWeekDay(c.weekDay);
        contact->SetResourceName(c.resource);
        contact->SetCourseNum(c.course);
        week->Add(contact);
    }
    return week;
}

// Every row of every tab ticked, with a day, worker and course of its own.
StakeholderChoices EverythingTicked() {
    StakeholderChoices choices;
    int n = 0;
    for (const StakeholderTab& tab : StakeholderTabs())
        for (const int32_t kind : tab.Kinds) {
            InteractionChoice& row = choices.At(tab.Stakeholder, kind);
            // Fields are ticked, day index, resource and course index; row n = 13 is stakeholder
            // 3's meeting, so 13 % 5 = 3 is stored as weekday 4.
            row = {true, n % 5, "Worker " + std::to_string(n), n % 4};
            ++n;
        }
    return choices;
}

TEST(StakeholderWeekRecord, EverythingTickedGivesSixteenContactsInTabAndRowOrder) {
    // Tabs come in stakeholder order 1, 5, 2, 4, 3. A day index is stored plus one, while status
    // reports, education and surveys get day 1. Only visits and surveys keep the resource, and
    // only education keeps the course.
    const std::vector<Contact> expected{
        {1, Kind::StatusReport, 1, "", 0}, {1, Kind::Meeting, 2, "", 0}, {1, Kind::Visit, 3, "Worker 2", 0},
        {1, Kind::Education, 1, "", 3},    {5, Kind::StatusReport, 1, "", 0}, {5, Kind::Meeting, 1, "", 0},
        {2, Kind::StatusReport, 1, "", 0}, {2, Kind::Meeting, 3, "", 0},      {4, Kind::StatusReport, 1, "", 0},
        {4, Kind::Meeting, 5, "", 0},      {4, Kind::Visit, 1, "Worker 10", 0}, {4, Kind::Education, 1, "", 3},
        {3, Kind::StatusReport, 1, "", 0}, {3, Kind::Meeting, 4, "", 0},      {3, Kind::Visit, 5, "Worker 14", 0},
        {3, Kind::Survey, 1, "Worker 15", 0},
    };
    EXPECT_EQ(Contacts(*GetInteractions(EverythingTicked())), expected);
}

TEST(StakeholderWeekRecord, OnlyTickedRowsCountAndAClearedRowKeepsNothing) {
    StakeholderChoices choices;
    // An unchosen day of -1 still gives a survey day 1, and course -1 is stored as 0.
    choices.At(3, Kind::Survey) = {true, -1, "Dana O'Neil", -1};
    choices.At(1, Kind::Visit) = {false, 2, "Raj Patel", -1};  // cleared after choosing
    // Day index 4 becomes weekday 5; stakeholder 2's meeting is listed before stakeholder 3's
    // survey by tab order.
    choices.At(2, Kind::Meeting) = {true, 4, "", -1};
    const std::vector<Contact> expected{{2, Kind::Meeting, 5, "", 0}, {3, Kind::Survey, 1, "Dana O'Neil", 0}};
    EXPECT_EQ(Contacts(*GetInteractions(choices)), expected);
    // No ticked row gives an empty week.
    EXPECT_EQ(GetInteractions(StakeholderChoices{})->Count(), 0);
}

TEST(StakeholderWeekRecord, StoredWeekShowsTheFirstContactOfEachRowAndBuildsAnEqualRecord) {
    const auto stored = Week({{1, Kind::Meeting, 3, "", 0},
                              {1, Kind::Meeting, 1, "", 0},  // a second customer meeting is not shown
                              {3, Kind::Survey, 1, "Dana O'Neil", 0},
                              {4, Kind::Education, 1, "", 2},
                              {4, Kind::Visit, 4, "Raj Patel", 0}});
    const StakeholderChoices choices = ChoicesFromWeek(*stored);
    const InteractionChoice meeting = choices.Row(1, Kind::Meeting);
    EXPECT_TRUE(meeting.Ticked);
    // Stored weekday 3 becomes day index 2.
    EXPECT_EQ(meeting.Day, 2);
    // A row with no stored contact stays unticked.
    EXPECT_FALSE(choices.Row(1, Kind::Visit).Ticked);
    EXPECT_EQ(choices.Row(4, Kind::Education).Course, 2);
    EXPECT_EQ(choices.Row(4, Kind::Visit).Resource, "Raj Patel");
    // Rebuilding yields one meeting instead of two, and stakeholder 4's visit comes before its
    // education by row order.
    const std::vector<Contact> rebuilt{{1, Kind::Meeting, 3, "", 0},
                                       {4, Kind::Visit, 4, "Raj Patel", 0},
                                       {4, Kind::Education, 1, "", 2},
                                       {3, Kind::Survey, 1, "Dana O'Neil", 0}};
    EXPECT_EQ(Contacts(*GetInteractions(choices)), rebuilt);
}

TEST(StakeholderWeekRecord, AStoredDayOrCourseOutsideItsListSelectsNothing) {
    // Weekdays 7 and 0 and course 4 all fall outside the choice lists.
    const auto stored = Week({{1, Kind::Meeting, 7, "", 0}, {1, Kind::Education, 1, "", 4}, {2, Kind::Meeting, 0, "", 0}});
    const StakeholderChoices choices = ChoicesFromWeek(*stored);
    EXPECT_EQ(choices.Row(1, Kind::Meeting).Day, -1);
    EXPECT_EQ(choices.Row(1, Kind::Education).Course, -1);
    EXPECT_EQ(choices.Row(2, Kind::Meeting).Day, -1);
}

TEST(StakeholderWeekRecord, ResourceListsOfferOnlyTheWorkersOnTheProjectInPoolOrder) {
    test::RunFixture f;
    const std::vector<std::pair<std::string, int32_t>> extra{
        {"Pool", Worker::InPool}, {"Six", 6}, {"Seven", 7}, {"Eight", 8}, {"Nine", 9}, {"Vacation", Worker::OnVacation},
        {"Gone", Worker::Gone}, {"Arriving", Worker::ArrivesIn1Week}};
    // The fixture's own workers go to the pool so only the added ones can qualify.
    for (const auto& worker : *f.project->Resources()) worker->SetStatus(Worker::InPool);
    for (const auto& [name, status] : extra) {
        auto worker = std::make_shared<Worker>();
        worker->SetName(name);
        worker->SetStatus(status);
        f.project->Resources()->Add(worker);
    }
    // Statuses 6 to 9 are kept in the order they were added; pool, vacation, gone and arriving
    // workers are not offered.
    EXPECT_EQ(WorkersOnProject(*f.project), (std::vector<std::string>{"Six", "Seven", "Eight", "Nine"}));
}

TEST(StakeholderWeekRecord, CaptionWeekIsTheRoundedWeekOfTheCalendar) {
    // Every case matches day / 5 rounded to nearest, plus one: 13 / 5 = 2.6 rounds to 3, giving
    // week 4, while 12 / 5 = 2.4 gives week 3.
    const std::pair<int16_t, int32_t> cases[] = {{0, 1}, {4, 2}, {10, 3}, {12, 3}, {13, 4}, {2, 1}, {7, 2}};
    for (const auto& [day, week] : cases) {
        Project project;
        project.SetCalendarTime(day);
        EXPECT_EQ(PlanningWeekNumber(project), week) << day;
    }
}

TEST(StakeholderWeekRecord, StoringReplacesOnlyTheCurrentWeek) {
    Project project;
    // A new project's history already holds one week; items are numbered from 1.
    auto history = project.StakeholderHistory();
    const auto first = history->Item(1);
    history->Add(Week({{1, Kind::Meeting, 2, "", 0}}));
    const auto entered = Week({{5, Kind::StatusReport, 1, "", 0}});
    // Only the last week, Item(2), is swapped for the entered object; the count and the first week
    // stay as they were.
    ReplaceCurrentWeek(project, entered);
    ASSERT_EQ(history->Count(), 2);
    EXPECT_EQ(history->Item(1), first);
    EXPECT_EQ(history->Item(2), entered);
}

// The stored week the checks read: team meetings and conferences by weekday, a course catalogue.
struct StoredWeek {
    // Adds the two named workers the visit and survey cases use.
    StoredWeek() {
        f.Staff("Dana O'Neil", {});
        f.Staff("Raj Patel", {});
        auto monToWed = std::make_shared<TrainingClass>();
        monToWed->SetName("Three days");
        monToWed->SetStartDay(0);
        monToWed->SetLength(3);
        f.project->Training()->Add(monToWed);  // class number 3
    }
    // Agenda items of `hours` whole hours (duration code 1 is one hour, 3 two hours).
    void TeamMeeting(int32_t day, int hours) {
        // For 5 hours: two 2-hour items, then one 1-hour item.
        for (; hours >= 2; hours -= 2) AddItem(day, 3);
        if (hours == 1) AddItem(day, 1);
    }
    void Conference(int32_t day, const std::string& worker, int32_t durationCode) {
        auto conference = std::make_shared<WorkerConference>();
        conference->SetResourceName(worker);
        conference->SetDuration(durationCode);
        // Conferences are kept per weekday in the project's current meetings.
        f.CurrentMeetings().GetConferences(day)->Add(conference);
    }
    void Attends(const std::string& worker, int16_t classNumber) {
        // Adds the class number to the worker's training list; a visit on a day that class covers
        // is then refused.
        f.WorkerNamed(worker).Training().Add(std::make_shared<IntObject>(classNumber));
    }

    test::RunFixture f;

    void AddItem(int32_t day, int32_t durationCode) {
        auto item = std::make_shared<AgendaItem>();
        item->SetDuration(durationCode);
        f.CurrentMeetings().GetTeamMeeting(day)->Add(item);
    }
};

// Message pieces; the weekday name goes between the first two.
const char* const kMoreThanEight = "There are more than 8 hours of meetings scheduled for ";
const char* const kRescheduleMeetings = ".\r\n\r\nPlease reschedule one or more stakeholder meetings to another day in the week.";
const char* const kRescheduleVisit =
    "\r\n\r\nPlease reschedule the visit to another day in the week or select a different resource to send.";

TEST(InteractionChecks, RefusesTheFirstProblemWithItsExactText) {
    struct Case {
        std::string name;
        std::function<void(StoredWeek&)> stored;
        std::vector<Contact> week;
        std::string title;  // empty: the week passes
        std::string text;
    };
    // Builds `count` Meeting contacts on one day, cycling stakeholders 1 to 5; each counts two
    // hours against the day's eight.
    const auto meetings = [](int32_t day, int count) {
        std::vector<Contact> week;
        for (int i = 0; i < count; ++i) week.push_back({1 + i % 5, Kind::Meeting, day, "", 0});
        return week;
    };
    const auto fourHoursAndTwoOfConferences = [](StoredWeek& t) {
        t.TeamMeeting(2, 4);
        t.Conference(2, "Dana O'Neil", 0);
        t.Conference(2, "Raj Patel", 0);  // every worker's conferences count
    };
    const std::string dana = "Dana O'Neil";
    const Case cases[] = {
        {"4 h meeting, 2 h conferences and one stakeholder meeting make 8", fourHoursAndTwoOfConferences,
         meetings(2, 1), "", ""},
        {"a second stakeholder meeting makes 10", fourHoursAndTwoOfConferences, meetings(2, 2),
         "Stakeholder Meeting", kMoreThanEight + std::string("Tuesday") + kRescheduleMeetings},
        {"four stakeholder meetings alone", {}, meetings(3, 4), "", ""},
        {"a fifth", {}, meetings(3, 5), "Stakeholder Meeting", kMoreThanEight + std::string("Wednesday") + kRescheduleMeetings},
        {"Thursday and Tuesday over: Tuesday named", {},
         [&] { auto w = meetings(4, 5); for (const Contact& c : meetings(2, 5)) w.push_back(c); return w; }(),
         "Stakeholder Meeting", kMoreThanEight + std::string("Tuesday") + kRescheduleMeetings},
        {"a stored day over 8 without stakeholder meetings", [](StoredWeek& t) {
             // The test expects this stored agenda and conference alone to pass 8 hours, so Friday
             // is refused though the week adds no meetings.
             t.TeamMeeting(5, 6);
             t.Conference(5, "Raj Patel", 2);
         }, {{1, Kind::StatusReport, 1, "", 0}}, "Stakeholder Meeting",
         kMoreThanEight + std::string("Friday") + kRescheduleMeetings},
        {"visit on the day of the worker's conference", [](StoredWeek& t) { t.Conference(3, "Dana O'Neil", 0); },
         {{1, Kind::Visit, 3, dana, 0}}, "Stakeholder Visit",
         dana + " is not available for a stakeholder visit on Wednesday due to an individual conference schedule "
                "conflict." + kRescheduleVisit},
        {"the same visit the next day", [](StoredWeek& t) { t.Conference(3, "Dana O'Neil", 0); },
         {{1, Kind::Visit, 4, dana, 0}}, "", ""},
        {"a conference of a name differing in case is another worker's",
         [](StoredWeek& t) { t.Conference(3, "dana o'neil", 0); }, {{1, Kind::Visit, 3, dana, 0}}, "", ""},
        {"conference beats training", [](StoredWeek& t) {
             // Dana has both a conference and class 3 on Monday; the conference message is
             // expected, so that check comes first.
             t.Conference(1, "Dana O'Neil", 0);
             t.Attends("Dana O'Neil", 3);
         }, {{1, Kind::Visit, 1, dana, 0}}, "Stakeholder Visit",
         dana + " is not available for a stakeholder visit on Monday due to an individual conference schedule conflict." +
             kRescheduleVisit},
        {"course Monday to Wednesday blocks Monday", [](StoredWeek& t) { t.Attends("Dana O'Neil", 3); },
         {{4, Kind::Visit, 1, dana, 0}}, "Stakeholder Visit",
         dana + " is not available for a stakeholder visit on Monday due to a training schedule conflict." +
             kRescheduleVisit},
        {"... and Wednesday", [](StoredWeek& t) { t.Attends("Dana O'Neil", 3); },
         {{4, Kind::Visit, 3, dana, 0}}, "Stakeholder Visit",
         dana + " is not available for a stakeholder visit on Wednesday due to a training schedule conflict." +
             kRescheduleVisit},
        {"... but not Thursday", [](StoredWeek& t) { t.Attends("Dana O'Neil", 3); },
         {{4, Kind::Visit, 4, dana, 0}}, "", ""},
        {"a survey is not checked against training", [](StoredWeek& t) { t.Attends("Dana O'Neil", 3); },
         {{3, Kind::Survey, 1, dana, 0}}, "", ""},
        {"two visits by one worker on Tuesday", {}, {{1, Kind::Visit, 2, dana, 0}, {3, Kind::Visit, 2, dana, 0}},
         "Stakeholder Visit", dana + " is scheduled to visit more than one stakeholder on Tuesday." + kRescheduleVisit},
        {"Tuesday and Wednesday", {}, {{1, Kind::Visit, 2, dana, 0}, {3, Kind::Visit, 3, dana, 0}}, "", ""},
        {"a later collision is reported before a double visit", [](StoredWeek& t) { t.Attends("Raj Patel", 3); },
         {{1, Kind::Visit, 2, dana, 0}, {4, Kind::Visit, 2, dana, 0}, {3, Kind::Visit, 1, "Raj Patel", 0}},
         "Stakeholder Visit",
         "Raj Patel is not available for a stakeholder visit on Monday due to a training schedule conflict." +
             std::string(kRescheduleVisit)},
        {"the first colliding visit in record order", [](StoredWeek& t) {
             t.Conference(5, "Raj Patel", 0);
             t.Conference(5, "Dana O'Neil", 0);
         }, {{4, Kind::Visit, 5, "Raj Patel", 0}, {3, Kind::Visit, 5, dana, 0}}, "Stakeholder Visit",
         "Raj Patel is not available for a stakeholder visit on Friday due to an individual conference schedule "
         "conflict." + std::string(kRescheduleVisit)},
        {"a visit without a worker", {}, {{1, Kind::Meeting, 1, "", 0}, {4, Kind::Visit, 2, "", 0}}, "Stakeholder Visit",
         "No resource on the project is selected for the Subcontractors visit.\r\n\r\nPlease select a resource to send."},
        {"a survey by a worker not on the project", [](StoredWeek& t) {
             // In the pool, Raj no longer counts as on the project, so the survey has no valid
             // resource.
             t.f.WorkerNamed("Raj Patel").SetStatus(Worker::InPool);
         }, {{3, Kind::Survey, 1, "Raj Patel", 0}}, "Stakeholder Survey",
         "No resource on the project is selected for the Users survey.\r\n\r\nPlease select a resource to conduct the "
         "survey."},
        {"a visit by a name the pool does not hold, before any meeting check", {},
         {{2, Kind::Meeting, 1, "", 0}, {2, Kind::Meeting, 1, "", 0}, {2, Kind::Meeting, 1, "", 0},
          {2, Kind::Meeting, 1, "", 0}, {2, Kind::Meeting, 1, "", 0}, {1, Kind::Visit, 2, "Nobody", 0}},
         "Stakeholder Visit",
         "No resource on the project is selected for the Customer visit.\r\n\r\nPlease select a resource to send."},
        {"any number of status reports and education", {},
         {{1, Kind::StatusReport, 1, "", 0}, {1, Kind::StatusReport, 1, "", 0}, {1, Kind::Education, 1, "", 1}}, "", ""},
    };
    for (const Case& c : cases) {
        StoredWeek fresh;
        // Cases written with {} hold an empty function, so it is called only when set.
        if (c.stored) c.stored(fresh);
        const auto refusal = FindInteractionRefusal(*fresh.f.project, *Week(c.week));
        if (c.title.empty()) {
            // The streamed message, refusal->text included, is only evaluated when the expectation
            // fails, that is when a refusal exists.
            EXPECT_FALSE(refusal) << c.name << ": " << refusal->text;
            continue;
        }
        // ASSERT leaves the test before refusal is dereferenced when it is empty.
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->title, c.title) << c.name;
        EXPECT_EQ(refusal->text, c.text) << c.name;
    }
}

TEST(InteractionChecks, ARefusalIsShownOnceWithTheExclamationAndOneButton) {
    StoredWeek stored;
    test::RunFixture& f = stored.f;
    // Raj is on the project and free on Tuesday, so validation passes without asking anything.
    EXPECT_TRUE(ValidateInteractions(*f.project, *Week({{1, Kind::Visit, 2, "Raj Patel", 0}})));
    EXPECT_TRUE(f.prompter.Questions().empty());
    // An empty visit resource is refused, and the refusal becomes exactly one OK-only message with
    // the exclamation icon.
    EXPECT_FALSE(ValidateInteractions(*f.project, *Week({{1, Kind::Visit, 2, "", 0}})));
    ASSERT_EQ(f.prompter.Questions().size(), 1u);
    EXPECT_EQ(f.prompter.Questions()[0].title, "Stakeholder Visit");
    EXPECT_EQ(f.prompter.Questions()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.prompter.Questions()[0].buttons, MsgButtons::OK);
}

// A week whose contacts were stored as the window stores them, then run.
struct StakeholderWeekRun {
    StakeholderWeekRun() {
        // Every existing worker is made present, so a contact is lost only where a case makes a
        // worker unavailable.
        for (const auto& worker : *f.project->Resources()) test::RunFixture::AlwaysPresent(*worker);
        f.Staff("Dana O'Neil", {"1"});
        f.Staff("Raj Patel", {"1"});
    }
    // Every kind of contact: status reports to the customer and executive management (Monday),
    // customer meeting Tuesday, Dana's visit Wednesday, Raj's subcontractor visit Thursday,
    // customer education and a users survey (Monday).
    void StoreEveryKind() {
        StakeholderChoices choices;
        choices.At(1, Kind::StatusReport).Ticked = true;
        choices.At(5, Kind::StatusReport).Ticked = true;
        // Day indexes 1, 2 and 3 show up as Tuesday, Wednesday and Thursday in the expected status
        // lines.
        choices.At(1, Kind::Meeting) = {true, 1, "", -1};
        choices.At(1, Kind::Visit) = {true, 2, "Dana O'Neil", -1};
        choices.At(1, Kind::Education) = {true, -1, "", 1};
        choices.At(4, Kind::Visit) = {true, 3, "Raj Patel", -1};
        choices.At(3, Kind::Survey) = {true, -1, "Dana O'Neil", -1};
        const auto week = GetInteractions(choices);
        // The week must pass validation before it replaces the current week.
        ASSERT_TRUE(ValidateInteractions(*f.project, *week));
        ReplaceCurrentWeek(*f.project, week);
    }
    double StakeholderSpent() const {
        // Spending on the stakeholder relations entry of the WBS, which the contacts are charged
        // to.
        return f.project->WBS()->FindDataEntry(WBS_DataEntry::StakeholderRelations, "")->SpentBudget();
    }
    // Whether a line of the week's status text is exactly `line`.
    bool Reported(const std::string& line) const {
        std::string text;
        // Each status is wrapped in newlines so only whole lines match, including lines inside a
        // multi-line status.
        for (const std::string& status : f.status) text += "\n" + status + "\n";
        return text.find("\n" + line + "\n") != std::string::npos;
    }

    test::RunFixture f;
};

TEST(StakeholderWeekRun, TheWeekReportsAndChargesEachContactOnItsDay) {
    StakeholderWeekRun run;
    auto& f = run.f;
    run.StoreEveryKind();
    const double spentBefore = run.StakeholderSpent();
    f.project->RunWeek();
    for (const char* line : {"A project status report was sent to the customer.",
                             "A project status report was sent to executive management.",
                             "A meeting was held with the customer on Tuesday.",
                             "Dana O'Neil visited the customer on Wednesday.",
                             "Raj Patel visited the project subcontractors on Thursday.",
                             "Training on 'Scope Change Control' was conducted for the customer.",
                             "A product survey was sent to the project users."})
        EXPECT_TRUE(run.Reported(line)) << line;
    // One status report a day is paid: 200 + 300 + 150 + 150 + 2000 + 200.
    EXPECT_DOUBLE_EQ(run.StakeholderSpent() - spentBefore, 3000.0);
    // Running the week appends a new, empty week after the stored one.
    auto history = f.project->StakeholderHistory();
    ASSERT_EQ(history->Count(), 2);
    EXPECT_EQ(history->Item(2)->Count(), 0);
}

TEST(StakeholderWeekRun, TheContactsAddToTheProjectsCost) {
    double quietCost = 0;
    {
        StakeholderWeekRun quiet;
        quiet.f.project->RunWeek();
        // Cost of the same fixture run with no contacts, as the baseline.
        quietCost = quiet.f.project->Cost();
    }
    StakeholderWeekRun run;
    run.StoreEveryKind();
    run.f.project->RunWeek();
    // The whole 3000 of contact spending shows up in the project's cost.
    EXPECT_NEAR(run.f.project->Cost() - quietCost, 3000.0, 1e-6);
}

TEST(StakeholderWeekRun, AVisitorWhoIsAbsentOrGoneMakesNoVisit) {
    // Raj is made unavailable either by always being absent or by being gone.
    const std::function<void(Worker&)> cases[] = {test::RunFixture::AlwaysAbsent,
                                                 [](Worker& raj) { raj.SetStatus(Worker::Gone); }};
    for (const auto& makeUnavailable : cases) {
        StakeholderWeekRun fresh;
        fresh.StoreEveryKind();
        makeUnavailable(fresh.f.WorkerNamed("Raj Patel"));
        const double spentBefore = fresh.StakeholderSpent();
        fresh.f.project->RunWeek();
        EXPECT_FALSE(fresh.Reported("Raj Patel visited the project subcontractors on Thursday."));
        EXPECT_TRUE(fresh.Reported("Dana O'Neil visited the customer on Wednesday."));
        // 2850 is 3000 less the 150 that drops with Raj's visit.
        EXPECT_DOUBLE_EQ(fresh.StakeholderSpent() - spentBefore, 2850.0);
    }
}

TEST(StakeholderWeekRun, TheStoredWeekSurvivesSaveAndOpen) {
    StakeholderWeekRun run;
    auto& f = run.f;
    run.StoreEveryKind();
    // StoreEveryKind replaced the project's only week, so that week is Item(1).
    const auto stored = Contacts(*f.project->StakeholderHistory()->Item(1));
    const std::string path = test::TestTempDir() + "/stakeholder-week.qlf";
    ASSERT_TRUE(WriteSessionFile(path, *f.settings, *f.project, ""));
    const auto read = ReadSessionFile(path);
    ASSERT_TRUE(read);
    auto history = read->project->StakeholderHistory();
    // The reopened project holds that one week, with equal contacts in the same order.
    ASSERT_EQ(history->Count(), 1);
    EXPECT_EQ(Contacts(*history->Item(1)), stored);
    SetCurrentProject(f.project);
}

}  // namespace
}  // namespace qm
