#pragma once

class QAbstractItemView;

namespace qm {

// A character put together from several keys (a dead accent and a letter, a compose sequence)
// reaches the focused widget from the input method as committed text, never as a key press, and
// the grids act on key presses only. This lets `grid` take such characters and hands each
// committed text on to it as the key press that types it: "é" typed by a dead key and "e" acts
// as "é" typed by one key.
void TakeComposedCharacters(QAbstractItemView& grid);

}  // namespace qm
