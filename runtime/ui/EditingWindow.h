#pragma once

namespace qm {

// A window that edits the model through floating cell editors. Qt does not tell a child window
// when the learner turns to the toolbar, a menu or a modal window, so the main window asks it
// to store what its open editors hold before it saves, prints or runs a week.
class EditingWindow {
public:
    virtual ~EditingWindow() = default;

    // Stores the value of every open editor into the model and closes the editors.
    virtual void CommitOpenEdits() = 0;
};

}  // namespace qm
