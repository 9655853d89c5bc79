#include <gtest/gtest.h>

#include <memory>

#include "tests/conditions/WorkerRulesFixture.h"
#include "workforce/MeetingHistory.h"

namespace qm {
namespace {

// Three weeks of meetings; a day is addressed by its number, week d \ 5 + 1, weekday d Mod 5 + 1.
class MeetingRules : public test::WorkerRules {
protected:
    MeetingRules() {
        project->MeetingHistory()->Add(std::make_shared<WeeklyMeetings>());
        project->MeetingHistory()->Add(std::make_shared<WeeklyMeetings>());
    }
    // Duration codes: 0 half an hour up to 5 three hours for agenda items, 0 one hour to 2 three
    // hours for conferences.
    void Item(int16_t day, int32_t topic, int32_t duration) {
        auto item = std::make_shared<AgendaItem>();
        item->SetTopic(topic);
        item->SetDuration(duration);
        Meetings(day).GetTeamMeeting(day % 5 + 1)->Add(item);
    }
    void Conference(int16_t day, const char* worker, int32_t topic, int32_t duration, int32_t feedback) {
        auto conference = std::make_shared<WorkerConference>();
        conference->SetResourceName(worker);
        conference->SetTopic(topic);
        conference->SetDuration(duration);
        conference->SetFeedback(feedback);
        Meetings(day).GetConferences(day % 5 + 1)->Add(conference);
    }
    WeeklyMeetings& Meetings(int16_t day) { return *project->MeetingHistory()->Item(day / 5 + 1); }
};

using Case = test::RuleCase;

TEST_F(MeetingRules, MetOnTopicSumsTheAgendaHoursOfTheWindow) {
    Item(6, 3, 1);   // Schedule, 1 hour: before the window of five days back from day 12
    Item(7, 3, 2);   // 1.5 hours
    Item(10, 3, 0);  // .5 hours
    Item(10, 4, 5);  // Cost, 3 hours
    Item(12, 3, 1);
    Item(12, 8, 0);
    Item(2, 4, 1);
    project->SetCalendarTime(12);
    const Case cases[] = {
        {"METONTOPIC(3, 5) = 3", true},                                      // days 7 to 12
        {"METONTOPIC(3, 6) = 4", true},   {"METONTOPIC(3, 5.5) = 4", true},  // 12 - 5.5 rounds to 6
        {"METONTOPIC(0, 0) = 1.5", true},                                    // every topic, today only
        {"METONTOPIC(4, 100) = 4", true}, {"METONTOPIC(8, 0) = 0.5", true},
    };
    ExpectResults(cases);
    project->SetCalendarTime(2);
    EXPECT_TRUE(Trigger("METONTOPIC(4, 10) = 1"));  // days 0 to 2
    ExpectFailures({"METONTOPIC('3', 5) = 0", "METONTOPIC(3, '5') = 0", "METONTOPIC(3)"});
}

TEST_F(MeetingRules, ConferencedOnTopicSumsOneWorkersHoursWithTheFeedbackAsked) {
    AddWorker("Smith");
    AddWorker("Jones");
    Conference(8, "Smith", 0, 0, 0);   // Productivity, 1 hour, Praise
    Conference(9, "Smith", 0, 1, 1);   // 2 hours, Coach
    Conference(9, "Smith", 0, 0, 0);   // the day's last: Praise, so day 9 counts 3 hours for Praise
    Conference(10, "Smith", 1, 2, 0);  // Quality
    Conference(10, "Jones", 0, 2, 3);
    Conference(3, "Smith", 0, 2, 0);  // outside the window
    project->SetCalendarTime(10);
    const Case cases[] = {
        {"CONFERENCEDONTOPIC('SMITH', 0, 4, 4) = 4", true},  {"CONFERENCEDONTOPIC('smith', 0, 0, 4) = 4", true},
        {"CONFERENCEDONTOPIC('SMITH', 0, 1, 4) = 0", true},  {"CONFERENCEDONTOPIC('SMITH', 1, 4, 0) = 3", true},
        {"CONFERENCEDONTOPIC('SMITH', 0, 4, 10) = 7", true}, {"CONFERENCEDONTOPIC('JONES', 0, 3, 0) = 3", true},
        {"CONFERENCEDONTOPIC('NOBODY', 0, 4, 4) = 0", true}, {"CONFERENCEDONTOPIC(ACTIVE, 0, 4, 4) = 0", true},
    };
    ExpectResults(cases);
    ExpectFailures({"CONFERENCEDONTOPIC(ANY, 0, 4, 4) = 0", "CONFERENCEDONTOPIC(3, 0, 4, 4) = 0",
                    "CONFERENCEDONTOPIC('SMITH', '0', 4, 4) = 0", "CONFERENCEDONTOPIC('SMITH', 0, 4)"});
}

TEST_F(MeetingRules, ConferencedOnTopicTakesTheActiveWorkerOfAScan) {
    AddWorker("Smith").SetMorale(0.2);
    AddWorker("Jones").SetMorale(0.7);
    Conference(0, "Jones", 2, 0, 2);
    EXPECT_TRUE(Trigger("MORALE(ANY) > 0.5 AND CONFERENCEDONTOPIC(ACTIVE, 2, 2, 0) = 1"));
    EXPECT_EQ(Active(), "Jones");
}

}  // namespace
}  // namespace qm
