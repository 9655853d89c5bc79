/*
 * Builds run options for a copy of the fixture scenario, with the given SQL written to its own
 * file and listed last among the scenario scripts.
 */
#include "tests/simrun/FixtureRunOptions.h"

#include <fstream>

#include "tests/support/FixtureDatabase.h"

namespace qm::simrun {

SimRunOptions FixtureRunOptions(const std::string& name, const std::string& sql) {
    // Each name gets its own file, so a second call with the same name overwrites it.
    const std::string change = test::TestTempDir() + "/" + name + ".sql";
    std::ofstream(change) << sql << "\n";
    SimRunOptions options;
    options.database = test::BuildScenario(
        name + ".db", {"tests/fixtures/fixture.sql", "tests/fixtures/fixture-full-plan.sql", change});
    options.autopilot = true;
    options.randomize = true;
    options.seed = 7;
    return options;
}

}  // namespace qm::simrun
