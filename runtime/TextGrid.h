#pragma once

#include <cstdint>
#include <string>

namespace qm {

// An editable grid seen as texts only: its size and the text of each cell, addressed by one
// flat index (row × Cols() + column, row 0 being the heading row). The program's grids
// implement it so the model's grid helpers can work on them.
class TextGrid {
public:
    virtual ~TextGrid() = default;

    virtual int32_t Rows() const = 0;
    virtual int32_t Cols() const = 0;
    virtual std::string TextArray(int32_t index) const = 0;
    virtual void SetTextArray(int32_t index, const std::string& text) = 0;
};

}  // namespace qm
