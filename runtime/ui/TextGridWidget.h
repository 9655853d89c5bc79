#pragma once

#include <QTableWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/TextGrid.h"
#include "runtime/ui/PrintableGrid.h"

class QTableView;

namespace qm {

// A table of texts addressed as the program's grids are: row 0 is the heading row (the
// table's header), rows 1 on its body. Its cells are texts the program writes; the learner
// edits them through floating editors, never in place. The leftmost columns can be frozen:
// they stay in view while the others scroll sideways.
class TextGridWidget : public QTableWidget, public TextGrid, public PrintableGrid {
    Q_OBJECT
public:
    TextGridWidget(int bodyRows, int columns, QWidget* parent = nullptr);

    // Headings and widths (twips) of the columns, each heading centred.
    void SetColumns(const std::vector<std::pair<QString, int>>& columns);
    // How new cells of the column align their text.
    void SetColumnAlignment(int col, Qt::Alignment alignment);
    // Sets the column to its designed width, or wider as far as its texts need to show whole:
    // called after every change of its texts, it narrows again when a long text is gone.
    void FitToTexts(int col);
    // Whether the body cell's text shows whole at its column's width (a wrapping grid shows
    // every text whole); a cell that does not carries its whole text as its tool tip.
    bool ShowsWhole(int row, int col) const;
    // Keeps the first `count` columns in view while the others scroll sideways.
    void SetFrozenColumns(int count);

    // The text of a cell, row 0 being the headings.
    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString& text);
    // The body cell (row from 1), created on first use.
    QTableWidgetItem* Cell(int row, int col);
    // The current body row from 1 (0 for none) and column.
    int CurrentRow() const { return currentRow() + 1; }
    int CurrentCol() const { return currentColumn(); }
    void SetCurrentCell(int row, int col) { setCurrentCell(row - 1, col); }

    // Where the body cell shows, in this widget's coordinates; an empty rectangle while the
    // cell is scrolled out of view or hidden under the frozen columns.
    QRect CellPlace(int row, int col) const;
    // The views whose clicks and scrolling move the cells: the body and the frozen columns.
    std::vector<QAbstractItemView*> Views();
    // Asked before a key moves the current cell (an arrow in the grid or in a floating editor over
    // it, Tab or Shift+Tab in the editor): when a check answers false, the cell and the focus stay.
    void AddLeaveCheck(std::function<bool()> check) { leaveChecks_.push_back(std::move(check)); }

    int32_t Rows() const override { return rowCount() + 1; }
    int32_t Cols() const override { return columnCount(); }
    std::string TextArray(int32_t index) const override;
    void SetTextArray(int32_t index, const std::string& text) override;
    int32_t ColWidth(int32_t col) const override { return ColumnTwips(*this, col); }
    QFont CellFont() const override { return font(); }
    int32_t CellMargin() const override { return TextMarginTwips(*this); }
    std::string CellText(int32_t row, int32_t col) const override { return Text(row, col).toStdString(); }
    // 4 centred, 7 right-aligned, 0 left, from the cell's own alignment.
    int16_t CellAlignment(int32_t row, int32_t col) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool MayLeaveCurrentCell() const;
    void PlaceFrozenView();
    void UpdateTip(int row, int col);
    int FrozenWidth() const;

    std::vector<Qt::Alignment> alignments_;
    // Each column's width from SetColumns, which a fitted column never goes below.
    std::vector<int> designedWidths_;
    std::vector<std::function<bool()>> leaveChecks_;
    QTableView* frozen_ = nullptr;
    int frozenCount_ = 0;
};

}  // namespace qm
