/*
 * Declares the control that joins a NetworkDiagram to the shared diagram control. Each override
 * passes straight to the held diagram, which is bound to a project through BindDrawing and paints
 * only once it has one.
 */
#pragma once

#include "views/NetworkDiagram.h"
#include "views/ui/DiagramCtl.h"

namespace qm {

// The scrolling, printable network diagram: re-sized whenever the project's scope changes,
// after the diagram has rebuilt its grid.
class NetworkDiagramCtl : public DiagramCtl {
    Q_OBJECT
public:
    explicit NetworkDiagramCtl(QWidget* parent = nullptr);

    const NetworkDiagram& Diagram() const { return diagram_; }

protected:
    void BindDrawing(Project* project) override { diagram_.SetProject(project); }
    Event<>& SizingEvent(Project& project) override;
    bool CanPaint() const override { return diagram_.GetProject() != nullptr; }
    void PageSize(int32_t& width, int32_t& height) const override { diagram_.PageSize(width, height); }
    std::optional<RuntimeError> PaintView(QPainter& painter, const QRectF& area) override;
    PrintableDiagram Printable() override;
    // Empty when the point is on no box; otherwise the item number that ItemRect and TaskIdOf read
    // as an index into TaskCells.
    std::optional<int32_t> HitAt(QPointF point) const override { return diagram_.PtInNode(point.x(), point.y()); }
    QRectF ItemRect(int32_t item) const override;
    std::string TaskIdOf(int32_t item) const override;

private:
    NetworkDiagram diagram_;
};

}  // namespace qm
