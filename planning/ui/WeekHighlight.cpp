/*
 * Repaints a week grid's highlighted column from the project's calendar time: the old week goes
 * back to white, and the new one takes the palette's tooltip colour.
 */
#include "planning/ui/WeekHighlight.h"

#include <QApplication>

#include "runtime/ui/TextGridWidget.h"

namespace qm {

namespace {

void PaintColumn(TextGridWidget& grid, int col, const QColor& colour) {
    if (col >= grid.columnCount()) return;
    for (int row = 1; row <= grid.rowCount(); ++row) grid.Cell(row, col)->setBackground(colour);
}

}  // namespace

void HiliteCurrentWeek(TextGridWidget& grid, int week1Col, int16_t& current, int16_t calendarTime) {
    if (current != 0) PaintColumn(grid, current + week1Col - 1, Qt::white);
    // For example, calendarTime 12 gives week 3.
    current = static_cast<int16_t>(calendarTime / 5 + 1);
    PaintColumn(grid, current + week1Col - 1, QApplication::palette().color(QPalette::ToolTipBase));
}

}  // namespace qm
