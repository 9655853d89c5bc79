#pragma once

#include "views/BarChart.h"
#include "views/ui/DiagramCtl.h"

namespace qm {

// The scrolling, printable bar chart: re-sized on the project's weekly Change; the header band
// and the name column stay in view while the rest scrolls.
class BarChartCtl : public DiagramCtl {
    Q_OBJECT
public:
    explicit BarChartCtl(QWidget* parent = nullptr);

    const BarChart& Chart() const { return chart_; }

protected:
    void BindDrawing(Project* project) override;
    Event<>& SizingEvent(Project& project) override;
    bool CanPaint() const override { return paintAllowed_; }
    void PageSize(int32_t& width, int32_t& height) const override { chart_.PageSize(width, height); }
    std::optional<RuntimeError> PaintView(QPainter& painter, const QRectF& area) override;
    PrintableDiagram Printable() override;
    std::optional<int32_t> HitAt(QPointF point) const override;
    QRectF ItemRect(int32_t item) const override;
    std::string TaskIdOf(int32_t item) const override;

private:
    BarChart chart_;
    bool paintAllowed_ = false;
};

}  // namespace qm
