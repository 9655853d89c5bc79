/*
 * Checks the meeting records. Agenda items and worker conferences turn texts and numbers into
 * codes through separate tables. TeamMeeting and Conferences add up hours and lay out grid text,
 * one indented line per topic followed by lines that fill its time. WeeklyMeetings holds one
 * TeamMeeting and one Conferences for each weekday 1 to 5. Its Copy and Reset fill or empty those
 * same day objects, so pointers taken earlier stay valid. Copied agenda items and conferences are
 * new objects, never shared with the source, and every list is numbered from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "workforce/AgendaItem.h"
#include "workforce/Conferences.h"
#include "workforce/TeamMeeting.h"
#include "workforce/WeeklyMeetings.h"
#include "workforce/WorkerConference.h"

namespace qm {
namespace {

// Builds a shared agenda item through the text setters, so each text must match the agenda tables
// exactly; feedback defaults to the text None.
std::shared_ptr<AgendaItem> Item(const char* topic, const char* duration, const char* feedback = "None") {
    auto item = std::make_shared<AgendaItem>();
    item->SetTopic(topic);
    item->SetDuration(duration);
    item->SetFeedback(feedback);
    return item;
}

// Does the same for a worker conference, whose tables differ: feedback defaults to Praise, which
// the conference table accepts, while None is refused there.
std::shared_ptr<WorkerConference> Conference(const char* worker, const char* topic, const char* duration,
                                             const char* feedback = "Praise") {
    auto conference = std::make_shared<WorkerConference>();
    conference->SetResourceName(worker);
    conference->SetTopic(topic);
    conference->SetDuration(duration);
    conference->SetFeedback(feedback);
    return conference;
}

size_t LineBreaks(const std::string& text) {
    size_t count = 0;
    // Counts CRLF pairs; stepping past both characters makes a blank line "\r\n\r\n" count as two,
    // while a lone \r or \n counts as none.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
    return count;
}

TEST(AgendaItem, SettersMatchTextsExactlyAndStoreNumbersUnchecked) {
    struct Case { Variant value; int32_t code; };
    // Texts must match exactly, so a lower-case first letter, a trailing space and the digit text
    // "8" all give -1. Numbers are stored as given, and fractions are rounded to whole codes; 2.5
    // -> 2 and 3.5 -> 4 show halves going to the even code.
    const Case cases[] = {{"Teamwork", 8}, {"teamwork", -1}, {"Teamwork ", -1}, {"8", -1},
                          {8, 8}, {12, 12}, {2.5, 2}, {3.5, 4}, {"Requirements", 1}};
    for (const Case& c : cases) {
        AgendaItem item;
        item.SetTopic(c.value);
        EXPECT_EQ(item.Topic(), c.code) << c.value.ToString();
    }
    AgendaItem item;
    // 12 is stored unchecked, yet the topic table has no description for it.
    item.SetTopic(12);
    EXPECT_EQ(item.TopicStr(), "Unknown topic");
    item.SetDuration("1.5 hours");
    item.SetFeedback("Warn");
    EXPECT_EQ(item.Duration(), 2);
    EXPECT_EQ(item.Feedback(), 4);
    // "4 hours" is not in the agenda duration table, so the code becomes -1 and the hours read as
    // 0.
    item.SetDuration("4 hours");
    EXPECT_EQ(item.Duration(), -1);
    EXPECT_EQ(item.DurationStr(), "Unknown duration");
    EXPECT_EQ(item.DurationDbl(), 0.0);
    // A null Variant raises an error instead of being stored as -1.
    EXPECT_THROW(item.SetFeedback(Variant::Null()), RuntimeError);
}

TEST(AgendaItem, NewItemAndDescribingOtherCodes) {
    // A fresh item's topic code has no description, while its duration and feedback start at .5
    // hours and None.
    AgendaItem item;
    EXPECT_EQ(item.TopicStr(), "Unknown topic");
    EXPECT_EQ(item.DurationStr(), ".5 hours");
    EXPECT_EQ(item.DurationDbl(), 0.5);
    EXPECT_EQ(item.FeedbackStr(), "None");
    // The overloads that take a code describe any code they are given, not the stored one; -1
    // gives the Unknown text.
    EXPECT_EQ(item.TopicStr(3), "Schedule");
    EXPECT_EQ(item.DurationStr(5), "3 hours");
    EXPECT_EQ(item.FeedbackStr(-1), "Unknown feedback");
}

TEST(WorkerConference, TablesDifferFromTheAgendaItems) {
    WorkerConference conference;
    EXPECT_EQ(conference.TopicStr(), "Productivity");
    EXPECT_EQ(conference.DurationStr(), "1 hour");
    EXPECT_EQ(conference.DurationDbl(), 1.0);
    EXPECT_EQ(conference.FeedbackStr(), "Praise");
    // Teamwork is code 3 in the conference table but 8 in the agenda table, and Cost exists only
    // in the agenda table.
    conference.SetTopic("Teamwork");
    EXPECT_EQ(conference.Topic(), 3);
    conference.SetTopic("Cost");
    EXPECT_EQ(conference.Topic(), -1);
    // Half-hour durations exist only on agenda items, so both texts give -1 here.
    for (const char* agendaOnly : {".5 hours", "1.5 hours"}) {
        conference.SetDuration(agendaOnly);
        EXPECT_EQ(conference.Duration(), -1);
    }
    conference.SetDuration("3 hours");
    EXPECT_EQ(conference.DurationDbl(), 3.0);
    conference.SetFeedback("None");
    EXPECT_EQ(conference.Feedback(), -1);
}

TEST(WorkerConference, CopyKeepsTheTargetsRating) {
    auto source = Conference("Ellis", "Quality", "2 hours", "Coach");
    source->SetAppropriate(2);
    WorkerConference target;
    target.SetAppropriate(1);
    // Copy takes the name and the three codes from the source but keeps the target's Appropriate
    // rating, 1 rather than the source's 2. Quality, 2 hours and Coach are each code 1 in the
    // conference tables.
    target.Copy(*source);
    EXPECT_EQ(target.ResourceName(), "Ellis");
    EXPECT_EQ(target.Topic(), 1);
    EXPECT_EQ(target.Duration(), 1);
    EXPECT_EQ(target.Feedback(), 1);
    EXPECT_EQ(target.Appropriate(), 1);
}

TEST(TeamMeeting, DurationAndGridText) {
    // An empty meeting has zero hours and empty text, not a lone line break.
    TeamMeeting empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Duration(), 0.0);
    EXPECT_EQ(empty.AsText(), "");

    TeamMeeting meeting;
    meeting.Add(Item("Cost", "1 hour"));
    meeting.Add(Item("Teamwork", ".5 hours"));
    // Each item gives an indented topic line followed by blank lines that fill its time: 1 hour
    // takes two lines, .5 hours takes one.
    EXPECT_EQ(meeting.AsText(), "  Cost\r\n\r\n  Teamwork\r\n");
    // Duration adds the items' hours: 1 + 0.5.
    EXPECT_EQ(meeting.Duration(), 1.5);

    // Lines per item follow the rounded hours: .5 -> 1, 1.5 -> 3, 2.5 -> 3, 3 -> 4, unknown -> 1.
    struct Case { const char* duration; size_t lines; };
    for (Case c : {Case{".5 hours", 1}, {"1 hour", 2}, {"1.5 hours", 3}, {"2 hours", 3}, {"2.5 hours", 3},
                   {"3 hours", 4}, {"10 hours", 1}}) {
        TeamMeeting one;
        one.Add(Item("Schedule", c.duration));
        EXPECT_EQ(LineBreaks(one.AsText()), c.lines) << c.duration;
    }

    TeamMeeting long_;
    // Three items of 2.5 hours give 7.5 hours and 3 × 3 = 9 lines.
    for (int i = 0; i < 3; ++i) long_.Add(Item("Requirements", "2.5 hours"));
    EXPECT_EQ(long_.Duration(), 7.5);
    EXPECT_EQ(LineBreaks(long_.AsText()), 9u);
}

TEST(TeamMeeting, ResetAndCopy) {
    TeamMeeting source;
    source.Add(Item("Cost", "1 hour", "Praise"));
    source.Add(Item("Schedule", "2 hours"));
    source.SetRecurring(true);

    TeamMeeting copy;
    copy.Add(Item("Teamwork", "3 hours"));
    // Copy drops the target's own Teamwork item and takes the source's two items and its Recurring
    // flag.
    copy.Copy(source);
    EXPECT_TRUE(copy.Recurring());
    ASSERT_EQ(copy.Count(), 2);
    // The items are new objects: renaming the copy's first item to Requirements leaves the
    // source's Cost, code 4, alone.
    EXPECT_NE(copy.Item(1), source.Item(1));
    copy.Item(1)->SetTopic("Requirements");
    EXPECT_EQ(source.Item(1)->Topic(), 4);
    EXPECT_EQ(copy.Item(2)->Topic(), 3);

    copy.Copy(copy);  // copying onto itself keeps the agenda
    EXPECT_EQ(copy.Count(), 2);

    // Reset empties the agenda and clears Recurring; asking for item 1 of an empty meeting then
    // throws.
    copy.Reset();
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_FALSE(copy.Recurring());
    EXPECT_THROW(copy.Item(1), RuntimeError);
}

TEST(Conferences, DurationAndGridText) {
    Conferences day;
    EXPECT_EQ(day.AsText(), "");
    day.Add(Conference("Ellis", "Quality", "1 hour", "Coach"));
    // A conference shows the worker's name, then topic and feedback on one line; at 1 hour no
    // further lines follow.
    EXPECT_EQ(day.AsText(), "  Ellis\r\n  Quality, Coach\r\n");

    Conferences twoAndThree;
    twoAndThree.Add(Conference("Ellis", "Teamwork", "2 hours"));
    twoAndThree.Add(Conference("Mara", "Attendance", "3 hours", "Warn"));
    EXPECT_EQ(twoAndThree.Duration(), 5.0);
    // 2 + 3 hours give 10 lines in all across the two conferences.
    EXPECT_EQ(LineBreaks(twoAndThree.AsText()), 10u);

    Conferences unknown;
    unknown.Add(Conference("Ellis", "Cost", "9 hours", "None"));
    // Unknown codes still yield both lines, with the Unknown texts, and add no hours.
    EXPECT_EQ(unknown.AsText(), "  Ellis\r\n  Unknown topic, Unknown feedback\r\n");
    EXPECT_EQ(unknown.Duration(), 0.0);
}

TEST(Conferences, RemoveForWorkerDropsEveryConferenceOfThatNameOnly) {
    Conferences day;
    day.Add(Conference("Ellis", "Quality", "1 hour"));
    day.Add(Conference("Ellis", "Teamwork", "1 hour"));
    day.Add(Conference("Mara", "Quality", "1 hour"));
    day.Add(Conference("Ellis", "Attendance", "1 hour"));
    day.Add(Conference("Jon", "Quality", "1 hour"));
    // Names match case-sensitively, so ELLIS removes nothing.
    day.RemoveForWorker("ELLIS");
    EXPECT_EQ(day.Count(), 5);
    // The first conference's own name, which goes with it.
    day.RemoveForWorker(day.Item(1)->ResourceName());
    ASSERT_EQ(day.Count(), 2);
    // The remaining conferences keep their order and are numbered from 1 again.
    EXPECT_EQ(day.Item(1)->ResourceName(), "Mara");
    EXPECT_EQ(day.Item(2)->ResourceName(), "Jon");
    // A name that is not present is no error and changes nothing.
    day.RemoveForWorker("Nobody");
    EXPECT_EQ(day.Count(), 2);
}

TEST(Conferences, CopyGivesFreshUnratedConferences) {
    Conferences source;
    source.Add(Conference("Ellis", "Quality", "2 hours"));
    source.Item(1)->SetAppropriate(2);
    Conferences copy;
    // Unlike WorkerConference::Copy, which keeps the target's rating, this Copy gives new
    // conference objects with Appropriate 0.
    copy.Copy(source);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_NE(copy.Item(1), source.Item(1));
    EXPECT_EQ(copy.Item(1)->Appropriate(), 0);
    EXPECT_EQ(copy.Item(1)->Duration(), 1);
    // Resetting the copy leaves the source's list untouched.
    copy.Reset();
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(source.Count(), 1);
}

TEST(WeeklyMeetings, DayObjectsAreFilledNeverReplaced) {
    WeeklyMeetings week;
    // Weekday 0 holds no day objects: it is refused like any other day outside the week.
    for (int32_t bad : {-1, 0, 6}) {
        try {
            week.GetTeamMeeting(bad);
            FAIL() << bad;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), ErrorNumber::SubscriptOutOfRange);
            // The error message names the weekday that was refused.
            EXPECT_NE(error.Description().find("weekday " + std::to_string(bad)), std::string::npos)
                << error.Description();
        }
        EXPECT_THROW(week.GetConferences(bad), RuntimeError);
    }

    // These pointers are taken before Copy; the checks below show that Copy fills these same
    // objects instead of replacing them.
    auto tuesday = week.GetTeamMeeting(2);
    auto friday = week.GetConferences(5);
    WeeklyMeetings source;
    source.GetTeamMeeting(2)->Add(Item("Cost", "1 hour"));
    source.GetTeamMeeting(2)->SetRecurring(true);
    source.GetConferences(5)->Add(Conference("Ellis", "Quality", "1 hour"));
    week.Copy(source);
    EXPECT_EQ(week.GetTeamMeeting(2), tuesday);
    EXPECT_EQ(tuesday->Count(), 1);
    EXPECT_TRUE(tuesday->Recurring());
    EXPECT_EQ(friday->Count(), 1);
    // The conference inside is a new object, not the source's.
    EXPECT_NE(friday->Item(1), source.GetConferences(5)->Item(1));

    // Reset empties the same day objects and leaves the source week as it was.
    week.Reset();
    EXPECT_EQ(tuesday->Count(), 0);
    EXPECT_FALSE(tuesday->Recurring());
    EXPECT_EQ(friday->Count(), 0);
    EXPECT_EQ(source.GetTeamMeeting(2)->Count(), 1);
}

}  // namespace
}  // namespace qm
