#pragma once

#include <QPalette>
#include <QRectF>
#include <optional>

#include "core/RuntimeError.h"

class QPainter;

namespace qm {

class BarChart;

// Where the chart is drawn: on screen the canvas area in view and its scroll offsets, at which
// the header band and the name column stay frozen and which clip the scrolling parts away from
// them; on paper the whole chart, unclipped, offsets 0.
struct BarChartView {
    QRectF area;
    double xOff = 0;
    double yOff = 0;
    bool screen = true;
};

// Draws the header band of weeks, the today line, the name column and every task row in
// diagram units on a painter already placed (and, on paper, scaled). A row that fails to draw
// is skipped; the first failure is returned for the caller to report outside the paint.
std::optional<RuntimeError> PaintBarChart(QPainter& painter, const BarChart& chart, const QPalette& palette,
                                          const BarChartView& view);

}  // namespace qm
