#pragma once

#include <string>

#include "runtime/WindowPlacement.h"

class QMdiSubWindow;
class QWidget;

namespace qm {

// The placement of the main window's child windows, stored in twips under the window's name.

// The child window's placement in twips, as its frame stands in the MDI area.
WindowPlacement ChildPlacementTwips(const QMdiSubWindow& child);
// Puts the child window at `placement` (twips), kept inside the MDI area's visible part by
// PlacedInArea: `atDefaultPlace` when no place was stored. A place stored whole in view stays
// whole in view at the size the window takes, which may exceed the stored one.
void PlaceChild(QMdiSubWindow& child, const WindowPlacement& placement, bool atDefaultPlace);
// The stored placement under `name`, the child's current place and the default size (twips)
// standing in for what is missing, put inside the area as PlaceChild does. A minimised child is
// restored first; a maximised one is left as it is.
void RestoreChildPlacement(QMdiSubWindow& child, const std::string& name, int defaultWidth, int defaultHeight);

// Moves a window that stands on its own (a dialog) fully onto the available part of its screen
// where it fits.
void KeepOnScreen(QWidget& window);

}  // namespace qm
