#pragma once

#include <QPoint>

class QWidget;

namespace qm {

// Which window of the program owns which, for the window manager, so that the newest modal window
// stands over every other window of the program, takes the focus and goes and comes with them:
// - Every box and dialog belongs to the window the learner is looking at as it comes (see
//   WindowInView), whoever opens it: a question of the running week belongs to the week's
//   window, a box of the staffing window to that window, a box of a box to that box. On X11 it
//   is transient for that window, which a window manager keeps it above, focuses it in its
//   place and minimises and brings back with it.
// - One that belongs to the main window is transient for the program as a whole (the root
//   window, as the ICCCM has it), which keeps it above the main window all the same but lets it
//   be minimised on its own: the main window stays on screen.
// - A window floating over the program (the assistant's figure, a question of another window
//   than the main window) stays out of the program's window group, so that no window of the
//   program's as a whole stacks over it. So does a box or dialog of another window than the main window: openbox would stack that
//   window, the program's as a whole, over every window of the group, its own box among them.
// Where the keyboard goes is one rule, asked whenever the program closes, hides, puts aside or
// minimises one of its windows while it has the keyboard, and whenever the learner comes back to
// the program through any of its windows (Alt+Tab, a click on a title bar or inside a window, the
// window list): the newest modal window, else the window the learner came back to (the window
// under the one going), else the main window where that one takes no keyboard, stands over the
// program's other windows with the windows it belongs to, the main window lowest, is active and
// holds the keys. No key the learner types reaches another program because of the program's own
// windows: not where the window manager falls back to another program's window as one of the
// program's goes (a window that closes with the keyboard hands it on before it goes, one the
// program hides takes it back once the window manager has done), nor where the learner comes
// back by a window that takes no keyboard while a modal one waits (Help's title bar), which the
// window manager raises and leaves the keyboard with the other program. With no window manager
// running (none from the start, or one that stopped), a window that shows takes the keyboard
// where the rule gives it to that window, and one that closes hands it on all the same.
// The assistant's question of the main window stays in the program's window group: modal over
// the main window for the window manager, it leaves the main window out of Alt+Tab, so the
// learner reaches another program while the question waits. A modal window belongs to the window
// the learner opened it from, whatever else stands: opened from the main window with Help or the
// tour's window beside it, to the main window, which has the keyboard again once it closes;
// asked over the tour's window, to that one, and should that window go first, to the main
// window. A window standing beside the windows a modal window belongs to (Help, the tour's
// window) takes no keyboard from the window manager while the modal one waits, which leaves it
// out of Alt+Tab; one that comes straight back from minimised leaves the modal one on top. The
// figure never takes the keyboard, and is no stop of Alt+Tab either.
// What minimising does, from the first call on:
// - A window with a minimise button minimises on its own and the main window stays. A modal one
//   comes back: the main window it blocks would take no click.
// - A window without one may be offered one by the window manager whatever the hints say
//   (openbox does): minimised, it comes straight back, with the windows it belongs to.
// - The main window minimised takes the program's windows with it, modal or not; restored, it
//   brings back those that went with it, and so does one of them brought back.
void KeepDialogsWithinReach();

// The window the learner is looking at: the program's newest modal window, else its active
// window, else the main window; none before the main window shows. The owner for a box or dialog
// that comes now.
QWidget* WindowInView();

// The window, shown again, is put back where it stood (its frame's top left corner at `stood`)
// once the window manager has placed it; a maximised one stays so.
void PutBackWhereItStood(QWidget& window, QPoint stood);

// Shows the window again where it stood (its frame's top left corner at `stood`; a maximised one
// stays so) beside the one the learner works in, which keeps the keyboard: a window
// manager may hand the keys to the window that shows all the same (openbox does where the program
// put a window away a moment before), so once its turn is done the keyboard's home (the newest
// modal window, else the window worked in, else the main window) takes them back. The window keeps
// the owner it had, not a modal window that waits, which stays on top; beside that one it takes no
// keyboard.
void ShowBeside(QWidget& window, QWidget* working, QPoint stood);

}  // namespace qm
