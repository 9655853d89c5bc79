/*
 * Builds a run-fixture project staffed with two workers and two extra courses. It stores one
 * window's week through the same calls that window's OK makes, then runs the other window's checks
 * against the project and compares each refusal's title and text, with empty strings meaning a
 * pass. Each case is a named lambda in a table, so one loop reports the case name on failure.
 * Conference and agenda days count from 1 (Wednesday is 3), while course start days and
 * stakeholder choice days count from 0 (Monday is 0).
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interaction/ConferenceCheck.h"
#include "interaction/CurrentWeek.h"
#include "interaction/DayLimit.h"
#include "interaction/Refusal.h"
#include "interaction/StakeholderInteractionChecks.h"
#include "interaction/StakeholderInteractions.h"
#include "interaction/TrainingCheck.h"
#include "interaction/TrainingChoice.h"
#include "tests/interaction/WeekFixture.h"
#include "tests/simulation/RunFixture.h"
#include "workforce/Training.h"
#include "workforce/TrainingClass.h"

// Each weekly window checks its choices against what the other one stored: the team interaction
// window against the stored stakeholder week, the stakeholder window against the stored
// meetings, conferences and training. Here each side stores as its window's OK does, and the
// other side's checks read the project.
namespace qm {
namespace {

using Kind = StakeholderInteraction::Kind;
using test::WeekFixture;

// Worker names must match the staffed workers exactly, since the checks look them up and quote
// them in messages.
const std::string kDana = "Dana O'Neil";
const std::string kRaj = "Raj Patel";

// The fixture project with Dana and Raj on it and two courses of its own at the end of the
// catalogue: an individual one Monday to Wednesday and a team one on Friday.
struct CrossWeek {
    // Staffs both workers, then appends the two courses.
    CrossWeek() {
        f.Staff(kDana, {});
        f.Staff(kRaj, {});
        // Starts on day 0 for three days, so Monday to Wednesday; the second course starts on day
        // 4, Friday, and requires the team.
        mondayToWednesday = AddCourse("Three days", 0, 3, false);
        teamFriday = AddCourse("Team day", 4, 1, true);
    }

    int16_t AddCourse(const std::string& name, int16_t startDay, int16_t length, bool team) {
        auto course = std::make_shared<TrainingClass>();
        course->SetName(name);
        course->SetStartDay(startDay);
        course->SetLength(length);
        course->SetRequiresTeam(team);
        f.project->Training()->Add(course);
        // The new count is the course's 1-based index, which holds only because Add appends at the
        // end.
        return static_cast<int16_t>(f.project->Training()->Count());
    }

    // Stores the stakeholder window's choices as its OK does: built, validated, put in place.
    void StoreStakeholderWeek(const StakeholderChoices& choices) {
        // Builds the week, fails the test at once if validation refuses it, and only then replaces
        // the stored week.
        const auto week = GetInteractions(choices);
        ASSERT_TRUE(ValidateInteractions(*f.project, *week));
        ReplaceCurrentWeek(*f.project, week);
    }

    // Stores the team interaction window's working copy of the week and its training as its OK
    // does.
    void StoreTeamWeek(const WeeklyMeetings& working, const TrainingChoice& training) {
        // The stored stakeholder contacts are read before anything is stored, as the training
        // check needs them.
        auto& stakeholders = *CurrentStakeholderContacts(*f.project);
        // ValidateTraining returns a refusal on failure, so an empty result is a pass.
        ASSERT_FALSE(ValidateTraining(training, *f.project->Training(), working, stakeholders));
        StoreTraining(training, *f.project->Resources());
        // Training goes to the resources first; the working meetings then overwrite the stored
        // ones.
        CurrentMeetings(*f.project)->Copy(working);
    }

    // Reads back the stored stakeholder week that the other window's checks use.
    const WeeklyStkhldrInteractions& StoredContacts() { return *CurrentStakeholderContacts(*f.project); }

    test::RunFixture f;
    // Course indices, filled in by the constructor.
    int16_t mondayToWednesday = 0;
    int16_t teamFriday = 0;
};

// The refusal text for any day over the 8-hour combined limit.
const std::string kHours =
    "Team meetings, individual conferences, and stakeholder meetings cannot exceed 8 hours in combined duration for "
    "any given day.\r\n\r\nPlease shorten the duration of the meeting or reschedule it for another day.";

TEST(CrossWindowChecks, AStoredStakeholderWeekLimitsTheTeamInteractionWindow) {
    CrossWeek w;
    // Dana visits the customer on Wednesday and Raj the subcontractors on Friday; the customer
    // and the sponsor meet on Tuesday.
    StakeholderChoices choices;
    choices.At(1, Kind::Visit) = {true, 2, kDana, -1};
    choices.At(4, Kind::Visit) = {true, 4, kRaj, -1};
    choices.At(1, Kind::Meeting) = {true, 1, "", -1};
    choices.At(2, Kind::Meeting) = {true, 1, "", -1};
    w.StoreStakeholderWeek(choices);
    // Four stored contacts: two visits and two meetings.
    ASSERT_EQ(w.StoredContacts().Count(), 4);

    const auto conferences = [&w](int16_t day, const std::string& worker, const TrainingChoice& training) {
        Conferences list;
        list.Add(WeekFixture::Conference(worker));
        // One conference for the worker on the given day, with an 8-hour daily limit, checked
        // against the stored contacts and the unsaved training choice.
        return CheckConferences(list, day, 8, w.StoredContacts(), training, *w.f.project->Training());
    };
    const auto training = [&w](const TrainingChoice& choice) {
        // Checks a training choice against the stored meetings and contacts.
        return ValidateTraining(choice, *w.f.project->Training(), *CurrentMeetings(*w.f.project), w.StoredContacts());
    };
    const auto agenda = [&w](int32_t day, std::vector<const char*> durations) {
        TeamMeeting meeting;
        for (const char* duration : durations) meeting.Add(WeekFixture::Item(duration));
        // Checks an agenda against the limit derived for that day from stored meetings and
        // contacts.
        return CheckAgenda(meeting, TeamMeetingLimit(*CurrentMeetings(*w.f.project), w.StoredContacts(), day));
    };
    const int16_t course = w.mondayToWednesday;
    const int16_t team = w.teamFriday;
    struct Case {
        const char* name;
        std::function<std::optional<Refusal>()> check;
        std::string title;
        std::string text;  // empty: passes
    };
    // Each case's check runs only inside the loop below, so every case reads the same stored week.
    const Case cases[] = {
        {"Dana's conference on the day of her visit", [&] { return conferences(3, kDana, {}); }, "",
         kDana + " is not available to conference on Wednesday because of a scheduled stakeholder visit.\r\n\r\n"
                 "Please either reschedule the conference or the stakeholder visit to another day in the week."},
        {"Dana's conference the day before", [&] { return conferences(2, kDana, {}); }, "", ""},
        {"Raj's conference on Dana's visit day", [&] { return conferences(3, kRaj, {}); }, "", ""},
        {"the visit beats Dana's unsaved course that day",
         [&] { return conferences(3, kDana, {{{kDana, course}}, {}}); }, "",
         kDana + " is not available to conference on Wednesday because of a scheduled stakeholder visit.\r\n\r\n"
                 "Please either reschedule the conference or the stakeholder visit to another day in the week."},
        {"Dana's course over her visit day", [&] { return training({{{kDana, course}}, {}}); }, "Training",
         kDana + " is unable to attend the course 'Three days' due to a stakeholder visit schedule conflict."},
        {"the same course for Raj", [&] { return training({{{kRaj, course}}, {}}); }, "", ""},
        {"a team course on the day of Raj's visit", [&] { return training({{}, {team}}); }, "Training",
         kRaj + " is unable to attend the course 'Team day' due to a stakeholder visit schedule conflict."},
        {"Tuesday's agenda of the 4 hours the two meetings leave", [&] { return agenda(2, {"3 hours", "1 hour"}); }, "",
         ""},
        {"half an hour more on Tuesday", [&] { return agenda(2, {"3 hours", "1.5 hours"}); }, "Team Meeting", kHours},
        {"the same on Monday", [&] { return agenda(1, {"3 hours", "1.5 hours"}); }, "", ""},
    };
    // An empty refusal compares as empty strings, so passing cases need no special branch.
    for (const Case& c : cases) {
        const auto refusal = c.check();
        EXPECT_EQ(refusal ? refusal->text : "", c.text) << c.name;
        EXPECT_EQ(refusal ? refusal->title : "", c.title) << c.name;
    }
    // Each stored meeting takes 2 hours from Tuesday's agenda and conferences; a visit takes nothing.
    const WeeklyMeetings& stored = *CurrentMeetings(*w.f.project);
    // Worked: Tuesday gives 8 − 2 − 2 = 4 for agendas and conferences alike; Wednesday, with only
    // a visit, keeps 8.
    EXPECT_EQ(TeamMeetingLimit(stored, w.StoredContacts(), 2), 4.0);
    EXPECT_EQ(ConferencesLimit(stored, w.StoredContacts(), 2), 4.0);
    EXPECT_EQ(TeamMeetingLimit(stored, w.StoredContacts(), 3), 8.0);
}

TEST(CrossWindowChecks, TheStakeholderWindowSeesWhatTheTeamInteractionWindowStored) {
    CrossWeek w;
    // Wednesday: a 4-hour team meeting and Dana's 2-hour conference; Raj's course Monday to
    // Wednesday; the team course on Friday.
    WeeklyMeetings working;
    // The working copy starts from the stored meetings, as the window's own copy does.
    working.Copy(*CurrentMeetings(*w.f.project));
    // Two 2-hour items make a 4-hour team meeting on Wednesday, day 3.
    for (const char* duration : {"2 hours", "2 hours"}) working.GetTeamMeeting(3)->Add(WeekFixture::Item(duration));
    // With Dana's 2-hour conference, Wednesday already holds 6 hours.
    working.GetConferences(3)->Add(WeekFixture::Conference(kDana, "2 hours"));
    // Raj takes the Monday-to-Wednesday course, and the team course is booked for Friday.
    w.StoreTeamWeek(working, {{{kRaj, w.mondayToWednesday}}, {w.teamFriday}});

    const std::string reschedule =
        "\r\n\r\nPlease reschedule the visit to another day in the week or select a different resource to send.";
    struct Case {
        const char* name;
        std::function<void(StakeholderChoices&)> choose;
        std::string title;  // empty: passes
        std::string text;
    };
    // Stakeholder choice days count from 0, so day 2 is the same Wednesday.
    const Case cases[] = {
        {"one stakeholder meeting fills Wednesday", [](StakeholderChoices& c) { c.At(1, Kind::Meeting) = {true, 2, "", -1}; },
         "", ""},
        {"a second is over",
         [](StakeholderChoices& c) {
             // Two 2-hour meetings bring Wednesday to 6 + 4 = 10 hours, over 8.
             c.At(1, Kind::Meeting) = {true, 2, "", -1};
             c.At(5, Kind::Meeting) = {true, 2, "", -1};
         },
         "Stakeholder Meeting",
         "There are more than 8 hours of meetings scheduled for Wednesday.\r\n\r\nPlease reschedule one or more "
         "stakeholder meetings to another day in the week."},
        {"Dana's visit on her conference day", [](StakeholderChoices& c) { c.At(3, Kind::Visit) = {true, 2, kDana, -1}; },
         "Stakeholder Visit",
         kDana + " is not available for a stakeholder visit on Wednesday due to an individual conference schedule "
                 "conflict." + reschedule},
        {"Raj's visit during his course", [](StakeholderChoices& c) { c.At(1, Kind::Visit) = {true, 0, kRaj, -1}; },
         "Stakeholder Visit",
         kRaj + " is not available for a stakeholder visit on Monday due to a training schedule conflict." + reschedule},
        {"Dana's visit during the team course", [](StakeholderChoices& c) { c.At(4, Kind::Visit) = {true, 4, kDana, -1}; },
         "Stakeholder Visit",
         kDana + " is not available for a stakeholder visit on Friday due to a training schedule conflict." + reschedule},
        {"Raj on Thursday, Dana on Tuesday",
         [](StakeholderChoices& c) {
             // Thursday falls after Raj's course ends on Wednesday, and Tuesday is clear of Dana's
             // conference.
             c.At(1, Kind::Visit) = {true, 3, kRaj, -1};
             c.At(3, Kind::Visit) = {true, 1, kDana, -1};
         },
         "", ""},
    };
    // Each case starts from empty choices, so only its own settings are checked.
    for (const Case& c : cases) {
        StakeholderChoices choices;
        c.choose(choices);
        // The check reads the meetings, conferences and training stored in the project, not
        // anything from this test's local copies.
        const auto refusal = FindInteractionRefusal(*w.f.project, *GetInteractions(choices));
        EXPECT_EQ(refusal ? refusal->text : "", c.text) << c.name;
        EXPECT_EQ(refusal ? refusal->title : "", c.title) << c.name;
    }
}

}  // namespace
}  // namespace qm
