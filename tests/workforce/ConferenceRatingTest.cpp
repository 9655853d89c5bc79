/*
 * Tests RateConference, which compares a measured state with a threshold set for each topic and
 * feedback kind and returns a verdict, or an empty optional for an unknown topic or feedback. It
 * also tests WrkMdl_AttendConference, which measures the worker's state for the conference topic
 * and writes the verdict into the conference. The fixture rates a new conference with its verdict
 * preset to −1, so a topic left unrated shows up as −1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "simulation/WorkerModels.h"
#include "tests/workforce/ModelFixture.h"
#include "workforce/ConferenceModel.h"
#include "workforce/ConferenceRating.h"
#include "workforce/Resources.h"
#include "workforce/WorkerConference.h"

namespace qm {
namespace {

TEST(ConferenceRating, EachTopicHasItsThresholds) {
    struct Case {
        int32_t topic, feedback;
        double state;
        int32_t verdict;
    };
    // The rows sit on either side of a threshold: productivity praise fits at 0.8 and gets no
    // verdict at 0.79, while coaching fits at 0.75 and is unwarranted at 0.76.
    const std::vector<Case> cases = {
        {TopicProductivity, FeedbackPraise, 0.8, VerdictFitting},
        {TopicProductivity, FeedbackPraise, 0.79, VerdictNone},
        {TopicProductivity, FeedbackCoach, 0.75, VerdictFitting},
        {TopicProductivity, FeedbackCoach, 0.76, VerdictUnwarranted},
        {TopicProductivity, FeedbackCounsel, 0.5, VerdictFitting},
        {TopicProductivity, FeedbackWarn, 0.51, VerdictUnwarranted},
        {TopicQuality, FeedbackPraise, 0.5, VerdictFitting},
        {TopicQuality, FeedbackCoach, 0.4, VerdictFitting},
        {TopicQuality, FeedbackCounsel, 0.31, VerdictUnwarranted},
        {TopicQuality, FeedbackWarn, 0.3, VerdictFitting},
        {TopicAttendance, FeedbackPraise, 0.96, VerdictFitting},
        {TopicAttendance, FeedbackPraise, 0.95, VerdictNone},
        {TopicAttendance, FeedbackWarn, 0.9, VerdictFitting},
        {TopicAttendance, FeedbackCoach, 0.91, VerdictUnwarranted},
        {TopicTeamwork, FeedbackPraise, 0.9, VerdictFitting},
        {TopicTeamwork, FeedbackCounsel, 0.75, VerdictFitting},
        {TopicTeamwork, FeedbackWarn, 0.75, VerdictUnwarranted},
        {TopicTeamwork, FeedbackWarn, 0.5, VerdictFitting},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RateConference(c.topic, c.feedback, c.state), c.verdict)
            << "topic " << c.topic << ", feedback " << c.feedback << ", state " << c.state;
    // An unrecognised topic or feedback value gives no verdict rather than a default one.
    EXPECT_FALSE(RateConference(4, FeedbackPraise, 1).has_value());
    EXPECT_FALSE(RateConference(TopicQuality, 4, 1).has_value());
}

class AttendConference : public test::ModelFixture {
protected:
    // Each call uses a new conference, so one rating never carries into the next.
    int32_t Rate(int32_t topic, int32_t feedback) {
        WorkerConference conference;
        conference.SetResourceName("Ellis");
        conference.SetTopic(topic);
        conference.SetFeedback(feedback);
        conference.SetAppropriate(-1);
        WrkMdl_AttendConference(worker_, conference);
        return conference.Appropriate();
    }
    Worker& worker_ = AddWorker("Ellis");
};

TEST_F(AttendConference, AWorkerWithoutATaskWorksAndGetsOnPerfectly) {
    // With no task, productivity and teamwork measure as perfect, so praise fits and coaching is
    // unwarranted.
    for (int32_t topic : {TopicProductivity, TopicTeamwork}) {
        EXPECT_EQ(Rate(topic, FeedbackPraise), VerdictFitting) << topic;
        EXPECT_EQ(Rate(topic, FeedbackCoach), VerdictUnwarranted) << topic;
    }
}

TEST_F(AttendConference, KnowledgeAndTheLowerAttendanceProbabilityAreMeasured) {
    worker_.SetWrkMdlProjectKnowledge(0.35);
    // Knowledge 0.35 lies below the quality coaching threshold of 0.4 but above the warning
    // threshold of 0.3.
    EXPECT_EQ(Rate(TopicQuality, FeedbackCoach), VerdictFitting);
    EXPECT_EQ(Rate(TopicQuality, FeedbackWarn), VerdictUnwarranted);
    worker_.SetAttendanceProbability(0.99);
    worker_.SetMtgAttendanceProbability(0.9);
    // The lower probability, 0.9, is measured: too low for praise, yet low enough to make
    // counselling fit.
    EXPECT_EQ(Rate(TopicAttendance, FeedbackPraise), VerdictNone);
    EXPECT_EQ(Rate(TopicAttendance, FeedbackCounsel), VerdictFitting);
}

TEST_F(AttendConference, TeamworkMeasuresTheLeastCompatibilityWithTheTaskTeam) {
    AddActiveTask("7", 100, 3);
    for (const char* name : {"Kim", "Noor"}) AddWorker(name).SetTaskAssignment(1, "7");
    worker_.SetTaskAssignment(1, "7");
    project_->Resources()->AddCompatibility("Ellis", "Kim", 0.95);
    project_->Resources()->AddCompatibility("Ellis", "Noor", 0.7);
    // The least compatibility, 0.7 with Noor, is measured: coaching fits, but a warning would need
    // 0.5 or less.
    EXPECT_EQ(Rate(TopicTeamwork, FeedbackCoach), VerdictFitting);
    EXPECT_EQ(Rate(TopicTeamwork, FeedbackWarn), VerdictUnwarranted);
}

TEST_F(AttendConference, ProductivityMeasuresAnHoursWorkOnTheCurrentTask) {
    AddActiveTask("7", 100, 1);
    GiveSkill(worker_, 1, 1.0f);
    worker_.SetTaskAssignment(1, "7");
    worker_.SetWrkMdlMotivation(1.0);
    worker_.SetWrkMdlProjectKnowledge(1.0);
    worker_.SetResponse(1.0);
    // Nothing comes of a first hour on a task.
    EXPECT_EQ(Rate(TopicProductivity, FeedbackPraise), VerdictNone);
    // A rate of nothing is poor enough to make a warning fit.
    EXPECT_EQ(Rate(TopicProductivity, FeedbackWarn), VerdictFitting);
    worker_.SetHoursOnTask("7", 4);  // about 1.0186 an hour at difficulty 5
    // About 1.0186 clears the 0.8 productivity praise threshold.
    EXPECT_EQ(Rate(TopicProductivity, FeedbackPraise), VerdictFitting);
}

TEST_F(AttendConference, AnUnknownTopicLeavesTheRatingAlone) {
    // Topic 7 is not measured, so the preset −1 is left in place.
    EXPECT_EQ(Rate(7, FeedbackPraise), -1);
}

}  // namespace
}  // namespace qm
