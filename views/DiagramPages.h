#pragma once

#include <cstdint>

namespace qm {

// How a drawing is cut into printed pages: whole pages across and down, at least one each,
// numbered down the drawing first, then across. A drawing may have a heading band at its top
// (the bar chart's week headings) that every page below the first repeats at its top: those
// pages hold that much less of the drawing below it.
struct DiagramPages {
    int16_t across = 1;
    int16_t down = 1;
    // The heading band's height, in printer pixels; 0 for a drawing without one.
    int32_t heading = 0;

    // The pages an extent needs (printer pixels), each side rounded up; a page size below 1
    // counts as 1. A heading band as high as the page or higher is not repeated.
    static DiagramPages For(int64_t extentWidth, int64_t extentHeight, int64_t pageWidth, int64_t pageHeight,
                            int64_t headingHeight = 0);

    // across × down, checked against the 16-bit page counter.
    int16_t Count() const;
    // The drawing's point (printer pixels) at the top-left corner of page `page` (from 1): on a
    // page repeating the heading band, the drawing below it continues where the page above ended.
    void Origin(int16_t page, int32_t pageWidth, int32_t pageHeight, int32_t& x, int32_t& y) const;
    // The height of the heading band page `page` repeats at its top: 0 on the top pages.
    int32_t RepeatedHeading(int16_t page) const;
};

}  // namespace qm
