#pragma once

class QKeyEvent;

namespace qm {

// Tab or Shift+Tab: keys that move the focus along the window's tab order.
bool IsFocusKey(const QKeyEvent& key);
// Keys that move the focus or a current cell: Tab, Shift+Tab, the arrows, Home, End, Page Up and
// Page Down, whatever modifiers they come with.
bool IsNavigationKey(const QKeyEvent& key);
// A key a grid acts on as typed into its current cell: one with a text (a character, the space
// bar, Enter, Escape, Backspace) that is no navigation key. Tab carries the text "\t" and would
// otherwise count. Alt or the logo key held with a letter asks for a shortcut, not for typing.
bool IsTypedKey(const QKeyEvent& key);

}  // namespace qm
