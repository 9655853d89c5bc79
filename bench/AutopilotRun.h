#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/simrun/SimRun.h"

namespace qm::bench {

// A new session on the scenario, the resource plan applied by the autopilot, no chance involved.
std::unique_ptr<simrun::SimRun> AutopilotRun(const std::string& scenario);

// Runs `weeks` weeks, or fewer when the project completes, adding each week's time in
// milliseconds to `times`.
void TimeWeeks(simrun::SimRun& run, int weeks, std::vector<double>& times);
// Sets the counters median_week_ms and longest_week_ms from the week times.
void ReportWeekTimes(benchmark::State& state, std::vector<double> times);

}  // namespace qm::bench
