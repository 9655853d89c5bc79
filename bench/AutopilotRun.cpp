#include "bench/AutopilotRun.h"

#include <time.h>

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

namespace {

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

void TimeWeeks(simrun::SimRun& run, int weeks, std::vector<WeekTime>& times) {
    for (int week = 0; week < weeks && !run.IsComplete(); ++week) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        run.RunOneWeek();
        times.push_back({std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                         ThreadCpuMilliseconds() - cpuStart});
    }
}

void ReportWeekTimes(benchmark::State& state, const std::vector<WeekTime>& times) {
    std::vector<double> wall, cpu;
    for (const WeekTime& time : times) {
        wall.push_back(time.wall);
        cpu.push_back(time.cpu);
    }
    state.counters["median_week_ms"] = Median(wall);
    state.counters["longest_week_ms"] = wall.empty() ? 0 : *std::max_element(wall.begin(), wall.end());
    state.counters["median_week_cpu_ms"] = Median(cpu);
}

}  // namespace qm::bench
