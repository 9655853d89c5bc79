// The program's windows under a real window manager (openbox on an Xvfb display of the test's
// own): its title-bar buttons and another program's window. The buttons are pressed as the
// window manager's own actions are asked for (xdotool), so the window manager does to the
// program's windows what it does on the learner's click.
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>
#include <xcb/xcb.h>

#include "conditions/ShellServices.h"
#include "references/AgentScript.h"
#include "shell/ui/frmApp.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/GridClicks.h"
#include "tests/support/WindowManagerDisplay.h"

using namespace qm;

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

// Whether the window manager keeps the window in the layer over normal windows.
bool KeptAbove(const QWidget& window) {
    const std::vector<std::uint32_t> state = Property(Id(window), "_NET_WM_STATE");
    return std::find(state.begin(), state.end(), Atom("_NET_WM_STATE_ABOVE")) != state.end();
}

// Whether the window manager has taken the window in.
bool Managed(const QWidget& window) {
    const std::vector<std::uint32_t> windows = Property(Root(), "_NET_CLIENT_LIST");
    return std::find(windows.begin(), windows.end(), Id(window)) != windows.end();
}

// Whether the window manager stacks `upper` over `lower`.
bool StacksAbove(const QWidget& upper, const QWidget& lower) {
    const std::vector<std::uint32_t> stacking = Property(Root(), "_NET_CLIENT_LIST_STACKING");  // bottom first
    const auto upperAt = std::find(stacking.begin(), stacking.end(), Id(upper));
    const auto lowerAt = std::find(stacking.begin(), stacking.end(), Id(lower));
    return upperAt != stacking.end() && lowerAt != stacking.end() && upperAt > lowerAt;
}

// The window manager's turn and the program's answer to it.
void Settle() { QTest::qWait(400); }

// Another program's window, active while it is open, as the learner's click on it makes it.
class AnotherProgram {
public:
    AnotherProgram() {
        process_.start("xmessage", {"-title", "Another program", "Another program"});
        QVERIFY(process_.waitForStarted());
        Xdotool({"search", "--sync", "--name", "^Another program$", "windowactivate", "--sync"});
    }
    ~AnotherProgram() {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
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
        test::UseScripts({{"opens.txt", "OPENWINDOW(" + constant + ")\nSPEAK(\"Look\")\n"}});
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
                dialog.reject();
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

}  // namespace

Q_DECLARE_METATYPE(Opening)

class tst_windowManager : public QObject {
    Q_OBJECT

private:
    static void Start(frmApp& app) {
        app.Assistant().Requests().SetTimeScale(100);  // every action lasts long: the test ends the words
        test::StartApp(app);
        app.Assistant().Show();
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
            QTRY_VERIFY(Managed(*character));
            AnotherProgram other;
            QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
            Xdotool({"windowactivate", "--sync", QString::number(window.winId())});
            QTRY_VERIFY(ActiveWindow(window));
            QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
            QTRY_VERIFY(KeptAbove(*character));
            QTRY_VERIFY(StacksAbove(*character, window));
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
            QTRY_VERIFY(!app.isMinimized());
            QTRY_VERIFY(!window.isMinimized());
            QVERIFY(window.isVisible());
        });
    }

    // While the learner works in another program the tour's next line waits: it would open its
    // window over that program, which keeps the keyboard. Back in the program, the tour plays on.
    void theTourWaitsWhileAnotherProgramIsActive_data() {
        QTest::addColumn<QString>("constant");
        QTest::addColumn<QString>("className");
        QTest::newRow("Staffing") << "FRMSTAFFING" << "qm::frmStaffing";
        QTest::newRow("Stakeholder Relations") << "FRMSTAKEHOLDERS" << "qm::frmStakeholders";
    }
    void theTourWaitsWhileAnotherProgramIsActive() {
        QFETCH(QString, constant);
        QFETCH(QString, className);
        test::AppTestSession session;
        test::UseScripts({{"waits.txt", "SPEAK(\"Hello\")\nOPENWINDOW(" + constant.toStdString() + ")\nSPEAK(\"Look\")\n"}});
        frmApp app;
        Start(app);
        CurrentShellServices().PlayScript("waits.txt");
        QVERIFY(app.AgentScript());
        QCOMPARE(app.AgentScript()->CurrentLine(), 2);  // on its first words

        AnotherProgram other;
        QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
        emit app.Assistant().RequestComplete(app.agentRequest_);  // the words end meanwhile
        Settle();
        QVERIFY(!ShownWindow(className.toLatin1()));
        QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);

        Activate(app);
        QTRY_VERIFY(ShownWindow(className.toLatin1()));
    }
};

int main(int argc, char** argv) {
    test::WindowManagerDisplay display;
    QApplication app(argc, argv);
    tst_windowManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowManager.moc"
