/*
 * Builds a schedule view control as a child of the given parent, names it, and wraps its
 * SetProject and PrintDocument in closures.
 */
#include "references/ui/ReferenceViewPanes.h"

#include "views/ui/BarChartCtl.h"
#include "views/ui/NetworkDiagramCtl.h"

namespace qm {

namespace {

template <typename Control>
ReferenceViewPane ViewPane(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    // The closures hold the raw control pointer, so they are only valid while the control lives.
    return {control, [control](Project* project) { control->SetProject(project); }, [control] { control->PrintDocument(); }};
}

}  // namespace

ReferenceViewPane CreateBarChartPane(QWidget* parent) { return ViewPane<BarChartCtl>(parent, "ctlBarChart"); }

ReferenceViewPane CreateNetworkDiagramPane(QWidget* parent) {
    return ViewPane<NetworkDiagramCtl>(parent, "ctlNetworkDiagram");
}

}  // namespace qm
