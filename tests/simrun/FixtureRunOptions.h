#pragma once

#include <string>

#include "tests/simrun/SimRunOptions.h"

namespace qm::simrun {

// A run of a copy of the fixture scenario, with the plan that staffs it to its end, changed by
// `sql` (built as `name`.db in the test folder): on autopilot, Randomize on, seed 7.
SimRunOptions FixtureRunOptions(const std::string& name, const std::string& sql);

}  // namespace qm::simrun
