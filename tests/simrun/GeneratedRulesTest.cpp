#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bench/ScenarioGenerator.h"
#include "conditions/Condition.h"
#include "simulation/Project.h"
#include "tests/simrun/SimRun.h"

namespace qm::simrun {
namespace {

// The rules the benchmarks time must be rules that run: each parses, passes the checks at load
// and runs without an error box, and the clocks, percent-complete watches and setters fire as
// the project moves.
TEST(GeneratedRules, LoadAndRunWithoutAnErrorBoxAndFire) {
    SimRunOptions options;
    options.database = bench::GeneratedScenario(40, 8, 40);
    options.autopilot = true;
    options.randomize = false;
    options.seed = 1;
    SimRun run(options);
    run.Start();
    ASSERT_EQ(run.CurrentProject().Conditions()->Count(), 40);
    for (int week = 0; week < 8 && !run.IsComplete(); ++week) run.RunOneWeek();
    for (const RunError& error : run.Errors()) ADD_FAILURE() << error.title << ": " << error.text;
    std::set<std::string> fired;
    for (const auto& rule : *run.CurrentProject().FiredConditions()) fired.insert(rule->Comment());
    EXPECT_EQ(fired, (std::set<std::string>{"Clock", "Percent-complete watch", "Setter"}));
}

}  // namespace
}  // namespace qm::simrun
