#pragma once

#include "views/ui/DiagramWindow.h"

namespace qm {

// "Network Diagram": the network diagram control `ctlNetworkDiagram` filling a sizable window.
class frmNetwork : public DiagramWindow {
    Q_OBJECT
public:
    explicit frmNetwork(QWidget* parent = nullptr);
};

// Opens the window modally over `owner` on the project; errors go to the central handler.
void ShowNetworkDiagram(QWidget* owner, Project& project);

}  // namespace qm
