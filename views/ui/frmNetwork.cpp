/*
 * Builds the network diagram window on the shared diagram window, and shows it modally only when
 * handing it the project raises no error.
 */
#include "views/ui/frmNetwork.h"

#include "core/ErrorTrap.h"
#include "views/ui/NetworkDiagramCtl.h"

namespace qm {

frmNetwork::frmNetwork(QWidget* parent)
    : DiagramWindow("frmNetwork", tr("Network Diagram"), "ctlNetworkDiagram", new NetworkDiagramCtl, parent) {}

void ShowNetworkDiagram(QWidget* owner, Project& project) {
    frmNetwork window(owner);
    // A failure while setting the project leaves the window unshown.
    if (Trap("frmNetwork", "Project", [&] { window.SetProject(&project); })) window.exec();
}

}  // namespace qm
