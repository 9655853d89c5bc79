#pragma once

#include <QFont>
#include <cstdint>
#include <string>

class QTableView;

namespace qm {

// What PrintGrid reads of a grid: its size, column widths in twips, the font and margin its
// texts show with, and each cell's text, alignment code (4 centre, 7 right; anything else
// prints left-aligned) and the columns it spans. Row 0 is the heading row.
class PrintableGrid {
public:
    virtual ~PrintableGrid() = default;

    virtual int32_t Rows() const = 0;
    virtual int32_t Cols() const = 0;
    virtual int32_t ColWidth(int32_t col) const = 0;
    // The font of the cells. Printed in it, with the column widths and margin in the same
    // proportion, a text reads whole on paper wherever it reads whole on the screen.
    virtual QFont CellFont() const = 0;
    // The room (twips) a cell keeps between its text and each of its side borders.
    virtual int32_t CellMargin() const = 0;
    virtual std::string CellText(int32_t row, int32_t col) const = 0;
    virtual int16_t CellAlignment(int32_t row, int32_t col) const = 0;
    // How many columns, from this one rightwards, the cell's text stands across as one cell.
    // Asked of each row's first column and of the column after each cell; a page across ends
    // between the columns a cell spans only where they are wider than a page.
    virtual int32_t ColumnSpan(int32_t /*row*/, int32_t /*col*/) const { return 1; }
};

// The width of the table's column in twips, counted at the table's own dots per inch, the one
// its font's points are drawn at: a text keeps its share of the column on paper.
int32_t ColumnTwips(const QTableView& table, int col);
// The room (twips) the table's style keeps between a cell's text and its side borders.
int32_t TextMarginTwips(const QTableView& table);

}  // namespace qm
