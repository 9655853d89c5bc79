/*
 * Tests the capability formulas and the worker models built on them. StaffingLoss and
 * CapabilityToTask turn head count against planned staffing, plus knowledge, into an
 * effectiveness. TeamCapability combines members with a compatibility value and returns 0 when the
 * sum under its root is not positive. WrkMdl_Capability and WrkMdl_CapabilityToTask pick a
 * worker's skill for a task and report its id. The compatibility tests show training, teamwork
 * meetings and conferences raising WrkMdl_Compatibility and WrkMdl_SkillEffectiveness. gtest
 * builds a new fixture for each TEST_F, so every expectation starts from the same setup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "project/Task.h"
#include "simulation/WorkerModels.h"
#include "tests/workforce/ModelFixture.h"
#include "workforce/CapabilityModel.h"
#include "workforce/ConferenceModel.h"
#include "workforce/Resources.h"
#include "workforce/TaskTeam.h"
#include "workforce/Training.h"

namespace qm {
namespace {

TEST(Capability, StaffingLossFollowsHeadCountAgainstPlan) {
    struct Case {
        double headCount, planned, loss;
    };
    // A surplus raises the loss and a shortfall lowers it, unevenly: one worker over 2 planned
    // gives 0.1, one short gives −0.05.
    const std::vector<Case> cases = {
        {2, 2, 0}, {3, 2, 0.1}, {1, 2, -0.05}, {10, 1, 0.95}, {0.5, 1, -0.0125},
        {3, 0, 0},    // no planned staffing: nothing to miss
        {0.5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StaffingLoss(c.headCount, c.planned), c.loss, 1e-12) << c.headCount << " for " << c.planned;
}

TEST(Capability, PoorKnowledgeAndStaffingAdjustTheEffectiveness) {
    // Knowledge 0.2 cuts full effectiveness to 0.7, while knowledge 0.5 leaves 0.8 as it is.
    EXPECT_NEAR(CapabilityToTask(1.0, 0.2, 1, 1), 0.7, 1e-12);
    EXPECT_NEAR(CapabilityToTask(0.8, 0.5, 1, 1), 0.8, 1e-12);
    // With knowledge 0.9 only staffing acts, as effectiveness × (1 − loss): 3 of 2 planned gives
    // 1.0 × 0.9, and 1 of 2 gives 1.0 × 1.05.
    EXPECT_NEAR(CapabilityToTask(1.0, 0.9, 3, 2), 0.9, 1e-12);
    EXPECT_NEAR(CapabilityToTask(1.0, 0.9, 1, 2), 1.05, 1e-12);
    // Zero planned means no loss, so effectiveness passes unchanged.
    EXPECT_NEAR(CapabilityToTask(1.0, 0.9, 2, 0), 1.0, 1e-12);
}

TEST(Capability, TeamsOfCompatibleEqualsScaleWithSize) {
    struct Case {
        size_t members;
        double factor;
    };
    // The second argument is the pair count n(n−1)/2, and the factor grows with size: three equal
    // members keep 0.8 unchanged, two fall below it, four and five rise above it.
    for (const Case& c : std::vector<Case>{{2, 0.8660254}, {3, 1.0}, {4, 1.1726039}, {5, 1.3416408}}) {
        const double n = static_cast<double>(c.members);
        const double pairs = n * (n - 1) / 2;
        EXPECT_NEAR(TeamCapability(std::vector<double>(c.members, 0.8), pairs), 0.8 * c.factor, 1e-7) << c.members;
    }
    EXPECT_NEAR(TeamCapability({1.0, 0.5}, 0), std::sqrt(1.25) / 2, 1e-12);
}

TEST(Capability, HostilePairsLeaveATeamWithNothing) {
    // 1 + 1 + 1 × (2 × −2 ÷ 2) = 0, and below it the root has no value.
    EXPECT_EQ(TeamCapability({1.0, 1.0}, -2), 0);
    EXPECT_EQ(TeamCapability({1.0, 1.0}, -3), 0);
    // Under the same sum, 1 + 1 + (−1) × 3 = −1, so a negative member also brings the result to 0.
    EXPECT_EQ(TeamCapability({1.0, -1.0}, 3), 0);
}

class CapabilityOnTask : public test::ModelFixture {
protected:
    // Both workers get knowledge 0.9 and task 7, which plans 2 workers; Ellis holds skill 1 at 0.8
    // and Kim skill 2 at 0.4.
    CapabilityOnTask() {
        for (Worker* worker : {&ellis_, &kim_}) {
            worker->SetWrkMdlProjectKnowledge(0.9);
            worker->SetTaskAssignment(1, "7");
        }
        GiveSkill(ellis_, 1, 0.8f);
        GiveSkill(kim_, 2, 0.4f);
    }
    TaskTeam Team() { return project_->WorkersOnTask("7"); }

    // Member initializers run in declaration order before the constructor body, so the task and
    // both workers exist when the body assigns them.
    Task& task_ = AddActiveTask("7", 100, 2);
    Worker& ellis_ = AddWorker("Ellis");
    Worker& kim_ = AddWorker("Kim");
};

TEST_F(CapabilityOnTask, ALoneWorkerGetsItsOwnCapability) {
    // Clearing Kim's assignment leaves Ellis alone on the task, one worker against the two
    // planned.
    kim_.SetTaskAssignment(1, "");
    TaskTeam team = Team();
    ASSERT_EQ(team.Count(), 1);
    int16_t skillId = -1;
    // Effectiveness 0.8 (single precision), head count 1 against 2 planned: 5 percent more.
    EXPECT_NEAR(WrkMdl_Capability(ellis_, task_, team, *project_->Resources(), skillId), 0.8f * 1.05, 1e-12);
    EXPECT_EQ(skillId, 1);
}

TEST_F(CapabilityOnTask, ATeamSharesOneCapabilityWhoeverAsks) {
    project_->Resources()->AddCompatibility("Ellis", "Kim", 0.5);
    TaskTeam team = Team();
    // The float skills are passed exactly as stored, so the expected value matches the model to
    // 1e-12.
    const double expected = TeamCapability({0.8f, 0.4f}, 0.5);
    int16_t ellisSkill = -1;
    int16_t kimSkill = -1;
    EXPECT_NEAR(WrkMdl_Capability(ellis_, task_, team, *project_->Resources(), ellisSkill), expected, 1e-12);
    // Kim gets the same figure as Ellis, so the team result does not depend on which member asks.
    EXPECT_NEAR(WrkMdl_Capability(kim_, task_, team, *project_->Resources(), kimSkill), expected, 1e-12);
    EXPECT_EQ(ellisSkill, 1);
}

TEST_F(CapabilityOnTask, CompletedRequirementsStayOpenOnlyInDefectModeFour) {
    // Earned value 100 completes skill requirement 1; only defect mode 4 still lets Ellis work on
    // it, and otherwise skillId stays −1.
    task_.Skills()->Item(1)->SetEarnedValue(100);
    TaskTeam team = Team();
    for (int32_t mode : {1, 3, 4}) {
        task_.SetDefectMode(mode);
        int16_t skillId = -1;
        const double capability = WrkMdl_CapabilityToTask(ellis_, task_, team, skillId);
        if (mode == 4) {
            EXPECT_NEAR(capability, 0.8f, 1e-12);
            EXPECT_EQ(skillId, 1);
        } else {
            EXPECT_EQ(capability, 0) << "mode " << mode;
            EXPECT_EQ(skillId, -1) << "mode " << mode;
        }
    }
}

class CompatibilityTest : public test::ModelFixture {
protected:
    Worker& ellis_ = AddWorker("Ellis");
    Worker& kim_ = AddWorker("Kim");
};

TEST_F(CompatibilityTest, TheDefaultOfOneStaysOne) {
    SetToday(30);
    Meet(30, 8, 2.0);
    Confer("Ellis", 30, TopicTeamwork, FeedbackPraise, VerdictFitting);
    EXPECT_EQ(WrkMdl_Compatibility(ellis_, kim_, 1.0), 1.0);
    // No pair was entered in the resource pool, so the pool reports 1.0.
    EXPECT_EQ(WrkMdl_PoolCompatibility(*project_->Resources(), ellis_, kim_), 1.0);
}

TEST_F(CompatibilityTest, SoftSkillsTeamworkMeetingsAndTheFirstWorkersConferencesRaiseIt) {
    TrainingClass& course = AddCourse(1);
    course.SetSoftSkillFocused(true);
    ellis_.AttendTraining(course, 0);
    SetToday(30);
    Meet(30, 8, 1.0);
    Confer("Ellis", 30, TopicTeamwork, FeedbackPraise, VerdictFitting);
    // (0.3 + 0) × 0.4 ÷ 2 + 0.4 = 0.46; + 1 ÷ 160 × 5; then a tenth more.
    const double expected = (0.46 + 0.03125) * 1.1;
    EXPECT_NEAR(WrkMdl_Compatibility(ellis_, kim_, 0.4), expected, 1e-12);
    // With the pair reversed the training term stays, but the extra tenth is lost, because the
    // teamwork conference belongs to Ellis and counts only when Ellis is the first worker.
    EXPECT_NEAR(WrkMdl_Compatibility(kim_, ellis_, 0.4), 0.46 + 0.03125, 1e-12);
}

TEST_F(CompatibilityTest, TechnicalCoursesServeTheirSkillsAndSumUp) {
    AddCourse(1);                                   // skill 0: every skill
    TrainingClass& pair = AddCourse(2);
    pair.SetSkill(5);
    pair.SetAltSkill(7);
    TrainingClass& soft = AddCourse(3);
    soft.SetSoftSkillFocused(true);
    for (int32_t id = 1; id <= 3; ++id) ellis_.AttendTraining(*project_->Training()->Item(id), static_cast<int16_t>(id));
    SetToday(40);
    struct Case {
        int16_t skill;
        double effectiveness;
    };
    // Skills 5 and 7 are served by both technical courses and skill 6 by the general one only; the
    // factors 1.4 and 1.2 show the courses adding up, and the soft-skill course adds nothing here.
    for (const Case& c : std::vector<Case>{{5, 0.5 * 1.4}, {7, 0.5 * 1.4}, {6, 0.5 * 1.2}})
        EXPECT_NEAR(WrkMdl_SkillEffectiveness(ellis_, c.skill, 0.5), c.effectiveness, 1e-12) << "skill " << c.skill;
}

}  // namespace
}  // namespace qm
