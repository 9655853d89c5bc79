#include "references/ui/ReferenceViewPanes.h"

#include <QLabel>

namespace qm {

namespace {

// Stands in for a schedule view control until the views' controls are part of the program.
ReferenceViewPane PendingView(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return {label, [](Project*) {}, [] {}};
}

}  // namespace

ReferenceViewPane CreateBarChartPane(QWidget* parent) {
    return PendingView(parent, "ctlBarChart", QObject::tr("The bar chart is not available."));
}

ReferenceViewPane CreateNetworkDiagramPane(QWidget* parent) {
    return PendingView(parent, "ctlNetworkDiagram", QObject::tr("The network diagram is not available."));
}

}  // namespace qm
