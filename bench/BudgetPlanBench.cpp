#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/ScenarioGenerator.h"
#include "planning/BudgetPlan.h"
#include "project/WBS_Collector.h"
#include "simulation/Project.h"
#include "simulation/ProjectPlanBudget.h"
#include "tests/simrun/SimRun.h"

namespace {

using qm::simrun::SimRun;
using qm::simrun::SimRunOptions;

// What the budget tab does after every plan edit: price every leaf of the budget tree from the
// plans (the labour of all tasks gathered in one pass over the resource plan) and list the tree
// again.
// Arguments {tasks, workers}: a generated scenario with a budget leaf and plan actions per task.
void BM_BudgetRecompute(benchmark::State& state) {
    SimRunOptions options;
    options.database = qm::bench::GeneratedScenario(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    options.randomize = false;
    options.seed = 1;
    SimRun run(options);
    run.Start();
    qm::Project& project = run.CurrentProject();
    for (auto _ : state) {
        qm::CalculateProjectPlanBudget(project);
        benchmark::DoNotOptimize(qm::ListBudgetItems(*project.WBS()).size());
    }
    state.counters["lines"] = project.WBS()->LineItemCount();
}
BENCHMARK(BM_BudgetRecompute)->Args({250, 50})->Args({500, 100})->Args({1000, 200})->Unit(benchmark::kMillisecond);

}  // namespace
