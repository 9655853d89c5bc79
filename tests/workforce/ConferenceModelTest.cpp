/*
 * Tests how past feedback reaches a worker's state. FeedbackEffect weighs the n-th repetition of
 * each feedback kind. ConferenceEffect and WrkMdl_ConferenceEffect sum a worker's conferences on
 * one topic, weighting each by its age across a 20-day window. WrkMdl_RecognitionEffect sums team
 * and individual rewards from the last four weeks by age. The fixtures record conferences with
 * Confer and rewards in the project's recognition history before any effect is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "simulation/WorkerModels.h"
#include "tests/workforce/ModelFixture.h"
#include "workforce/ConferenceModel.h"
#include "workforce/IndividualReward.h"
#include "workforce/MeetingHistory.h"
#include "workforce/RecognitionHistory.h"

namespace qm {
namespace {

TEST(FeedbackEffect, RepeatedFeedbackFollowsItsKindsLadder) {
    // Rows: repetition 1 to 8; columns: praise, coach, counsel, warn.
    const double expected[8][4] = {
        {1.0, 0.0, 0.75, 0.8}, {0.8, 0.2, 0.5, 0.6}, {0.6, 0.4, 0.25, 0.4}, {0.4, 0.6, 0.0, 0.2},
        {0.2, 0.8, 0.0, 0.0},  {0.0, 1.0, 0.0, -0.2}, {0.0, 1.0, 0.0, -0.2}, {0.0, 1.0, 0.0, -0.2},
    };
    // Praise falls by 0.2 to nothing, coaching rises by 0.2 to 1, counselling falls by 0.25 from
    // 0.75, and warning falls by 0.2 from 0.8 to stay at −0.2 from the sixth on.
    for (int16_t n = 1; n <= 8; ++n)
        for (int32_t feedback = FeedbackPraise; feedback <= FeedbackWarn; ++feedback)
            EXPECT_NEAR(FeedbackEffect(feedback, n), expected[n - 1][feedback], 1e-12) << "n " << n << " feedback " << feedback;
}

class ConferenceEffectTest : public test::ModelFixture {
protected:
    double Effect(int32_t topic) { return WrkMdl_ConferenceEffect(worker_, topic); }
    Worker& worker_ = AddWorker("Ellis");
};

TEST_F(ConferenceEffectTest, SixFittingPraisesWearOffAndASeventhAddsNothing) {
    SetToday(19);
    double expected = 0;
    const double ladder[] = {1.0, 0.8, 0.6, 0.4, 0.2, 0.0, 0.0};
    for (int16_t i = 0; i < 7; ++i) {
        const int16_t day = static_cast<int16_t>(10 + i);
        Confer("Ellis", day, TopicQuality, FeedbackPraise, VerdictFitting);
        // A conference d days before today weighs 1 − d/20, so the first, on day 10 with today 19,
        // adds 0.55 × 1.0.
        expected += (1 - (19 - day) / 20.0) * ladder[i];
        EXPECT_NEAR(Effect(TopicQuality), expected, 1e-12) << "after praise " << i + 1;
    }
    // Conferences on one topic leave the others at zero.
    EXPECT_EQ(Effect(TopicProductivity), 0.0);
}

TEST(ConferenceEffect, AgeWeightFallsAcrossTheWindow) {
    struct Case {
        int16_t daysAgo;
        double effect;
    };
    for (const Case& c : std::vector<Case>{{0, 1.0}, {10, 0.5}, {19, 0.05}, {20, 0.0}}) {
        MeetingHistory history;
        // Five empty weeks cover days 0 to 24, so day 20 − daysAgo always exists.
        for (int week = 1; week <= 5; ++week) history.Add(std::make_shared<WeeklyMeetings>());
        const int16_t day = static_cast<int16_t>(20 - c.daysAgo);
        auto praise = std::make_shared<WorkerConference>();
        praise->SetResourceName("Ellis");
        praise->SetTopic(TopicProductivity);
        praise->SetFeedback(FeedbackPraise);
        praise->SetAppropriate(VerdictFitting);
        // Day d is found in week d / 5 + 1 on weekday d % 5 + 1; for example, day 10 is Monday of
        // week 3.
        history.Item(day / 5 + 1)->GetConferences(day % 5 + 1)->Add(praise);
        EXPECT_NEAR(ConferenceEffect(history, 20, "Ellis", TopicProductivity), c.effect, 1e-12) << c.daysAgo << " days ago";
    }
}

TEST_F(ConferenceEffectTest, OnlyTheDaysLastConferenceOnTheTopicCounts) {
    SetToday(3);
    Confer("Ellis", 3, TopicTeamwork, FeedbackPraise, VerdictFitting);
    Confer("Ellis", 3, TopicTeamwork, FeedbackWarn, VerdictFitting);
    Confer("Other", 3, TopicTeamwork, FeedbackPraise, VerdictFitting);
    // The later warning is the one counted, as a first warning worth 0.8, and the conference for
    // Other is ignored.
    EXPECT_NEAR(Effect(TopicTeamwork), 0.8, 1e-12);
}

TEST_F(ConferenceEffectTest, VerdictDecidesSignAndWhetherItCounts) {
    SetToday(9);
    // An unwarranted first warning turns negative.
    Confer("Ellis", 9, TopicAttendance, FeedbackWarn, VerdictUnwarranted);
    // A first warning is worth 0.8, so the unwarranted verdict gives −0.8.
    EXPECT_NEAR(Effect(TopicAttendance), -0.8, 1e-12);

    // Unrated coaching counts for repetition only: the third coaching gives 0.4.
    Confer("Ellis", 5, TopicQuality, FeedbackCoach, VerdictNone);
    Confer("Ellis", 6, TopicQuality, FeedbackCoach, VerdictNone);
    Confer("Ellis", 9, TopicQuality, FeedbackCoach, VerdictFitting);
    EXPECT_NEAR(Effect(TopicQuality), 0.4, 1e-12);
}

TEST_F(ConferenceEffectTest, ASixthWarningHarmsWhateverItsVerdict) {
    SetToday(5);
    for (int16_t day = 0; day < 5; ++day) Confer("Ellis", day, TopicProductivity, FeedbackWarn, VerdictNone);
    Confer("Ellis", 5, TopicProductivity, FeedbackWarn, VerdictUnwarranted);
    // Five unrated warnings make this the sixth, weighted −0.2, and the unwarranted verdict does
    // not flip that sign.
    EXPECT_NEAR(Effect(TopicProductivity), -0.2, 1e-12);
}

class RecognitionEffectTest : public test::ModelFixture {
protected:
    // Sets the week's team reward kind and, when a name is given, adds one individual reward under
    // that name.
    void Reward(int32_t week, int32_t teamKind, const std::string& individual = {}, int32_t individualKind = 0) {
        WeeklyRecognition& recognition = *project_->RecognitionHistory()->Item(week);
        recognition.TeamReward()->SetKind(teamKind);
        if (individual.empty()) return;
        auto reward = std::make_shared<IndividualReward>();
        reward->SetWorkerName(individual);
        reward->SetKind(individualKind);
        recognition.IndividualRewards().Add(reward);
    }
    Worker& worker_ = AddWorker("Ellis");
};

TEST_F(RecognitionEffectTest, TeamAndOwnRewardsOfTheLastFourWeeksCountByAge) {
    SetToday(5);  // two weeks
    Reward(2, 1);                   // weekend getaway, 0.1, this week
    Reward(1, 0, "Ellis", 2);       // $500 bonus, 0.05, last week
    Reward(1, 0, "ellis", 1);       // another worker's name
    // This week counts fully and last week at 0.75; the lowercase name matches nobody, so names
    // are compared exactly.
    EXPECT_NEAR(WrkMdl_RecognitionEffect(worker_), 0.1 + 0.75 * 0.05, 1e-12);
}

TEST_F(RecognitionEffectTest, WeeksBeforeTheLastFourAreForgotten) {
    SetToday(25);  // six weeks
    for (int32_t week = 1; week <= 6; ++week) Reward(week, 1);
    // Weeks 6 down to 3 count at 1, 0.75, 0.5 and 0.25, and weeks 1 and 2 add nothing.
    EXPECT_NEAR(WrkMdl_RecognitionEffect(worker_), 0.1 * (1 + 0.75 + 0.5 + 0.25), 1e-12);
}

}  // namespace
}  // namespace qm
