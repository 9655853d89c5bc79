#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "project/Task.h"
#include "project/TaskSkill.h"
#include "project/TaskSkillSet.h"
#include "simulation/TeamCapabilities.h"
#include "simulation/WorkerModels.h"
#include "tests/workforce/ModelFixture.h"
#include "workforce/Resources.h"
#include "workforce/TaskTeam.h"

namespace qm {
namespace {

// Task 7 in defect mode 4 requires 80 hours of skill 1 (A) and 40 of skill 2 (B). Ellis is
// strong at A, Kim at B; both work it.
class TeamCapabilitiesTest : public test::ModelFixture {
protected:
    TeamCapabilitiesTest() {
        auto b = std::make_shared<TaskSkill>();
        b->SetSkillId(2);
        b->SetEffort(40);
        task_.Skills()->Add(b);
        task_.SetDefectMode(4);
        for (Worker* worker : {&ellis_, &kim_}) {
            worker->SetWrkMdlProjectKnowledge(0.9);
            worker->SetTaskAssignment(1, "7");
        }
        GiveSkill(ellis_, 1, 0.9f);
        GiveSkill(kim_, 2, 0.5f);
        team_ = project_->WorkersOnTask("7");
    }

    // The figure worked out afresh, as the model gives it.
    double Fresh(Worker& worker, int16_t& skillId) {
        return WrkMdl_Capability(worker, task_, team_, *project_->Resources(), skillId);
    }
    double Kept(Worker& worker, int16_t& skillId) {
        return capabilities_.Of(worker, task_, team_, *project_->Resources(), skillId);
    }

    Task& task_ = AddActiveTask("7", 80, 1);
    Worker& ellis_ = AddWorker("Ellis");
    Worker& kim_ = AddWorker("Kim");
    TaskTeam team_;
    TeamCapabilities capabilities_;
};

// Once the task's earned value reaches its effort while B is still open, A is on offer again
// though no requirement closed on the way: the kept figure follows. Each requirement's earned
// value stops at its effort, so the sum reaches the task's effort with B open only as it rounds:
// 80 + (40 less its last bit) is 120 in doubles.
TEST_F(TeamCapabilitiesTest, AKeptFigureFollowsTheClosedRequirementsComingBackOnOffer) {
    ASSERT_EQ(team_.Count(), 2);
    int16_t keptSkill = 0;
    int16_t freshSkill = 0;
    task_.Skills()->Item(1)->SetEarnedValue(80);  // A closed, B not begun: only B is on offer
    const double before = Kept(ellis_, keptSkill);
    EXPECT_EQ(before, Fresh(ellis_, freshSkill));
    EXPECT_EQ(keptSkill, 2);

    task_.Skills()->Item(2)->SetEarnedValue(std::nextafter(40.0, 0.0));
    ASSERT_LT(task_.Skills()->Item(2)->EarnedValue(), 40.0);
    ASSERT_EQ(task_.EarnedValue(), task_.Effort());
    const double after = Kept(ellis_, keptSkill);
    EXPECT_EQ(after, Fresh(ellis_, freshSkill));
    EXPECT_EQ(keptSkill, 1) << "Ellis is back on A";
    EXPECT_EQ(freshSkill, 1);
    EXPECT_GT(after, before);
    EXPECT_EQ(Kept(kim_, keptSkill), after) << "one figure for the team";
    EXPECT_EQ(keptSkill, 2);
}

}  // namespace
}  // namespace qm
