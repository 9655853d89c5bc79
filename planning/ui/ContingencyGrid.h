#pragma once

#include <QTableWidget>
#include <cstdint>

#include "runtime/ui/PrintableGrid.h"

class QTableView;

namespace qm {

// The contingency plan's grid: three heading rows that stay in view while the entries scroll
// ("Quantification" and "Impact" each one cell over the columns they head), a row for each of
// 20 entries and the totals row, grey with its two totals on yellow. Rows are addressed as in
// the plan: row 0 is the first heading row, row 3 shows entry 1.
class ContingencyGrid : public QTableWidget, public PrintableGrid {
    Q_OBJECT
public:
    explicit ContingencyGrid(QWidget* parent = nullptr);

    // Widens the event and action columns to show their entries whole, never below their own width.
    void FitEntries();

    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString& text);
    QTableWidgetItem* Cell(int row, int col);
    // The current row; a heading row never is.
    int CurrentRow() const { return currentRow(); }
    // Where the cell shows, in this widget's coordinates; an empty rectangle while it is hidden
    // under the heading rows or scrolled out of view.
    QRect CellPlace(int row, int col) const;

    int32_t Rows() const override { return rowCount(); }
    int32_t Cols() const override { return columnCount(); }
    int32_t ColWidth(int32_t col) const override { return ColumnTwips(*this, col); }
    QFont CellFont() const override { return font(); }
    int32_t CellMargin() const override { return TextMarginTwips(*this); }
    std::string CellText(int32_t row, int32_t col) const override { return Text(row, col).toStdString(); }
    int16_t CellAlignment(int32_t row, int32_t col) const override;
    int32_t ColumnSpan(int32_t row, int32_t col) const override { return columnSpan(row, col); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void SetUpHeadings();
    void PlaceHeadings();
    int HeadingsHeight() const;

    QTableView* headings_;
};

}  // namespace qm
