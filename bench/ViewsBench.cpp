/*
 * Times, with Google Benchmark, the network diagram's layout and the painting of the network
 * diagram and bar chart, each on the two projects BenchProject builds. Every benchmark first makes
 * sure the offscreen application exists and then builds its project untimed. The layout benchmark
 * binds the diagram to the project again in every iteration. The paint benchmarks bind once and
 * repaint a screen-sized image from white in each iteration.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "bench/AutopilotRun.h"
#include "bench/OffscreenApplication.h"
#include "bench/ScenarioGenerator.h"
#include "simulation/Project.h"
#include "tests/simrun/SimRun.h"
#include "tests/views/ViewsTestProject.h"
#include "views/BarChart.h"
#include "views/NetworkDiagram.h"
#include "views/ui/BarChartPainter.h"
#include "views/ui/NetworkDiagramPainter.h"

namespace {

using qm::simrun::SimRun;
using qm::bench::OffscreenApplication;

// The 1,000-task projects the views are measured on: argument 0 is the generated scenario's 50
// lanes of 20 tasks after four weeks on autopilot, argument 1 a chain of 1,000 tasks, each
// following the one before (a diagram 1,000 columns wide).
struct BenchProject {
    // Any argument other than 0 builds the chain.
    explicit BenchProject(int64_t kind) {
        if (kind == 0) {
            run = qm::bench::AutopilotRun(qm::bench::GeneratedScenario(1000, 50));
            run->Start();
            for (int week = 0; week < 4; ++week) run->RunOneWeek();
            // The project lives inside the run, so `run` must outlive every view given this
            // pointer.
            project = &run->CurrentProject();
        } else {
            chain.Chain(1000);
            // The critical path and baseline are set on the chain before any view reads it.
            chain.project->CalcCritcalPath();
            chain.project->SetBaseline();
            project = chain.project.get();
        }
    }
    std::unique_ptr<SimRun> run;
    qm::test::ViewsProject chain;
    // Not owned: it points into `run` or `chain`, so it is valid only while this object lives.
    qm::Project* project = nullptr;
};

// One screen's view of the drawing: every paint draws the whole drawing, clipped to it.
QImage ScreenView() { return QImage(1024, 768, QImage::Format_ARGB32_Premultiplied); }

void BM_NetworkDiagramLayout(benchmark::State& state) {
    OffscreenApplication();
    BenchProject views(state.range(0));
    qm::NetworkDiagram diagram;
    for (auto _ : state) {
        // Only binding the project is timed; reading the cell count keeps that work from being
        // optimised away.
        diagram.SetProject(views.project);
        benchmark::DoNotOptimize(diagram.TaskCells().size());
    }
    diagram.SetProject(nullptr);
}
BENCHMARK(BM_NetworkDiagramLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NetworkDiagramPaint(benchmark::State& state) {
    OffscreenApplication();
    BenchProject views(state.range(0));
    qm::NetworkDiagram diagram;
    diagram.SetProject(views.project);
    QImage image = ScreenView();
    for (auto _ : state) {
        // Each paint starts from the same white image; the painter is made inside the loop, so it
        // ends with each iteration.
        image.fill(Qt::white);
        QPainter painter(&image);
        benchmark::DoNotOptimize(qm::PaintNetworkDiagram(painter, diagram, QApplication::palette()));
    }
    diagram.SetProject(nullptr);
}
BENCHMARK(BM_NetworkDiagramPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BarChartPaint(benchmark::State& state) {
    OffscreenApplication();
    BenchProject views(state.range(0));
    qm::BarChart chart;
    chart.SetProject(views.project);
    QImage image = ScreenView();
    const qm::BarChartView view{QRectF(image.rect()), 0, 0, true};
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        benchmark::DoNotOptimize(qm::PaintBarChart(painter, chart, QApplication::palette(), view));
    }
}
BENCHMARK(BM_BarChartPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
