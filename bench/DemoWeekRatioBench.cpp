#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AutopilotRun.h"
#include "bench/ScenarioGenerator.h"
#include "tests/support/FixtureDatabase.h"

namespace {

// Weeks of the large project timed in each iteration, as BM_RuleWeeks times them.
constexpr int LargeWeeks = 8;

// The demo course's week against a week of the generated 1,000-task, 200-worker project
// without rules, measured in the same run, one after the other in every iteration, so that a
// busy machine weighs on both alike. The counters give each median week in milliseconds and
// their ratio, demo over large, by the wall clock and by the processor; the demo's median week
// is to stay within 0.9 of the large project's.
void BM_DemoWeekPerLargeProjectWeek(benchmark::State& state) {
    static const std::string demo = qm::test::BuildScenario("demo-ratio.db", {"data/scenarios/demo.sql"});
    const std::string large = qm::bench::GeneratedScenario(1000, 200);
    std::vector<qm::bench::WeekTime> demoWeeks, largeWeeks;
    for (auto _ : state) {
        qm::bench::TimeDemoCourse(state, demo, demoWeeks);
        qm::bench::TimeAutopilotWeeks(state, large, LargeWeeks, largeWeeks);
    }
    const double demoWall = qm::bench::MedianWall(demoWeeks), largeWall = qm::bench::MedianWall(largeWeeks);
    const double demoCpu = qm::bench::MedianCpu(demoWeeks), largeCpu = qm::bench::MedianCpu(largeWeeks);
    state.counters["demo_week_ms"] = demoWall;
    state.counters["large_week_ms"] = largeWall;
    state.counters["ratio"] = largeWall > 0 ? demoWall / largeWall : 0;
    state.counters["ratio_cpu"] = largeCpu > 0 ? demoCpu / largeCpu : 0;
}
BENCHMARK(BM_DemoWeekPerLargeProjectWeek)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
