#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "project/Task.h"
#include "simulation/Project.h"
#include "tests/support/TaskWithEffort.h"

namespace {

// A network of `count` tasks in layers of 20: every task after the first layer depends on one to
// three tasks of the layer before, chosen by a fixed linear congruential sequence, so that many
// paths cross (a walk of every path would take exponential time). The first task starts every
// task of the first layer. A third of the tasks are complete and some are in progress, as in a
// run half way through.
std::unique_ptr<qm::Project> GeneratedNetwork(int32_t count) {
    constexpr int32_t width = 20;
    auto project = std::make_unique<qm::Project>();
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (int32_t i = 1; i <= count; ++i) {
        auto duration = static_cast<int16_t>(1 + next(3));
        auto task = qm::test::TaskWithEffort(std::to_string(i), 8.0 * duration, duration);
        project->AddTask(task);
        int32_t layer = (i - 2) / width;
        if (i == 1) continue;
        if (layer == 0) {
            project->AddTaskDependency(task->Id(), "1");
            continue;
        }
        int32_t previousLayerStart = 2 + (layer - 1) * width;
        uint32_t links = 1 + next(3);
        for (uint32_t link = 0; link < links; ++link)
            project->AddTaskDependency(task->Id(), std::to_string(previousLayerStart + static_cast<int32_t>(next(width))));
    }
    // The first third of the network is done, the next tasks are under way.
    project->SetCalendarTime(static_cast<int16_t>(count / width / 3));
    for (int32_t i = 1; i <= count; ++i) {
        qm::Task& task = *project->Item(i);
        if (i > count / 3 + width) break;
        task.SetState(qm::Task::InProgress);
        task.AccumulateEarnedValue(1, i > count / 3 ? 4.0 : 1000.0);
    }
    return project;
}

void BM_CriticalPath(benchmark::State& state) {
    auto project = GeneratedNetwork(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) project->CalcCritcalPath();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CriticalPath)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The first computation after the network changed shape, which resolves the predecessor Ids again.
void BM_CriticalPathAfterShapeChange(benchmark::State& state) {
    auto project = GeneratedNetwork(static_cast<int32_t>(state.range(0)));
    const std::string lastId = project->Item(project->Count())->Id();
    for (auto _ : state) {
        project->Network().PredecessorIds(lastId);  // the writable list counts as a change of shape
        project->CalcCritcalPath();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CriticalPathAfterShapeChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
