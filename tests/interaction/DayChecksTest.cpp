/*
 * Tests the daily eight-hour budget shared by team meetings, individual conferences and
 * stakeholder meetings, and the checks that refuse an agenda or a day's conferences. Each case
 * builds a fresh WeekFixture and fills it through a setup lambda. It then calls TeamMeetingLimit,
 * ConferencesLimit, CheckAgenda or CheckConferences for day 2 and compares the hours left, or the
 * refusal's title and text. Conference refusals are expected in a fixed order: hours first, then a
 * stakeholder visit that day, then the worker's own training, then the team's training.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "interaction/ConferenceCheck.h"
#include "interaction/DayLimit.h"
#include "tests/interaction/WeekFixture.h"

namespace qm {
namespace {

using test::WeekFixture;

// Expected refusal text whenever the combined hours go over the limit; the CRLF pairs are part of
// the exact comparison.
const std::string kHours =
    "Team meetings, individual conferences, and stakeholder meetings cannot exceed 8 hours in combined duration for "
    "any given day.\r\n\r\nPlease shorten the duration of the meeting or reschedule it for another day.";

TEST(DayLimit, StakeholderMeetingsCountTwoHoursAndOtherContactsNothing) {
    struct Case {
        const char* name;
        std::function<void(WeekFixture&)> setUp;
        // Hours left for the team meeting: 8 minus stakeholder meetings at 2 h each and all
        // conferences; the team meeting's own agenda is not subtracted.
        double teamMeetingLimit;
        // Hours left for conferences: 8 minus stakeholder meetings and the team meeting, never the
        // conferences themselves, so three 2 h conferences still leave 8.
        double conferencesLimit;
    };
    const Case cases[] = {
        {"empty day", [](WeekFixture&) {}, 8, 8},
        {"two stakeholder meetings and 2 h of conferences",
         [](WeekFixture& w) {
             // Two meetings on day 2 use 4 h, so with the 2 h conference the team meeting keeps 8
             // - 4 - 2 = 2 and conferences keep 8 - 4 = 4.
             w.Contact(StakeholderInteraction::Meeting, 2);
             w.Contact(StakeholderInteraction::Meeting, 2);
             w.Confer(2, "Ann", "2 hours");
         },
         2, 4},
        {"other contacts and other days",
         [](WeekFixture& w) {
             // Kinds 2 to 5 on day 2 and a meeting on day 3 all leave the full 8, so only Meeting
             // contacts on the checked day count.
             for (int32_t kind : {2, 3, 4, 5}) w.Contact(kind, 2, "Ann");
             w.Contact(StakeholderInteraction::Meeting, 3);
         },
         8, 8},
        {"three workers' conferences count together",
         [](WeekFixture& w) {
             for (const char* worker : {"Ann", "Bo", "Cy"}) w.Confer(2, worker, "2 hours");
         },
         2, 8},
        {"a 1.5 h team meeting",
         [](WeekFixture& w) {
             // The 1.5 h agenda lowers only the conferences' limit: 8 - 1.5 - 2 = 4.5, while the
             // team meeting keeps 8 - 2 = 6.
             w.meetings.GetTeamMeeting(2)->Add(WeekFixture::Item("1.5 hours"));
             w.Contact(StakeholderInteraction::Meeting, 2);
         },
         6, 4.5},
        {"more than the day",
         [](WeekFixture& w) {
             // Ten hours of meetings leave -2 for both limits, so the limits are not clamped at
             // zero.
             for (int i = 0; i < 5; ++i) w.Contact(StakeholderInteraction::Meeting, 2);
         },
         -2, -2},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case keeps one case's contacts out of the next.
        WeekFixture w;
        c.setUp(w);
        EXPECT_EQ(TeamMeetingLimit(w.meetings, w.stakeholders, 2), c.teamMeetingLimit) << c.name;
        EXPECT_EQ(ConferencesLimit(w.meetings, w.stakeholders, 2), c.conferencesLimit) << c.name;
    }
}

TEST(DayLimit, AgendaUpToTheLimitPasses) {
    struct Case {
        std::vector<const char*> durations;
        double limit;
        bool refused;
    };
    // Refusal only when the agenda total exceeds the limit: 2 + 1 = 3 against 3 passes, 2 + 1.5 =
    // 3.5 does not; an empty agenda fails a limit of -0.5 since 0 > -0.5.
    for (const Case& c : {Case{{}, 0, false}, Case{{"2 hours", "1 hour"}, 3, false}, Case{{"2 hours", "1.5 hours"}, 3, true},
                          Case{{".5 hours"}, 0.5, false}, Case{{}, -0.5, true}, Case{{"3 hours"}, 8, false}}) {
        TeamMeeting meeting;
        for (const char* duration : c.durations) meeting.Add(WeekFixture::Item(duration));
        const auto refusal = CheckAgenda(meeting, c.limit);
        ASSERT_EQ(refusal.has_value(), c.refused) << c.durations.size() << " items, limit " << c.limit;
        if (refusal) {
            EXPECT_EQ(refusal->title, "Team Meeting");
            EXPECT_EQ(refusal->text, kHours);
        }
    }
}

TEST(ConferenceCheck, HoursThenVisitsThenIndividualThenTeamTraining) {
    // Suffix of the training refusal; each use puts the worker's name in front.
    const std::string trainingText = " is not available to conference on Tuesday due to a training schedule conflict."
                                     "\r\n\r\nPlease reschedule the conference to another day in the week.";
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> conferences;  // worker, duration
        double limit;
        std::function<void(WeekFixture&, TrainingChoice&)> setUp;
        std::string refusal;  // empty: passes
    };
    // Courses: 1 "Analysis" Monday to Wednesday, 2 "Testing" Thursday, 3 the team's "Process" on Tuesday.
    const Case cases[] = {
        {"an empty day", {}, 8, [](WeekFixture&, TrainingChoice&) {}, ""},
        {"an empty day with a team course", {}, 8, [](WeekFixture&, TrainingChoice& t) { t.team = {3}; }, ""},
        {"an empty day over a limit below 0", {}, -1, [](WeekFixture&, TrainingChoice&) {}, kHours},
        {"two 3-hour conferences equal to the limit", {{"Ann", "3 hours"}, {"Bo", "3 hours"}}, 6,
         [](WeekFixture&, TrainingChoice&) {}, ""},
        {"half an hour more than the limit", {{"Ann", "3 hours"}, {"Bo", "3 hours"}}, 5.5,
         [](WeekFixture&, TrainingChoice&) {}, kHours},
        {"a stored visit that day", {{"Ann", "1 hour"}, {"Bo", "1 hour"}}, 8,
         [](WeekFixture& w, TrainingChoice&) { w.Contact(StakeholderInteraction::Visit, 2, "Bo"); },
         "Bo is not available to conference on Tuesday because of a scheduled stakeholder visit.\r\n\r\n"
         "Please either reschedule the conference or the stakeholder visit to another day in the week."},
        {"a visit another day, a meeting that day", {{"Bo", "1 hour"}}, 8,
         [](WeekFixture& w, TrainingChoice&) {
             // A visit on day 1 does not block day 2, and a Meeting contact is not a visit, so
             // this case passes.
             w.Contact(StakeholderInteraction::Visit, 1, "Bo");
             w.Contact(StakeholderInteraction::Meeting, 2, "Bo");
         },
         ""},
        {"an individual course that day", {{"Ann", "1 hour"}, {"Bo", "1 hour"}}, 8,
         [](WeekFixture&, TrainingChoice& t) { t.individual = {{"Cy", 2}, {"Bo", 1}}; }, "Bo" + trainingText},
        {"an individual course another day", {{"Bo", "1 hour"}}, 8,
         [](WeekFixture&, TrainingChoice& t) { t.individual = {{"Bo", 2}}; }, ""},
        {"a visit beats training", {{"Bo", "1 hour"}}, 8,
         [](WeekFixture& w, TrainingChoice& t) {
             // Course 1 covers Tuesday, yet the visit message is expected, so visits are checked
             // before individual training.
             t.individual = {{"Bo", 1}};
             w.Contact(StakeholderInteraction::Visit, 2, "Bo");
         },
         "Bo is not available to conference on Tuesday because of a scheduled stakeholder visit.\r\n\r\n"
         "Please either reschedule the conference or the stakeholder visit to another day in the week."},
        {"a team course names the first conference", {{"Ann", "1 hour"}, {"Bo", "1 hour"}}, 8,
         [](WeekFixture&, TrainingChoice& t) { t.team = {3}; }, "Ann" + trainingText},
        {"a row without a course", {{"Bo", "1 hour"}}, 8,
         [](WeekFixture&, TrainingChoice& t) { t.individual = {{"Bo", -1}}; }, ""},
    };
    for (const Case& c : cases) {
        WeekFixture w;
        // Course start days count from 0 for Monday while CheckConferences gets weekday 2 for
        // Tuesday; Analysis from 0 for 3 days covers Tuesday, Testing from 3 does not.
        w.AddCourse("Analysis", 0, 3);
        w.AddCourse("Testing", 3, 1);
        w.AddCourse("Process", 1, 1, true);
        TrainingChoice training;
        c.setUp(w, training);
        Conferences day;
        for (const auto& [worker, duration] : c.conferences) day.Add(WeekFixture::Conference(worker, duration));
        const auto refusal = CheckConferences(day, 2, c.limit, w.stakeholders, training, w.catalogue);
        EXPECT_EQ(refusal ? refusal->text : "", c.refusal) << c.name;
        // Conference refusals carry no title, unlike CheckAgenda's "Team Meeting".
        EXPECT_EQ(refusal ? refusal->title : "", "") << c.name;
    }
}

}  // namespace
}  // namespace qm
