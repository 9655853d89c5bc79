#include "bench/AutopilotRun.h"

namespace qm::bench {

std::unique_ptr<simrun::SimRun> AutopilotRun(const std::string& scenario) {
    simrun::SimRunOptions options;
    options.database = scenario;
    options.autopilot = true;
    options.randomize = false;
    options.seed = 1;
    return std::make_unique<simrun::SimRun>(options);
}

}  // namespace qm::bench
