#include "shell/ui/AppScriptHost.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "interaction/ui/frmStakeholders.h"
#include "interaction/ui/frmTeamInteraction.h"
#include "planning/ui/frmPlanning.h"
#include "references/ui/ProjectAssistant.h"
#include "references/ui/ReferenceBrowser.h"
#include "references/ui/frmReferences.h"
#include "runtime/RuntimeError.h"
#include "runtime/ui/ProgramFront.h"
#include "shell/ui/WeeklyDialogs.h"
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

// The weekly window a constant names, and the main window's tool that opens it; none for the
// other windows.
struct WeeklyWindow {
    WeeklyDialogs::Kind kind;
    const char* tool;
};
std::optional<WeeklyWindow> Weekly(ScriptWindow window) {
    switch (window) {
    case ScriptWindow::Staffing: return WeeklyWindow{WeeklyDialogs::Staffing, "Staffing"};
    case ScriptWindow::TeamInteraction: return WeeklyWindow{WeeklyDialogs::TeamInteraction, "Team Interaction"};
    case ScriptWindow::Stakeholders: return WeeklyWindow{WeeklyDialogs::Stakeholders, "Stakeholders"};
    default: return std::nullopt;
    }
}

// The frame the learner sees of a window: itself when it stands on its own, its child window's
// frame inside the main window.
QWidget& Frame(QWidget& window) { return window.isWindow() ? window : *window.parentWidget(); }

}  // namespace

AppScriptHost::AppScriptHost(frmApp& app, ProjectAssistant& assistant) : app_(app), assistant_(assistant) {
    // Every window's closing is seen: the window spoken of, and each modal window the script waits
    // for; and the main window put away and brought back.
    qApp->installEventFilter(this);
    // The learner comes back from another program.
    connect(&ProgramFront::Watch(), &ProgramFront::InFrontChanged, this, [this](bool inFront) {
        if (inFront) QTimer::singleShot(0, this, [this] { app_.PlayOnWhenFree(); });
    });
}

std::optional<CharacterPlace> AppScriptHost::CharacterHome() const { return assistant_.ScriptHome(); }

std::string AppScriptHost::CharacterName() const { return ProjectAssistant::Name; }

AgentRequestId AppScriptHost::Animate(const std::string& animation, const std::string& text) {
    return assistant_.Animate(animation, text);
}

AgentRequestId AppScriptHost::Speak(const std::string& text) { return assistant_.Speak(text); }

AgentRequestId AppScriptHost::GestureToolButton(int16_t button, const std::string& text) {
    ForgetWindowSpokenOf();
    return assistant_.GestureToolButton(*app_.Menus().tlbApp, button, text);
}

AgentRequestId AppScriptHost::GestureForm(ScriptWindow window, const std::string& text) {
    if (ToolIsOff(window)) return PassOver();
    return assistant_.GestureForm(OpenWindow(window), text);
}

AgentRequestId AppScriptHost::GestureControl(ScriptControl control, const std::string& text) {
    if (ToolIsOff(ControlWindow(control))) return PassOver();
    return assistant_.GestureControl(Control(control), text);
}

void AppScriptHost::MoveToForm(ScriptWindow window) {
    if (!ToolIsOff(window)) assistant_.MoveToForm(OpenWindow(window));
}

void AppScriptHost::MoveCharacterTo(CharacterPlace place) {
    if (assistant_.Character()) assistant_.MoveTo(place);
}

void AppScriptHost::SetPendingRequest(AgentRequestId request) { app_.agentRequest_ = request; }

// The program builds every window and control a script line can name.
bool AppScriptHost::HasWindow(ScriptWindow) const { return true; }
bool AppScriptHost::HasControl(ScriptControl) const { return true; }

QWidget* AppScriptHost::ShownWindow(ScriptWindow window) const {
    if (auto weekly = Weekly(window)) return app_.Dialogs().Open(weekly->kind);
    switch (window) {
    case ScriptWindow::App:
        return &app_;
    case ScriptWindow::References:
        return ChildWindow<frmReferences>(*app_.MdiArea());
    case ScriptWindow::Planning:
        return ChildWindow<frmPlanning>(*app_.MdiArea());
    case ScriptWindow::Reports:
        return ChildWindow<frmReports>(*app_.MdiArea());
    default:
        return nullptr;
    }
}

// A window closed in an earlier section opens again, as OPENWINDOW opens it, rather than fail.
// A minimised one is restored, as the learner would, keeping a maximised state: the character
// would otherwise walk to its icon at the foot of the workspace.
QWidget& AppScriptHost::OpenWindow(ScriptWindow window) {
    if (!ShownWindow(window)) ActivateWindow(window);
    QWidget* open = ShownWindow(window);
    if (!open) Raise(ErrorNumber::ObjectNotSet, std::string(FormConstant(window)), "The window is not open");
    QWidget& frame = Frame(*open);
    if (frame.isMinimized()) frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
    if (window != ScriptWindow::App) SpeakOf(frame);
    return *open;
}

void AppScriptHost::SpeakOf(QWidget& frame) { spokenOf_ = &frame; }

void AppScriptHost::ForgetWindowSpokenOf() { spokenOf_ = nullptr; }

bool AppScriptHost::ToolIsOff(ScriptWindow window) const {
    const auto weekly = Weekly(window);
    if (!weekly || !app_.Project()) return false;
    app_.RequireLoadedProject();
    return !app_.Menus().Button(weekly->tool)->isEnabled();
}

AgentRequestId AppScriptHost::PassOver() {
    return assistant_.Requests().Enqueue([] {}, 0);
}

void AppScriptHost::CloseAsScript(const std::function<void()>& close) {
    const QScopedValueRollback closing(closingAsScript_, true);
    close();
}

// The learner closed the window spoken of (OK, Cancel, Escape, its close box), not minimised
// it. It is told on the next turn, once a window that only hid for a moment (one the learner's
// command takes up turns modal) shows again. A modal window closed lets a script that waited for
// it play on, unless it was the window spoken of; so does the main window brought back.
bool AppScriptHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &app_ && event->type() == QEvent::WindowStateChange) {
        QTimer::singleShot(0, this, [this] { app_.PlayOnWhenFree(); });
        return false;
    }
    if (event->type() != QEvent::Hide || event->spontaneous() || closingAsScript_) return false;
    const auto* window = qobject_cast<QWidget*>(watched);
    const bool spokenOfClosed = watched == spokenOf_ && !spokenOf_->isMinimized();
    if (!spokenOfClosed && !(window && window->isWindow() && window->isModal())) return false;
    QTimer::singleShot(0, this, [this, spokenOfClosed, closed = spokenOf_] {
        if (!spokenOfClosed || (closed && closed->isVisible()) || (spokenOf_ && spokenOf_ != closed)) {
            app_.PlayOnWhenFree();
            return;
        }
        ForgetWindowSpokenOf();
        app_.ScriptWindowClosed();
    });
    return false;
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
// commands; the child windows open as their commands open them. The weekly windows the script
// opened before make way first, closed as Cancel whatever has the focus (the character's
// question hands it to the main window), so that none stays after its section; the window asked
// for is only brought forward.
void AppScriptHost::ActivateWindow(ScriptWindow window) {
    const auto weekly = Weekly(window);
    CloseAsScript([&] {
        app_.Dialogs().CloseScriptWindows(weekly ? std::optional(weekly->kind) : std::nullopt);
    });
    // The main window is always there; every other one shows the project.
    if (!app_.Project() || window == ScriptWindow::App || ToolIsOff(window)) return;
    app_.RequireLoadedProject();
    if (weekly) {
        app_.Dialogs().ShowForScript(weekly->kind, app_.Project());
    } else if (window == ScriptWindow::References) {
        app_.ReferencesBtnClick();
    } else if (window == ScriptWindow::Planning) {
        app_.PlanningBtnClick();
    } else if (window == ScriptWindow::Reports) {
        app_.ReportsBtnClick();
    }
    if (QWidget* open = ShownWindow(window)) SpeakOf(Frame(*open));
}

// The references, planning and reports windows close as the learner closes them, writing their
// placement; of the weekly windows, only those the script opened and the learner did not take
// up close, as Cancel. The main window stays. The script speaks of the window no more.
void AppScriptHost::CloseWindow(ScriptWindow window) {
    QWidget* open = ShownWindow(window);
    if (open && spokenOf_ == &Frame(*open)) ForgetWindowSpokenOf();
    CloseAsScript([&] {
        if (auto weekly = Weekly(window)) {
            app_.Dialogs().CloseScriptWindow(weekly->kind);
            return;
        }
        // Gone at once rather than later, so that a RESTOREWINDOW after it opens a new window
        // instead of showing the one being deleted.
        if (open && window != ScriptWindow::App && open->parentWidget()->close()) delete open->parentWidget();
    });
}

bool AppScriptHost::CloseScriptWindows() {
    bool closed = false;
    CloseAsScript([&] { closed = app_.Dialogs().CloseScriptWindows(); });
    return closed;
}

void AppScriptHost::SelectWindowTab(ScriptWindow window, int16_t tab) {
    if (ToolIsOff(window)) return;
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
