#pragma once

#include <string>

namespace qm {

// A window's place and size, in one unit throughout (twips for a child window's stored
// placement, pixels on the screen).
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// The placement stored under "<name>Left", "<name>Top", "<name>Width" and "<name>Height": each
// value read as its leading number, a missing one taking the default. A stored size that is
// not positive takes the default size.
WindowPlacement ReadWindowPlacement(const std::string& name, const WindowPlacement& defaults);
// Whether a place (left and top) is stored under that name.
bool IsPlaceStored(const std::string& name);
// Stores the placement under the same four names, as whole numbers.
void SaveWindowPlacement(const std::string& name, const WindowPlacement& placement);

// Where a window opens in `area` (the same unit, the area's own origin). A window at its
// default place, or at a stored place that lies wholly outside the area (kept from a larger
// screen), is moved fully inside where it fits, else to the area's left or top edge; a stored
// place the learner left partly in view stays. The size is kept.
WindowPlacement PlacedInArea(const WindowPlacement& window, const WindowPlacement& area, bool atDefaultPlace);

}  // namespace qm
