/*
 * A Qt widget that hooks a BarChart into the DiagramCtl base through painting, printing, hit
 * testing and row rectangles, each shifted by the scroll offset. BindDrawing hands the project to
 * the chart and allows painting; sizing follows the project's Change event.
 */
#include "views/ui/BarChartCtl.h"

#include <QPainter>

#include "core/Project.h"
#include "core/Task.h"
#include "views/ui/BarChartPainter.h"

namespace qm {

BarChartCtl::BarChartCtl(QWidget* parent) : DiagramCtl("BarChart", "BarChartCtl", parent) {
    setObjectName("BarChartCtl");
}

void BarChartCtl::BindDrawing(Project* project) {
    chart_.SetProject(project);
    paintAllowed_ = true;
}

Event<>& BarChartCtl::SizingEvent(Project& project) { return project.Events().Change; }

std::optional<RuntimeError> BarChartCtl::PaintView(QPainter& painter, const QRectF& area) {
    const QPointF offset = ScrollOffset();
    return PaintBarChart(painter, chart_, palette(), {area, offset.x(), offset.y(), true});
}

PrintableDiagram BarChartCtl::Printable() {
    return {[this](double sx, double sy, int32_t width, int32_t height) {
                return chart_.PageCount(sx, sy, width, height);
            },
            [this]() -> const DiagramPages& { return chart_.Pages(); },
            [this](QPainter& painter) {
                // On screen, PaintView hands a painting failure back to its caller; here it is
                // thrown instead, since this callback returns nothing.
                if (auto failure = PaintBarChart(painter, chart_, palette(), {QRectF(), 0, 0, false})) throw *failure;
            }};
}

std::optional<int32_t> BarChartCtl::HitAt(QPointF point) const {
    const QPointF offset = ScrollOffset();
    return chart_.PtInTask(point.x(), point.y(), offset.x(), offset.y());
}

QRectF BarChartCtl::ItemRect(int32_t row) const {
    // The rectangle follows the horizontal scroll. For example, row 2 starts at 2 × RowPitch + 1
    // and is NameWidth wide.
    return QRectF(ScrollOffset().x(), BarChart::RowPitch * row + 1, BarChart::NameWidth, BarChart::RowPitch);
}

// The row is passed to the project's Item unchanged as its index.
std::string BarChartCtl::TaskIdOf(int32_t row) const { return chart_.GetProject()->Item(row)->Id(); }

}  // namespace qm
