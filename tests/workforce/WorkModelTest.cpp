/*
 * Checks the work model's formulas: the learning curve and difficulty in WorkOutput, and defect
 * injection and removal in DefectChange. It then checks the project-level calls PrjMdl_Urgency,
 * PrjMdl_Work and PrjMdl_Defects on projects that ModelFixture builds, with workers, tasks,
 * meetings and a calendar day. Expected values are worked out by hand, so a change to any constant
 * in the model shows up as a failed case with its inputs named.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "project/Task.h"
#include "runtime/AppSettings.h"
#include "simulation/CurrentSession.h"
#include "simulation/ProjectModels.h"
#include "tests/workforce/ModelFixture.h"
#include "workforce/MeetingHistory.h"
#include "workforce/WorkModel.h"

namespace qm {
namespace {

// Only the hours on task vary here, so each expected value is 1.0186 times the tabulated curve
// value.
TEST(WorkOutput, TheLearningCurveStartsAtNothing) {
    struct Case {
        int16_t hoursOnTask;
        double curve;  // 1 − E, to four places
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 0.5093}, {2, 0.9420}, {4, 1.0}})
        EXPECT_NEAR(WorkOutput(1, 1, 5, 1, c.hoursOnTask, 1), 1.0186 * c.curve, 5e-5) << c.hoursOnTask << " h on task";
    // Compared exactly, not within a tolerance: with no hours on the task the curve must give
    // exactly 0.0.
    EXPECT_EQ(WorkOutput(1, 1, 5, 1, 0, 1), 0.0);
}

TEST(WorkOutput, DifficultyLowersOutputAndSlowsLearning) {
    // At difficulty 8 the factors are 0.8527 and 0.01515 × response.
    const double curve = 1 - std::exp(-0.01515 * 2 * 9);
    // The expected value is the product of the two arguments, the commented difficulty factor and
    // the curve built above.
    EXPECT_NEAR(WorkOutput(0.9, 0.5, 8, 2, 3, 1), 0.9 * 0.5 * 0.8527 * curve, 5e-5);
    // Output is linear in the last argument: doubling it doubles the result to within rounding.
    EXPECT_NEAR(WorkOutput(0.9, 0.5, 8, 2, 3, 2), 2 * WorkOutput(0.9, 0.5, 8, 2, 3, 1), 1e-12);
}

TEST(DefectChange, KnowledgeUrgencyAndMotivationShapeInjectionAndRemoval) {
    struct Case {
        int32_t mode;
        double knowledge, motivation, work, urgency, defects;
    };
    // Mode 2 yields 0 even with low knowledge and urgency 1, and modes 3 and 4 remove at the same
    // rate. Low motivation first raises the injection factor, then cancels removal, and finally
    // turns removal into injection.
    const std::vector<Case> cases = {
        {2, 0.01, 0.01, 5, 1, 0},
        {1, 1.0, 0.5, 1, 0, 0.01},
        {3, 1.0, 0.9, 1, 0, -1.0 / 30},
        {4, 1.0, 0.9, 1, 0, -1.0 / 30},
        {1, 0.05, 1, 1, 0, 0.1},             // below 0.1 the factor is 1
        {1, 0.1, 1, 1, 0, 0.1},
        {3, 0.05, 1, 1, 0, -0.1 / 30},       // and 0.1 when removing
        {1, 0.5, 1, 2, 0.5, 2 * 0.3 / 10},   // 0.2 raised by half
        {3, 0.5, 1, 2, 0.5, -2 * 0.675 / 30},
        {1, 1.0, 0.25, 1, 0, 0.03},            // motivation 0.25: factor × 3
        {3, 1.0, 0.25, 1, 0, 0.0},           // removal cancelled
        {1, 1.0, 0.0, 1, 0, 0.11},           // no motivation weighs as 0.05
        {1, 1.0, -0.3, 1, 0, 0.11},
        {3, 1.0, 0.0, 1, 0, 0.4 / 3},        // removal turns into injection
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DefectChange(c.mode, c.knowledge, c.motivation, c.work, c.urgency), c.defects, 1e-12)
            << "mode " << c.mode << ", knowledge " << c.knowledge << ", motivation " << c.motivation;
}

// Gives each test a shorthand for the urgency of the fixture's project, read afresh after every
// meeting.
class UrgencyTest : public test::ModelFixture {
protected:
    double Urgency() { return PrjMdl_Urgency(*project_); }
};

TEST_F(UrgencyTest, MeetingsOnScheduleCostAndStatusAgainstTwentyPercent) {
    EXPECT_EQ(Urgency(), 0);
    // Day 0: a window of 8 hours, of which 1.6 make urgency 1.
    struct Step {
        int32_t topic;
        double hours, urgency;
    };
    // Urgency is the counted hours over 1.6, capped at 1. Topic 3 for 0.5 h gives 0.5 / 1.6 =
    // 0.3125. Topic 1 adds nothing. Topic 4 brings the total to 1.5 h and 0.9375. Topic 5 reaches
    // 2.0 / 1.6 = 1.25, which is capped to 1.0.
    for (const Step& step : std::vector<Step>{{3, 0.5, 0.3125}, {1, 3.0, 0.3125}, {4, 1.0, 0.9375}, {5, 0.5, 1.0}}) {
        Meet(0, step.topic, step.hours);
        EXPECT_NEAR(Urgency(), step.urgency, 1e-12) << "after topic " << step.topic;
    }
}

TEST_F(UrgencyTest, PraiseHalvesEverythingCountedSoFar) {
    SetToday(19);
    Meet(2, 3, 2.0);
    Meet(10, 5, 1.0, 1);  // after the day's cost item: (2 + 1 + 1) ÷ 2
    Meet(10, 4, 1.0);
    Meet(15, 3, 1.0);
    // The praise on day 10 halves 2 + 1 + 1 to 2 hours, and day 15 adds 1, for 3 hours. The window
    // is 20 days × 8 h = 160 h, and the 1 / 0.2 scale makes 3 / 160 × 5 = 0.09375.
    EXPECT_NEAR(Urgency(), 3.0 / 160 * 5, 1e-12);
    // A praise on the last day halves all of it.
    Meet(19, 3, 0.5, 1);
    EXPECT_NEAR(Urgency(), (3.0 + 0.5) / 2 / 160 * 5, 1e-12);
}

TEST_F(UrgencyTest, DaysBeyondTheHistoryContributeNothing) {
    Meet(3, 3, 1.0);
    project_->SetCalendarTime(12);  // weeks 2 and 3 were never recorded
    // With calendar time 12 the window is 13 days × 8 h = 104 h, so the single hour gives 1 / 104
    // × 5.
    EXPECT_NEAR(Urgency(), 1.0 / 104 * 5, 1e-12);
}

class WorkOnTask : public test::ModelFixture {
protected:
    // The constructor body runs after the member initialisers below, so task_ and ellis_ are
    // already bound when Ellis is given skill 1, slot 1 on task "7", motivation, knowledge and
    // response.
    WorkOnTask() {
        GiveSkill(ellis_, 1, 1.0f);
        ellis_.SetTaskAssignment(1, "7");
        ellis_.SetWrkMdlMotivation(0.8);
        ellis_.SetWrkMdlProjectKnowledge(1.0);
        ellis_.SetResponse(1.0);
    }
    Task& task_ = AddActiveTask("7", 100, 1);
    Worker& ellis_ = AddWorker("Ellis");
};

TEST_F(WorkOnTask, OutputFollowsTheWorkersStateAndTheSessionsDifficulty) {
    int16_t skillId = 0;
    // With no hours on the task yet, the learning curve makes the first hour's output exactly 0.
    // skillId is an out parameter that receives the skill used.
    EXPECT_EQ(PrjMdl_Work(*project_, ellis_, task_, 1, skillId), 0.0);  // the first hour
    EXPECT_EQ(skillId, 1);
    ellis_.SetHoursOnTask("7", 2);
    const int16_t difficulty = CurrentSettings()->Difficulty();
    // With 2 hours on the task, the result matches WorkOutput on the fixture's values and the
    // difficulty of the current session's settings.
    EXPECT_NEAR(PrjMdl_Work(*project_, ellis_, task_, 1, skillId), WorkOutput(0.8, 1.0, difficulty, 1.0, 2, 1), 1e-12);
}

// The result's Variant type matters: mode 2 gives an Integer 0, while mode 1 gives a Double.
TEST_F(WorkOnTask, DefectsOfATaskInModeTwoAreTheIntegerZero) {
    task_.SetDefectMode(2);
    const Variant none = PrjMdl_Defects(*project_, task_, ellis_, 1.0, 0.5);
    EXPECT_EQ(none.Type(), VarType::Integer);
    EXPECT_EQ(none.ToInt16(), 0);
    task_.SetDefectMode(1);
    const Variant injected = PrjMdl_Defects(*project_, task_, ellis_, 1.0, 0);
    EXPECT_EQ(injected.Type(), VarType::Double);
    EXPECT_NEAR(injected.ToDouble(), 0.01, 1e-12);
}

}  // namespace
}  // namespace qm
