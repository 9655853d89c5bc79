#pragma once

#include <QTableWidget>
#include <cstdint>

#include "runtime/TextGrid.h"
#include "runtime/ui/PrintableGrid.h"

namespace qm {

class Project;
class ResourcePlan;

// The resource plan's grid: a heading row (the table's header, row 0 of the cell texts), the
// columns "Skill" and "Resource", then "W1" to "W32" (week w in column w + 1), one plan row per
// grid row from row 1. The two fixed columns stay in view while the weeks scroll. The read-only
// view and the planning window's Resources tab both show it.
class ResourcePlanGrid : public QTableWidget, public TextGrid, public PrintableGrid {
    Q_OBJECT
public:
    static constexpr int kWeekColumns = 32;

    explicit ResourcePlanGrid(QWidget* parent = nullptr);

    // Headings, widths, alignment and the white of the two fixed columns.
    void InitHeaders();
    // Empties the cells and writes the plan's rows: skill name, worker, each action's text.
    void Fill(const ResourcePlan& plan, const Project& project);
    // Moves the highlight to the week CalendarTime / 5 + 1 (the division truncated); `current`
    // is the week highlighted so far (0 for none) and becomes the new one.
    void HiliteCurrentWeek(int16_t& current, int16_t calendarTime);

    // The cell texts by flat index, row 0 being the headings.
    int32_t Rows() const override { return rowCount() + 1; }
    int32_t Cols() const override { return columnCount(); }
    std::string TextArray(int32_t index) const override;
    void SetTextArray(int32_t index, const std::string& text) override;

    // For printing: widths in twips, texts and alignment by row (0 the headings) and column.
    int32_t ColWidth(int32_t col) const override { return columnWidth(col) * 15; }
    std::string CellText(int32_t row, int32_t col) const override { return Text(row, col).toStdString(); }
    int16_t CellAlignment(int32_t row, int32_t col) const override { return row == 0 || col >= 2 ? 4 : 0; }

    // The text of a cell, row 0 being the headings.
    QString Text(int row, int col) const;

protected:
    // The Skill and Resource columns stay in view while the weeks scroll: a second view of the
    // same cells, showing only those two columns, lies over the grid's left edge.
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void SetCell(int row, int col, const QString& text);
    void PaintColumn(int col, const QColor& colour);
    void PlaceFixedColumns();

    QTableView* fixedColumns_;
};

}  // namespace qm
