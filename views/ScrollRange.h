#pragma once

#include <cstdint>

namespace qm {

// One scroll bar of a diagram control: the view's length along it (never below 20 pixels) and,
// when the drawing is longer than the view, the range and the steps (a tenth of the view, the
// whole view). Pixels; 32-bit, so drawings of any length scroll.
struct ScrollRange {
    static constexpr int32_t MinimumView = 20;

    int32_t view = MinimumView;
    bool enabled = false;
    int32_t maximum = 0;
    int32_t singleStep = 0;
    int32_t pageStep = 0;

    // `available` is the control's length less the other bar's thickness.
    static ScrollRange For(int32_t drawing, int32_t available);
};

}  // namespace qm
