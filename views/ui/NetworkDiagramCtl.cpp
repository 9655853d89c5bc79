/*
 * Fills in the diagram control's hooks for the network diagram. Sizing follows the project's
 * ScopeChange event. Screen painting and printing both go through PaintNetworkDiagram on the held
 * diagram. Hit items are indexes into the diagram's task cells, which ItemRect and TaskIdOf turn
 * back into a box and a task id.
 */
#include "views/ui/NetworkDiagramCtl.h"

#include <QPainter>

#include "core/Project.h"
#include "views/ui/NetworkDiagramPainter.h"

namespace qm {

NetworkDiagramCtl::NetworkDiagramCtl(QWidget* parent) : DiagramCtl("Network", "NetworkDiagramCtl", parent) {
    setObjectName("NetworkDiagramCtl");
}

Event<>& NetworkDiagramCtl::SizingEvent(Project& project) { return project.Events().ScopeChange; }

std::optional<RuntimeError> NetworkDiagramCtl::PaintView(QPainter& painter, const QRectF&) {
    return PaintNetworkDiagram(painter, diagram_, palette());
}

PrintableDiagram NetworkDiagramCtl::Printable() {
    return {[this](double sx, double sy, int32_t width, int32_t height) {
                return diagram_.PageCount(sx, sy, width, height);
            },
            [this]() -> const DiagramPages& { return diagram_.Pages(); },
            [this](QPainter& painter) {
                // Printing has no return path for a drawing failure, so the first one is thrown as
                // the RuntimeError itself.
                if (auto failure = PaintNetworkDiagram(painter, diagram_, palette())) throw *failure;
            }};
}

QRectF NetworkDiagramCtl::ItemRect(int32_t item) const {
    // A box lit before the grid was rebuilt may be gone.
    if (item < 0 || static_cast<size_t>(item) >= diagram_.TaskCells().size()) return {};
    const NetworkNode& cell = *diagram_.TaskCells()[static_cast<size_t>(item)];
    // One unit wider and taller than the box as drawn, so its right and bottom edges fall inside
    // the rectangle.
    return QRectF(cell.left, cell.top, NetworkDiagram::BoxWidth + 1, NetworkDiagram::BoxHeight + 1);
}

std::string NetworkDiagramCtl::TaskIdOf(int32_t item) const {
    // Unlike ItemRect, at() throws std::out_of_range for an index outside the cells, so this takes
    // only an index from a current hit.
    return diagram_.TaskCells().at(static_cast<size_t>(item))->Id;
}

}  // namespace qm
