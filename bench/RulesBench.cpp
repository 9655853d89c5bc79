#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AutopilotRun.h"
#include "bench/ScenarioGenerator.h"

namespace {

// Weeks timed in each run: enough for the clocks to start and the watches to look at tasks
// under way, finished and untouched.
constexpr int TimedWeeks = 8;

// The generated scenario of {tasks, workers} holding {rules} rules of a course's kinds, on
// autopilot from the start; each week timed alone. The counters give the median and the longest
// week in milliseconds over every run, and the median week's processor time, so that the weeks
// of 0, 1,000 and 10,000 rules compare directly with each other and with the demo course's.
void BM_RuleWeeks(benchmark::State& state) {
    const std::string scenario = qm::bench::GeneratedScenario(
        static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    std::vector<qm::bench::WeekTime> weekTimes;
    for (auto _ : state) qm::bench::TimeAutopilotWeeks(state, scenario, TimedWeeks, weekTimes);
    qm::bench::ReportWeekTimes(state, weekTimes);
}
BENCHMARK(BM_RuleWeeks)
    ->Args({1000, 200, 0})
    ->Args({1000, 200, 1000})
    ->Args({1000, 200, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
