#pragma once

#include <cstdint>

namespace qm {

// How a drawing is cut into printed pages: whole pages across and down, at least one each,
// numbered down the drawing first, then across.
struct DiagramPages {
    int16_t across = 1;
    int16_t down = 1;

    // The pages an extent needs (printer pixels), each side rounded up; a page size below 1
    // counts as 1.
    static DiagramPages For(int64_t extentWidth, int64_t extentHeight, int64_t pageWidth, int64_t pageHeight);

    // across × down, checked against the 16-bit page counter.
    int16_t Count() const;
    // The top-left corner of page `page` (from 1) within the drawing, in printer pixels.
    void Origin(int16_t page, int32_t pageWidth, int32_t pageHeight, int32_t& x, int32_t& y) const;
};

}  // namespace qm
