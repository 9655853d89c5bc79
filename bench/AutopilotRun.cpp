#include "bench/AutopilotRun.h"

#include <algorithm>
#include <chrono>

namespace qm::bench {

std::unique_ptr<simrun::SimRun> AutopilotRun(const std::string& scenario) {
    simrun::SimRunOptions options;
    options.database = scenario;
    options.autopilot = true;
    options.randomize = false;
    options.seed = 1;
    return std::make_unique<simrun::SimRun>(options);
}

void TimeWeeks(simrun::SimRun& run, int weeks, std::vector<double>& times) {
    for (int week = 0; week < weeks && !run.IsComplete(); ++week) {
        const auto start = std::chrono::steady_clock::now();
        run.RunOneWeek();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

void ReportWeekTimes(benchmark::State& state, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    state.counters["median_week_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["longest_week_ms"] = times.empty() ? 0 : times.back();
}

}  // namespace qm::bench
