#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/simrun/SimRun.h"

namespace qm::bench {

// A new session on the scenario, the resource plan applied by the autopilot, no chance involved.
std::unique_ptr<simrun::SimRun> AutopilotRun(const std::string& scenario);

// The time one week took in milliseconds: as the clock on the wall saw it, and as the
// processor spent it on this thread (which other programs on a busy machine do not lengthen).
struct WeekTime {
    double wall;
    double cpu;
};

// Runs `weeks` weeks, or fewer when the project completes, adding each week's time to `times`.
void TimeWeeks(simrun::SimRun& run, int weeks, std::vector<WeekTime>& times);
// A new autopilot session on `scenario` (AutopilotRun), its first `weeks` weeks timed into
// `times`; the benchmark's timer is paused while the session is made, started and dropped.
void TimeAutopilotWeeks(benchmark::State& state, const std::string& scenario, int weeks, std::vector<WeekTime>& times);
// The demo course built from `database` on autopilot with chance on (seed 1), from the start to
// its end or 1,000 weeks, adding each week's time to `times`. The benchmark's timer runs through
// the start and the weeks; it is paused while the session is made and dropped.
void TimeDemoCourse(benchmark::State& state, const std::string& database, std::vector<WeekTime>& times);
// The median of the week times, by the wall clock or by the processor.
double MedianWall(const std::vector<WeekTime>& times);
double MedianCpu(const std::vector<WeekTime>& times);
// Sets the counters median_week_ms and longest_week_ms (wall clock) and median_week_cpu_ms
// from the week times.
void ReportWeekTimes(benchmark::State& state, const std::vector<WeekTime>& times);

}  // namespace qm::bench
