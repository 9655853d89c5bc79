/*
 * Tests the daily worker models on the ModelFixture project, each test filling the meeting,
 * recognition and training records of one worker, Ellis. Motivation is the mean of morale, energy
 * and trust, scaled by conference and recognition effects. Project knowledge rises with process
 * meetings and process courses and falls with quality conferences. A course's benefit ramps up in
 * steps after the worker attends it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "simulation/WorkerModels.h"
#include "tests/workforce/ModelFixture.h"
#include "workforce/ConferenceModel.h"
#include "workforce/IndividualReward.h"
#include "workforce/MeetingHistory.h"
#include "workforce/ModelInputs.h"
#include "workforce/MotivationModel.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/Training.h"
#include "workforce/TrainingClass.h"

namespace qm {
namespace {

class DailyAttributes : public test::ModelFixture {
protected:
    // The overtime impacts 0.1 and 0.2 scale morale and energy by 0.9 and 0.8 in Base; the mean is
    // 1.59 ÷ 3 = 0.53.
    DailyAttributes() {
        worker_.SetMorale(0.9);
        worker_.SetEnergy(0.6);
        worker_.SetMutualTrust(0.3);
        worker_.SetOTMoraleImpact(0.1);
        worker_.SetOTEnergyImpact(0.2);
        worker_.SetProjectKnowledge(0.4);
    }
    // (0.9 × 0.9 + 0.6 × 0.8 + 0.3) ÷ 3
    static constexpr double Base = (0.81 + 0.48 + 0.3) / 3;
    // Initialised after the base fixture has built and installed the project, so AddWorker has a
    // pool to add to.
    Worker& worker_ = AddWorker("Ellis");
};

TEST_F(DailyAttributes, WithoutRecordsMotivationIsTheMeanAndKnowledgeTheBase) {
    // Day 7 lies in week 2; both weeks stay empty.
    SetToday(7);
    WrkMdl_RecalcDailyAttributes(worker_, *project_);
    EXPECT_NEAR(worker_.WrkMdlMotivation(), Base, 1e-12);
    EXPECT_NEAR(worker_.WrkMdlProjectKnowledge(), 0.4, 1e-12);
}

TEST_F(DailyAttributes, ConferencesRaiseByATenthAtMostAndLowerWithoutLimit) {
    SetToday(12);
    // Five praises on productivity add up to more than 1, which counts as 1. On quality the day's
    // last conference, an unwarranted first warning, gives −0.8.
    for (int16_t day = 8; day <= 12; ++day) Confer("Ellis", day, TopicProductivity, FeedbackPraise, VerdictFitting);
    Confer("Ellis", 11, TopicQuality, FeedbackCoach, VerdictNone);
    Confer("Ellis", 12, TopicQuality, FeedbackCoach, VerdictFitting);
    Confer("Ellis", 12, TopicQuality, FeedbackWarn, VerdictUnwarranted);
    // The raw productivity effect is above 1, yet motivation rises by only a tenth: 0.53 × 1.1 =
    // 0.583.
    EXPECT_GT(WrkMdl_ConferenceEffect(worker_, TopicProductivity), 1);
    EXPECT_NEAR(WrkMdl_Motivation(worker_), Base * 1.1, 1e-12);
    // The quality effect of −0.8 lowers knowledge by a tenth of itself: 0.4 × 0.92 = 0.368.
    EXPECT_NEAR(WrkMdl_ProjectKnowledge(worker_, *project_), 0.4 * (1 - 0.08), 1e-12);
}

TEST_F(DailyAttributes, RecognitionRaisesMotivationBeyondOne) {
    worker_.SetMorale(1.5);
    // With no overtime impacts, morale and energy enter the mean unscaled, and a morale above 1 is
    // kept.
    worker_.SetOTMoraleImpact(0);
    worker_.SetOTEnergyImpact(0);
    auto reward = std::make_shared<IndividualReward>();
    reward->SetWorkerName("Ellis");
    reward->SetKind(1);  // 0.1
    project_->RecognitionHistory()->Item(1)->IndividualRewards().Add(reward);
    // 2.4 ÷ 3 = 0.8, times 1.1 for the reward, gives 0.88.
    EXPECT_NEAR(WrkMdl_Motivation(worker_), (1.5 + 0.6 + 0.3) / 3 * 1.1, 1e-12);
}

TEST_F(DailyAttributes, ProcessStatusAndIssueMeetingsTeachTheProject) {
    SetToday(25);
    // One hour of topic 2, 5 or 6 on each of the 20 window days: 20 ÷ 160 × 5.
    for (int16_t day = 6; day <= 25; ++day) Meet(day, day % 3 == 0 ? 2 : day % 3 == 1 ? 5 : 6, 1.0);
    Meet(5, 2, 3.0);   // before the window
    Meet(20, 1, 3.0);  // requirements teach nothing here
    EXPECT_NEAR(MeetingTimeShare(*project_->MeetingHistory(), 25, {2, 5, 6}), 0.625, 1e-12);
    worker_.SetProjectKnowledge(0.2);
    // The share is added to the base knowledge: 0.2 + 0.625 = 0.825.
    EXPECT_NEAR(WrkMdl_ProjectKnowledge(worker_, *project_), 0.825, 1e-12);
    worker_.SetProjectKnowledge(0.5);
    // 0.5 + 0.625 = 1.125 is capped at exactly 1.
    EXPECT_EQ(WrkMdl_ProjectKnowledge(worker_, *project_), 1.0);
}

TEST_F(DailyAttributes, TheWindowIsShorterAtTheStart) {
    SetToday(24);
    Meet(20, 5, 1.0);
    // One hour over the full window gives 1 ÷ 160 × 5 = 0.03125.
    EXPECT_NEAR(MeetingTimeShare(*project_->MeetingHistory(), 24, {2, 5, 6}), 0.03125, 1e-12);
    // On day 4 the same hour weighs against five days only.
    EXPECT_NEAR(MeetingTimeShare(*project_->MeetingHistory(), 4, {5}), 0, 1e-12);
    Meet(4, 5, 1.0);
    // With days 0 to 4 only: 1 ÷ 40 × 5 = 0.125.
    EXPECT_NEAR(MeetingTimeShare(*project_->MeetingHistory(), 4, {5}), 1.0 / 40 * 5, 1e-12);
}

TEST_F(DailyAttributes, TheBestProcessCourseCountsNotTheSum) {
    AddCourse(1).SetProjectProcessFocused(true);
    AddCourse(2).SetProjectProcessFocused(true);
    AddCourse(3);  // a technical course teaches nothing of the project
    // Courses 1, 2 and 3 are attended on days 0, 1 and 2; by day 40 each is past its ramp.
    for (int32_t id : {1, 2, 3}) worker_.AttendTraining(*project_->Training()->Item(id), static_cast<int16_t>(id - 1));
    worker_.SetTrainingBenefit(1, 1.0 / 3);
    worker_.SetTrainingBenefit(2, 2.0 / 3);
    SetToday(40);
    // Full benefits 0.1 and 0.2: b = 0.2.
    EXPECT_NEAR(WrkMdl_ProjectKnowledge(worker_, *project_), 0.4 * 1.2, 1e-12);
}

TEST_F(DailyAttributes, CourseBenefitRampsUpOverFourWeeks) {
    TrainingClass& course = AddCourse(4);
    worker_.AttendTraining(course, 10);
    struct Case {
        int16_t today;
        double benefit;
    };
    // Attended on day 10, a value of 0.3 grows in five-day steps. It is a quarter (0.075) on days
    // 10 to 14, a third (0.1) on 15 to 19, a half (0.15) on 20 to 24, and the whole from day 25.
    for (const Case& c : std::vector<Case>{{10, 0.075}, {14, 0.075}, {15, 0.1}, {19, 0.1}, {20, 0.15}, {24, 0.15},
                                           {25, 0.3}, {60, 0.3}}) {
        SetToday(c.today);
        double benefit = 0;
        WorkerTrainingBenefit(worker_, 4, 0.3, benefit);
        EXPECT_NEAR(benefit, c.benefit, 1e-12) << "day " << c.today;
    }
}

TEST_F(DailyAttributes, ACourseOnlyEverRaisesTheBenefit) {
    TrainingClass& course = AddCourse(4);
    worker_.AttendTraining(course, 0);
    SetToday(30);
    // The benefit is passed in and out; the call only ever replaces it with a larger value.
    double benefit = 0.25;
    WorkerTrainingBenefit(worker_, 5, 0.3, benefit);  // not attended
    EXPECT_EQ(benefit, 0.25);
    WorkerTrainingBenefit(worker_, 4, 0.2, benefit);  // worth less
    EXPECT_EQ(benefit, 0.25);
    // The worker's factor of 0 for course 4 leaves nothing above the starting 0.
    worker_.SetTrainingBenefit(4, 0);
    benefit = 0;
    WorkerTrainingBenefit(worker_, 4, 0.3, benefit);  // a factor of 0 makes it worthless
    EXPECT_EQ(benefit, 0);
}

}  // namespace
}  // namespace qm
