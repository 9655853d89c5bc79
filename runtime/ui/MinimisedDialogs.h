#pragma once

namespace qm {

// A fixed dialog has no minimise button, and its window's hints say so; but a window manager may
// offer one whatever the hints say (openbox does, and iconifies the dialog's owner with it), and
// a modal dialog put away so takes the whole program with it, leaving nothing to click. From the
// first call on, such a dialog that is minimised comes straight back: a modal one with the
// windows it belongs to, a modeless one on its own unless its owner was put away too (the
// learner minimised the program).
void KeepFixedDialogsUp();

}  // namespace qm
