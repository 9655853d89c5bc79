/*
 * Keeps one slot per kind in open_, each holding the window and a flag saying a script still owns
 * it. ShowModal and ShowForScript both consult Open first, so a new window is made only when the
 * slot's window is gone or hidden. Closing for scripts touches only windows whose flag is still
 * set. The slots are QPointers, so a window that deleted itself leaves its slot null.
 */
#include "shell/ui/WeeklyDialogs.h"

#include "interaction/ui/frmStakeholders.h"
#include "interaction/ui/frmTeamInteraction.h"
#include "shell/ui/frmStaffing.h"

namespace qm {

namespace {

// A window of that class on the project, not yet shown; it deletes itself when it closes.
template <typename Window>
QDialog* Filled(QWidget& owner, const std::shared_ptr<Project>& project) {
    // The window is held in a unique_ptr while it is set up, so a throw from SetProject deletes
    // it. After release, its parent and WA_DeleteOnClose own it.
    auto window = std::make_unique<Window>(&owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->SetProject(project);
    return window.release();
}

}  // namespace

QDialog* WeeklyDialogs::Open(Kind kind) const {
    // A hidden window counts as closed, even while its pointer is still set.
    QDialog* window = open_[static_cast<size_t>(kind)].window;
    return window && window->isVisible() ? window : nullptr;
}

QDialog* WeeklyDialogs::Create(Kind kind, const std::shared_ptr<Project>& project) const {
    switch (kind) {
    case Staffing: return Filled<frmStaffing>(owner_, project);
    case TeamInteraction: return Filled<frmTeamInteraction>(owner_, project);
    case Stakeholders: return Filled<frmStakeholders>(owner_, project);
    }
    return nullptr;
}

void WeeklyDialogs::ShowModal(Kind kind, const std::shared_ptr<Project>& project) {
    OpenWindow& open = At(kind);
    // A modal one is already running its own exec; it is brought forward rather than entered a
    // second time.
    if (QDialog* shown = Open(kind); shown && shown->isModal()) {
        shown->raise();
        shown->activateWindow();
        return;
    }
    // A script's open window is reused with its entries, and clearing its flag stops
    // CloseScriptWindow from cancelling it later.
    if (!Open(kind)) open.window = Create(kind, project);
    open.scripts = false;
    QDialog& window = *open.window;
    // A window becomes modal as it shows: the script's one hides for that moment, in its place.
    if (window.isVisible()) {
        // The position is put back after hiding, so the window that exec shows again stands where
        // it stood.
        const QPoint place = window.pos();
        window.hide();
        window.move(place);
    }
    window.exec();
}

QDialog& WeeklyDialogs::ShowForScript(Kind kind, const std::shared_ptr<Project>& project) {
    OpenWindow& open = At(kind);
    if (!Open(kind)) {
        open.window = Create(kind, project);
        open.scripts = true;
        open.window->show();
    }
    open.window->raise();
    return *open.window;
}

bool WeeklyDialogs::CloseScriptWindow(Kind kind) {
    QDialog* window = Open(kind);
    if (!window || !At(kind).scripts) return false;
    window->reject();
    return true;
}

bool WeeklyDialogs::CloseScriptWindows(std::optional<Kind> keep) {
    bool closed = false;
    for (Kind kind : Kinds)
        if (kind != keep) closed = CloseScriptWindow(kind) || closed;
    return closed;
}

}  // namespace qm
