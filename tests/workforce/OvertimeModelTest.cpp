/*
 * Tests the overtime impact functions on their own and WrkMdl_LogOvertime on the ModelFixture
 * project. A week's loss steps up with its overtime hours and shrinks with the worker's tolerance.
 * Separate terms come from lagging project and task progress, and from a teammate who worked far
 * less overtime. Logging appends the week's hours to the worker's history and sets the energy and
 * morale impacts from the task team as it stands at the moment of the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "project/Task.h"
#include "simulation/WorkerModels.h"
#include "tests/workforce/ModelFixture.h"
#include "workforce/OvertimeModel.h"

namespace qm {
namespace {

TEST(OvertimeImpact, LossStepsWithTheWeeksOvertimeTimesIntolerance) {
    struct Case {
        int16_t hours;
        double tolerance, expected;
    };
    // Up to 4 hours costs nothing; after that each further four hours add 0.1 (5–8 -> 0.1, 9–12 ->
    // 0.2, 13–16 -> 0.3, 17 and over -> 0.4). The result is scaled by 1 − tolerance, so 20 hours
    // at 0.25 gives 0.4 × 0.75 = 0.3.
    const std::vector<Case> cases = {
        {0, 0, 0},      {4, 0, 0},      {5, 0, 0.1},    {8, 0.5, 0.05}, {9, 0, 0.2},
        {12, 0, 0.2},   {13, 0, 0.3},   {16, 0, 0.3},   {17, 0, 0.4},   {20, 0.25, 0.3},
        {20, 1.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(OvertimeImpact(c.hours, c.tolerance), c.expected, 1e-12) << c.hours << " h, tolerance " << c.tolerance;
}

TEST(OvertimeImpact, AverageOfTheLastFourLoggedWeeksRoundsHalfToEven) {
    struct Case {
        std::vector<int16_t> weeks;
        double expected;
    };
    // The average is taken over the last four entries and rounded half to even before it is
    // stepped. In the fourth case the last four are 0, 10, 10, 10, which average 7.5 and round to
    // 8.
    const std::vector<Case> cases = {
        {{6, 6, 6}, 0},                 // fewer than four weeks logged
        {{5, 6, 6, 5}, 0.05},           // 5.5 rounds to 6
        {{4, 5, 5, 4}, 0},              // 4.5 rounds to 4
        {{20, 0, 10, 10, 10}, 0.05},    // only the last four count
        {{11, 11, 11, 11}, 0.1},
        {{20, 20, 16, 16}, 0.2},
        {{20, 20, 20, 23}, 0.3},
    };
    for (const Case& c : cases) {
        Collection<std::shared_ptr<IntObject>> history;
        for (int16_t hours : c.weeks) history.Add(std::make_shared<IntObject>(hours));
        EXPECT_NEAR(AverageOvertimeImpact(history, 0), c.expected, 1e-12) << "weeks " << c.weeks.size();
        // A tolerance of 0.5 halves each result.
        EXPECT_NEAR(AverageOvertimeImpact(history, 0.5), c.expected / 2, 1e-12);
    }
}

TEST(OvertimeImpact, ProgressTermGrowsAsProjectAndTaskFallBehind) {
    struct Case {
        int16_t hours;
        double project, task, expected;
    };
    // A project at 80 % or a task at 100 % gives no term, and 5 hours give none even at 20 % and
    // 20 %, where 6 hours at 10 % give 0.3.
    const std::vector<Case> cases = {
        {10, 60, 40, 0.1}, {10, 80, 40, 0},   {10, 60, 100, 0}, {10, 74.9, 74.9, 0.1},
        {10, 40, 45, 0.2}, {10, 40, 25, 0.2}, {10, 20, 24, 0.3}, {5, 20, 20, 0},
        {6, 10, 10, 0.3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ProgressOvertimeImpact(c.hours, 0, c.project, c.task), c.expected, 1e-12)
            << c.hours << " h, project " << c.project << ", task " << c.task;
}

TEST(OvertimeImpact, FairnessTermWhenATeammateWorkedUnderThreeQuarters) {
    // Three quarters of 10 hours is 7.5, so a teammate's 7 hours bring in the term and 8 hours do
    // not.
    EXPECT_NEAR(FairnessOvertimeImpact(10, 0, 7, 2), 0.3, 1e-12);
    EXPECT_EQ(FairnessOvertimeImpact(10, 0, 8, 2), 0);
    // The cases with a last argument of 1 and with only 5 hours give no term; a tolerance of 0.5
    // halves 0.3 to 0.15.
    EXPECT_EQ(FairnessOvertimeImpact(10, 0, 0, 1), 0);
    EXPECT_EQ(FairnessOvertimeImpact(5, 0, 0, 3), 0);
    EXPECT_NEAR(FairnessOvertimeImpact(10, 0.5, 0, 3), 0.15, 1e-12);
}

class OvertimeLog : public test::ModelFixture {};

TEST_F(OvertimeLog, LogsTheWeekAndReadsTheTaskTeamAtTheMomentOfTheCall) {
    // With effort 100 and nothing done yet, both the project and the task are far behind.
    Task& task = AddActiveTask("7", 100, 2);
    Worker& ellis = AddWorker("Ellis");
    Worker& kim = AddWorker("Kim");
    for (Worker* worker : {&ellis, &kim}) worker->SetTaskAssignment(1, "7");
    ellis.SetHoursOvertime(10);
    kim.SetHoursOvertime(7);
    ASSERT_EQ(task.PercentComplete(), 0);

    // Ellis's 10 hours: progress sets energy to 0.3, and Kim's 7 hours, under 7.5, set morale to
    // 0.3.
    WrkMdl_LogOvertime(ellis, *project_);
    ASSERT_EQ(ellis.OvertimeHistory().Count(), 1);
    EXPECT_EQ(ellis.OvertimeHistory().Item(1)->Value(), 10);
    EXPECT_NEAR(ellis.OTEnergyImpact(), 0.3, 1e-12);  // project and task far behind
    EXPECT_NEAR(ellis.OTMoraleImpact(), 0.3, 1e-12);  // Kim worked 7 of Ellis's 10 hours

    // Once logged, a worker's overtime is cleared before the next worker's turn.
    ellis.SetHoursOvertime(0);
    // Kim's 7 hours against Ellis's 0, which is under 5.25, again give 0.3 for morale.
    WrkMdl_LogOvertime(kim, *project_);
    EXPECT_NEAR(kim.OTEnergyImpact(), 0.3, 1e-12);
    EXPECT_NEAR(kim.OTMoraleImpact(), 0.3, 1e-12);

    // A week without strain clears both impacts.
    kim.SetHoursOvertime(0);
    // Kim's second entry: both impacts drop to 0 instead of keeping last week's values.
    WrkMdl_LogOvertime(kim, *project_);
    EXPECT_EQ(kim.OTEnergyImpact(), 0);
    EXPECT_EQ(kim.OTMoraleImpact(), 0);
    EXPECT_EQ(kim.OvertimeHistory().Count(), 2);
}

TEST_F(OvertimeLog, AWorkerWithoutAnActiveTaskHasNoProgressOrFairnessTerm) {
    AddActiveTask("7", 100, 2);
    Worker& ellis = AddWorker("Ellis");
    AddWorker("Kim").SetTaskAssignment(1, "7");
    // Task 8 is not in the project, so Ellis has no active task.
    ellis.SetTaskAssignment(1, "8");  // no such task
    ellis.SetHoursOvertime(20);
    WrkMdl_LogOvertime(ellis, *project_);
    // Even 20 hours leave both impacts at 0 without a task, so these impacts come only from the
    // progress and fairness terms.
    EXPECT_EQ(ellis.OTEnergyImpact(), 0);
    EXPECT_EQ(ellis.OTMoraleImpact(), 0);
}

}  // namespace
}  // namespace qm
