#pragma once

#include <cstdint>
#include <string>

namespace qm {

// What PrintGrid reads of a grid: its size, column widths in twips, and each cell's text and
// alignment code (4 centre, 7 right; anything else prints left-aligned). Row 0 is the heading row.
class PrintableGrid {
public:
    virtual ~PrintableGrid() = default;

    virtual int32_t Rows() const = 0;
    virtual int32_t Cols() const = 0;
    virtual int32_t ColWidth(int32_t col) const = 0;
    virtual std::string CellText(int32_t row, int32_t col) const = 0;
    virtual int16_t CellAlignment(int32_t row, int32_t col) const = 0;
};

}  // namespace qm
