#include <gtest/gtest.h>

#include <memory>

#include "planning/ResourcePlanNames.h"
#include "runtime/Registry.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/RecordRoundTrip.h"

namespace qm {
namespace {

// The plan may name the scenario's held-back task 7 and worker Mei Chen, and nothing it lacks.
void ExpectTheFixturesNames(Project& project) {
    EXPECT_EQ(project.PlanNames().TaskTextProblem("7"), "");
    EXPECT_EQ(project.PlanNames().WorkerNameProblem("Mei Chen"), "");
    EXPECT_NE(project.PlanNames().TaskTextProblem("99"), "");
    EXPECT_NE(project.PlanNames().WorkerNameProblem("Nobody"), "");
}

TEST(ProjectPlanNames, AreTheScenariosAsLoadedOrAsReadWhenFirstAskedAfterASession) {
    test::RunFixture f;
    ExpectTheFixturesNames(*f.project);
    // A session file holds none of them: a project read from one reads them from the scenario.
    auto read = std::make_shared<Project>();
    SetCurrentProject(read);
    test::ReadRecord(test::RecordBytes(*f.project), *read);
    ExpectTheFixturesNames(*read);
}

// The week cell dialog and Import Plan check against these names: a scenario database that is
// gone leaves the project's own tasks and workers, and the held-back ones once it is back.
TEST(ProjectPlanNames, AfterASessionWithoutItsScenarioAreTheProjectsOwnUntilTheScenarioIsBack) {
    test::RunFixture f;
    auto read = std::make_shared<Project>();
    SetCurrentProject(read);
    test::ReadRecord(test::RecordBytes(*f.project), *read);
    SaveAppRegKeyValue("Database", test::TestTempDir() + "/moved-away.db");
    EXPECT_EQ(read->PlanNames().TaskTextProblem("1,2"), "");
    EXPECT_EQ(read->PlanNames().WorkerNameProblem("Raj Patel"), "");
    // Nor is held-back 7 said to be no task of the scenario, which cannot be asked.
    EXPECT_EQ(read->PlanNames().TaskTextProblem("7"), "names the task '7', which is not a task of the project");
    EXPECT_EQ(read->PlanNames().WorkerNameProblem("Mei Chen"), "is not one of the project's workers");
    EXPECT_EQ(read->PlanNames().WorkerNameProblem("raj patel"),
              "is spelt 'Raj Patel' among the project's workers: a plan names its workers as the project does");
    SaveAppRegKeyValue("Database", test::FixtureDatabasePath());
    ExpectTheFixturesNames(*read);
}

}  // namespace
}  // namespace qm
