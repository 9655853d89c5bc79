/*
 * Computes one scroll bar's settings. For example, a drawing of 500 in 200 available gives maximum
 * 300, single step 20 and page step 200.
 */
#include "views/ScrollRange.h"

#include <algorithm>

#include "core/Numeric.h"

namespace qm {

ScrollRange ScrollRange::For(int32_t drawing, int32_t available) {
    ScrollRange range;
    range.view = std::max(available, MinimumView);
    if (drawing <= range.view) return range;
    range.enabled = true;
    range.maximum = drawing - range.view;
    range.singleStep = static_cast<int32_t>(RoundHalfEven(range.view / 10.0));
    range.pageStep = range.view;
    return range;
}

}  // namespace qm
