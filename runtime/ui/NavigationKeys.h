#pragma once

class QKeyEvent;

namespace qm {

// Tab or Shift+Tab: keys that move the focus along the window's tab order.
bool IsFocusKey(const QKeyEvent& key);
// Keys that move the focus or a current cell: Tab, Shift+Tab, the arrows, Home, End, Page Up and
// Page Down, whatever modifiers they come with.
bool IsNavigationKey(const QKeyEvent& key);
// A key a grid acts on as typed into its current cell: one that types a printable character, or
// the space bar, Enter, Escape or Backspace, each carrying its text. Delete, Insert, the function
// keys and every other key that types nothing do not count, nor do the navigation keys (Tab
// carries the text "\t"). Alt, Control or the logo key held with a character asks for a
// shortcut, not for typing.
bool IsTypedKey(const QKeyEvent& key);

}  // namespace qm
