/*
 * Reads, stores and fits window placements. Each of the four values is kept as text under its own
 * key and read back through LeadingNumber. PlacedInArea fits a window into an area one axis at a
 * time with InsideSpan.
 */
#include "runtime/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "runtime/Registry.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

int StoredTwips(const std::string& name, int defaultValue) {
    // The default is passed in as text, so a missing key reads as the default. A stored text with
    // no leading number, such as "abc", reads as 0.
    const double value = LeadingNumber(GetAppRegKeyValue(name, std::to_string(defaultValue)));
    // Far beyond any screen, but still off it.
    constexpr double kFar = 1e9;
    // Clamping to a billion keeps lround's result within int before the cast; NaN is taken as 0
    // first.
    return static_cast<int>(std::lround(std::clamp(std::isnan(value) ? 0.0 : value, -kFar, kFar)));
}

// One axis: the window's start moved so that it ends within the area, then starts within it.
int InsideSpan(int start, int length, int areaStart, int areaLength) {
    // The window is pulled back so its far edge fits, then pushed to the area's start. In an area
    // from 0 to 1000, a 300-long window at 900 moves to 700, and a 1200-long window lands at 0.
    start = std::min(start, areaStart + areaLength - length);
    return std::max(start, areaStart);
}

}  // namespace

WindowPlacement ReadWindowPlacement(const std::string& name, const WindowPlacement& defaults) {
    WindowPlacement placement{StoredTwips(name + "Left", defaults.left), StoredTwips(name + "Top", defaults.top),
                              StoredTwips(name + "Width", defaults.width), StoredTwips(name + "Height", defaults.height)};
    // If either size is not positive, both are replaced, so a default width never pairs with a
    // stored height.
    if (placement.width <= 0 || placement.height <= 0) {
        placement.width = defaults.width;
        placement.height = defaults.height;
    }
    return placement;
}

bool IsPlaceStored(const std::string& name) {
    // Only the place counts; a stored size alone does not make the place stored.
    return !GetAppRegKeyValue(name + "Left", "").empty() && !GetAppRegKeyValue(name + "Top", "").empty();
}

void SaveWindowPlacement(const std::string& name, const WindowPlacement& placement) {
    SaveAppRegKeyValue(name + "Left", std::to_string(placement.left));
    SaveAppRegKeyValue(name + "Top", std::to_string(placement.top));
    SaveAppRegKeyValue(name + "Width", std::to_string(placement.width));
    SaveAppRegKeyValue(name + "Height", std::to_string(placement.height));
}

WindowPlacement PlacedInArea(const WindowPlacement& window, const WindowPlacement& area, bool atDefaultPlace) {
    // Edges are half-open: a window whose left equals the area's right edge counts as outside.
    const bool outside = window.left >= area.left + area.width || window.top >= area.top + area.height ||
                         window.left + window.width <= area.left || window.top + window.height <= area.top;
    if (!atDefaultPlace && !outside) return window;
    WindowPlacement placed = window;
    placed.left = InsideSpan(window.left, window.width, area.left, area.width);
    placed.top = InsideSpan(window.top, window.height, area.top, area.height);
    return placed;
}

}  // namespace qm
