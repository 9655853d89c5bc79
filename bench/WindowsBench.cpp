#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <memory>
#include <string>

#include "bench/AutopilotRun.h"
#include "bench/OffscreenApplication.h"
#include "bench/ScenarioGenerator.h"
#include "interaction/ui/frmStakeholders.h"
#include "interaction/ui/frmTeamInteraction.h"
#include "planning/ui/frmPlanning.h"
#include "references/References.h"
#include "references/ui/frmReferences.h"
#include "shell/ui/frmStaffing.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/simrun/SimRun.h"
#include "views/ui/frmReports.h"

namespace {

using qm::bench::OffscreenApplication;
using qm::simrun::SimRun;

// Lets the window system lay out and paint what was shown, and deletes what was closed.
void Settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::shared_ptr<qm::ReferenceItem> DiagramNode(const std::string& key, int32_t kind) {
    auto node = std::make_shared<qm::ReferenceItem>();
    node->SetKey(key);
    node->SetCaption(key);
    node->SetKind(kind);
    node->SetParent("Root");
    return node;
}

// The generated 1,000-task, 200-worker scenario after `weeks` weeks on autopilot, beside an
// area the size of the main window's. The library gets the bar-chart and network-diagram nodes
// that the generated one, only an inbox, lacks.
struct WindowBench {
    explicit WindowBench(int weeks) {
        run = qm::bench::AutopilotRun(qm::bench::GeneratedScenario(1000, 200));
        run->Start();
        for (int week = 0; week < weeks; ++week) run->RunOneWeek();
        project = qm::CurrentProject();
        project->References()->Add(DiagramNode("Bar Chart", 2));
        project->References()->Add(DiagramNode("Network Diagram", 3));
        area.resize(1280, 960);
        area.show();
        Settle();
    }
    ~WindowBench() {
        area.closeAllSubWindows();
        Settle();
    }

    QApplication& application = OffscreenApplication();
    std::unique_ptr<SimRun> run;
    std::shared_ptr<qm::Project> project;
    QMdiArea area;
};

// Before the first week, when the budget tab still prices every leaf of the budget tree.
constexpr int PlanningWeeks = 0;
// Four weeks on, so that the weekly results, meetings and history have something to show.
constexpr int RunningWeeks = 4;

// Times `open`, which opens a window filled from the project and returns what closes it (the
// child window's frame or the dialog), with the layout and painting of what it shows. The
// window is closed again untimed.
template <typename Open>
void TimeOpening(benchmark::State& state, Open open) {
    for (auto _ : state) {
        QWidget* opened = open();
        Settle();
        state.PauseTiming();
        opened->close();
        Settle();
        state.ResumeTiming();
    }
}

// Argument: the tab shown, "Budget" (0) to "Stakeholder Relations" (4); every tab is filled.
void BM_OpenPlanning(benchmark::State& state) {
    WindowBench bench(PlanningWeeks);
    TimeOpening(state, [&] {
        qm::frmPlanning* window = qm::ShowPlanning(bench.area, bench.project);
        window->GetTabControl()->setCurrentIndex(static_cast<int>(state.range(0)));
        return window->parentWidget();
    });
}
BENCHMARK(BM_OpenPlanning)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Argument: the tab shown, from the bar chart (0) to the history (7); every chart is filled.
void BM_OpenReports(benchmark::State& state) {
    WindowBench bench(RunningWeeks);
    TimeOpening(state, [&] {
        qm::frmReports& reports = qm::frmReports::Load(bench.area);
        reports.SetProject(bench.project);
        reports.SetHistory(bench.run->History());
        reports.GetTabControl()->setCurrentIndex(static_cast<int>(state.range(0)));
        reports.ShowInFront();
        reports.GetPreferences();
        return reports.parentWidget();
    });
}
BENCHMARK(BM_OpenReports)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// Argument: the node shown: the inbox (0), the bar chart (1) or the network diagram (2).
void BM_OpenReferences(benchmark::State& state) {
    WindowBench bench(RunningWeeks);
    const char* const nodes[] = {"Inbox", "Bar Chart", "Network Diagram"};
    const std::string node = nodes[state.range(0)];
    TimeOpening(state, [&] {
        qm::frmReferences* references = qm::frmReferences::Load(bench.area);
        references->SetProject(bench.project);
        references->parentWidget()->show();
        references->ShowNode(node);
        return references->parentWidget();
    });
}
BENCHMARK(BM_OpenReferences)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_OpenTeamInteraction(benchmark::State& state) {
    WindowBench bench(RunningWeeks);
    TimeOpening(state, [&] { return qm::OpenTeamInteraction(&bench.area, bench.project); });
}
BENCHMARK(BM_OpenTeamInteraction)->Unit(benchmark::kMillisecond);

void BM_OpenStakeholders(benchmark::State& state) {
    WindowBench bench(RunningWeeks);
    TimeOpening(state, [&] { return qm::OpenStakeholders(&bench.area, bench.project); });
}
BENCHMARK(BM_OpenStakeholders)->Unit(benchmark::kMillisecond);

void BM_OpenStaffing(benchmark::State& state) {
    WindowBench bench(RunningWeeks);
    TimeOpening(state, [&] {
        auto* staffing = new qm::frmStaffing(&bench.area);
        staffing->setAttribute(Qt::WA_DeleteOnClose);
        staffing->SetProject(bench.project);
        staffing->show();
        return staffing;
    });
}
BENCHMARK(BM_OpenStaffing)->Unit(benchmark::kMillisecond);

}  // namespace
