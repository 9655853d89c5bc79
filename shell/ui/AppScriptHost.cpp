#include "shell/ui/AppScriptHost.h"

#include <QTabWidget>
#include <QToolBar>

#include "references/ui/ProjectAssistant.h"
#include "runtime/RuntimeError.h"
#include "shell/ui/frmApp.h"
#include "shell/ui/frmStaffing.h"
#include "simulation/Project.h"

namespace qm {

AppScriptHost::AppScriptHost(frmApp& app, ProjectAssistant& assistant) : app_(app), assistant_(assistant) {}

std::optional<CharacterPlace> AppScriptHost::CharacterHome() const { return assistant_.Place(); }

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

void AppScriptHost::SetPendingRequest(AgentRequestId request) { app_.mobjAgentRequest = request; }

bool AppScriptHost::HasWindow(ScriptWindow window) const {
    return window == ScriptWindow::App || window == ScriptWindow::Staffing;
}

bool AppScriptHost::HasControl(ScriptControl control) const { return control == ScriptControl::StaffingTabs; }

QWidget& AppScriptHost::OpenWindow(ScriptWindow window) const {
    if (window == ScriptWindow::App) return app_;
    if (window == ScriptWindow::Staffing && staffing_ && staffing_->isVisible()) return *staffing_;
    Raise(ErrorNumber::ObjectNotSet, std::string(FormConstant(window)), "The window is not open");
}

QWidget& AppScriptHost::Control(ScriptControl control) const {
    if (control == ScriptControl::StaffingTabs) {
        auto* staffing = static_cast<frmStaffing*>(&OpenWindow(ScriptWindow::Staffing));
        return *staffing->GetTabControl();
    }
    Raise(ErrorNumber::ObjectNotSet, std::string(ControlConstant(control)), "The control is not there");
}

// Opens the staffing window without blocking, unlike the Staffing command.
void AppScriptHost::ActivateWindow(ScriptWindow window) {
    if (window != ScriptWindow::Staffing || !app_.Project()) return;
    if (!staffing_) {
        staffing_ = new frmStaffing(&app_);
        staffing_->setAttribute(Qt::WA_DeleteOnClose);
        staffing_->SetProject(app_.Project());
    }
    staffing_->show();
    staffing_->raise();
}

void AppScriptHost::CloseWindow(ScriptWindow window) {
    if (window == ScriptWindow::Staffing && staffing_) staffing_->reject();
}

void AppScriptHost::CloseScriptWindows() { CloseWindow(ScriptWindow::Staffing); }

void AppScriptHost::SelectWindowTab(ScriptWindow window, int16_t tab) {
    if (window != ScriptWindow::Staffing) Raise(ErrorNumber::InvalidArgument, std::string(FormConstant(window)), "The window has no tabs");
    QTabWidget* tabs = static_cast<frmStaffing&>(OpenWindow(window)).GetTabControl();
    if (tab < 0 || tab >= tabs->count()) Raise(ErrorNumber::InvalidArgument, "tabRsrcPlanning", "Invalid property value");
    tabs->setCurrentIndex(tab);
}

void AppScriptHost::SelectReferencesNode(const std::string& key) {
    Raise(ErrorNumber::ObjectNotSet, "frmReferences", "The references window is not there to show '" + key + "'");
}

void AppScriptHost::ShowToolbar() { app_.ShowToolbar(); }

void AppScriptHost::WriteStatus(const std::string& text) {
    if (app_.Project()) app_.Project()->Status(text);
}

}  // namespace qm
