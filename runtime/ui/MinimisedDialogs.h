#pragma once

namespace qm {

// Whatever the learner does with the window manager's title-bar buttons, no window of the
// program is left where nothing can be clicked. From the first call on:
// - A dialog of the main window is minimised on its own: a window manager minimises a window
//   together with the window it is transient for (openbox does), so on X11 such a dialog is
//   transient for the program as a whole, which keeps it above the main window all the same.
// - A dialog with a minimise button minimises on its own and the main window stays. A modal one
//   comes back: the main window it blocks would take no click.
// - A fixed dialog has no minimise button, but a window manager may offer one whatever the hints
//   say (openbox does): minimised, it comes straight back, with the dialogs it belongs to.
// - The main window minimised takes the program's dialogs with it, modal or not; restored, it
//   brings back those that went with it, and so does one of them brought back.
// - A window floating over the program (the assistant's figure, its question) stays out of the
//   program's window group, so that no dialog standing on its own stacks over it.
void KeepDialogsWithinReach();

}  // namespace qm
