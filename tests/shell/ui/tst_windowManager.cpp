// The program's windows under a real window manager (openbox on an Xvfb display of the test's
// own): its title-bar buttons and another program's window. The buttons are pressed as the
// window manager's own actions are asked for (xdotool), so the window manager does to the
// program's windows what it does on the learner's click.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QToolBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

#include "conditions/ShellServices.h"
#include "conditions/ui/frmCondition.h"
#include "interaction/ui/frmTeamInteraction.h"
#include "interaction/ui/WeekScheduleGrid.h"
#include "planning/ui/ContingencyGrid.h"
#include "planning/ui/ContingencyPlanTab.h"
#include "planning/ui/ResourcePlanGrid.h"
#include "planning/ui/ResourcePlanTab.h"
#include "planning/ui/StakeholderPlanTab.h"
#include "planning/ui/frmPlanning.h"
#include "platform/qt/QtPrompter.h"
#include "references/AgentScript.h"
#include "references/ui/AssistantCharacter.h"
#include "runtime/AppSettings.h"
#include "runtime/ui/ProgramFront.h"
#include "shell/ui/frmApp.h"
#include "shell/ui/frmHelp.h"
#include "shell/ui/frmReassign.h"
#include "shell/ui/frmWorkWeek.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/WeeklyMeetings.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/GridClicks.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/WindowManagerDisplay.h"
#include "views/ui/NetworkDiagramCtl.h"
#include "views/ui/frmReports.h"

using namespace qm;

// The window manager and the program answer late on a loaded machine (the tables run beside the
// other tests, in CI on two cores): every wait for them gives them 30 s rather than Qt Test's 5.
// A wait ends as soon as its condition holds, judged on that one look: Qt Test's own waits look
// again to report, and a state the program is still settling may have changed by then.
constexpr int kAnswerWait = 30000;
#define TRY_VERIFY(expr) QVERIFY2(QTest::qWaitFor([&] { return bool(expr); }, kAnswerWait), #expr)
#define TRY_VERIFY2(expr, message) QVERIFY2(QTest::qWaitFor([&] { return bool(expr); }, kAnswerWait), message)
#define TRY_COMPARE(actual, expected)                                                    \
    do {                                                                                 \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, kAnswerWait);      \
        QCOMPARE(actual, expected);                                                      \
    } while (false)

namespace {

void Xdotool(const QStringList& arguments) { QCOMPARE(QProcess::execute("xdotool", arguments), 0); }

// The window manager minimises the window, as its title-bar button does.
void Minimise(const QWidget& window) { Xdotool({"windowminimize", QString::number(window.winId())}); }

// The window manager brings the window to the front, as the learner's Alt+Tab does.
void Activate(const QWidget& window) { Xdotool({"windowactivate", QString::number(window.winId())}); }

xcb_connection_t* Connection() { return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root; }

xcb_window_t Id(const QWidget& window) { return static_cast<xcb_window_t>(window.winId()); }

xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    return value;
}

// A window property as the window manager keeps it, as 32-bit values (windows, atoms).
std::vector<std::uint32_t> Property(xcb_window_t window, const char* name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        Connection(), xcb_get_property(Connection(), 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(value, value + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// Whether the window manager names the window as the active one.
bool ActiveWindow(const QWidget& window) {
    return Property(Root(), "_NET_ACTIVE_WINDOW") == std::vector<std::uint32_t>{Id(window)};
}

// Whether the window manager names the other program's window as the active one.
bool ActiveWindow(xcb_window_t window) { return Property(Root(), "_NET_ACTIVE_WINDOW") == std::vector<std::uint32_t>{window}; }

// Whether the server's keyboard focus is on the window: with no window manager running, no
// window manager's word says where the keys go.
bool HasKeyboard(xcb_window_t window) {
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr);
    const bool has = focus && focus->focus == window;
    std::free(focus);
    return has;
}
bool HasKeyboard(const QWidget& window) { return HasKeyboard(Id(window)); }

// Whether the window manager keeps the window in the layer over normal windows.
bool KeptAbove(const QWidget& window) {
    const std::vector<std::uint32_t> state = Property(Id(window), "_NET_WM_STATE");
    return std::find(state.begin(), state.end(), Atom("_NET_WM_STATE_ABOVE")) != state.end();
}

// Whether the window manager shows the window minimised (its WM_STATE iconic), as the learner
// sees it, whatever the program has asked for meanwhile.
bool ShownMinimised(const QWidget& window) {
    const std::vector<std::uint32_t> state = Property(Id(window), "WM_STATE");
    const std::uint32_t iconic = 3;
    return !state.empty() && state.front() == iconic;
}

// Whether the window manager shows the window maximised, both ways.
bool ShownMaximised(const QWidget& window) {
    const std::vector<std::uint32_t> state = Property(Id(window), "_NET_WM_STATE");
    const auto has = [&](const char* name) { return std::find(state.begin(), state.end(), Atom(name)) != state.end(); };
    return has("_NET_WM_STATE_MAXIMIZED_HORZ") && has("_NET_WM_STATE_MAXIMIZED_VERT");
}

// Whether the window manager has taken the window in.
bool Managed(xcb_window_t window) {
    const std::vector<std::uint32_t> windows = Property(Root(), "_NET_CLIENT_LIST");
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}
bool Managed(const QWidget& window) { return Managed(Id(window)); }

// Whether the window manager stacks `upper` over `lower`.
bool StacksAbove(xcb_window_t upper, xcb_window_t lower) {
    const std::vector<std::uint32_t> stacking = Property(Root(), "_NET_CLIENT_LIST_STACKING");  // bottom first
    const auto upperAt = std::find(stacking.begin(), stacking.end(), upper);
    const auto lowerAt = std::find(stacking.begin(), stacking.end(), lower);
    return upperAt != stacking.end() && lowerAt != stacking.end() && upperAt > lowerAt;
}
bool StacksAbove(const QWidget& upper, const QWidget& lower) { return StacksAbove(Id(upper), Id(lower)); }

// Whether the window is one of the program's shown windows.
bool ProgramsWindow(std::uint32_t id) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->internalWinId() && Id(*window) == id) return true;
    return false;
}

// Whether the window manager names one of the program's windows as the active one and stacks
// one of them on top of all.
bool ProgramInFront() {
    const std::vector<std::uint32_t> active = Property(Root(), "_NET_ACTIVE_WINDOW");
    const std::vector<std::uint32_t> stacking = Property(Root(), "_NET_CLIENT_LIST_STACKING");
    return active.size() == 1 && ProgramsWindow(active.front()) && !stacking.empty() && ProgramsWindow(stacking.back());
}

// The window manager's active window and its stacking, the top one last, as ids.
QByteArray WindowsInFront() {
    QStringList stacking;
    for (std::uint32_t id : Property(Root(), "_NET_CLIENT_LIST_STACKING")) stacking << QString::number(id, 16);
    const std::vector<std::uint32_t> active = Property(Root(), "_NET_ACTIVE_WINDOW");
    return ("active " + QString::number(active.empty() ? 0 : active.front(), 16) + ", stacking " + stacking.join(" ")).toUtf8();
}

// Asks the window manager to close the window, as its title bar's close button does.
void CloseByTitleBar(const QWidget& window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = Id(window);
    message.type = Atom("_NET_CLOSE_WINDOW");
    message.data.data32[1] = 2;  // from the learner's tools
    xcb_send_event(Connection(), 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(Connection());
}

// Asks the window manager to add a state to the window, or to take it away, as its window menu
// does.
void AddState(const QWidget& window, std::initializer_list<const char*> states, bool add = true) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = Id(window);
    message.type = Atom("_NET_WM_STATE");
    message.data.data32[0] = add ? 1 : 0;
    std::size_t at = 1;
    for (const char* state : states) message.data.data32[at++] = Atom(state);
    message.data.data32[3] = 2;  // from the learner's tools
    xcb_send_event(Connection(), 0, Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(Connection());
}

// The window manager's turn and the program's answer to it.
void Settle() { QTest::qWait(400); }

// The two largest tables run as tests of their own beside the rest, under displays of their own,
// so that a run on several cores is not as long as all the tables one after another.
bool TablesRunApart() { return qEnvironmentVariableIsSet("QM_WINDOW_MANAGER_TABLES_APART"); }

// Alt+Tab from the program's window that waits reaches the other program, which keeps the
// keyboard; Alt+Tab again comes back to that window, over the main window, and the main window
// over the other program.
void AltTabAwayAndBack(const QWidget& app, const QWidget& window, xcb_window_t other) {
    Xdotool({"key", "alt+Tab"});
    TRY_VERIFY2(ActiveWindow(other), WindowsInFront());
    Settle();
    QVERIFY2(ActiveWindow(other), WindowsInFront());
    Xdotool({"key", "alt+Tab"});
    TRY_VERIFY2(ActiveWindow(window) && window.isActiveWindow(), WindowsInFront());
    TRY_VERIFY2(StacksAbove(Id(app), other) && StacksAbove(window, app), WindowsInFront());
}

// Another program's window, active once it is open, as the learner's click on it makes it.
class AnotherProgram {
public:
    explicit AnotherProgram(const QString& title = "Another program") : AnotherProgram(title, "xmessage", {"-title", title, title}) {}
    AnotherProgram(const QString& title, const QString& program, const QStringList& arguments) {
        process_.start(program, arguments);
        QVERIFY(process_.waitForStarted());
        // Looked for among the windows the window manager has taken in, which it can activate,
        // not by a walk through every window of the display: a window of the program's that
        // closes during such a walk ends the walker with an X error, more often the busier the
        // machine.
        TRY_VERIFY((id_ = ManagedWindowNamed(title)) != 0);
        Activate();
    }
    ~AnotherProgram() {
        process_.kill();
        process_.waitForFinished();
    }

    // The learner clicks the other program's window.
    void Activate() const { Xdotool({"windowactivate", "--sync", QString::number(id_)}); }
    xcb_window_t Id() const { return id_; }

private:
    // The window the window manager manages under that title, or 0; a window closing meanwhile
    // answers with no name.
    static xcb_window_t ManagedWindowNamed(const QString& title) {
        for (std::uint32_t window : Property(Root(), "_NET_CLIENT_LIST")) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                Connection(), xcb_get_property(Connection(), 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                nullptr);
            const QByteArray name = reply && reply->format == 8
                                        ? QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                                     xcb_get_property_value_length(reply))
                                        : QByteArray();
            std::free(reply);
            if (name == title.toUtf8()) return window;
        }
        return 0;
    }

    QProcess process_;
    xcb_window_t id_ = 0;
};

// A terminal, the learner's other program: what is typed into it lands in a file as it is typed
// (the terminal raw, so that no Return is needed, which would answer a box of the program's), so a
// test sees whether the learner's keys reached it.
class Terminal : public AnotherProgram {
public:
    // Small, in the screen's bottom right corner: it covers none of the spots of the program's
    // windows the learner clicks to come back (title bars, the main window's status bar).
    Terminal()
        : AnotherProgram(kTitle, "xterm", {"-title", kTitle, "-geometry", "30x5-0-0", "-e", "sh", "-c", kTakeKeys, TypedFile()}) {
        // The shell makes the file once the terminal is raw: before, what is typed waits for a Return.
        TRY_VERIFY(QFile::exists(TypedFile()));
    }
    ~Terminal() { QFile::remove(TypedFile()); }

    // Whether the text typed reached the terminal.
    bool Took(const QString& typed) const {
        QFile file(TypedFile());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(typed.toUtf8());
    }

private:
    static constexpr const char* kTitle = "A terminal";
    static constexpr const char* kTakeKeys = "stty raw -echo && exec cat > \"$0\"";
    static QString TypedFile() {
        static const QString file = [] {
            const QString name = QDir::tempPath() + "/qm-typed-into-the-terminal-" + QString::number(QCoreApplication::applicationPid());
            QFile::remove(name);
            return name;
        }();
        return file;
    }
};

// The learner's keys as the program takes them in, and the window they reached: taken from the
// window's focus before any shortcut or widget of the program acts on them.
class KeysTaken final : public QObject {
public:
    KeysTaken() { qApp->installEventFilter(this); }
    ~KeysTaken() override { qApp->removeEventFilter(this); }
    QString text;
    QPointer<QWidget> window;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;  // the window system's window, which hands the keys on to the focus
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();  // no shortcut
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            text += static_cast<QKeyEvent*>(event)->text();
            window = widget->window();
        }
        return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    }
};

// Whether the window was minimised at some moment since it was made.
class MinimisedOnce final : public QObject {
public:
    explicit MinimisedOnce(QWidget& window) : window_(window) { window.installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && window_.isMinimized()) seen = true;
        return false;
    }

private:
    QWidget& window_;
};

// Every size the window took since it was made.
class SizesTaken final : public QObject {
public:
    explicit SizesTaken(QWidget& window) : window_(window) { window.installEventFilter(this); }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) sizes << window_.size();
        return false;
    }

private:
    QWidget& window_;
};

// The program's visible window of that class.
QWidget* ShownWindow(const char* className) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits(className)) return window;
    return nullptr;
}

// Opens a window as the learner or a script does, runs `whileOpen` on it and closes it.
using Opening = std::function<void(frmApp&, const std::function<void(QWidget&)>& whileOpen)>;

// A weekly window a script opens without blocking.
Opening ByScript(const std::string& constant, const char* className) {
    return [constant, className](frmApp&, const std::function<void(QWidget&)>& whileOpen) {
        test::UseScripts({{"opens.txt", "OPENWINDOW(" + constant + ")\nSPEAK(\"Look\")\nSPEAK(\"Over here\")\n"}});
        CurrentShellServices().PlayScript("opens.txt");
        QWidget* window = ShownWindow(className);
        QVERIFY(window);
        whileOpen(*window);
    };
}

// A window the learner's command opens modally, over the main window or over the modal window
// an outer opening opens.
Opening Modal(const std::function<void(frmApp&)>& command, Opening outer = {}) {
    return [command, outer](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
        const auto open = [&] {
            test::WhenDialogShows([&](QDialog& dialog) {
                whileOpen(dialog);
                if (dialog.isVisible()) dialog.reject();
            });
            command(app);
        };
        if (outer)
            outer(app, [&](QWidget&) { open(); });
        else
            open();
    };
}

Opening Tool(const char* button) {
    return Modal([button](frmApp& app) { app.Menus().Button(button)->trigger(); });
}

Opening ValidateRules() {
    return Modal([](frmApp& app) {
        app.Menus().mnuValidateItem->setEnabled(true);  // as after the administrator's login
        app.Menus().mnuValidateItem->trigger();
    });
}

// The read-only resource plan, over the staffing window the opening shows.
Opening ResourcePlanOver(Opening staffing) {
    return Modal([](frmApp&) { ShownWindow("qm::frmStaffing")->findChild<QPushButton*>("btnResourcePlan")->click(); },
                 std::move(staffing));
}


// The program's windows with a title bar in the window manager's stacking, the top one last:
// the assistant's figure and its balloons float over them and are left out.
std::vector<std::uint32_t> ProgramStacking() {
    std::vector<std::uint32_t> program;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && (window->windowType() == Qt::Dialog || window->windowType() == Qt::Window))
            program.push_back(Id(*window));
    std::vector<std::uint32_t> stacking;
    for (std::uint32_t window : Property(Root(), "_NET_CLIENT_LIST_STACKING"))
        if (std::find(program.begin(), program.end(), window) != program.end()) stacking.push_back(window);
    return stacking;
}

// Whether the window stands on top of the program's windows and has the keyboard.
bool InFront(const QWidget& window) {
    const std::vector<std::uint32_t> stacking = ProgramStacking();
    return !stacking.empty() && stacking.back() == Id(window) && ActiveWindow(window) && !window.isMinimized();
}

// The program's windows as the window manager stacks them, the top one last, and the active one.
QByteArray Stacking() {
    QStringList names;
    for (std::uint32_t id : ProgramStacking())
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->internalWinId() && Id(*window) == id)
                names << window->metaObject()->className() + QString(" %1 for %2 ").arg(id, 0, 16).arg(Property(id, "WM_TRANSIENT_FOR").empty() ? 0 : Property(id, "WM_TRANSIENT_FOR")[0], 0, 16) + QString(window->isMinimized() ? " (minimised)" : "") +
                             QString(ActiveWindow(*window) ? " (active)" : "");
    return names.join(", ").toUtf8();
}

// The title-bar buttons the window asks the window manager for (its Motif hints' decorations).
bool AsksForButton(const QWidget& window, std::uint32_t decoration) {
    const std::vector<std::uint32_t> hints = Property(Id(window), "_MOTIF_WM_HINTS");
    const std::uint32_t decorationsGiven = 1U << 1;
    return hints.size() >= 3 && (hints[0] & decorationsGiven) && (hints[2] & decoration);
}
const std::uint32_t kMinimiseButton = 1U << 5;
const std::uint32_t kMaximiseButton = 1U << 6;

// A click on the main window's bottom left corner, the status bar, which no dialog covers.
void ClickMainWindow(const QWidget& app) {
    Xdotool({"mousemove", "--window", QString::number(app.winId()), "8", QString::number(app.height() - 8), "click", "1"});
}

// The main window, with no other window up.
Opening MainWindowAlone() {
    return [](frmApp& app, const std::function<void(QWidget&)>& whileOpen) { whileOpen(app); };
}

// A window inside the main window, opened from the toolbar.
Opening Inside(const char* button) {
    return [button](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
        app.Menus().Button(button)->trigger();
        whileOpen(app);
    };
}

// Runs `whileOpen` on the program's shown window of that class at the first pause of the run
// it is showing (the program paints between days), as a question of the run comes there.
class DuringTheRun {
public:
    DuringTheRun(const char* className, const std::function<void(QWidget&)>& whileOpen) : paint_(Platform().processEvents) {
        Platform().processEvents = [this, className, whileOpen] {
            paint_();
            QWidget* window = ShownWindow(className);
            if (!window || seen) return;
            seen = true;
            whileOpen(*window);
        };
    }
    ~DuringTheRun() { Platform().processEvents = paint_; }
    DuringTheRun(const DuringTheRun&) = delete;
    DuringTheRun& operator=(const DuringTheRun&) = delete;
    bool seen = false;

private:
    std::function<void()> paint_;
};

// The work-week window while its week runs; OK closes it once the week is done.
Opening WorkWeek() {
    return [](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
        DuringTheRun week("qm::frmWorkWeek", whileOpen);
        test::WeekCloser closer;
        app.Menus().Button("Work Week")->trigger();
        QVERIFY(week.seen);
    };
}

// Go to week's progress window while the weeks run to week 3.
Opening GotoWeekProgress() {
    return [](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
        app.Settings()->SetAutosave(false);
        DuringTheRun progress("qm::frmGotoWeek", whileOpen);
        test::WhenDialogShows([](QDialog& input) {
            input.findChild<QLineEdit*>("txtWeek")->setText("3");
            input.findChild<QPushButton*>("OKButton")->click();
        });
        app.Menus().mnuTestingGotoWeek->trigger();
        QVERIFY(progress.seen);
    };
}

// The tour's window, turned to by the learner.
Opening TourWindow(const std::string& constant, const char* className) {
    return [opening = ByScript(constant, className)](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
        opening(app, [&](QWidget& window) {
            Xdotool({"windowactivate", "--sync", QString::number(window.winId())});
            TRY_VERIFY(window.isActiveWindow());
            whileOpen(window);
        });
    };
}

// The window the opening shows, minimised by its title-bar button and left so.
Opening Minimised(Opening opening) {
    return [opening](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
        opening(app, [&](QWidget& window) {
            Settle();
            Minimise(window);
            TRY_VERIFY(window.isMinimized() && ShownMinimised(window));
            Settle();
            QVERIFY(window.isMinimized());
            whileOpen(window);
        });
    };
}

// Makes the window the active one, as the learner's click on it does.
void Turn(QWidget& to) {
    Xdotool({"windowactivate", "--sync", QString::number(to.winId())});
    TRY_VERIFY(to.isActiveWindow());
    Settle();
}

// Help, opened by the learner from the main window's menu, the active window once it stands.
QWidget& OpenHelp(frmApp& app) {
    // The help files, beside the tour's scripts in the program's folder.
    const QString from = QCoreApplication::applicationDirPath() + "/Data/Help/";
    const QString to = QString::fromStdString(Platform().programFolder) + "/Data/Help/";
    [&] {
        QVERIFY(QDir().mkpath(to));
        for (const char* file : {"Quillmarsh.qhc", "Quillmarsh.qch"})
            QVERIFY(QFile::exists(to + file) || QFile::copy(from + file, to + file));
    }();
    Turn(app);
    frmHelp& help = frmHelp::Open(app);
    [&] { TRY_VERIFY(Managed(help) && help.isActiveWindow()); }();
    Settle();
    return help;
}

// Help, opened by the learner from the main window's menu while the window the opening shows
// stands; the next question comes from the main window or from that window. Once the question
// is gone, each of them still on the screen takes the keyboard again.
Opening WithHelp(Opening opening, bool askedFromMainWindow) {
    return [=](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
        opening(app, [&](QWidget& standing) {
            Settle();
            QWidget& help = OpenHelp(app);
            if (QTest::currentTestFailed()) return;
            Turn(askedFromMainWindow ? static_cast<QWidget&>(app) : standing);
            whileOpen(help);
            TRY_VERIFY(!QApplication::activeModalWidget());
            // A script the week plays at its end puts Help aside.
            if (help.isVisible()) Turn(help);
            Turn(standing);
        });
    };
}

// A window the learner's menu command opens modally.
Opening MenuCommand(QAction* AppMenus::*item, Opening outer = {}) {
    return Modal(
        [item](frmApp& app) {
            (app.Menus().*item)->setEnabled(true);  // as after the administrator's login
            (app.Menus().*item)->trigger();
        },
        std::move(outer));
}

// A button of the window the outer opening shows opens a dialog modally.
Opening ButtonOf(const char* className, const char* button, Opening outer) {
    return Modal([className, button](frmApp&) { ShownWindow(className)->findChild<QPushButton*>(button)->click(); },
                 std::move(outer));
}

// A message box of the program (a week's question, an error, a rule's message, a staffing
// request), as the model asks for it while the outer opening's window is up.
Opening Box(const char* title, Opening outer) {
    return Modal([title](frmApp&) { QtPrompter().MessageBox("Is the task done?", MsgButtons::YesNo, MsgIcon::Question, title); },
                 std::move(outer));
}

// A rule's dialog, as a rule raises it while the outer opening's window is up.
Opening RuleDialog(Opening outer) {
    return Modal([](frmApp&) { QtPrompter().ConditionResponse("A Word from the Sponsor", "The sponsor asks.", {}); },
                 std::move(outer));
}

// Reassign Worker, as the week asks for it.
Opening ReassignWorker(Opening outer) {
    return Modal([](frmApp& app) { QtPrompter().ReassignWorker(*app.Project(), *app.Project()->Resources()->Item("Raj Patel")); },
                 std::move(outer));
}

// The file dialog of Session Open or Save As.
Opening FileDialog(bool save, Opening outer) {
    return Modal(
        [save](frmApp&) {
            QtPrompter().ChooseFile({.save = save, .title = save ? "Save As" : "Open", .defaultExt = "qlf",
                                     .initialFolder = QDir::tempPath().toStdString(), .fileName = "*.qlf",
                                     .filter = "Session Files (*.qlf)|*.qlf"});
        },
        std::move(outer));
}

// Edit Schedule over Team Interaction's meeting grid, and the dialog its choice opens.
Opening EditSchedule(Opening teamInteraction) {
    return Modal(
        [](frmApp&) {
            auto* team = static_cast<frmTeamInteraction*>(ShownWindow("qm::frmTeamInteraction"));
            test::ClickCell(team->MeetingGrid(), 1, WeeklyMeetings::FirstWeekday);
        },
        std::move(teamInteraction));
}
Opening ScheduleChoice(const char* option, Opening teamInteraction) {
    return [option, teamInteraction](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
        teamInteraction(app, [&](QWidget&) {
            test::WhenDialogShows([&](QDialog& schedule) {
                schedule.findChild<QRadioButton*>(option)->click();
                test::WhenDialogShows([&](QDialog& dialog) {
                    whileOpen(dialog);
                    dialog.reject();
                });
                schedule.accept();
            });
            auto* team = static_cast<frmTeamInteraction*>(ShownWindow("qm::frmTeamInteraction"));
            test::ClickCell(team->MeetingGrid(), 1, WeeklyMeetings::FirstWeekday);
        });
    };
}

// The work-week window once its week has run, its Print button enabled; OK then closes it.
Opening WorkWeekDone() {
    return [](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
        bool seen = false;
        DuringTheRun week("qm::frmWorkWeek", [&](QWidget& window) {
            QObject::connect(
                static_cast<frmWorkWeek*>(&window), &frmWorkWeek::WeekDone, &window,
                [&] {
                    seen = true;
                    whileOpen(window);
                    if (window.isVisible()) window.findChild<QPushButton*>("OKButton")->click();
                },
                Qt::QueuedConnection);
        });
        app.Menus().Button("Work Week")->trigger();
        QVERIFY(seen);
    };
}

// The dialog a click on a plan's cell in Planning opens: a week of the resource or the
// stakeholder plan, an entry of the risks.
Opening PlanCell(frmPlanning::Tab tab, int row, int col) {
    return Modal(
        [tab, row, col](frmApp& app) {
            auto* planning = app.findChild<frmPlanning*>();
            planning->GetTabControl()->setCurrentIndex(tab);
            if (tab == frmPlanning::ResourcesTab) test::ClickCell(planning->Resources()->Grid(), row, col);
            else if (tab == frmPlanning::RisksTab) test::ClickCell(planning->Risks()->Grid(), row, col);
            else test::ClickCell(planning->Stakeholders()->Grid(), row, col);
        },
        Inside("Planning"));
}

// Clicks a task's box in view in the network diagram, which opens Task Information.
void ClickATask(NetworkDiagramCtl& diagram) {
    QWidget* view = diagram.viewport();
    const QPoint scrolled(diagram.horizontalScrollBar()->value(), diagram.verticalScrollBar()->value());
    for (int y = 0; y < view->height(); y += 10)
        for (int x = 0; x < view->width(); x += 10)
            if (diagram.Diagram().PtInNode(x + scrolled.x(), y + scrolled.y())) {
                QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(x, y));
                return;
            }
    QFAIL("no task's box in view");
}

// Task Information, as a click on a task's box in the network diagram the outer opening shows
// opens it.
Opening TaskInfoOver(Opening network) {
    return Modal([](frmApp&) { ClickATask(*ShownWindow("qm::frmNetwork")->findChild<NetworkDiagramCtl*>()); },
                 std::move(network));
}

// Task Information over the network diagram of Reports.
Opening TaskInfoOverReports() {
    return Modal(
        [](frmApp& app) {
            auto* reports = app.findChild<frmReports*>();
            reports->GetTabControl()->setCurrentIndex(frmReports::NetworkDiagramTab);
            ClickATask(*reports->findChild<NetworkDiagramCtl*>());
        },
        Inside("Reports"));
}

// Runs `whileOpen` on the program's modal window once one shows, as a command of the learner's
// opens it: the command's key or click comes to the program only as the test waits.
void WhenModalShows(QObject& context, const std::function<void(QWidget&)>& whileOpen) {
    auto* poll = new QTimer(&context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, whileOpen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        poll->stop();
        poll->deleteLater();
        whileOpen(*modal);
    });
    poll->start(50);
}

// A command the learner gives in the main window by the mouse or the keys; the window it opens
// comes as the program handles the input.
using Command = std::function<void(frmApp&)>;

Command ClickOnToolButton(const char* key) {
    return [key](frmApp& app) {
        QWidget* button = app.Menus().tlbApp->widgetForAction(app.Menus().Button(key));
        const QPoint middle = button->mapToGlobal(button->rect().center());
        Xdotool({"mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y()), "click", "1"});
    };
}

// Alt and the menu's letter, then the item's letter once the menu is open.
Command MenuKeys(QMenu* AppMenus::*menu, const char* menuKeys, const char* itemKey) {
    return [=](frmApp& app) {
        Xdotool({"key", menuKeys});
        TRY_VERIFY((app.Menus().*menu)->isVisible());
        Xdotool({"key", itemKey});
    };
}

// Whether the window belongs to the main window for the window manager: transient for the program
// as a whole (the root window), in the main window's window group.
bool BelongsToMainWindow(const QWidget& window, const QWidget& app) {
    const std::uint32_t inGroup = 1U << 6;
    const std::vector<std::uint32_t> hints = Property(Id(window), "WM_HINTS");
    const std::vector<std::uint32_t> mainHints = Property(Id(app), "WM_HINTS");
    return Property(Id(window), "WM_TRANSIENT_FOR") == std::vector<std::uint32_t>{Root()} && hints.size() == 9 &&
           mainHints.size() == 9 && (hints[0] & inGroup) && (mainHints[0] & inGroup) && hints[8] == mainHints[8];
}

// How the learner closes a window.
enum class Closing { Ok, Cancel, Escape, TitleBar };

const char* Named(Closing way) {
    switch (way) {
    case Closing::Ok: return "OK";
    case Closing::Cancel: return "Cancel";
    case Closing::Escape: return "Escape";
    case Closing::TitleBar: return "the title bar";
    }
    return "";
}

// Closes the window as the learner does: its OK or Cancel button, the Escape key (to the window
// with the keyboard), or the title bar's close button.
void Close(QWidget& window, Closing way) {
    const auto button = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (auto* found = window.findChild<QPushButton*>(name)) return found;
        return static_cast<QPushButton*>(nullptr);
    };
    switch (way) {
    case Closing::Ok:
    case Closing::Cancel: {
        if (auto* password = window.findChild<QLineEdit*>("txtPassword"); password && way == Closing::Ok)
            password->setText("tulip");  // the built-in administrator password
        QPushButton* answer = way == Closing::Ok ? button({"OKButton", "cmdOK"}) : button({"CancelButton", "cmdCancel"});
        QVERIFY(answer && answer->isEnabled());
        answer->click();
        break;
    }
    case Closing::Escape: Xdotool({"key", "Escape"}); break;
    case Closing::TitleBar: CloseByTitleBar(window); break;
    }
}


// How the learner comes back from another program: Alt+Tab, a click on the main window or on
// the window in view over it, the task bar's entry of the program, a click on the window's title
// bar, the window list's entry of the window (its _NET_ACTIVE_WINDOW request).
enum class WayBack { AltTab, ClickOnMainWindow, ClickOnWindow, TaskBar, ClickOnTitleBar, WindowList };

const char* Named(WayBack way) {
    switch (way) {
    case WayBack::AltTab: return "Alt+Tab";
    case WayBack::ClickOnMainWindow: return "a click on the main window";
    case WayBack::ClickOnWindow: return "a click on the window over it";
    case WayBack::TaskBar: return "the task bar";
    case WayBack::ClickOnTitleBar: return "a click on its title bar";
    case WayBack::WindowList: return "the window list";
    }
    return "";
}

// The first of the spots (on the screen) where the window is in view: no other window of the
// program's stands over it there.
std::optional<QPoint> SpotInView(const QWidget& window, std::initializer_list<QPoint> spots) {
    const auto covered = [&](const QPoint& spot) {
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != &window && other->isVisible() && !other->isMinimized() && other->frameGeometry().contains(spot) &&
                (!other->internalWinId() || !Managed(*other) || StacksAbove(*other, window)))
                return true;
        return false;
    };
    for (const QPoint& spot : spots)
        if (!covered(spot)) return spot;
    return std::nullopt;
}

void ClickAt(const std::optional<QPoint>& spot) {
    QVERIFY2(spot, "no spot of the window in view");
    Xdotool({"mousemove", "--sync", QString::number(spot->x()), QString::number(spot->y()), "click", "1"});
}

void ComeBack(WayBack way, const QWidget& app, const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    const int titleBar = (frame.top() + inside.top()) / 2;
    switch (way) {
    case WayBack::AltTab: Xdotool({"key", "alt+Tab"}); break;
    case WayBack::ClickOnMainWindow: ClickMainWindow(app); break;
    case WayBack::ClickOnWindow:
        ClickAt(SpotInView(window, {inside.topLeft() + QPoint(3, 3), inside.bottomLeft() + QPoint(3, -3), inside.bottomRight() - QPoint(3, 3)}));
        break;
    case WayBack::TaskBar: Activate(app); break;
    case WayBack::ClickOnTitleBar:
        ClickAt(SpotInView(window, {{frame.left() + 40, titleBar}, {frame.center().x(), titleBar}, {frame.right() - 150, titleBar}}));
        break;
    case WayBack::WindowList: Activate(window); break;
    }
}

// Waits until the window manager names one of the program's windows active, the program
// handling none of its events meanwhile, as a program busy with other work does.
void UntilProgramActiveUnheard() {
    for (int look = 0; look < 1000; ++look) {
        const std::vector<std::uint32_t> active = Property(Root(), "_NET_ACTIVE_WINDOW");
        if (active.size() == 1 && ProgramsWindow(active.front())) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    QFAIL("The program's window did not become the active one");
}

// The learner at the mouse: whenever the program waits on a modal window, clicks its answer
// where the window stands on the screen, as the window manager delivers the click. The
// questions before a week (unread inbox items, the budget plan, the resource plan) are answered
// Yes, so that the week runs; every other box with its first or its last button, a rule's
// dialog with its first or its last choice, a week's window with OK once the week is done. The
// question about a worker left without tasks comes back until the worker is released or given
// an answer in Reassign Worker, so a learner who always cancelled there would be asked for
// ever: for each worker the learner cancels once, is asked again, and then confirms the empty
// entry, keeping the worker idle. Notes each window that waited elsewhere than in front.
class ClickingLearner final : public QObject {
public:
    explicit ClickingLearner(bool firstAnswer) : firstAnswer_(firstAnswer) {
        connect(&poll_, &QTimer::timeout, this, &ClickingLearner::Answer);
        poll_.start(300);
    }
    QStringList answered;
    QStringList notInFront;

private:
    static void Click(const QWidget& target) {
        const QPoint middle = target.mapToGlobal(target.rect().center());
        Xdotool({"mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y()), "click", "1"});
    }

    void Answer() {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || clicking_) return;
        clicking_ = true;
        poll_.stop();
        QTest::qWait(300);  // the window manager's turn
        if (window == QApplication::activeModalWidget() && window->isVisible()) {
            if (!InFront(*window)) notInFront << window->windowTitle();
            if (QPushButton* answer = AnswerIn(*window)) {
                answered << window->windowTitle() + ": " + answer->text();
                Click(*answer);
            }
        }
        clicking_ = false;
        poll_.start(300);
    }

    QPushButton* AnswerIn(QWidget& window) {
        if (auto* box = qobject_cast<QMessageBox*>(&window)) {
            const QList<QAbstractButton*> buttons = box->buttons();
            const bool beforeTheWeek = QStringList{"Unread Inbox Items", "Budget Plan", "Resource Planning"}.contains(box->windowTitle());
            const QMessageBox::StandardButton yes = QMessageBox::Yes;
            if (beforeTheWeek && box->button(yes)) return qobject_cast<QPushButton*>(box->button(yes));
            return qobject_cast<QPushButton*>(firstAnswer_ ? buttons.front() : buttons.back());
        }
        if (window.inherits("qm::frmCondition")) {
            QList<QRadioButton*> options;
            for (QRadioButton* option : window.findChildren<QRadioButton*>())
                if (option->objectName().startsWith("rbResponse") && option->isVisible()) options << option;
            std::sort(options.begin(), options.end(), [](auto* a, auto* b) { return a->objectName() < b->objectName(); });
            if (!options.isEmpty()) {
                QRadioButton* choice = firstAnswer_ ? options.front() : options.back();
                if (!choice->isChecked()) Click(*choice);
                answered << window.windowTitle() + ": " + choice->text();
            }
            return window.findChild<QPushButton*>("OKButton");
        }
        if (window.inherits("qm::frmReassign")) {
            const QString worker = window.findChild<QLabel*>("lblMessage")->text();
            const bool cancelledBefore = cancelledFor_.contains(worker);
            cancelledFor_ << worker;
            return window.findChild<QPushButton*>(cancelledBefore ? "OKButton" : "CancelButton");
        }
        if (window.inherits("qm::frmWorkWeek")) {
            auto* ok = window.findChild<QPushButton*>("OKButton");
            return ok && ok->isEnabled() ? ok : nullptr;
        }
        return nullptr;
    }

    bool firstAnswer_;
    QSet<QString> cancelledFor_;  // Reassign Worker's texts, which name the worker
    bool clicking_ = false;
    QTimer poll_;
};

// The learner types: the keys reach the window, which stands on top of the program's windows and
// over the terminal, is the window manager's active window and holds the program's focus; none
// reach the terminal. The main window stays under the windows that belong to it (Help, the tour's
// window), over the rest. The marker differs each time, so that one row's keys tell nothing of
// the next.
void KeysGoTo(const QWidget& window, const Terminal& terminal) {
    static int typed = 0;
    const QString marker = QString("marker%1").arg(++typed);
    const bool mainWindow = window.inherits("qm::frmApp");
    Settle();
    TRY_VERIFY2(mainWindow ? ActiveWindow(window) && ProgramInFront() : InFront(window),
                 Stacking() + ", expected on top: " + window.metaObject()->className());
    QVERIFY2(StacksAbove(Id(window), terminal.Id()), WindowsInFront());
    TRY_VERIFY2(QApplication::focusWidget() && QApplication::focusWidget()->window() == &window,
                QApplication::focusWidget() ? QApplication::focusWidget()->window()->metaObject()->className() : "no focus");
    KeysTaken keys;
    Xdotool({"type", marker});
    TRY_VERIFY2(keys.text == marker || terminal.Took(marker), qPrintable("the keys reached no window: " + keys.text));
    QVERIFY2(!terminal.Took(marker), "the keys went to the terminal");
    QVERIFY(keys.window == &window);
}

// The windows standing beside the main window: Help, the tour's window (Staffing, which its script
// closes once its words end), both, or none.
enum class Standing { None, Help, Tour, Both };

const char* Named(Standing standing) {
    switch (standing) {
    case Standing::None: return "nothing";
    case Standing::Help: return "Help";
    case Standing::Tour: return "the tour's window";
    case Standing::Both: return "the tour's window and Help";
    }
    return "";
}

// The scripts the table plays: the tour the assistant offers, the tour's window, a rule's script.
void UseTheTablesScripts() {
    test::UseScripts({{"tour.txt", "SPEAK(\"Welcome\")\nSPEAK(\"Over here\")\n"},
                      {"window.txt", "OPENWINDOW(FRMSTAFFING)\nSPEAK(\"Look\")\nCLOSEWINDOW(FRMSTAFFING)\nSPEAK(\"Done\")\n"},
                      {"rule.txt", "SPEAK(\"A word from the rules\")\n"}});
}

// The text of a script the program ships, beside the test programs.
std::string ShippedScript(const QString& name) {
    QFile file(QCoreApplication::applicationDirPath() + "/Data/Scripts/" + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("no shipped script %s", qPrintable(name));
    return file.readAll().toStdString();
}

// The windows standing, opened as the tour and the learner open them: the tour's window first,
// then Help, which is the active window once it stands.
struct Beside {
    QPointer<QWidget> tour;
    QPointer<QWidget> help;
    // The window the learner was at last.
    QWidget& Last(frmApp& app) const { return help ? *help : tour ? *tour : static_cast<QWidget&>(app); }
};

void Stand(frmApp& app, Standing standing, Beside& beside) {
    if (standing == Standing::Tour || standing == Standing::Both) {
        CurrentShellServices().PlayScript("window.txt");
        beside.tour = ShownWindow("qm::frmStaffing");
        QVERIFY(beside.tour);
        Turn(*beside.tour);
    }
    if (standing == Standing::Help || standing == Standing::Both) beside.help = &OpenHelp(app);
}

// The learner works in the terminal a moment and comes back to the window left, by the window list.
void Visit(const Terminal& terminal, QWidget& back) {
    terminal.Activate();
    TRY_VERIFY(!ProgramFront::Watch().InFront());
    Settle();
    Turn(back);
}

// Clicks the assistant's figure where it is drawn.
void ClickTheFigure(frmApp& app) {
    AssistantCharacter* figure = app.Assistant().Character();
    QVERIFY(figure && figure->isVisible());
    // Once it stands: it walks out of the way of a window that came.
    for (QPoint was; was != figure->pos();) {
        was = figure->pos();
        Settle();
    }
    const QRegion drawn = figure->mask().isEmpty() ? QRegion(figure->rect()) : figure->mask();
    const QRect* largest = std::max_element(drawn.begin(), drawn.end(), [](const QRect& a, const QRect& b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    ClickAt(figure->mapToGlobal(largest->center()));
}

// The figure as the program and the window system have it.
QByteArray FigureState(frmApp& app) {
    AssistantCharacter* figure = app.Assistant().Character();
    if (!figure) return "no figure";
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), Id(*figure)), nullptr);
    const int mapState = attributes ? attributes->map_state : -1;
    std::free(attributes);
    return QString("figure %1 %2 at %3,%4, map state %5%6")
        .arg(Id(*figure), 0, 16)
        .arg(figure->isVisible() ? "visible" : "hidden")
        .arg(figure->x())
        .arg(figure->y())
        .arg(mapState)
        .arg(Managed(*figure) ? ", managed" : ", not managed")
        .toUtf8();
}

// The learner clicks the assistant's figure and answers Yes to its offer of the tour, by the mouse
// (the program's questions on the screen): the tour starts.
void TakeTheTour(frmApp& app) {
    bool answered = false;
    WhenModalShows(app, [&](QWidget& question) {
        [&] {
            TRY_VERIFY2(ActiveWindow(question), WindowsInFront());
            Settle();
            const auto* yes = question.findChild<QPushButton*>("balloonButton0");
            QVERIFY(yes);
            ClickAt(yes->mapToGlobal(yes->rect().center()));
        }();
        answered = true;
    });
    // A click that lands as the figure sets off walking (out of the way of a window that came) is
    // lost, as a learner's would be, who clicks again.
    ClickTheFigure(app);
    for (int clicks = 1; !QTest::qWaitFor([&] { return answered; }, 20000) && clicks < 3; ++clicks) ClickTheFigure(app);
    QVERIFY2(answered, "the figure's offer of the tour never came: " + WindowsInFront() + ", " + FigureState(app));
    TRY_VERIFY2(app.AgentScript() && app.agentRequest_ != NoRequest, "the tour did not start: " + WindowsInFront());
}

// The playing script's words end one after the other, until the script is over.
void ScriptPlaysToItsEnd(frmApp& app) {
    for (int words = 0; words < 10; ++words) {
        TRY_VERIFY2(app.agentRequest_ != NoRequest || !app.AgentScript() || app.AgentScript()->AtEndOfScript(), WindowsInFront());
        if (app.agentRequest_ == NoRequest) return;
        emit app.Assistant().RequestComplete(app.agentRequest_);
    }
    QFAIL("the script plays on");
}

// The playing script's words end one after the other, up to its last words, which play on.
void ScriptPlaysToItsLastWords(frmApp& app) {
    for (int words = 0; words < 10; ++words) {
        TRY_VERIFY2(app.agentRequest_ != NoRequest, WindowsInFront());
        // A script at its end is let go of as its last words start.
        if (!app.AgentScript() || app.AgentScript()->AtEndOfScript()) return;
        emit app.Assistant().RequestComplete(app.agentRequest_);
    }
    QFAIL("the script plays on");
}

// Where Help stands as a script puts it aside: where it opened, maximised, or moved by the learner
// partly off the screen.
enum class HelpStands { AsOpened, Maximised, PartlyOffScreen };

// How the program puts a window aside, or one goes, while the learner is at it.
enum class Aside {
    TourOfferFromHelp,
    TourOfferFromMainWindow,
    RuleScriptInAWeek,
    TourWindowClosedByItsScript,
    HelpClosedUnderABox,
    HelpMinimisedUnderABox,
    TourWindowClosedUnderABox,
    TourWindowMinimisedUnderABox,
    Restart,
    SessionOpen,
};

const char* Named(Aside aside) {
    switch (aside) {
    case Aside::TourOfferFromHelp: return "the tour offered from Help, answered Yes";
    case Aside::TourOfferFromMainWindow: return "the tour offered from the main window, answered Yes";
    case Aside::RuleScriptInAWeek: return "a rule's script in a week";
    case Aside::TourWindowClosedByItsScript: return "the tour's window closed by its script";
    case Aside::HelpClosedUnderABox: return "Help closed while a box waits";
    case Aside::HelpMinimisedUnderABox: return "Help minimised while a box waits";
    case Aside::TourWindowClosedUnderABox: return "the tour's window closed while a box waits";
    case Aside::TourWindowMinimisedUnderABox: return "the tour's window minimised while a box waits";
    case Aside::Restart: return "Restart";
    case Aside::SessionOpen: return "Session Open";
    }
    return "";
}

// The windows that may stand as the program puts one aside that way: the tour is offered only
// while no script plays, and a window goes only where it stands.
std::vector<Standing> StandingFor(Aside aside) {
    switch (aside) {
    case Aside::TourOfferFromHelp: return {Standing::Help};
    case Aside::TourOfferFromMainWindow: return {Standing::None, Standing::Help};
    case Aside::RuleScriptInAWeek:
    case Aside::HelpClosedUnderABox:
    case Aside::HelpMinimisedUnderABox: return {Standing::Help, Standing::Both};
    case Aside::TourWindowClosedByItsScript:
    case Aside::TourWindowClosedUnderABox:
    case Aside::TourWindowMinimisedUnderABox: return {Standing::Tour, Standing::Both};
    case Aside::Restart:
    case Aside::SessionOpen: return {Standing::None, Standing::Help, Standing::Tour, Standing::Both};
    }
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(WayBack)
Q_DECLARE_METATYPE(Standing)
Q_DECLARE_METATYPE(Aside)
Q_DECLARE_METATYPE(HelpStands)

class tst_windowManager : public QObject {
    Q_OBJECT

public:
    explicit tst_windowManager(test::WindowManagerDisplay& display) : display_(display) {}

private:
    static void Start(frmApp& app) {
        app.Assistant().Requests().SetTimeScale(100);  // every action lasts long: the test ends the words
        // The figure stays as the program shows it: hidden and shown again at once, it may be lost by
        // a busy window manager, which takes in the first showing and then lets go of the window.
        test::StartApp(app, true);
        QVERIFY(app.Assistant().IsVisible());
    }

    // Starts the program, opens the window and runs `check` on it once the window manager has
    // shown it.
    static void WhileOpen(const Opening& opening, const std::function<void(frmApp&, QWidget&)>& check) {
        test::AppTestSession session;
        frmApp app;
        Start(app);
        bool checked = false;
        opening(app, [&](QWidget& window) {
            Settle();
            check(app, window);
            checked = true;
        });
        QVERIFY(checked);
    }

private slots:
    // The assistant stands in front of the window the tour opens, over which it points and
    // where the learner clicks it to skip ahead. It floats over the program's windows once the
    // program becomes the active one; so, with the figure taken in by the window manager, the
    // learner works in another program a moment and comes back to the tour's window. The state
    // a former main window left behind, or one changed while the figure was still being shown,
    // decides nothing then.
    void theCharacterStaysInFrontOfTheToursWindows_data() {
        QTest::addColumn<Opening>("opening");
        QTest::newRow("the tour's Staffing") << ByScript("FRMSTAFFING", "qm::frmStaffing");
        QTest::newRow("the tour's Stakeholder Relations") << ByScript("FRMSTAKEHOLDERS", "qm::frmStakeholders");
    }
    void theCharacterStaysInFrontOfTheToursWindows() {
        QFETCH(Opening, opening);
        WhileOpen(opening, [](frmApp& app, QWidget& window) {
            QWidget* character = app.Assistant().Character();
            QVERIFY(character && character->isVisible());
            TRY_VERIFY(Managed(*character));
            AnotherProgram other;
            TRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
            Xdotool({"windowactivate", "--sync", QString::number(window.winId())});
            TRY_VERIFY(ActiveWindow(window));
            TRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
            TRY_VERIFY(KeptAbove(*character));
            TRY_VERIFY(StacksAbove(*character, window));
        });
    }

    // A window minimised with its title-bar button leaves the main window on the screen. One
    // with a minimise button stays minimised, unless it is modal: the main window it blocks would
    // take no click. A fixed one, which the window manager minimises all the same, comes back.
    void aMinimisedWindowLeavesTheMainWindowOnScreen_data() {
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("staysMinimised");
        QTest::newRow("the tour's Staffing") << ByScript("FRMSTAFFING", "qm::frmStaffing") << false << false;
        QTest::newRow("the tour's Team Interaction") << ByScript("FRMTEAMINTERACTION", "qm::frmTeamInteraction") << false << false;
        QTest::newRow("the tour's Stakeholder Relations") << ByScript("FRMSTAKEHOLDERS", "qm::frmStakeholders") << false << true;
        QTest::newRow("the toolbar's Stakeholder Relations") << Tool("Stakeholders") << true << false;
        QTest::newRow("Validate Rules") << ValidateRules() << true << false;
        QTest::newRow("the read-only Resource Plan over the toolbar's Staffing") << ResourcePlanOver(Tool("Staffing")) << true << false;
        QTest::newRow("the read-only Resource Plan over the tour's Staffing")
            << ResourcePlanOver(ByScript("FRMSTAFFING", "qm::frmStaffing")) << true << false;
    }
    void aMinimisedWindowLeavesTheMainWindowOnScreen() {
        QFETCH(Opening, opening);
        QFETCH(bool, modal);
        QFETCH(bool, staysMinimised);
        WhileOpen(opening, [&](frmApp& app, QWidget& window) {
            MinimisedOnce minimised(window);
            Minimise(window);
            Settle();
            // A window manager may keep a modal window up.
            QVERIFY(minimised.seen || modal);
            QVERIFY(app.isVisible() && !app.isMinimized());
            QCOMPARE(window.isMinimized(), staysMinimised);
            QVERIFY(window.isVisible());
        });
    }

    // Whatever window opens it, the newest modal window of the program stands on top of the
    // program's windows and has the keyboard; a click on the main window leaves it there; the
    // program minimised comes back whole with it in front, by Alt+Tab, by the main window or by
    // the window itself (and then a click on the main window leaves it there); minimised on its
    // own, a modal window of a window comes back. It asks only for the title-bar buttons it has.
    void theNewestModalWindowStandsOnTop_data() {
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<bool>("minimiseButton");
        QTest::addColumn<bool>("maximiseButton");
        const Opening main = MainWindowAlone();
        const Opening workWeek = WorkWeek();
        const Opening gotoWeek = GotoWeekProgress();
        const Opening planning = Inside("Planning");
        const Opening reports = Inside("Reports");
        const Opening staffing = Tool("Staffing");
        const Opening teamInteraction = Tool("Team Interaction");
        const Opening stakeholders = Tool("Stakeholders");
        const Opening settings = MenuCommand(&AppMenus::mnuSettingsItem);
        const Opening tourStaffing = TourWindow("FRMSTAFFING", "qm::frmStaffing");
        const Opening tourTeam = TourWindow("FRMTEAMINTERACTION", "qm::frmTeamInteraction");
        const Opening tourStakeholders = TourWindow("FRMSTAKEHOLDERS", "qm::frmStakeholders");
        const auto row = [](const char* name, const Opening& opening, bool minimise = false, bool maximise = false) {
            QTest::newRow(name) << opening << minimise << maximise;
        };
        row("Work Week", workWeek);
        row("Go to week's progress", gotoWeek);
        row("Go to week's input", MenuCommand(&AppMenus::mnuTestingGotoWeek));
        row("Go to week's input over Planning", MenuCommand(&AppMenus::mnuTestingGotoWeek, planning));
        row("a week's question over Work Week", Box("Work Completed", workWeek));
        row("a week's question over Go to week", Box("Work Completed", gotoWeek));
        row("Reassign Worker over Work Week", ReassignWorker(workWeek));
        row("Reassign Worker over Go to week", ReassignWorker(gotoWeek));
        row("a rule's dialog over Work Week", RuleDialog(workWeek));
        row("a rule's dialog over Go to week", RuleDialog(gotoWeek));
        row("File Error over Work Week", Box("File Error", workWeek));
        row("File Error over Go to week", Box("File Error", gotoWeek));
        row("a rule's message over the main window", Box("Message", main));
        row("a rule's message over the tour's Staffing", Box("Message", tourStaffing));
        row("a rule's message over the tour's Team Interaction", Box("Message", tourTeam));
        row("a rule's message over the tour's Stakeholder Relations", Box("Message", tourStakeholders));
        row("Session Open over the main window", FileDialog(false, main));
        row("Session Open over Reports", FileDialog(false, reports));
        row("Save As over Planning", FileDialog(true, planning));
        row("Login", MenuCommand(&AppMenus::mnuLoginItem));
        row("Login over Planning", MenuCommand(&AppMenus::mnuLoginItem, planning));
        row("Login over Reports", MenuCommand(&AppMenus::mnuLoginItem, reports));
        row("Settings over Reports", MenuCommand(&AppMenus::mnuSettingsItem, reports));
        row("Change Password over Settings", ButtonOf("qm::frmSettings", "btnPassword", settings));
        row("Testing Options over Planning", MenuCommand(&AppMenus::mnuTestingOptions, planning));
        row("the toolbar's Staffing", staffing);
        row("Request Project Member over the toolbar's Staffing", Box("Request Project Member", staffing));
        row("Request Project Member over the tour's Staffing", Box("Request Project Member", tourStaffing));
        row("the read-only Resource Plan over Staffing", ResourcePlanOver(staffing), true, true);
        row("Edit Schedule over Team Interaction", EditSchedule(teamInteraction));
        row("Meeting Agenda over Team Interaction", ScheduleChoice("rbFor0", teamInteraction));
        row("Individual Conferences over Team Interaction", ScheduleChoice("rbFor1", teamInteraction));
        row("Individual Conferences over the tour's Team Interaction", ScheduleChoice("rbFor1", tourTeam));
        row("the toolbar's Stakeholder Relations", stakeholders, true, true);
        row("Stakeholder Meeting over Stakeholder Relations", Box("Stakeholder Meeting", stakeholders));
        row("Validate Rules", ValidateRules(), true, true);
        const Opening reassign = ReassignWorker(workWeek);
        const Opening network = ButtonOf("qm::frmReassign", "btnNetwork", reassign);
        const Opening resourceWeek = PlanCell(frmPlanning::ResourcesTab, 1, 2);
        const Opening risk = PlanCell(frmPlanning::RisksTab, 3, 0);
        const Opening login = MenuCommand(&AppMenus::mnuLoginItem);
        const Opening testingOptions = MenuCommand(&AppMenus::mnuTestingOptions);
        const Opening about = MenuCommand(&AppMenus::mnuAboutItem);
        row("About", about);
        row("System Information's box over About", Box("Quillmarsh", about));
        row("Administrator Login's refusal over Login", Box("Administrator Login", login));
        row("Condition Id Error over Testing Options", Box("Condition Id Error", testingOptions));
        row("the Network Diagram over Reassign Worker over Work Week", network);
        row("the Bar Chart over Reassign Worker over Work Week", ButtonOf("qm::frmReassign", "btnBarchart", reassign));
        row("the worker's profile over Reassign Worker over Work Week", ButtonOf("qm::frmReassign", "btnWorker", reassign), false, true);
        row("the read-only Resource Plan over Reassign Worker over Work Week",
            ButtonOf("qm::frmReassign", "btnResourcePlan", reassign), true, true);
        row("Task Information over the Network Diagram over Reassign Worker", TaskInfoOver(network));
        row("Invalid Task Assignment over Reassign Worker over Work Week", Box("Invalid Task Assignment", reassign));
        row("Team Interaction's refusal over Team Interaction", Box("Team Interaction", teamInteraction));
        row("a plan's message over Planning", Box("Week Number", planning));
        row("a week of the resource plan over Planning", resourceWeek);
        row("the risk dialog over Planning", risk);
        row("the risk dialog's refusal over it", Box("Risk/Opportunity", risk));
        row("a week of the stakeholder plan over Planning", PlanCell(frmPlanning::StakeholdersTab, 1, 3));
        row("the Network Diagram over a week of the resource plan", ButtonOf("qm::frmResourcePlanItem", "btnNetwork", resourceWeek));
        row("the Bar Chart over a week of the resource plan", ButtonOf("qm::frmResourcePlanItem", "btnBarchart", resourceWeek));
        row("the worker's profile over a week of the resource plan",
            ButtonOf("qm::frmResourcePlanItem", "btnWorker", resourceWeek), false, true);
        row("Print over Planning", MenuCommand(&AppMenus::mnuPrintItem, planning));
        row("Page Setup over Reports", MenuCommand(&AppMenus::mnuPageSetupItem, reports));
        row("Print over Work Week", ButtonOf("qm::frmWorkWeek", "btnPrint", WorkWeekDone()));
        // The week's window, started while a window stands over the main window: Help, or the
        // tour's window, which the week closes.
        const auto weekOver = [workWeek](Opening standing) -> Opening {
            return [standing, workWeek](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
                standing(app, [&](QWidget&) { workWeek(app, whileOpen); });
            };
        };
        const Opening help = WithHelp(main, true);
        row("Settings beside Help", MenuCommand(&AppMenus::mnuSettingsItem, help));
        row("Work Week beside Help", weekOver(help));
        row("Work Week started over the tour's Staffing", weekOver(tourStaffing));
        row("Work Week started over the tour's Stakeholder Relations", weekOver(tourStakeholders));
    }
    void theNewestModalWindowStandsOnTop() {
        QFETCH(Opening, opening);
        QFETCH(bool, minimiseButton);
        QFETCH(bool, maximiseButton);
        WhileOpen(opening, [&](frmApp& app, QWidget& window) {
            TRY_VERIFY2(InFront(window), Stacking());
            QCOMPARE(AsksForButton(window, kMinimiseButton), minimiseButton);
            QCOMPARE(AsksForButton(window, kMaximiseButton), maximiseButton);

            ClickMainWindow(app);
            Settle();
            TRY_VERIFY2(InFront(window), Stacking());

            const std::function<void()> bringBack[] = {
                [] { Xdotool({"key", "alt+Tab"}); },
                [&] { Activate(app); },
                [&] { Activate(window); },
            };
            for (const auto& back : bringBack) {
                const QByteArray way = " brought back by way " + QByteArray::number(&back - bringBack);
                // As a learner would: once the window manager has done bringing the program back,
                // and once the program has gone from the screen.
                Settle();
                Minimise(app);
                TRY_VERIFY(app.isMinimized());
                TRY_VERIFY(window.isMinimized() && ShownMinimised(window));
                Settle();
                back();
                TRY_VERIFY2(!app.isMinimized(), Stacking() + way);
                TRY_VERIFY2(InFront(window), Stacking() + way);
                for (QWidget* shown : QApplication::topLevelWidgets())
                    if (shown->isVisible() && (shown->windowType() == Qt::Dialog || shown->windowType() == Qt::Window))
                        QVERIFY2(!shown->isMinimized() && !ShownMinimised(*shown), Stacking() + way);
                // Back, the window keeps the keyboard through a click on the main window.
                ClickMainWindow(app);
                Settle();
                TRY_VERIFY2(InFront(window), Stacking() + way + ", then a click on the main window");
            }

            // Minimised on its own, a modal window of a window comes back, the program still up
            // (those of the main window are the test above's).
            if (window.parentWidget() && window.parentWidget()->window() != &app) {
                Minimise(window);
                Settle();
                TRY_VERIFY(!app.isMinimized());
                TRY_VERIFY2(InFront(window), Stacking());
            }
        });
    }

    // The demo's first two weeks, played by the mouse alone: every box the weeks bring stands in
    // front, where the learner's click answers it, whichever way the learner answers.
    void theDemosFirstWeeksPlayByClicksAlone_data() {
        QTest::addColumn<bool>("firstAnswer");
        QTest::addColumn<QStringList>("answersGiven");
        QTest::newRow("answering each box with its first button")
            << true << QStringList{"Work Completed: &Yes", "A Word from the Sponsor: Apologise and send a short report today"};
        QTest::newRow("answering each box with its last button")
            << false << QStringList{"Work Completed: &No", "Reassign Worker: Cancel", "Reassign Worker: OK",
                                    "A Word from the Sponsor: Explain that the team is too busy for paperwork this early"};
    }
    void theDemosFirstWeeksPlayByClicksAlone() {
        QFETCH(bool, firstAnswer);
        QFETCH(QStringList, answersGiven);
        test::AppTestSession session;
        SaveAppRegKeyValue("Database", QCoreApplication::applicationDirPath().toStdString() + "/Data/demo.db");
        QtPrompter boxes;
        Platform().prompter = &boxes;
        frmApp app;
        test::StartApp(app);
        ClickingLearner learner(firstAnswer);
        for (const char* next : {"Work Week 2", "Work Week 3"}) {
            QAction* workWeek = app.Menus().Button("Work Week");
            QWidget* button = app.Menus().tlbApp->widgetForAction(workWeek);
            const QPoint middle = button->mapToGlobal(button->rect().center());
            Xdotool({"mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y()), "click", "1"});
            QTRY_VERIFY2_WITH_TIMEOUT(workWeek->text() == next && !QApplication::activeModalWidget(),
                                      qPrintable(learner.answered.join(", ")), 90000);
        }
        QVERIFY2(learner.notInFront.isEmpty(), qPrintable(learner.notInFront.join(", ")));
        QVERIFY2(learner.answered.size() > 2, qPrintable(learner.answered.join(", ")));
        for (const QString& answer : answersGiven) QVERIFY2(learner.answered.contains(answer), qPrintable(learner.answered.join(", ")));
    }

    // The window manager's minimise on the assistant's question (from its window menu) takes
    // neither the program away nor the question for long: it comes straight back, in front.
    void theAssistantsQuestionComesBackAtOnce() {
        WhileOpen(Modal([](frmApp&) { QtPrompter().AssistantQuestion("Shall we go on?", MsgButtons::YesNo, {}); }),
                  [](frmApp& app, QWidget& question) {
                      TRY_VERIFY(Managed(question));
                      Minimise(question);
                      Settle();
                      QVERIFY(!app.isMinimized());
                      TRY_VERIFY(!question.isMinimized());
                      QVERIFY(question.isVisible());
                      TRY_VERIFY(KeptAbove(question));
                  });
    }

    // The learner minimises the main window whatever window is open over it: the program goes,
    // that window with it, and stays away until the learner brings the main window back, which
    // brings the window back too.
    void theProgramMinimisesFromAnyWindow_data() {
        QTest::addColumn<Opening>("opening");
        QTest::newRow("the toolbar's Staffing") << Tool("Staffing");
        QTest::newRow("the toolbar's Team Interaction") << Tool("Team Interaction");
        QTest::newRow("the toolbar's Stakeholder Relations") << Tool("Stakeholders");
        QTest::newRow("the tour's Staffing") << ByScript("FRMSTAFFING", "qm::frmStaffing");
    }
    void theProgramMinimisesFromAnyWindow() {
        QFETCH(Opening, opening);
        WhileOpen(opening, [](frmApp& app, QWidget& window) {
            Minimise(app);
            Settle();
            QVERIFY(app.isMinimized());
            QVERIFY(window.isMinimized());
            Activate(app);
            TRY_VERIFY(!app.isMinimized());
            TRY_VERIFY(!window.isMinimized());
            QVERIFY(window.isVisible());
        });
    }

    // While the learner works in another program the tour's next line waits: it would open its
    // window over that program, which keeps the keyboard. Back in the program, the tour plays on.
    // So does a script of a session the learner has just opened.
    void theTourWaitsWhileAnotherProgramIsActive_data() {
        QTest::addColumn<QString>("constant");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("anotherSession");
        QTest::newRow("Staffing") << "FRMSTAFFING" << "qm::frmStaffing" << false;
        QTest::newRow("Stakeholder Relations") << "FRMSTAKEHOLDERS" << "qm::frmStakeholders" << false;
        QTest::newRow("Staffing, in a session the learner opened") << "FRMSTAFFING" << "qm::frmStaffing" << true;
    }
    void theTourWaitsWhileAnotherProgramIsActive() {
        QFETCH(QString, constant);
        QFETCH(QString, className);
        QFETCH(bool, anotherSession);
        test::AppTestSession session;
        test::UseScripts({{"waits.txt", "SPEAK(\"Hello\")\nOPENWINDOW(" + constant.toStdString() + ")\nSPEAK(\"Look\")\n"}});
        frmApp app;
        Start(app);
        if (anotherSession) {
            const std::string file = test::TestTempDir() + "/another.qlf";
            session.prompter.AnswerFile(file);
            app.Menus().mnuSessionSaveItem->trigger();
            QVERIFY(QFile::exists(QString::fromStdString(file)));
            session.prompter.AnswerFile(file);
            app.Menus().mnuSessionOpenItem->trigger();
        }
        CurrentShellServices().PlayScript("waits.txt");
        QVERIFY(app.AgentScript());
        QCOMPARE(app.AgentScript()->CurrentLine(), 2);  // on its first words

        AnotherProgram other;
        TRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
        emit app.Assistant().RequestComplete(app.agentRequest_);  // the words end meanwhile
        Settle();
        QVERIFY(!ShownWindow(className.toLatin1()));
        QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);

        Activate(app);
        TRY_VERIFY(ShownWindow(className.toLatin1()));
    }

    // Back from another program, however the learner comes, the tour that waited meanwhile plays
    // on. So it does when the program is busy while the learner is away: its words end as the
    // other program is the active one, and the program handles the visit's events only once the
    // learner is back.
    void theTourPlaysOnHoweverTheLearnerComesBack_data() {
        QTest::addColumn<WayBack>("way");
        QTest::addColumn<bool>("busy");
        for (WayBack way : {WayBack::AltTab, WayBack::ClickOnMainWindow, WayBack::ClickOnWindow, WayBack::TaskBar})
            for (bool busy : {false, true})
                QTest::addRow("back by %s%s", Named(way), busy ? ", the program busy" : "") << way << busy;
    }
    void theTourPlaysOnHoweverTheLearnerComesBack() {
        QFETCH(WayBack, way);
        QFETCH(bool, busy);
        AnotherProgram other("A program visited on the tour");
        test::AppTestSession session;
        test::UseScripts({{"tour.txt", "OPENWINDOW(FRMSTAFFING)\nSPEAK(\"Look\")\nSPEAK(\"Over here\")\nSPEAK(\"And here\")\n"}});
        frmApp app;
        Start(app);
        CurrentShellServices().PlayScript("tour.txt");
        QWidget* staffing = ShownWindow("qm::frmStaffing");
        QVERIFY(staffing && app.AgentScript());
        TRY_VERIFY2(ActiveWindow(*staffing), WindowsInFront());
        Settle();
        QVERIFY(app.agentRequest_ != NoRequest);  // on its first words

        other.Activate();
        if (!busy) TRY_VERIFY(!ProgramFront::Watch().InFront());
        emit app.Assistant().RequestComplete(app.agentRequest_);  // the words end meanwhile
        if (!busy) Settle();
        QCOMPARE(app.agentRequest_, NoRequest);

        ComeBack(way, app, *staffing);
        if (busy) UntilProgramActiveUnheard();
        TRY_VERIFY2(app.agentRequest_ != NoRequest, WindowsInFront());
        QVERIFY(ProgramFront::Watch().InFront());
    }

    // The login box starts a new password whenever the learner comes back to it from another
    // program, but its own message about a wrong password is no visit away: once the message is
    // answered, the refused text stands selected for the next typing to replace.
    void theLoginStartsANewPasswordOnlyAfterAVisitAway() {
        WhileOpen(Modal([](frmApp& app) { app.Menus().mnuLoginItem->trigger(); }), [](frmApp&, QWidget& login) {
            auto* box = login.findChild<QLineEdit*>("txtPassword");
            TRY_VERIFY(login.isActiveWindow());
            QTest::keyClicks(box, "tul");
            {
                AnotherProgram other;
                TRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
                Activate(login);
                TRY_VERIFY(login.isActiveWindow());
            }
            QTest::keyClicks(box, "ip");
            QCOMPARE(box->text(), QString("ip"));
            test::PlatformScope platform;
            QtPrompter boxes;
            Platform().prompter = &boxes;
            test::WhenDialogShows([](QDialog& message) {
                TRY_VERIFY(message.isActiveWindow());
                Settle();
                message.findChild<QPushButton*>()->click();
            });
            login.findChild<QPushButton*>("cmdOK")->click();
            TRY_VERIFY(login.isActiveWindow());
            Settle();
            QCOMPARE(box->text(), QString("ip"));
            QCOMPARE(box->selectedText(), QString("ip"));
        });
    }

    // The program brought back by one of its windows, as from the window manager's list of
    // windows, comes back as it went: the maximised main window keeps its size throughout, and
    // the assistant's figure, which follows it, stays where it stood.
    void theProgramComesBackAsItWentFromOneOfItsWindows() {
        WhileOpen(Box("Request Project Member", Tool("Staffing")), [](frmApp& app, QWidget& box) {
            AddState(app, {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"});
            TRY_VERIFY(app.isMaximized());
            Settle();
            QWidget* figure = app.Assistant().Character();
            QVERIFY(figure && figure->isVisible());
            const QPoint place = figure->pos();
            const QSize size = app.size();
            SizesTaken taken(app);
            Minimise(app);
            TRY_VERIFY(app.isMinimized());
            TRY_VERIFY(box.isMinimized());
            // As the window manager's list of windows brings back the box alone.
            box.setWindowState(box.windowState() & ~Qt::WindowMinimized);
            TRY_VERIFY(!app.isMinimized());
            Settle();
            TRY_VERIFY(figure->isVisible());
            QCOMPARE(figure->pos(), place);
            QVERIFY(std::all_of(taken.sizes.begin(), taken.sizes.end(), [&](const QSize& passing) { return passing == size; }));
        });
    }

    // The assistant's question keeps the size of what it says: the window manager offers neither
    // resize nor maximise for it, and a maximise asked for all the same leaves it as it was.
    void theAssistantsQuestionCannotBeMaximised() {
        WhileOpen(Modal([](frmApp&) { QtPrompter().AssistantQuestion("Shall we go on?", MsgButtons::YesNo, {}); }),
                  [](frmApp&, QWidget& question) {
                      TRY_VERIFY(Managed(question));
                      const std::vector<std::uint32_t> allowed = Property(Id(question), "_NET_WM_ALLOWED_ACTIONS");
                      QVERIFY(!allowed.empty());
                      for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
                          QVERIFY2(std::find(allowed.begin(), allowed.end(), Atom(action)) == allowed.end(), action);
                      const QSize size = question.size();
                      AddState(question, {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"});
                      Settle();
                      QCOMPARE(question.size(), size);
                      QVERIFY(!question.isMaximized());
                  });
    }

    // The program minimised and brought back, a window of the main window minimised on its own
    // still leaves the main window on the screen, from its title-bar button or, for one without,
    // from the window manager's window menu: one with a minimise button stays minimised unless it
    // is modal, and a modal one comes straight back in front.
    void aWindowMinimisedOnceTheProgramCameBackLeavesTheMainWindowOnScreen_data() {
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<bool>("staysMinimised");
        QTest::newRow("Validate Rules") << ValidateRules() << false;
        QTest::newRow("the toolbar's Stakeholder Relations") << Tool("Stakeholders") << false;
        QTest::newRow("the tour's Stakeholder Relations") << ByScript("FRMSTAKEHOLDERS", "qm::frmStakeholders") << true;
        QTest::newRow("a rule's message over the main window") << Box("Message", MainWindowAlone()) << false;
    }
    void aWindowMinimisedOnceTheProgramCameBackLeavesTheMainWindowOnScreen() {
        QFETCH(Opening, opening);
        QFETCH(bool, staysMinimised);
        WhileOpen(opening, [&](frmApp& app, QWidget& window) {
            Minimise(app);
            TRY_VERIFY(app.isMinimized());
            Settle();
            Xdotool({"key", "alt+Tab"});
            TRY_VERIFY(!app.isMinimized() && !window.isMinimized());
            Settle();
            Minimise(window);
            Settle();
            QVERIFY2(!app.isMinimized(), Stacking());
            TRY_COMPARE(window.isMinimized(), staysMinimised);
            if (window.isModal()) TRY_VERIFY2(InFront(window), Stacking());
        });
    }

    // The learner visits another program while a window of the program's is up, comes back to
    // that window (by Alt+Tab, or by a click on it) and closes it: the program stays in front
    // with the keyboard, whatever the window manager would fall back to (openbox: the window it
    // focused before, the other program's). While the other program is the active one, the
    // assistant's figure floats over nothing of it and the tour waits. Each window is closed
    // each way it offers, brought back one way and then the other.
    void aClosedWindowLeavesTheProgramInFront_data() {
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<Closing>("closing");
        QTest::addColumn<bool>("byAltTab");
        const auto rows = [](const char* name, const Opening& opening, std::initializer_list<Closing> ways) {
            bool byAltTab = true;
            for (Closing way : ways) {
                QTest::addRow("%s, %s, back by %s", name, Named(way), byAltTab ? "Alt+Tab" : "a click") << opening << way << byAltTab;
                byAltTab = !byAltTab;
            }
        };
        // Staffing, Stakeholder Relations and a plan's week close by Cancel or their close box
        // alone, not by Escape.
        const std::initializer_list<Closing> every{Closing::Ok, Closing::Cancel, Closing::Escape, Closing::TitleBar};
        const std::initializer_list<Closing> noEscape{Closing::Ok, Closing::Cancel, Closing::TitleBar};
        const std::initializer_list<Closing> noCancel{Closing::Ok, Closing::Escape, Closing::TitleBar};
        const std::initializer_list<Closing> noOk{Closing::Cancel, Closing::Escape, Closing::TitleBar};
        rows("Staffing", Tool("Staffing"), noEscape);
        rows("Request Project Member over Staffing", Box("Request Project Member", Tool("Staffing")), {Closing::Escape, Closing::TitleBar});
        rows("Settings", MenuCommand(&AppMenus::mnuSettingsItem), every);
        rows("Administrator Login", MenuCommand(&AppMenus::mnuLoginItem), every);
        rows("About", MenuCommand(&AppMenus::mnuAboutItem), noCancel);
        rows("Work Week", WorkWeekDone(), noCancel);
        rows("Go to week", MenuCommand(&AppMenus::mnuTestingGotoWeek), noOk);
        rows("Team Interaction", Tool("Team Interaction"), every);
        rows("Stakeholder Relations", Tool("Stakeholders"), noEscape);
        rows("a week of the resource plan", PlanCell(frmPlanning::ResourcesTab, 1, 3), noEscape);
        rows("a week of the stakeholder plan", PlanCell(frmPlanning::StakeholdersTab, 1, 3), noEscape);
        rows("the risk dialog", PlanCell(frmPlanning::RisksTab, 3, 0), noOk);
        rows("Task Information over Reports", TaskInfoOverReports(), every);
        rows("the tour's Staffing", TourWindow("FRMSTAFFING", "qm::frmStaffing"), noEscape);
        rows("the tour's Team Interaction", TourWindow("FRMTEAMINTERACTION", "qm::frmTeamInteraction"), every);
        rows("the tour's Stakeholder Relations", TourWindow("FRMSTAKEHOLDERS", "qm::frmStakeholders"), noEscape);
    }
    void aClosedWindowLeavesTheProgramInFront() {
        QFETCH(Opening, opening);
        QFETCH(Closing, closing);
        QFETCH(bool, byAltTab);
        if (!visited_) visited_ = std::make_unique<AnotherProgram>("A program visited");
        WhileOpen(opening, [&](frmApp& app, QWidget& window) {
            TRY_VERIFY2(ActiveWindow(window), Stacking());
            QWidget* figure = app.Assistant().Character();
            QVERIFY(figure && figure->isVisible());

            visited_->Activate();
            TRY_VERIFY(!KeptAbove(*figure));
            QVERIFY(!StacksAbove(Id(*figure), visited_->Id()));
            if (app.AgentScript() && app.agentRequest_ != NoRequest) {
                const int line = app.AgentScript()->CurrentLine();
                emit app.Assistant().RequestComplete(app.agentRequest_);  // the words end meanwhile
                QVERIFY(app.AgentScript());
                QCOMPARE(app.AgentScript()->CurrentLine(), line);
            }

            ComeBack(byAltTab ? WayBack::AltTab : WayBack::ClickOnWindow, app, window);
            // Once the window manager has let go of the keyboard it held for Alt+Tab, as the
            // learner's next key comes.
            TRY_VERIFY2(ActiveWindow(window) && window.isActiveWindow(), Stacking());
            // Back through any of its windows, the program comes back whole: the main window
            // over the other program, under the window.
            TRY_VERIFY2(StacksAbove(Id(app), visited_->Id()), WindowsInFront());
            QVERIFY2(StacksAbove(window, app), Stacking());
            Settle();
            // A window the tour opened may go once closed.
            const QPointer<QWidget> closed(&window);
            const xcb_window_t id = Id(window);
            Close(window, closing);
            TRY_VERIFY(!closed || !closed->isVisible());
            TRY_VERIFY(!Managed(id));
            TRY_VERIFY2(ProgramInFront(), WindowsInFront());
            Settle();
            QVERIFY2(ProgramInFront(), WindowsInFront());
        });
    }

    // The learner visits another program from a dialog or a box while the program is busy, and
    // comes back to it by Alt+Tab or a click on it: the program handles the visit's events only
    // once the learner is back, and comes back whole all the same, the main window over the
    // other program and under the window.
    void aBusyProgramComesBackWholeThroughItsDialog_data() {
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<WayBack>("way");
        const auto rows = [](const char* name, const Opening& opening) {
            for (WayBack way : {WayBack::AltTab, WayBack::ClickOnWindow})
                QTest::addRow("%s, back by %s", name, Named(way)) << opening << way;
        };
        rows("Staffing", Tool("Staffing"));
        rows("Settings", MenuCommand(&AppMenus::mnuSettingsItem));
        rows("Request Project Member over Staffing", Box("Request Project Member", Tool("Staffing")));
    }
    void aBusyProgramComesBackWholeThroughItsDialog() {
        QFETCH(Opening, opening);
        QFETCH(WayBack, way);
        if (!visited_) visited_ = std::make_unique<AnotherProgram>("A program visited");
        WhileOpen(opening, [&](frmApp& app, QWidget& window) {
            TRY_VERIFY2(ActiveWindow(window), Stacking());
            // The learner works in the window a while: whatever the program did as the window
            // came is done before the visit.
            QTest::qWait(1500);
            visited_->Activate();
            QVERIFY2(StacksAbove(visited_->Id(), Id(window)), WindowsInFront());
            ComeBack(way, app, window);
            UntilProgramActiveUnheard();
            TRY_VERIFY2(StacksAbove(Id(app), visited_->Id()), WindowsInFront());
            QVERIFY2(StacksAbove(window, app), Stacking());
        });
    }

    // With a box over Work Week, the learner resizes the main window: the assistant's figure,
    // stepped aside from the week and its box, keeps clear of them and on the screen, and once
    // they close it stands where it stood, as the main window's size has it.
    void theFigureKeepsClearOfTheWeekAsTheMainWindowResizes_data() {
        QTest::addColumn<QPoint>("movedTo");  // the main window's frame, no longer maximised
        QTest::addColumn<QSize>("resized");   // empty: as it comes
        QTest::newRow("restored from maximised") << QPoint() << QSize();
        QTest::newRow("restored, narrower and shorter") << QPoint() << QSize(700, 500);
        QTest::newRow("restored and lower, its top on the week's title bar") << QPoint(0, 120) << QSize();
        QTest::newRow("restored, lower and shorter") << QPoint(0, 120) << QSize(900, 400);
    }
    void theFigureKeepsClearOfTheWeekAsTheMainWindowResizes() {
        QFETCH(QPoint, movedTo);
        QFETCH(QSize, resized);
        WhileOpen(Box("Work Completed", WorkWeek()), [&](frmApp& app, QWidget& box) {
            QWidget* week = ShownWindow("qm::frmWorkWeek");
            AssistantCharacter* figure = app.Assistant().Character();
            QVERIFY(week && figure && figure->isVisible());
            QVERIFY(app.isMaximized());
            AddState(app, {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"}, false);
            TRY_VERIFY(!app.isMaximized());
            if (!resized.isEmpty()) {
                Xdotool({"windowsize", QString::number(app.winId()), QString::number(resized.width()), QString::number(resized.height())});
                TRY_COMPARE(app.size(), resized);
            }
            if (!movedTo.isNull()) {
                Xdotool({"windowmove", QString::number(app.winId()), QString::number(movedTo.x()), QString::number(movedTo.y())});
                TRY_VERIFY(app.frameGeometry().top() > movedTo.y() / 2);
            }
            Settle();
            const auto text = [](const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
            const QByteArray where = ("figure " + text(figure->Figure()) + ", week " + text(week->frameGeometry()) + ", box " +
                                      text(box.frameGeometry()) + ", main " + text(app.frameGeometry())).toUtf8();
            QVERIFY2(!figure->Figure().intersects(week->frameGeometry()), where);
            QVERIFY2(!figure->Figure().intersects(box.frameGeometry()), where);
            QVERIFY2(figure->screen()->availableGeometry().contains(figure->Figure()), where);
        });
    }

    // While the assistant asks its question in its balloon (as File > Exit and Work Week ask
    // theirs, or the tour over the window it opened), or a box of the main window's asks, Alt+Tab
    // reaches another program, and nothing of the program's takes the keyboard back: the question
    // waits. So it does with Help standing beside the tour's window, the question belonging to
    // the window it is asked from alone. Back by Alt+Tab, the question has the keyboard again,
    // over the window it belongs to, and the main window stands over the other program.
    void anotherProgramIsReachedWhileTheAssistantAsks_data() {
        // The windows standing over the main window as the question comes, and the class of the
        // one it stands over; none for the main window. The question in the assistant's balloon,
        // or in a message box.
        QTest::addColumn<Opening>("standing");
        QTest::addColumn<QString>("over");
        QTest::addColumn<bool>("inBalloon");
        const Opening main = MainWindowAlone();
        const Opening staffing = ByScript("FRMSTAFFING", "qm::frmStaffing");
        const Opening stakeholders = ByScript("FRMSTAKEHOLDERS", "qm::frmStakeholders");
        for (const bool inBalloon : {true, false}) {
            const char* asker = inBalloon ? "the assistant" : "a box";
            const auto row = [&](const char* over) -> QTestData& { return QTest::addRow("%s over %s", asker, over); };
            row("the main window") << main << QString() << inBalloon;
            row("the tour's Staffing") << staffing << "qm::frmStaffing" << inBalloon;
            row("the tour's Team Interaction") << ByScript("FRMTEAMINTERACTION", "qm::frmTeamInteraction") << "qm::frmTeamInteraction"
                                               << inBalloon;
            row("the tour's Stakeholder Relations") << stakeholders << "qm::frmStakeholders" << inBalloon;
            row("the tour's Stakeholder Relations, minimised") << Minimised(stakeholders) << QString() << inBalloon;
            row("the tour's Staffing and Help, asked from the main window") << WithHelp(staffing, true) << QString() << inBalloon;
            row("the tour's Staffing and Help, asked from Staffing") << WithHelp(staffing, false) << "qm::frmStaffing" << inBalloon;
        }
    }
    void anotherProgramIsReachedWhileTheAssistantAsks() {
        QFETCH(Opening, standing);
        QFETCH(QString, over);
        QFETCH(bool, inBalloon);
        const QByteArray className = over.toLatin1();  // lives as long as the opening that looks for it
        AnotherProgram other("A program visited while asked");
        const auto ask = [inBalloon](frmApp&) {
            const std::string question = "Are you sure you want to exit the application?";
            if (inBalloon)
                QtPrompter().AssistantQuestion(question, MsgButtons::YesNo, {});
            else
                QtPrompter().MessageBox(question, MsgButtons::YesNo, MsgIcon::Question, "Exit");
        };
        WhileOpen(Modal(ask, standing), [&](frmApp& app, QWidget& question) {
            QCOMPARE(question.inherits("qm::AssistantBalloon"), inBalloon);
            QWidget* under = over.isEmpty() ? &app : ShownWindow(className.constData());
            QVERIFY(under);
            TRY_VERIFY2(ActiveWindow(question), WindowsInFront());
            // A click on a window standing over the main window leaves the question over it, with
            // the keyboard.
            for (QWidget* standing : QApplication::topLevelWidgets())
                if (standing != &question && standing->isVisible() && !standing->isMinimized() &&
                    (standing->windowType() == Qt::Dialog || standing->windowType() == Qt::Window)) {
                    Xdotool({"mousemove", "--window", QString::number(standing->winId()), "3", "3", "click", "1"});
                    Settle();
                    TRY_VERIFY2(ActiveWindow(question) && StacksAbove(question, *standing), WindowsInFront());
                }
            Settle();
            Xdotool({"key", "alt+Tab"});
            TRY_VERIFY2(ActiveWindow(other.Id()), WindowsInFront());
            Settle();
            QVERIFY2(ActiveWindow(other.Id()), WindowsInFront());
            QVERIFY(!ProgramFront::Watch().InFront());
            QVERIFY(question.isVisible());
            Xdotool({"key", "alt+Tab"});
            TRY_VERIFY2(ActiveWindow(question) && question.isActiveWindow(), WindowsInFront());
            TRY_VERIFY2(StacksAbove(Id(app), other.Id()), WindowsInFront());
            TRY_VERIFY2(StacksAbove(question, *under) && StacksAbove(Id(*under), other.Id()), WindowsInFront());
        });
    }

    // A dialog, box or question the learner opens from the main window belongs to the main window,
    // whatever stands beside it (Help, the tour's window, both): Alt+Tab from it reaches another
    // program and comes back to it, and once it closes the main window has the keyboard, its menu
    // answering the learner's next key. The learner opens each by the keys or the mouse.
    void aWindowOpenedFromTheMainWindowBelongsToIt_data() {
        QTest::addColumn<Opening>("standing");
        QTest::addColumn<Command>("command");
        const Opening help = [](frmApp& app, const std::function<void(QWidget&)>& whileOpen) { whileOpen(OpenHelp(app)); };
        const Opening tour = ByScript("FRMTEAMINTERACTION", "qm::frmTeamInteraction");
        const Opening both = [tour](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
            tour(app, [&](QWidget&) {
                Settle();
                whileOpen(OpenHelp(app));
            });
        };
        const std::pair<const char*, Command> commands[] = {
            {"Staffing by the toolbar", ClickOnToolButton("Staffing")},
            {"About by Alt+H, A", MenuKeys(&AppMenus::mnuHelp, "alt+h", "a")},
            {"File > Exit's question by Alt+F, X", MenuKeys(&AppMenus::mnuFile, "alt+f", "x")},
        };
        for (const auto& [name, command] : commands) {
            QTest::addRow("%s, Help standing", name) << help << command;
            QTest::addRow("%s, the tour's Team Interaction standing", name) << tour << command;
            QTest::addRow("%s, the tour's Team Interaction and Help standing", name) << both << command;
        }
    }
    void aWindowOpenedFromTheMainWindowBelongsToIt() {
        QFETCH(Opening, standing);
        QFETCH(Command, command);
        AnotherProgram other("A program visited from a window of the main window");
        test::AppTestSession session;
        QtPrompter boxes;  // File > Exit asks on the screen
        Platform().prompter = &boxes;
        frmApp app;
        Start(app);
        standing(app, [&](QWidget&) {
            Settle();
            ClickMainWindow(app);
            TRY_VERIFY2(ActiveWindow(app) && app.isActiveWindow(), WindowsInFront());
            Settle();
            QPointer<QWidget> opened;
            bool answered = false;
            WhenModalShows(app, [&](QWidget& window) {
                opened = &window;
                [&] {
                    TRY_VERIFY2(ActiveWindow(window) && window.isActiveWindow(), Stacking());
                    Settle();
                    QVERIFY2(BelongsToMainWindow(window, app), Stacking());
                    AltTabAwayAndBack(app, window, other.Id());
                    Settle();
                }();
                // The learner answers: Staffing's Cancel, About's OK, No to the question.
                if (auto* no = window.findChild<QPushButton*>("balloonButton1")) no->click();
                else Close(window, window.inherits("qm::frmAbout") ? Closing::Ok : Closing::Cancel);
                answered = true;
            });
            command(app);
            if (QTest::currentTestFailed()) return;
            QTRY_VERIFY_WITH_TIMEOUT(answered && (!opened || !opened->isVisible()), 60000);
            if (QTest::currentTestFailed()) return;
            TRY_VERIFY2(ActiveWindow(app) && app.isActiveWindow() && HasKeyboard(app), WindowsInFront());
            Settle();
            QVERIFY2(ActiveWindow(app) && HasKeyboard(app), WindowsInFront());
            Xdotool({"key", "alt+h"});
            TRY_VERIFY(app.Menus().mnuHelp->isVisible());
            Xdotool({"key", "Escape"});
            TRY_VERIFY(!app.Menus().mnuHelp->isVisible());
        });
    }

    // The learner clicks Help or the tour's window beside a window opened from the main window:
    // the window manager raises the window clicked, which takes no keyboard while the open one
    // waits. The open window comes back on top with the keyboard, not left waiting out of sight.
    void aClickBesideTheOpenWindowLeavesItOnTop_data() {
        QTest::addColumn<Opening>("standing");
        QTest::newRow("Help") << Opening([](frmApp& app, const std::function<void(QWidget&)>& whileOpen) { whileOpen(OpenHelp(app)); });
        QTest::newRow("the tour's Team Interaction") << ByScript("FRMTEAMINTERACTION", "qm::frmTeamInteraction");
    }
    void aClickBesideTheOpenWindowLeavesItOnTop() {
        QFETCH(Opening, standing);
        test::AppTestSession session;
        frmApp app;
        Start(app);
        standing(app, [&](QWidget& beside) {
            Settle();
            ClickMainWindow(app);
            TRY_VERIFY2(ActiveWindow(app) && app.isActiveWindow(), WindowsInFront());
            Settle();
            bool answered = false;
            WhenModalShows(app, [&](QWidget& staffing) {
                [&] {
                    TRY_VERIFY2(ActiveWindow(staffing) && staffing.isActiveWindow(), Stacking());
                    Settle();
                    // A spot of the window beside, its title bar first, that the open window leaves in view.
                    const QRect frame = beside.frameGeometry();
                    const int titleBar = (frame.top() + beside.geometry().top()) / 2;
                    const QPoint spots[] = {{frame.left() + 40, titleBar}, {frame.right() - 120, titleBar},
                                            frame.bottomLeft() + QPoint(20, -20), frame.bottomRight() + QPoint(-20, -20)};
                    const auto spot = std::find_if(std::begin(spots), std::end(spots),
                                                   [&](const QPoint& at) { return !staffing.frameGeometry().contains(at); });
                    QVERIFY(spot != std::end(spots));
                    Xdotool({"mousemove", "--sync", QString::number(spot->x()), QString::number(spot->y()), "click", "1"});
                    Settle();
                    TRY_VERIFY2(StacksAbove(staffing, beside) && ActiveWindow(staffing), Stacking());
                }();
                Close(staffing, Closing::Cancel);
                answered = true;
            });
            ClickOnToolButton("Staffing")(app);
            QTRY_VERIFY_WITH_TIMEOUT(answered, 60000);
        });
    }

    // The tour's window goes while a question waits: a box the learner's command asked from the
    // main window beside it, or the assistant's question asked over it (which belongs to it, a
    // box asked there being its child, which goes with it). The tour closes it, or the learner
    // closes or minimises it by its title bar. The question stays on top of the program with the
    // keyboard, the main window on the screen, and Alt+Tab still reaches another program and
    // comes back to the question.
    void aQuestionOutlivesTheToursWindow_data() {
        QTest::addColumn<Opening>("toursWindow");
        QTest::addColumn<bool>("overToursWindow");
        QTest::addColumn<QString>("going");
        const Opening staffing = ByScript("FRMSTAFFING", "qm::frmStaffing");
        const Opening stakeholders = ByScript("FRMSTAKEHOLDERS", "qm::frmStakeholders");
        for (const bool over : {false, true})
            for (const char* going : {"closed by the tour", "closed by its title bar", "minimised"}) {
                const char* asked = over ? "the assistant asking over it" : "a box asked from the main window";
                QTest::addRow("Staffing %s, %s", going, asked) << staffing << over << going;
                QTest::addRow("Stakeholder Relations %s, %s", going, asked) << stakeholders << over << going;
            }
    }
    void aQuestionOutlivesTheToursWindow() {
        QFETCH(Opening, toursWindow);
        QFETCH(bool, overToursWindow);
        QFETCH(QString, going);
        AnotherProgram other("A program visited while the question waits");
        QPointer<QWidget> tours;
        const Opening standing = [&](frmApp& app, const std::function<void(QWidget&)>& whileOpen) {
            toursWindow(app, [&](QWidget& window) {
                tours = &window;
                Turn(overToursWindow ? window : static_cast<QWidget&>(app));
                whileOpen(window);
            });
        };
        const auto ask = [overToursWindow](frmApp&) {
            if (overToursWindow)
                QtPrompter().AssistantQuestion("Are you sure?", MsgButtons::YesNo, {});
            else
                QtPrompter().MessageBox("Are you sure?", MsgButtons::YesNo, MsgIcon::Question, "Exit");
        };
        WhileOpen(Modal(ask, standing), [&](frmApp& app, QWidget& question) {
            QVERIFY(tours);
            // The assistant's question floats over the program, out of its stacking.
            const auto inFront = [&] { return overToursWindow ? ActiveWindow(question) : InFront(question); };
            TRY_VERIFY2(inFront(), Stacking());
            // It belongs to the window it was asked from: the tour's, or the program as a whole.
            const std::vector<std::uint32_t> owner{overToursWindow ? Id(*tours) : Root()};
            QCOMPARE(Property(Id(question), "WM_TRANSIENT_FOR"), owner);
            if (going == "closed by the tour")
                static_cast<QDialog*>(tours.data())->reject();
            else if (going == "closed by its title bar")
                CloseByTitleBar(*tours);
            else
                Minimise(*tours);
            Settle();
            Settle();
            QVERIFY(question.isVisible());
            QVERIFY(app.isVisible() && !app.isMinimized() && !ShownMinimised(app));
            TRY_VERIFY2(inFront() && !ShownMinimised(question), Stacking());
            AltTabAwayAndBack(app, question, other.Id());
        });
    }

    // However the program puts one of its windows aside, or one goes while a box waits, with or
    // without a visit to a terminal just before, the keyboard stays with the program: the box
    // that waits, else the window the learner was at, else the main window stands on top, is
    // active and takes the keys; nothing typed reaches the terminal, hidden behind the main
    // window. The tour, answered Yes, starts.
    void aWindowPutAsideLeavesTheKeysWithTheProgram_data() {
        if (TablesRunApart()) QSKIP("run as a test of its own");
        QTest::addColumn<Aside>("aside");
        QTest::addColumn<Standing>("standing");
        QTest::addColumn<bool>("visit");
        for (int way = 0; way <= static_cast<int>(Aside::SessionOpen); ++way) {
            const auto aside = static_cast<Aside>(way);
            for (Standing standing : StandingFor(aside))
                for (bool visit : {false, true})
                    QTest::addRow("%s, %s standing%s", Named(aside), Named(standing), visit ? ", after a visit to the terminal" : "")
                        << aside << standing << visit;
        }
    }
    void aWindowPutAsideLeavesTheKeysWithTheProgram() {
        QFETCH(Aside, aside);
        QFETCH(Standing, standing);
        QFETCH(bool, visit);
        const Terminal& terminal = TheTerminal();
        test::AppTestSession session;
        UseTheTablesScripts();
        QtPrompter boxes;
        frmApp app;
        Start(app);
        const std::string sessionFile = test::TestTempDir() + "/aside.qlf";
        if (aside == Aside::SessionOpen) {
            session.prompter.AnswerFile(sessionFile);
            app.Menus().mnuSessionSaveItem->trigger();
            QVERIFY(QFile::exists(QString::fromStdString(sessionFile)));
        }
        Beside beside;
        Stand(app, standing, beside);
        if (QTest::currentTestFailed()) return;
        // The window the learner was at, where it still stands; else the main window.
        const auto stillAt = [&](const QPointer<QWidget>& at) -> QWidget& {
            return at && at->isVisible() && !at->isMinimized() ? *at : static_cast<QWidget&>(app);
        };
        const bool helpGoes = aside == Aside::HelpClosedUnderABox || aside == Aside::HelpMinimisedUnderABox;
        switch (aside) {
        case Aside::TourOfferFromHelp:
        case Aside::TourOfferFromMainWindow: {
            const QPointer<QWidget> from = aside == Aside::TourOfferFromHelp ? beside.help.data() : &app;
            Turn(*from);
            if (visit) Visit(terminal, *from);
            Platform().prompter = &boxes;
            TakeTheTour(app);
            KeysGoTo(stillAt(from), terminal);
            break;
        }
        case Aside::RuleScriptInAWeek:
            WorkWeek()(app, [&](QWidget& week) {
                Settle();
                if (visit) Visit(terminal, week);
                CurrentShellServices().PlayScript("rule.txt");
                KeysGoTo(week, terminal);
            });
            break;
        case Aside::TourWindowClosedByItsScript: {
            const QPointer<QWidget> at = &beside.Last(app);
            if (visit) Visit(terminal, *at);
            emit app.Assistant().RequestComplete(app.agentRequest_);  // the words before it end
            TRY_VERIFY(!beside.tour || !beside.tour->isVisible());
            KeysGoTo(stillAt(at), terminal);
            break;
        }
        case Aside::HelpClosedUnderABox:
        case Aside::HelpMinimisedUnderABox:
        case Aside::TourWindowClosedUnderABox:
        case Aside::TourWindowMinimisedUnderABox:
            Turn(app);
            Box("Exit", MainWindowAlone())(app, [&](QWidget& box) {
                TRY_VERIFY2(InFront(box), Stacking());
                if (visit) Visit(terminal, box);
                QWidget& going = helpGoes ? *beside.help : *beside.tour;
                if (aside == Aside::HelpClosedUnderABox || aside == Aside::TourWindowClosedUnderABox)
                    CloseByTitleBar(going);
                else
                    Minimise(going);
                Settle();
                KeysGoTo(box, terminal);
            });
            break;
        case Aside::Restart:
        case Aside::SessionOpen:
            // Given from the main window's menu.
            Turn(app);
            if (visit) Visit(terminal, app);
            if (aside == Aside::Restart) {
                app.Menus().mnuSessionRestartItem->trigger();
            } else {
                session.prompter.AnswerFile(sessionFile);
                app.Menus().mnuSessionOpenItem->trigger();
            }
            TRY_VERIFY(!beside.tour || !beside.tour->isVisible());
            KeysGoTo(app, terminal);
            break;
        }
    }

    // Help, put aside for a script (the tour the learner took from Help, a rule's script in a
    // week, the inbox's script after a week, each of the three the program picks from), comes
    // back where it stood once the script is over, and the keys stay with the main window the
    // learner works in. The inbox script that waits until the learner has read the messages holds
    // Help aside until then: Help Topics brings it back where it stood, with the keys.
    void helpPutAsideForAScriptComesBackWhereItStood_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<HelpStands>("helpStands");
        QTest::addColumn<bool>("aboutWaits");
        QTest::newRow("the tour taken from Help") << "tour" << HelpStands::AsOpened << false;
        QTest::newRow("a rule's script in a week") << "rule" << HelpStands::AsOpened << false;
        for (const char* inbox : {"inbox1", "inbox2", "inbox3"})
            QTest::addRow("the inbox script %s after a week", inbox) << inbox << HelpStands::AsOpened << false;
        QTest::newRow("the inbox script inbox1 after a week, its last words ending while About waits")
            << "inbox1" << HelpStands::AsOpened << true;
        QTest::newRow("the inbox script inbox1 after a week, Help maximised") << "inbox1" << HelpStands::Maximised << false;
        QTest::newRow("the inbox script inbox1 after a week, Help partly off the screen")
            << "inbox1" << HelpStands::PartlyOffScreen << false;
        QTest::newRow("the inbox script inbox3 after a week, Help partly off the screen")
            << "inbox3" << HelpStands::PartlyOffScreen << false;
    }
    void helpPutAsideForAScriptComesBackWhereItStood() {
        QFETCH(QString, script);
        QFETCH(HelpStands, helpStands);
        QFETCH(bool, aboutWaits);
        const Terminal& terminal = TheTerminal();
        test::AppTestSession session;
        const bool inbox = script.startsWith("inbox");
        const std::string inboxScript = inbox ? ShippedScript(script + ".txt") : std::string();
        UseTheTablesScripts();
        // The week's inbox script is drawn at random: each name holds the script of the row.
        if (inbox) test::UseScripts({{"inbox1.txt", inboxScript}, {"inbox2.txt", inboxScript}, {"inbox3.txt", inboxScript}});
        QtPrompter boxes;
        frmApp app;
        Start(app);
        Beside beside;
        Stand(app, Standing::Help, beside);
        if (helpStands == HelpStands::Maximised) {
            AddState(*beside.help, {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"});
            TRY_VERIFY(beside.help->isMaximized());
            Settle();
        } else if (helpStands == HelpStands::PartlyOffScreen) {
            // Moved as the window manager moves a window the learner drags.
            const QRect screen = beside.help->screen()->geometry();
            const QPoint dragged(screen.right() - 300, screen.bottom() - 200);
            Xdotool({"windowmove", QString::number(beside.help->winId()), QString::number(dragged.x()), QString::number(dragged.y())});
            TRY_VERIFY(!screen.contains(beside.help->frameGeometry()) && beside.help->frameGeometry().intersects(screen));
            Settle();
        }
        const QPoint stood = beside.help->frameGeometry().topLeft();
        if (script == "tour") {
            Platform().prompter = &boxes;
            TakeTheTour(app);
        } else {
            WorkWeek()(app, [&](QWidget&) {
                if (!inbox) CurrentShellServices().PlayScript("rule.txt");
            });
        }
        if (QTest::currentTestFailed()) return;
        QVERIFY(app.AgentScript());
        QVERIFY(beside.help && !beside.help->isVisible());
        // The script plays on a while after the window manager has let go of Help.
        TRY_VERIFY(!Managed(*beside.help));
        Settle();
        if (script == "inbox3") {
            // Its words said and the inbox opened, it waits for the learner.
            TRY_VERIFY(app.agentRequest_ != NoRequest);
            for (int words = 0; words < 10 && app.agentRequest_ != NoRequest; ++words) {
                emit app.Assistant().RequestComplete(app.agentRequest_);
                Settle();
            }
            Settle();
            QVERIFY(app.agentRequest_ == NoRequest && !app.AgentScript()->AtEndOfScript());
            QVERIFY(!beside.help->isVisible());
            app.Menus().mnuAppHelpItem->trigger();
        } else if (aboutWaits) {
            // The learner opens About as the script's last words play; they end while it waits, and
            // Help comes back beside it: the box stays on top with the keys, Alt+Tab passes Help by
            // to the terminal, and back by Help's title bar the box has the keys again.
            ScriptPlaysToItsLastWords(app);
            MenuCommand(&AppMenus::mnuAboutItem)(app, [&](QWidget& about) {
                TRY_VERIFY2(InFront(about), Stacking());
                ScriptPlaysToItsEnd(app);
                TRY_VERIFY(beside.help && beside.help->isVisible() && Managed(*beside.help));
                TRY_COMPARE(beside.help->frameGeometry().topLeft(), stood);
                KeysGoTo(about, terminal);
                if (QTest::currentTestFailed()) return;
                Xdotool({"key", "alt+Tab"});
                TRY_VERIFY2(!ProgramFront::Watch().InFront(), WindowsInFront());
                Settle();
                ComeBack(WayBack::ClickOnTitleBar, app, *beside.help);
                KeysGoTo(about, terminal);
            });
            return;
        } else {
            ScriptPlaysToItsEnd(app);
        }
        TRY_VERIFY(beside.help && beside.help->isVisible() && Managed(*beside.help));
        TRY_COMPARE(beside.help->frameGeometry().topLeft(), stood);
        if (helpStands == HelpStands::Maximised) {
            Settle();
            QVERIFY2(beside.help->isMaximized() && ShownMaximised(*beside.help), WindowsInFront());
        }
        KeysGoTo(script == "inbox3" ? static_cast<QWidget&>(*beside.help) : app, terminal);
    }

    // However the learner comes back from a terminal (Alt+Tab, a click on a window's title bar or
    // inside it, the window list's request for it), whatever stands beside the main window: a
    // dialog that waits stands on top with the keyboard, else the window the learner came back
    // to, and nothing typed reaches the terminal behind it.
    void comingBackFromTheTerminalGivesTheProgramTheKeys_data() {
        if (TablesRunApart()) QSKIP("run as a test of its own");
        QTest::addColumn<Standing>("standing");
        QTest::addColumn<bool>("dialogWaits");
        QTest::addColumn<WayBack>("way");
        QTest::addColumn<QString>("to");
        for (Standing standing : {Standing::None, Standing::Help, Standing::Tour, Standing::Both})
            for (bool dialogWaits : {true, false}) {
                const QString beside = QString(", %1 standing").arg(Named(standing)) + (dialogWaits ? ", About waiting" : "");
                const auto row = [&](WayBack way, const QString& to) {
                    QTest::addRow("back by %s%s%s", Named(way), to.isEmpty() ? "" : qPrintable(" to " + to), qPrintable(beside))
                        << standing << dialogWaits << way << to;
                };
                row(WayBack::AltTab, {});
                QStringList windows{"the main window"};
                if (standing == Standing::Help || standing == Standing::Both) windows << "Help";
                if (standing == Standing::Tour || standing == Standing::Both) windows << "the tour's window";
                if (dialogWaits) windows << "the waiting dialog";
                for (const QString& to : windows)
                    for (WayBack way : {WayBack::ClickOnTitleBar, WayBack::ClickOnWindow, WayBack::WindowList})
                        row(way == WayBack::ClickOnWindow && to == "the main window" ? WayBack::ClickOnMainWindow : way, to);
            }
    }
    void comingBackFromTheTerminalGivesTheProgramTheKeys() {
        QFETCH(Standing, standing);
        QFETCH(bool, dialogWaits);
        QFETCH(WayBack, way);
        QFETCH(QString, to);
        const Terminal& terminal = TheTerminal();
        test::AppTestSession session;
        UseTheTablesScripts();
        frmApp app;
        Start(app);
        Beside beside;
        Stand(app, standing, beside);
        if (QTest::currentTestFailed()) return;
        const auto leaveAndComeBack = [&](QWidget* dialog) {
            QWidget& left = dialog ? *dialog : beside.Last(app);
            Turn(left);
            terminal.Activate();
            TRY_VERIFY(!ProgramFront::Watch().InFront());
            Settle();
            QWidget* target = to == "the main window" ? &app
                              : to == "Help"          ? beside.help.data()
                              : to == "the tour's window" ? beside.tour.data()
                              : to == "the waiting dialog" ? dialog
                                                           : &left;
            QVERIFY(target);
            ComeBack(way, app, *target);
            KeysGoTo(dialog ? *dialog : *target, terminal);
        };
        if (!dialogWaits) return leaveAndComeBack(nullptr);
        Turn(app);
        bool checked = false;
        MenuCommand(&AppMenus::mnuAboutItem)(app, [&](QWidget& about) {
            TRY_VERIFY2(InFront(about), Stacking());
            leaveAndComeBack(&about);
            checked = true;
        });
        QVERIFY(checked);
    }

    // While the window manager hands the keys to a window of the program's (it has set the server's
    // focus there and names no window active until it hears so), the program takes them from that
    // window by none of its ways: here the tour's window minimised, which comes straight back. A
    // busy openbox hands the keys on that slowly as it activates Help the learner opens, while
    // the program looks at the stacking Help's showing changed; counting "none named" as none of
    // its windows having them, the program gave them back to the main window, and Help stood
    // there without them.
    void theWindowTheWindowManagerHandsTheKeysToKeepsThem() {
        test::AppTestSession session;
        UseTheTablesScripts();
        frmApp app;
        Start(app);
        Beside beside;
        Stand(app, Standing::Both, beside);
        if (QTest::currentTestFailed()) return;
        const ManagerResumed resumed = HandKeysHalfway(Id(*beside.help));
        TRY_VERIFY(beside.help->isActiveWindow());
        beside.tour->showMinimized();
        TRY_VERIFY(!beside.tour->isMinimized());
        Settle();
        QVERIFY(HasKeyboard(*beside.help));
    }

    // Nor does the program take the keys the window manager is handing to another program the
    // learner goes to: here the waiting box, which takes the keys back where it lost them to a
    // click on a window it blocks and no window has them, the mouse resting on the main window.
    // A busy openbox hands them on that slowly as the learner goes to the terminal; counting "none
    // named" as no window having them, the box took them back from the terminal.
    void theKeysTheWindowManagerHandsToAnotherProgramStayThere() {
        const Terminal& terminal = TheTerminal();
        test::AppTestSession session;
        frmApp app;
        Start(app);
        Turn(app);
        bool checked = false;
        Box("Exit", MainWindowAlone())(app, [&](QWidget& box) {
            TRY_VERIFY2(InFront(box), Stacking());
            Xdotool({"mousemove", "--sync", "--window", QString::number(app.winId()), "8", QString::number(app.height() - 8)});
            const ManagerResumed resumed = HandKeysHalfway(terminal.Id());
            TRY_VERIFY(!box.isActiveWindow());
            Settle();
            QVERIFY(HasKeyboard(terminal.Id()));
            checked = true;
        });
        QVERIFY(checked);
    }

    // The tour's window, which has no minimise button of its own, minimised from the window list
    // while a box of the main window waits and the learner is in the terminal, comes straight
    // back, and the box is put back over it: back by a click on the main window, the learner
    // finds the box on top with the keys.
    void theWaitingBoxStaysOverTheToursWindowBackFromAMinimise() {
        const Terminal& terminal = TheTerminal();
        test::AppTestSession session;
        UseTheTablesScripts();
        frmApp app;
        Start(app);
        Beside beside;
        Stand(app, Standing::Tour, beside);
        Turn(app);
        Box("Exit", MainWindowAlone())(app, [&](QWidget& box) {
            TRY_VERIFY2(InFront(box), Stacking());
            terminal.Activate();
            TRY_VERIFY(!ProgramFront::Watch().InFront());
            // The learner works in the terminal a while: whatever the program did as the box came
            // and went out of front is done before the tour's window goes.
            QTest::qWait(1500);
            Minimise(*beside.tour);
            TRY_VERIFY(!beside.tour->isMinimized() && !ShownMinimised(*beside.tour));
            TRY_VERIFY2(StacksAbove(box, *beside.tour), Stacking());
            ComeBack(WayBack::ClickOnMainWindow, app, app);
            KeysGoTo(box, terminal);
        });
    }

    // The window manager dies while another program is the active one, its last word naming that
    // program: the program counts itself in front, and the tour, waiting meanwhile, plays on.
    // With a window manager again, another program in front counts again. This and the next test
    // stop the window manager and start it again as they end, so the tests after them meet a
    // window manager just started.
    void theProgramCountsItselfInFrontOnceTheWindowManagerIsGone() {
        test::AppTestSession session;
        test::UseScripts({{"waits.txt", "SPEAK(\"Hello\")\nOPENWINDOW(FRMSTAFFING)\nSPEAK(\"Look\")\n"}});
        frmApp app;
        Start(app);
        CurrentShellServices().PlayScript("waits.txt");
        QVERIFY(app.AgentScript());
        AnotherProgram other("A program active as the window manager dies");
        TRY_VERIFY(!ProgramFront::Watch().InFront());
        emit app.Assistant().RequestComplete(app.agentRequest_);  // the words end meanwhile
        Settle();
        QVERIFY(!ShownWindow("qm::frmStaffing"));

        display_.StopManager(SIGKILL);
        const ManagerBack back(display_);
        QVERIFY(ActiveWindow(other.Id()));
        TRY_VERIFY(ProgramFront::Watch().InFront());
        TRY_VERIFY(ShownWindow("qm::frmStaffing"));

        display_.StartManager();
        other.Activate();
        TRY_VERIFY(!ProgramFront::Watch().InFront());
    }

    // With no window manager running, the program has the keyboard as it starts, unclicked, and
    // a box closed by its keys hands it back to the main window, not to the root window.
    void theProgramHasTheKeyboardWithoutAWindowManager() {
        display_.StopManager(SIGTERM);
        const ManagerBack back(display_);
        // The keyboard with no window, as a window manager gone may leave it.
        xcb_set_input_focus(Connection(), XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
        xcb_flush(Connection());
        test::AppTestSession session;
        frmApp app;
        app.Start();
        TRY_VERIFY(app.Project() != nullptr);
        for (frmSplash* splash : app.findChildren<frmSplash*>()) splash->close();
        TRY_VERIFY(app.Assistant().Character() != nullptr);
        TRY_VERIFY(HasKeyboard(app));
        TRY_VERIFY(app.isActiveWindow());
        bool closed = false;
        MenuCommand(&AppMenus::mnuSettingsItem)(app, [&](QWidget& settings) {
            TRY_VERIFY(HasKeyboard(settings));
            Close(settings, Closing::Escape);
            TRY_VERIFY(!settings.isVisible());
            TRY_VERIFY(HasKeyboard(app));
            closed = true;
        });
        QVERIFY(closed);
        TRY_VERIFY(app.isActiveWindow());
    }

    // A window shown the moment the window manager has started again, as a program's splash in a
    // desktop session coming up, is taken in and shown: the test's display counts the window
    // manager started once it runs, not once it names itself.
    void aWindowShownAsTheWindowManagerStartsIsShown() {
        display_.StopManager(SIGTERM);
        display_.StartManager();
        const xcb_window_t window = xcb_generate_id(Connection());
        xcb_create_window(Connection(), XCB_COPY_FROM_PARENT, window, Root(), 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(Connection(), window);
        xcb_flush(Connection());
        TRY_VERIFY(Managed(window));
        xcb_destroy_window(Connection(), window);
        xcb_flush(Connection());
    }

    // Another program sets the window manager's active window or its stacking order on the root
    // window many thousand times in a row: the program asks the server about it once for all of
    // them, not once each (each answer waits on the server), so it answers the learner as soon
    // as they are done.
    void aFloodOfWindowManagerChangesCostsTheProgramOneLook_data() {
        QTest::addColumn<QByteArray>("changed");
        QTest::newRow("the active window") << QByteArray("_NET_ACTIVE_WINDOW");
        QTest::newRow("the stacking order") << QByteArray("_NET_CLIENT_LIST_STACKING");
    }
    void aFloodOfWindowManagerChangesCostsTheProgramOneLook() {
        QFETCH(QByteArray, changed);
        WhileOpen(MainWindowAlone(), [&](frmApp& app, QWidget&) {
            const xcb_atom_t property = Atom(changed.constData());
            QCOMPARE(Property(Root(), "_NET_ACTIVE_WINDOW"), std::vector<std::uint32_t>{Id(app)});
            const std::vector<std::uint32_t> value = Property(Root(), changed.constData());
            // The number of the program's next request to the server.
            const auto nextRequest = [] {
                const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(Connection());
                std::free(xcb_get_input_focus_reply(Connection(), cookie, nullptr));
                return cookie.sequence + 1;
            };
            const unsigned before = nextRequest();
            constexpr unsigned changes = 50000;
            xcb_connection_t* other = xcb_connect(nullptr, nullptr);
            QVERIFY(!xcb_connection_has_error(other));
            for (unsigned change = 0; change < changes; ++change)
                xcb_change_property(other, XCB_PROP_MODE_REPLACE, Root(), property, XCB_ATOM_WINDOW, 32,
                                    static_cast<std::uint32_t>(value.size()), value.data());
            std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
            xcb_disconnect(other);
            nextRequest();  // every change has reached the program by its answer
            Settle();
            Settle();
            const unsigned requests = nextRequest() - before;
            QVERIFY2(requests < changes / 10, qPrintable(QString("%1 requests for %2 changes").arg(requests).arg(changes)));
            QVERIFY(ProgramFront::Watch().InFront());
        });
    }

private:
    // Lets the paused window manager go on as the test ends, whichever way it ends.
    struct ManagerResumed {
        explicit ManagerResumed(test::WindowManagerDisplay& display) : display(display) {}
        ManagerResumed(const ManagerResumed&) = delete;
        ~ManagerResumed() { display.ResumeManager(); }
        test::WindowManagerDisplay& display;
    };

    // The window manager's handing the keys on, half done and held there: the server's focus on the
    // window it gives them to, no window named active yet.
    ManagerResumed HandKeysHalfway(xcb_window_t to) {
        display_.PauseManager();
        xcb_set_input_focus(Connection(), XCB_INPUT_FOCUS_PARENT, to, XCB_CURRENT_TIME);
        const xcb_window_t none = XCB_WINDOW_NONE;
        xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, Root(), Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &none);
        xcb_flush(Connection());
        return ManagerResumed(display_);
    }

    // Starts the window manager again as a test that stopped it ends, whichever way it ends.
    struct ManagerBack {
        explicit ManagerBack(test::WindowManagerDisplay& display) : display(display) {}
        ~ManagerBack() { display.StartManager(); }
        test::WindowManagerDisplay& display;
    };

    // The terminal the tables' learner visits, one for all their rows.
    const Terminal& TheTerminal() {
        if (!terminal_) terminal_ = std::make_unique<Terminal>();
        return *terminal_;
    }

    test::WindowManagerDisplay& display_;
    // The other program the table's learner visits, one for all its rows.
    std::unique_ptr<AnotherProgram> visited_;
    std::unique_ptr<Terminal> terminal_;
};

int main(int argc, char** argv) {
    test::WindowManagerDisplay display;
    QApplication app(argc, argv);
    tst_windowManager test(display);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowManager.moc"
