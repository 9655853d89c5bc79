#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/AutopilotRun.h"
#include "bench/ScenarioGenerator.h"
#include "shell/SessionFile.h"
#include "simulation/Project.h"
#include "tests/simrun/SimRun.h"
#include "tests/support/FixtureDatabase.h"

namespace {

using qm::bench::AutopilotRun;
using qm::simrun::SimRun;

// Arguments {tasks, workers}: {0, 0} is the test fixture with a resource plan for every task,
// anything else a generated scenario.
std::string ScenarioOf(const benchmark::State& state) {
    const auto tasks = static_cast<int>(state.range(0));
    const auto workers = static_cast<int>(state.range(1));
    if (tasks != 0) return qm::bench::GeneratedScenario(tasks, workers);
    static const std::string fixture =
        qm::test::BuildScenario("full-plan.db", {"tests/fixtures/fixture.sql", "tests/fixtures/fixture-full-plan.sql"});
    return fixture;
}

// Weeks after which a run is given up as stuck.
constexpr int MaxWeeks = 1000;

void RunToCompletion(SimRun& run) {
    for (int week = 0; week < MaxWeeks && !run.IsComplete(); ++week) run.RunOneWeek();
}

// The fixture, tasks and workers grown together, then each alone.
void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({0, 0})->Args({250, 50})->Args({500, 100})->Args({1000, 200})->Args({1000, 50})->Args({250, 200});
    bench->Unit(benchmark::kMillisecond);
}

void BM_Load(benchmark::State& state) {
    const std::string scenario = ScenarioOf(state);
    for (auto _ : state) {
        auto run = AutopilotRun(scenario);
        run->Start();
        benchmark::DoNotOptimize(run->CurrentProject().Count());
    }
}
BENCHMARK(BM_Load)->Apply(Sizes);

void BM_OneWeek(benchmark::State& state) {
    const std::string scenario = ScenarioOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto run = AutopilotRun(scenario);
        run->Start();
        state.ResumeTiming();
        run->RunOneWeek();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneWeek)->Apply(Sizes);

// The second week alone: on the generated scenarios the first week has whole teams on one task,
// the second has everyone working alone on a lane. The counter is the time per worker-hour.
void BM_SecondWeek(benchmark::State& state) {
    const std::string scenario = ScenarioOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto run = AutopilotRun(scenario);
        run->Start();
        run->RunOneWeek();
        state.ResumeTiming();
        run->RunOneWeek();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    constexpr double HoursPerWeek = 40;
    state.counters["per_worker_hour"] = benchmark::Counter(
        static_cast<double>(std::max<int64_t>(state.range(1), 1)) * HoursPerWeek,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SecondWeek)->Apply(Sizes);

// The demo course on autopilot with chance on, start to finish in process; the counters give
// the median and the longest week in milliseconds, and the median week's processor time.
void BM_DemoCourse(benchmark::State& state) {
    static const std::string demo = qm::test::BuildScenario("demo-course.db", {"data/scenarios/demo.sql"});
    std::vector<qm::bench::WeekTime> weekTimes;
    for (auto _ : state) {
        weekTimes.clear();
        qm::bench::TimeDemoCourse(state, demo, weekTimes);
    }
    state.counters["weeks"] = static_cast<double>(weekTimes.size());
    qm::bench::ReportWeekTimes(state, weekTimes);
}
BENCHMARK(BM_DemoCourse)->Unit(benchmark::kMillisecond);

void BM_WholeRun(benchmark::State& state) {
    const std::string scenario = ScenarioOf(state);
    int weeks = 0;
    bool complete = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = AutopilotRun(scenario);
        run->Start();
        state.ResumeTiming();
        RunToCompletion(*run);
        state.PauseTiming();
        weeks = (run->CurrentProject().CalendarTime() + 4) / 5;
        complete = complete && run->IsComplete();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["weeks"] = weeks;
    if (!complete) state.SkipWithError("the run did not complete");
}
BENCHMARK(BM_WholeRun)->Apply(Sizes)->Iterations(1);

// The session after three weeks, saved to a file beside the other test files.
std::string SavedSession(const std::string& scenario, SimRun& run) {
    const std::string file =
        qm::test::TestTempDir() + "/" + std::filesystem::path(scenario).stem().string() + "-week3.qlf";
    for (int week = 0; week < 3; ++week) run.RunOneWeek();
    run.Save(file);
    return file;
}

void BM_Save(benchmark::State& state) {
    const std::string scenario = ScenarioOf(state);
    auto run = AutopilotRun(scenario);
    run->Start();
    const std::string file = SavedSession(scenario, *run);
    for (auto _ : state) run->Save(file);
}
BENCHMARK(BM_Save)->Apply(Sizes);

void BM_Read(benchmark::State& state) {
    const std::string scenario = ScenarioOf(state);
    auto run = AutopilotRun(scenario);
    run->Start();
    const std::string file = SavedSession(scenario, *run);
    for (auto _ : state) benchmark::DoNotOptimize(qm::ReadSessionFile(file));
}
BENCHMARK(BM_Read)->Apply(Sizes);

}  // namespace
