/*
 * Tests MeetingHistory, a list of weeks that each hold a team meeting and a list of conferences
 * for weekdays 1 to 5. A day is absolute and counted from 0, so day d falls in week d / 5 + 1 on
 * weekday d % 5 + 1. MetOnTopic and ConferencedOnTopic read one day, IsMeetingScheduled reads the
 * latest week, and AddNewWeek carries recurring meetings forward. MeetingHours, ConferenceDays and
 * TopicFrequency summarise a range of days or weeks; after every kind of change to the records
 * they are checked against a day-by-day scan, so any figure they keep must follow the records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "workforce/MeetingHistory.h"

namespace qm {
namespace {

// Durations are codes, and the file's notes read them as (code + 1) / 2 hours: 0 is half an hour,
// 1 is one hour, 3 is two hours.
std::shared_ptr<AgendaItem> Item(int32_t topic, int32_t duration, int32_t feedback = 0) {
    auto item = std::make_shared<AgendaItem>();
    item->SetTopic(topic);
    item->SetDuration(duration);
    item->SetFeedback(feedback);
    return item;
}

void AddItem(TeamMeeting& meeting, int32_t topic, int32_t duration, int32_t feedback = 0) {
    meeting.Add(Item(topic, duration, feedback));
}

// When no verdict is given, the conference is stored with verdict 0.
std::shared_ptr<WorkerConference> Conference(const char* worker, int32_t topic, int32_t duration, int32_t feedback,
                                             int32_t appropriate = 0) {
    auto conference = std::make_shared<WorkerConference>();
    conference->SetResourceName(worker);
    conference->SetTopic(topic);
    conference->SetDuration(duration);
    conference->SetFeedback(feedback);
    conference->SetAppropriate(appropriate);
    return conference;
}

void AddConference(Conferences& day, const char* worker, int32_t topic, int32_t duration, int32_t feedback,
                   int32_t appropriate = 0) {
    day.Add(Conference(worker, topic, duration, feedback, appropriate));
}

// A history of `weeks` empty weeks.
MeetingHistory History(int weeks) {
    MeetingHistory history;
    for (int i = 0; i < weeks; ++i) history.Add(std::make_shared<WeeklyMeetings>());
    return history;
}

TEST(MeetingHistory, MetOnTopicAddressesAbsoluteDays) {
    MeetingHistory history = History(2);
    // Day 7 is week 2, Wednesday.
    TeamMeeting& wednesday2 = *history.Item(2)->GetTeamMeeting(3);
    AddItem(wednesday2, 3, 1, 2);      // Schedule, 1 hour, Coach
    AddItem(wednesday2, 4, 0, 1);      // Cost, .5 hours, Praise
    AddItem(wednesday2, 3, 2, 4);      // Schedule, 1.5 hours, Warn
    AddItem(*history.Item(1)->GetTeamMeeting(3), 3, 5);  // day 2: another week's Wednesday

    double hours = -1;
    int32_t feedback = -7;
    // Both Schedule items count, 1 + 1.5 hours, and the last matching feedback, Warn (4), comes
    // back.
    EXPECT_TRUE(history.MetOnTopic(7, 3, hours, feedback));
    EXPECT_EQ(hours, 2.5);
    EXPECT_EQ(feedback, 4);
    // Topic 0 matches every item of the day, so all three add up to 1 + 0.5 + 1.5 hours.
    EXPECT_TRUE(history.MetOnTopic(7, 0, hours, feedback));
    EXPECT_EQ(hours, 3.0);
    EXPECT_EQ(feedback, 4);

    feedback = -7;
    // A day without the topic resets hours to zero but leaves feedback as it was.
    EXPECT_FALSE(history.MetOnTopic(7, 8, hours, feedback));
    EXPECT_EQ(hours, 0.0);
    EXPECT_EQ(feedback, -7);
    EXPECT_FALSE(history.MetOnTopic(6, 0, hours, feedback));  // Tuesday of week 2 had no meeting

    hours = 9;
    // Day 10 falls in week 3, which has not been added, so the result is false and hours are
    // reset.
    EXPECT_FALSE(history.MetOnTopic(10, 0, hours, feedback));  // week 3 is not recorded yet
    EXPECT_EQ(hours, 0.0);
    EXPECT_FALSE(history.MetOnTopic(-1, 0, hours, feedback));
    // An empty history finds nothing even on day 0.
    EXPECT_FALSE(MeetingHistory().MetOnTopic(0, 0, hours, feedback));
}

TEST(MeetingHistory, ConferencedOnTopicMatchesNameAndTopicExactly) {
    MeetingHistory history = History(1);
    Conferences& monday = *history.Item(1)->GetConferences(1);
    AddConference(monday, "Ellis", 0, 0, 1, 2);
    AddConference(monday, "ellis", 0, 2, 3, 1);
    AddConference(monday, "Ellis", 1, 1, 2, 1);
    AddConference(monday, "Ellis", 0, 1, 0, 1);

    double hours = 0;
    int32_t feedback = -1;
    int32_t appropriate = -1;
    // Two of Ellis's Monday conferences are on topic 0, and the feedback and verdict reported are
    // those of the later one.
    EXPECT_TRUE(history.ConferencedOnTopic("Ellis", 0, 0, hours, feedback, appropriate));
    EXPECT_EQ(hours, 3.0);
    EXPECT_EQ(feedback, 0);
    EXPECT_EQ(appropriate, 1);

    feedback = appropriate = -1;
    // Names are compared exactly, so "ELLIS" and "ellis" are other workers.
    EXPECT_FALSE(history.ConferencedOnTopic("ELLIS", 0, 0, hours, feedback, appropriate));
    EXPECT_FALSE(history.ConferencedOnTopic("Ellis", 0, 3, hours, feedback, appropriate));
    EXPECT_FALSE(history.ConferencedOnTopic("Ellis", 1, 0, hours, feedback, appropriate));
    EXPECT_FALSE(history.ConferencedOnTopic("Ellis", 5, 0, hours, feedback, appropriate));
    // Failed look-ups reset hours to zero but leave feedback and verdict as they were.
    EXPECT_EQ(hours, 0.0);
    EXPECT_EQ(feedback, -1);
    EXPECT_EQ(appropriate, -1);
}

TEST(MeetingHistory, IsMeetingScheduledNeedsAnAgenda) {
    MeetingHistory history = History(2);
    AddItem(*history.Item(1)->GetTeamMeeting(2), 1, 1);  // an earlier week does not count
    history.Item(2)->GetTeamMeeting(2)->SetRecurring(true);
    AddItem(*history.Item(2)->GetTeamMeeting(4), 5, 3);

    std::shared_ptr<TeamMeeting> meeting;
    // Tuesday of the latest week is recurring but has no agenda items, so it is not scheduled and
    // the out pointer stays null.
    EXPECT_FALSE(history.IsMeetingScheduled(2, meeting));
    EXPECT_EQ(meeting, nullptr);
    EXPECT_TRUE(history.IsMeetingScheduled(4, meeting));
    // The out pointer shares the stored meeting rather than a copy.
    EXPECT_EQ(meeting, history.Item(2)->GetTeamMeeting(4));
    EXPECT_FALSE(history.IsMeetingScheduled(1, meeting));
    // A false result leaves the out pointer as the previous call set it.
    EXPECT_EQ(meeting, history.Item(2)->GetTeamMeeting(4));
    EXPECT_FALSE(MeetingHistory().IsMeetingScheduled(1, meeting));
}

TEST(MeetingHistory, AddNewWeekCarriesOnlyRecurringMeetings) {
    MeetingHistory history;
    history.AddNewWeek();
    ASSERT_EQ(history.Count(), 1);
    for (int32_t day = 1; day <= 5; ++day) {
        // A new week starts with five empty meetings and five empty conference lists.
        EXPECT_EQ(history.Item(1)->GetTeamMeeting(day)->Count(), 0);
        EXPECT_EQ(history.Item(1)->GetConferences(day)->Count(), 0);
    }

    WeeklyMeetings& week1 = *history.Item(1);
    AddItem(*week1.GetTeamMeeting(1), 3, 1, 1);
    AddItem(*week1.GetTeamMeeting(1), 8, 0, 2);
    week1.GetTeamMeeting(1)->SetRecurring(true);
    AddItem(*week1.GetTeamMeeting(2), 4, 1);
    for (int32_t day = 1; day <= 5; ++day) AddConference(*week1.GetConferences(day), "Ellis", 0, 0, 0);

    history.AddNewWeek();
    history.AddNewWeek();
    ASSERT_EQ(history.Count(), 3);
    for (int32_t week : {2, 3}) {
        const TeamMeeting& monday = *history.Item(week)->GetTeamMeeting(1);
        ASSERT_EQ(monday.Count(), 2);
        EXPECT_TRUE(monday.Recurring());
        EXPECT_EQ(monday.Item(1)->Topic(), 3);
        EXPECT_EQ(monday.Item(2)->Topic(), 8);
        EXPECT_EQ(monday.Item(2)->Feedback(), 2);
        // Carried items are new objects, so a change to one week's item does not reach another
        // week.
        EXPECT_NE(monday.Item(1), week1.GetTeamMeeting(1)->Item(1));
        EXPECT_EQ(history.Item(week)->GetTeamMeeting(2)->Count(), 0);
        for (int32_t day = 1; day <= 5; ++day) EXPECT_EQ(history.Item(week)->GetConferences(day)->Count(), 0);
    }
    // The week that ran keeps its record.
    EXPECT_EQ(week1.GetTeamMeeting(2)->Count(), 1);
    EXPECT_EQ(week1.GetConferences(3)->Count(), 1);

    // The look-ups see the carried meeting on the Monday of every week (days 5 and 10).
    double hours = 0;
    int32_t feedback = 0;
    EXPECT_TRUE(history.MetOnTopic(10, 8, hours, feedback));
    EXPECT_EQ(hours, 0.5);
    // Day 6 is Tuesday of week 2, and Tuesday's meeting was not recurring, so nothing was carried
    // there.
    EXPECT_FALSE(history.MetOnTopic(6, 4, hours, feedback));
    // Day 1 is Tuesday of week 1, which still has its own item.
    EXPECT_TRUE(history.MetOnTopic(1, 4, hours, feedback));

    // A look-back window summed day by day crosses the week boundaries.
    double teamwork = 0;
    for (int16_t day = 0; day <= 14; ++day)
        if (history.MetOnTopic(day, 8, hours, feedback)) teamwork += hours;
    // Mondays 0, 5 and 10 each hold half an hour of topic 8; week 3 ends on day 14.
    EXPECT_EQ(teamwork, 1.5);
}

// The window's figures read straight from the records, day by day.
double ScannedHours(const MeetingHistory& history, int16_t first, int16_t last, std::initializer_list<int32_t> topics) {
    double sum = 0;
    for (int16_t day = first; day <= last; ++day)
        for (int32_t topic : topics) {
            double hours = 0;
            int32_t feedback = 0;
            if (history.MetOnTopic(day, topic, hours, feedback)) sum += hours;
        }
    return sum;
}

// Each day is listed at most once: the scan stops at the first of topics 0 to 3 with a conference.
std::vector<int16_t> ScannedConferenceDays(const MeetingHistory& history, const std::string& worker, int16_t first,
                                           int16_t last) {
    std::vector<int16_t> days;
    for (int16_t day = first; day <= last; ++day)
        for (int32_t topic = 0; topic <= 3; ++topic) {
            double hours = 0;
            int32_t feedback = 0;
            int32_t appropriate = 0;
            if (history.ConferencedOnTopic(worker, day, topic, hours, feedback, appropriate)) {
                days.push_back(day);
                break;
            }
        }
    return days;
}

TEST(MeetingHistory, WindowFiguresFollowEveryChangeToTheRecords) {
    struct Case {
        const char* change;
        std::function<void(MeetingHistory&)> apply;
    };
    // Entries to add are made before any history is read: only adding them changes the records.
    const auto item = Item(5, 2);
    const auto conference = Conference("Ann", 2, 0, 1);
    // The cases touch items, conferences, whole weeks and the week list, each a way the records
    // can change after a window was read.
    const std::vector<Case> cases{
        {"an item added to a past day", [&](MeetingHistory& h) { h.Item(2)->GetTeamMeeting(3)->Add(item); }},
        {"an item's duration changed", [](MeetingHistory& h) { h.Item(3)->GetTeamMeeting(1)->Item(1)->SetDuration(4); }},
        {"an item's topic changed", [](MeetingHistory& h) { h.Item(3)->GetTeamMeeting(1)->Item(1)->SetTopic(7); }},
        {"an item removed", [](MeetingHistory& h) { h.Item(3)->GetTeamMeeting(1)->Remove(1); }},
        {"a conference added", [&](MeetingHistory& h) { h.Item(4)->GetConferences(5)->Add(conference); }},
        {"a conference given to another worker",
         [](MeetingHistory& h) { h.Item(2)->GetConferences(4)->Item(1)->SetResourceName("Ann"); }},
        {"a worker's conferences called off", [](MeetingHistory& h) { h.Item(2)->GetConferences(4)->RemoveForWorker("Ellis"); }},
        {"a week emptied", [](MeetingHistory& h) { h.Item(3)->Reset(); }},
        {"a week copied over another", [](MeetingHistory& h) { h.Item(2)->Copy(*h.Item(3)); }},
        {"a new week", [](MeetingHistory& h) {
             h.AddNewWeek();
             // Day 20 opens the new week 5, which the window already covers.
             AddConference(*h.Item(5)->GetConferences(1), "Ellis", 0, 0, 0);
         }},
    };
    // Each case rebuilds the same four-week history, so the changes never pile up.
    for (const Case& c : cases) {
        MeetingHistory history = History(4);
        AddItem(*history.Item(3)->GetTeamMeeting(1), 5, 1);  // day 10
        history.Item(3)->GetTeamMeeting(1)->SetRecurring(true);
        AddItem(*history.Item(4)->GetTeamMeeting(2), 2, 3);  // day 16
        AddConference(*history.Item(2)->GetConferences(4), "Ellis", 1, 0, 1);  // day 8
        AddConference(*history.Item(3)->GetConferences(2), "Ann", 3, 0, 1);    // day 11
        // The window reaches beyond the history, so that a week added falls into it.
        const int16_t first = 1;
        const int16_t last = 24;
        // Read once, so that what is kept must be given up after the change.
        EXPECT_EQ(history.MeetingHours(first, last, {2, 5, 6}), 3.0);
        // Ellis's only conference is on day 8, Thursday of week 2.
        EXPECT_EQ(history.ConferenceDays("Ellis", first, last), std::vector<int16_t>{8});

        c.apply(history);
        for (const char* worker : {"Ellis", "Ann"})
            EXPECT_EQ(history.ConferenceDays(worker, first, last), ScannedConferenceDays(history, worker, first, last))
                << c.change << ", " << worker;
        const auto expectHours = [&](std::initializer_list<int32_t> topics) {
            EXPECT_EQ(history.MeetingHours(first, last, topics), ScannedHours(history, first, last, topics)) << c.change;
        };
        expectHours({2, 5, 6});
        expectHours({5});
        // Topic 7 only appears after the topic-change case, so it shows whether a new topic is
        // picked up.
        expectHours({7});
    }
}

TEST(MeetingHistory, TopicFrequencyLooksAtTheLastWeeks) {
    MeetingHistory six = History(6);
    AddItem(*six.Item(2)->GetTeamMeeting(1), 3, 5);  // outside the last four weeks
    AddItem(*six.Item(3)->GetTeamMeeting(1), 3, 3);  // 2 hours
    AddItem(*six.Item(6)->GetTeamMeeting(5), 3, 1);  // 1 hour
    AddItem(*six.Item(6)->GetTeamMeeting(5), 4, 5);  // another topic
    // Weeks 3 to 6 give 2 + 1 hours of topic 3 out of 4 × 40 hours, as a percentage.
    EXPECT_DOUBLE_EQ(six.TopicFrequency(3, 4), 3.0 / 160 * 100);

    MeetingHistory two = History(2);
    AddItem(*two.Item(1)->GetTeamMeeting(2), 3, 5);
    AddItem(*two.Item(2)->GetTeamMeeting(3), 3, 3);
    // Only two weeks exist, so 3 + 2 hours are divided by 2 × 40 rather than by four weeks.
    EXPECT_DOUBLE_EQ(two.TopicFrequency(3, 4), 5.0 / 80 * 100);

    // No hours to divide by: an empty history or no weeks asked for.
    EXPECT_EQ(MeetingHistory().TopicFrequency(3, 4), 0.0);
    EXPECT_EQ(two.TopicFrequency(3, 0), 0.0);
    EXPECT_EQ(two.TopicFrequency(3, -2), 0.0);
}

}  // namespace
}  // namespace qm
