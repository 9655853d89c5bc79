#include "shell/ui/AppScriptHost.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QTabWidget>
#include <QToolBar>

#include "interaction/ui/frmStakeholders.h"
#include "interaction/ui/frmTeamInteraction.h"
#include "planning/ui/frmPlanning.h"
#include "references/ui/ProjectAssistant.h"
#include "references/ui/ReferenceBrowser.h"
#include "references/ui/frmReferences.h"
#include "runtime/RuntimeError.h"
#include "shell/ui/frmApp.h"
#include "shell/ui/frmStaffing.h"
#include "simulation/Project.h"
#include "views/ui/frmReports.h"

namespace qm {

namespace {

// The main window's open child window of this class, if any.
template <typename Window>
Window* ChildWindow(const QMdiArea& area) {
    for (QMdiSubWindow* window : area.subWindowList())
        if (auto* child = qobject_cast<Window*>(window->widget()); child && window->isVisible()) return child;
    return nullptr;
}

// The windows a script opens without blocking, on their own beside the main window.
constexpr ScriptWindow kScriptDialogs[] = {ScriptWindow::Staffing, ScriptWindow::TeamInteraction,
                                           ScriptWindow::Stakeholders};

}  // namespace

AppScriptHost::AppScriptHost(frmApp& app, ProjectAssistant& assistant) : app_(app), assistant_(assistant) {}

std::optional<CharacterPlace> AppScriptHost::CharacterHome() const { return assistant_.ScriptHome(); }

std::string AppScriptHost::CharacterName() const { return ProjectAssistant::Name; }

AgentRequestId AppScriptHost::Animate(const std::string& animation, const std::string& text) {
    return assistant_.Animate(animation, text);
}

AgentRequestId AppScriptHost::Speak(const std::string& text) { return assistant_.Speak(text); }

AgentRequestId AppScriptHost::GestureToolButton(int16_t button, const std::string& text) {
    return assistant_.GestureToolButton(*app_.Menus().tlbApp, button, text);
}

AgentRequestId AppScriptHost::GestureForm(ScriptWindow window, const std::string& text) {
    return assistant_.GestureForm(OpenWindow(window), text);
}

AgentRequestId AppScriptHost::GestureControl(ScriptControl control, const std::string& text) {
    return assistant_.GestureControl(Control(control), text);
}

void AppScriptHost::MoveToForm(ScriptWindow window) { assistant_.MoveToForm(OpenWindow(window)); }

void AppScriptHost::MoveCharacterTo(CharacterPlace place) {
    if (assistant_.Character()) assistant_.MoveTo(place);
}

void AppScriptHost::SetPendingRequest(AgentRequestId request) { app_.agentRequest_ = request; }

// The program builds every window and control a script line can name.
bool AppScriptHost::HasWindow(ScriptWindow) const { return true; }
bool AppScriptHost::HasControl(ScriptControl) const { return true; }

QWidget* AppScriptHost::ShownWindow(ScriptWindow window) const {
    switch (window) {
    case ScriptWindow::App:
        return &app_;
    case ScriptWindow::Staffing:
        return staffing_ && staffing_->isVisible() ? staffing_.data() : nullptr;
    case ScriptWindow::References:
        return ChildWindow<frmReferences>(*app_.MdiArea());
    case ScriptWindow::Planning:
        return ChildWindow<frmPlanning>(*app_.MdiArea());
    case ScriptWindow::Reports:
        return ChildWindow<frmReports>(*app_.MdiArea());
    case ScriptWindow::TeamInteraction:
        return teamInteraction_ && teamInteraction_->isVisible() ? teamInteraction_.data() : nullptr;
    case ScriptWindow::Stakeholders:
        return stakeholders_ && stakeholders_->isVisible() ? stakeholders_.data() : nullptr;
    }
    return nullptr;
}

// The learner may close a window while a script speaks of it: the script's next line about it
// opens it again, as OPENWINDOW does, rather than fail.
QWidget& AppScriptHost::OpenWindow(ScriptWindow window) {
    if (!ShownWindow(window)) ActivateWindow(window);
    QWidget* open = ShownWindow(window);
    if (!open) Raise(ErrorNumber::ObjectNotSet, std::string(FormConstant(window)), "The window is not open");
    return *open;
}

QWidget& AppScriptHost::Control(ScriptControl control) {
    switch (control) {
    case ScriptControl::StaffingTabs:
        return *static_cast<frmStaffing&>(OpenWindow(ScriptWindow::Staffing)).GetTabControl();
    case ScriptControl::StaffingResourcePlanButton:
        if (auto* button = OpenWindow(ScriptWindow::Staffing).findChild<QWidget*>("btnResourcePlan")) return *button;
        break;
    case ScriptControl::TeamInteractionTabs:
        return *static_cast<frmTeamInteraction&>(OpenWindow(ScriptWindow::TeamInteraction)).GetTabControl();
    case ScriptControl::ReferencesTree:
        return *static_cast<frmReferences&>(OpenWindow(ScriptWindow::References)).tvwReferences;
    case ScriptControl::ReferencesDocument:
        return *static_cast<frmReferences&>(OpenWindow(ScriptWindow::References)).wbsDocument;
    case ScriptControl::ReferencesDivider:
        return *static_cast<frmReferences&>(OpenWindow(ScriptWindow::References)).btnDivider;
    case ScriptControl::PlanningTabs:
        return *static_cast<frmPlanning&>(OpenWindow(ScriptWindow::Planning)).GetTabControl();
    case ScriptControl::ReportsTabs:
        return *static_cast<frmReports&>(OpenWindow(ScriptWindow::Reports)).GetTabControl();
    default:
        break;
    }
    Raise(ErrorNumber::ObjectNotSet, std::string(ControlConstant(control)), "The control is not there");
}

// Opens the staffing, team interaction and stakeholder windows without blocking, unlike their
// commands; the child windows open as their commands open them. Such a window a script opened
// that is the active one makes way first, closed as Cancel, so that it does not stay over the
// next window and after the script; the window asked for is only brought forward.
void AppScriptHost::ActivateWindow(ScriptWindow window) {
    for (ScriptWindow dialog : kScriptDialogs) {
        QWidget* open = ShownWindow(dialog);
        if (dialog != window && open && open == QApplication::activeWindow()) CloseWindow(dialog);
    }
    // The main window is always there; every other one shows the project.
    if (!app_.Project() || window == ScriptWindow::App) return;
    app_.RequireLoadedProject();
    switch (window) {
    case ScriptWindow::Staffing:
        if (!staffing_) {
            staffing_ = new frmStaffing(&app_);
            staffing_->setAttribute(Qt::WA_DeleteOnClose);
            staffing_->SetProject(app_.Project());
        }
        staffing_->show();
        staffing_->raise();
        break;
    case ScriptWindow::TeamInteraction:
        if (!teamInteraction_) teamInteraction_ = OpenTeamInteraction(&app_, app_.Project());
        teamInteraction_->show();
        teamInteraction_->raise();
        break;
    case ScriptWindow::Stakeholders:
        if (!stakeholders_) stakeholders_ = OpenStakeholders(&app_, app_.Project());
        stakeholders_->show();
        stakeholders_->raise();
        break;
    case ScriptWindow::References:
        app_.ReferencesBtnClick();
        break;
    case ScriptWindow::Planning:
        app_.PlanningBtnClick();
        break;
    case ScriptWindow::Reports:
        app_.ReportsBtnClick();
        break;
    default:
        break;
    }
}

// The references, planning and reports windows close as the learner closes them, writing their
// placement; of the dialogs, only those a script opened close, as Cancel. The main window stays.
void AppScriptHost::CloseWindow(ScriptWindow window) {
    switch (window) {
    case ScriptWindow::Staffing:
        if (staffing_) staffing_->reject();
        break;
    case ScriptWindow::TeamInteraction:
        if (teamInteraction_) teamInteraction_->reject();
        break;
    case ScriptWindow::Stakeholders:
        if (stakeholders_) stakeholders_->reject();
        break;
    case ScriptWindow::References:
    case ScriptWindow::Planning:
    case ScriptWindow::Reports:
        // Gone at once rather than later, so that a RESTOREWINDOW after it opens a new window
        // instead of showing the one being deleted.
        if (QWidget* open = ShownWindow(window); open && open->parentWidget()->close()) delete open->parentWidget();
        break;
    case ScriptWindow::App:
        break;
    }
}

bool AppScriptHost::CloseScriptWindows() {
    bool closed = false;
    for (ScriptWindow window : kScriptDialogs) {
        closed = closed || ShownWindow(window) != nullptr;
        CloseWindow(window);
    }
    return closed;
}

void AppScriptHost::SelectWindowTab(ScriptWindow window, int16_t tab) {
    QTabWidget* tabs = nullptr;
    if (window == ScriptWindow::Staffing) tabs = static_cast<frmStaffing&>(OpenWindow(window)).GetTabControl();
    if (window == ScriptWindow::Planning) tabs = static_cast<frmPlanning&>(OpenWindow(window)).GetTabControl();
    if (window == ScriptWindow::Reports) tabs = static_cast<frmReports&>(OpenWindow(window)).GetTabControl();
    if (window == ScriptWindow::TeamInteraction) tabs = static_cast<frmTeamInteraction&>(OpenWindow(window)).GetTabControl();
    if (window == ScriptWindow::Stakeholders) tabs = static_cast<frmStakeholders&>(OpenWindow(window)).GetTabControl();
    if (!tabs) Raise(ErrorNumber::InvalidArgument, std::string(FormConstant(window)), "The window has no tabs");
    if (tab < 0 || tab >= tabs->count()) Raise(ErrorNumber::InvalidArgument, tabs->objectName().toStdString(), "Invalid property value");
    tabs->setCurrentIndex(tab);
}

void AppScriptHost::SelectReferencesNode(const std::string& key) {
    auto& references = static_cast<frmReferences&>(OpenWindow(ScriptWindow::References));
    if (!references.ShowNode(key)) Raise(ErrorNumber::InvalidArgument, "frmReferences", "The references tree has no node '" + key + "'");
}

void AppScriptHost::ShowToolbar() { app_.ShowToolbar(); }

void AppScriptHost::WriteStatus(const std::string& text) {
    if (app_.Project()) app_.Project()->Status(text);
}

}  // namespace qm
