#pragma once

#include <string>

namespace qm {

// A child window's place in its parent's area, in twips.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// The placement stored under "<name>Left", "<name>Top", "<name>Width" and "<name>Height": each
// value read as its leading number, a missing one taking the default. A stored size that is
// not positive takes the default size, and a place that leaves the window outside the area
// (`areaWidth` × `areaHeight`) takes the default place.
WindowPlacement ReadWindowPlacement(const std::string& name, const WindowPlacement& defaults, int areaWidth,
                                    int areaHeight);
// Stores the placement under the same four names, as whole numbers.
void SaveWindowPlacement(const std::string& name, const WindowPlacement& placement);

}  // namespace qm
