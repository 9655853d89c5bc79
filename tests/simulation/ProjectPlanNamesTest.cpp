#include <gtest/gtest.h>

#include <memory>

#include "planning/ResourcePlanNames.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/simulation/RunFixture.h"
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

}  // namespace
}  // namespace qm
