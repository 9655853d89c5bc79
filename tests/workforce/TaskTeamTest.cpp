/*
 * Checks a task team's behaviour. Its head count sums the members' availability (1.0 + 0.5 = 1.5),
 * and lookup by name ignores case and raises InvalidArgument for an unknown name. The test also
 * covers removal by name and the match of the team's role mix against a task that requires every
 * role at weight 1.
 */
#include <gtest/gtest.h>

#include "project/CARE.h"
#include "project/Task.h"
#include "tests/support/RaisedError.h"
#include "workforce/TaskTeam.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

std::shared_ptr<Worker> Member(const std::string& name, double availability, double roleWeight) {
    auto worker = std::make_shared<Worker>();
    worker->SetName(name);
    worker->SetAvailability(availability);
    auto mix = std::make_shared<CARE>();
    // Sets every role from Creator to Executor, relying on those constants forming a contiguous
    // range.
    for (int32_t role = CARE::Creator; role <= CARE::Executor; ++role) mix->SetComponent(role, roleWeight);
    worker->SetCARE(mix);
    return worker;
}

TEST(TaskTeam, CountsHeadsByAvailabilityAndFindsMembersByName) {
    TaskTeam team;
    EXPECT_EQ(team.HeadCount(), 0);
    team.Add(Member("Ada", 1.0, 0.5), "Ada");
    team.Add(Member("Bo", 0.5, 0.25), "Bo");
    EXPECT_EQ(team.HeadCount(), 1.5);
    EXPECT_EQ(team.Count(), 2);
    EXPECT_EQ(team.Item("ada")->Name(), "Ada");
    EXPECT_EQ(test::ErrorOf([&] { team.Item("Cy"); }), ErrorNumber::InvalidArgument);

    // The team's role mix is the strongest of its members'.
    Task task;
    auto required = std::make_shared<CARE>();
    for (int32_t role = CARE::Creator; role <= CARE::Executor; ++role) required->SetComponent(role, 1);
    task.SetCARE(required);
    EXPECT_DOUBLE_EQ(required->Match(team, task), 0.8125);

    team.Remove("Ada");
    // Removing Ada leaves only Bo's availability of 0.5.
    EXPECT_EQ(team.HeadCount(), 0.5);
    // By the member's own name, though the team holds the only reference to it.
    team.Remove(team.Item(1)->Name());
    EXPECT_EQ(team.Count(), 0);
}

}  // namespace
}  // namespace qm
