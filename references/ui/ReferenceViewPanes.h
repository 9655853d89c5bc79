#pragma once

#include <functional>

class QWidget;

namespace qm {

class Project;

// A schedule view shown as a pane of the references window: its control, how the control is
// given the project, and how it prints its pages on the program's printer.
struct ReferenceViewPane {
    QWidget* control = nullptr;
    std::function<void(Project*)> setProject;
    std::function<void()> print;
};

// The bar-chart pane ("ctlBarChart") and the network-diagram pane ("ctlNetworkDiagram").
ReferenceViewPane CreateBarChartPane(QWidget* parent);
ReferenceViewPane CreateNetworkDiagramPane(QWidget* parent);

}  // namespace qm
