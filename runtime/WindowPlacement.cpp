#include "runtime/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "runtime/Registry.h"
#include "runtime/Variant.h"

namespace qm {

namespace {

int StoredTwips(const std::string& name, int defaultValue) {
    const double value = LeadingNumber(GetAppRegKeyValue(name, std::to_string(defaultValue)));
    // Far beyond any screen, but still off it.
    constexpr double kFar = 1e9;
    return static_cast<int>(std::lround(std::clamp(std::isnan(value) ? 0.0 : value, -kFar, kFar)));
}

}  // namespace

WindowPlacement ReadWindowPlacement(const std::string& name, const WindowPlacement& defaults, int areaWidth,
                                    int areaHeight) {
    WindowPlacement placement{StoredTwips(name + "Left", defaults.left), StoredTwips(name + "Top", defaults.top),
                              StoredTwips(name + "Width", defaults.width), StoredTwips(name + "Height", defaults.height)};
    if (placement.width <= 0 || placement.height <= 0) {
        placement.width = defaults.width;
        placement.height = defaults.height;
    }
    const bool outside = placement.left >= areaWidth || placement.top >= areaHeight ||
                         placement.left + placement.width <= 0 || placement.top + placement.height <= 0;
    if (outside) {
        placement.left = defaults.left;
        placement.top = defaults.top;
    }
    return placement;
}

void SaveWindowPlacement(const std::string& name, const WindowPlacement& placement) {
    SaveAppRegKeyValue(name + "Left", std::to_string(placement.left));
    SaveAppRegKeyValue(name + "Top", std::to_string(placement.top));
    SaveAppRegKeyValue(name + "Width", std::to_string(placement.width));
    SaveAppRegKeyValue(name + "Height", std::to_string(placement.height));
}

}  // namespace qm
