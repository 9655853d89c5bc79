#include "views/DiagramPages.h"

#include <algorithm>

#include "core/Numeric.h"

namespace qm {

namespace {
int16_t PagesFor(int64_t extent, int64_t page) {
    page = std::max<int64_t>(page, 1);
    return CheckedInt16(std::max<int64_t>(1, (extent + page - 1) / page));
}
}  // namespace

DiagramPages DiagramPages::For(int64_t extentWidth, int64_t extentHeight, int64_t pageWidth, int64_t pageHeight) {
    return {PagesFor(extentWidth, pageWidth), PagesFor(extentHeight, pageHeight)};
}

int16_t DiagramPages::Count() const { return MulInt16(across, down); }

void DiagramPages::Origin(int16_t page, int32_t pageWidth, int32_t pageHeight, int32_t& x, int32_t& y) const {
    const int32_t index = page - 1;
    x = MulInt32(index / down, pageWidth);
    y = MulInt32(index % down, pageHeight);
}

}  // namespace qm
