#pragma once

#include <memory>
#include <string>

#include "tests/simrun/SimRun.h"

namespace qm::bench {

// A new session on the scenario, the resource plan applied by the autopilot, no chance involved.
std::unique_ptr<simrun::SimRun> AutopilotRun(const std::string& scenario);

}  // namespace qm::bench
