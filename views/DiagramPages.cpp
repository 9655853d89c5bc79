/*
 * Cuts a drawing's extent into whole printed pages and maps each page number back to a point of
 * the drawing. For works out the pages across and down and whether a heading band repeats. Origin
 * and RepeatedHeading both rely on the stored down count, which numbers pages down a column before
 * moving across.
 */
#include "views/DiagramPages.h"

#include <algorithm>

#include "runtime/Numeric.h"

namespace qm {

namespace {
int16_t PagesFor(int64_t extent, int64_t page) {
    page = std::max<int64_t>(page, 1);
    // Rounds up, with at least one page: an extent of 250 on 100-pixel pages gives (250 + 99) /
    // 100 = 3, and an extent of 0 gives 1.
    return CheckedInt16(std::max<int64_t>(1, (extent + page - 1) / page));
}
}  // namespace

DiagramPages DiagramPages::For(int64_t extentWidth, int64_t extentHeight, int64_t pageWidth, int64_t pageHeight,
                               int64_t headingHeight) {
    pageHeight = std::max<int64_t>(pageHeight, 1);
    // For example, an extent of 500 on 200-pixel pages with a 50-pixel band gives 1 +
    // PagesFor(300, 150) = 3 pages down.
    if (headingHeight <= 0 || headingHeight >= pageHeight || extentHeight <= pageHeight)
        return {PagesFor(extentWidth, pageWidth), PagesFor(extentHeight, pageHeight), 0};
    // The first page holds a page of the drawing, each one after it a page less the band.
    const int16_t below = PagesFor(extentHeight - pageHeight, pageHeight - headingHeight);
    return {PagesFor(extentWidth, pageWidth), CheckedInt16(int64_t{below} + 1), static_cast<int32_t>(headingHeight)};
}

int16_t DiagramPages::Count() const { return MulInt16(across, down); }

void DiagramPages::Origin(int16_t page, int32_t pageWidth, int32_t pageHeight, int32_t& x, int32_t& y) const {
    const int32_t index = page - 1;
    x = MulInt32(index / down, pageWidth);
    // With down 3, page 3 has index 2, so x = 0 and y = 2 × (pageHeight − heading).
    y = MulInt32(index % down, pageHeight - heading);
}

int32_t DiagramPages::RepeatedHeading(int16_t page) const { return (page - 1) % down == 0 ? 0 : heading; }

}  // namespace qm
