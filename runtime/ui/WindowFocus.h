#pragma once

class QWidget;

namespace qm {

// Whether the focus, now on `widget`, is still within `window` as the learner sees it: on the
// window or inside it, on its frame as a child window, in a popup opened from inside it (a
// drop-down list's entries), or in a modal dialog or message box, which only the window or the
// program can have opened over it.
// A window that stores its open edits when the learner turns away asks this first.
bool IsWithinWindow(const QWidget& window, const QWidget* widget);

}  // namespace qm
