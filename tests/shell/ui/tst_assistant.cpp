#include <QMainWindow>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QWindow>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>
#include <filesystem>
#include <fstream>
#include <vector>

#include "conditions/ShellServices.h"
#include "interaction/ui/frmStakeholders.h"
#include "interaction/ui/frmTeamInteraction.h"
#include "planning/ui/frmPlanning.h"
#include "project/Task.h"
#include "references/AgentScript.h"
#include "references/AssistantAnimations.h"
#include "references/ui/AgentRequestQueue.h"
#include "references/ui/AssistantRestPlace.h"
#include "references/ui/ProjectAssistant.h"
#include "runtime/AppSettings.h"
#include "runtime/Numeric.h"
#include "runtime/Platform.h"
#include "shell/ui/frmApp.h"
#include "shell/ui/frmStaffing.h"
#include "shell/ui/frmWorkWeek.h"
#include "simulation/Project.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/GridClicks.h"

using namespace qm;

namespace {

// What the character did, read as each of its requests completed.
struct Step {
    QString pose;
    QPoint place;
    QPoint pointedAt;
    QString speech;
    QRect balloon;  // on the screen, while the speech shows
};

// The balloon questions asked, with the captions their buttons carried.
class BalloonPrompter final : public ScriptedPrompter {
public:
    std::optional<MsgResult> AssistantQuestion(const std::string& prompt, MsgButtons buttons,
                                               const std::vector<std::string>& captions) override {
        asked.push_back(prompt);
        this->captions.push_back(captions);
        if (whileOpen) whileOpen();
        if (closeNext) {
            closeNext = false;
            return std::nullopt;
        }
        return ScriptedPrompter::AssistantQuestion(prompt, buttons, captions);
    }
    // The next balloon is closed without a button.
    bool closeNext = false;
    // Runs while each balloon is open, before it is answered.
    std::function<void()> whileOpen;
    std::vector<std::string> asked;
    std::vector<std::vector<std::string>> captions;
};

// The order in which the program's windows came to the front: shown or raised.
class StackingRecorder final : public QObject {
public:
    StackingRecorder() { qApp->installEventFilter(this); }
    ~StackingRecorder() override { qApp->removeEventFilter(this); }
    // Whether `upper` came to the front after `lower` did.
    bool Above(const QWidget* upper, const QWidget* lower) const {
        const auto last = [&](const QWidget* window) {
            for (size_t i = order_.size(); i > 0; --i)
                if (order_[i - 1] == window) return static_cast<int>(i);
            return 0;
        };
        return last(upper) > last(lower);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow() && (event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange))
            order_.push_back(window);
        return false;
    }

private:
    std::vector<const QWidget*> order_;
};

// Calls `shown` with each window of the program as it shows.
class WindowsShown final : public QObject {
public:
    explicit WindowsShown(std::function<void(QWidget&)> shown) : shown_(std::move(shown)) { qApp->installEventFilter(this); }
    ~WindowsShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow() && event->type() == QEvent::Show) shown_(*window);
        return false;
    }

private:
    std::function<void(QWidget&)> shown_;
};

// The child window of the main window with that title; none when it is not open.
QMdiSubWindow* ChildWindowTitled(frmApp& app, const QString& title) {
    for (QMdiSubWindow* window : app.MdiArea()->subWindowList())
        if (window->windowTitle() == title && window->isVisible()) return window;
    return nullptr;
}

// A child window's frame or one of its title bar buttons, on the screen.
QRect OnScreen(const QMdiSubWindow& child, const QRect& rect) {
    return QRect(child.mapToGlobal(rect.topLeft()), rect.size());
}
QRect TitleBarButton(const QMdiSubWindow& child, QStyle::SubControl button) {
    QStyleOptionTitleBar bar;
    bar.initFrom(&child);
    bar.titleBarFlags = child.windowFlags();
    bar.rect = QRect(0, 0, child.width(), child.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &child));
    return OnScreen(child, child.style()->subControlRect(QStyle::CC_TitleBar, &bar, button, &child));
}

// Moves the child window so that its close button's centre lies at `place` on the screen.
void MoveCloseButtonTo(QMdiSubWindow& child, QPoint place) {
    child.move(child.pos() + place - TitleBarButton(child, QStyle::SC_TitleBarCloseButton).center());
}

// The toolbar buttons and menu titles the character's drawn figure covers, by caption.
QStringList CoveredByCharacter(frmApp& app) {
    AssistantCharacter* character = app.Assistant().Character();
    const QRect figure = character->mask().boundingRect().translated(character->pos());
    QStringList covered;
    QToolBar* toolbar = app.Menus().tlbApp;
    for (QAction* action : toolbar->actions()) {
        QWidget* button = toolbar->widgetForAction(action);
        if (button->isVisible() && QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).intersects(figure))
            covered << action->text();
    }
    QMenuBar* menus = app.menuBar();
    for (QAction* action : menus->actions()) {
        const QRect title = menus->actionGeometry(action);
        if (QRect(menus->mapToGlobal(title.topLeft()), title.size()).intersects(figure)) covered << action->text();
    }
    // A maximised child window's buttons, in the menu bar's corner.
    if (QWidget* corner = menus->cornerWidget(Qt::TopRightCorner); corner && corner->isVisible())
        if (QRect(corner->mapToGlobal(QPoint(0, 0)), corner->size()).intersects(figure)) covered << "child window buttons";
    // A child window's title bar buttons, where its style draws them.
    for (QMdiSubWindow* child : app.MdiArea()->subWindowList()) {
        if (!child->isVisible() || child->isMaximized()) continue;
        for (QStyle::SubControl button : {QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarCloseButton})
            if (TitleBarButton(*child, button).intersects(figure)) covered << child->windowTitle() + " title bar button";
    }
    return covered;
}

// The pointer at `global`, over the widget wherever the widget stands by then: a figure that
// follows a drag stays under the pointer.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A message box that keeps the event loop running for a moment while it is open, as a modal box
// does; from the sixth box on it answers at once, so that boxes that keep opening still end.
// With `waits` off every box answers at once, before anything queued meanwhile has played.
class ModalBoxPrompter final : public ScriptedPrompter {
public:
    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override {
        const MsgResult answer = ScriptedPrompter::MessageBox(text, buttons, icon, title);
        if (waits && Questions().size() <= 5) QTest::qWait(100);
        return answer;
    }
    bool waits = true;
};

// The program's visible window of that class: a dialog beside the main window or the content of
// one of its child windows.
QWidget* ShownWindowOf(frmApp& app, const QString& className) {
    for (QWidget* window : app.findChildren<QWidget*>())
        if (className == window->metaObject()->className() && window->isVisible()) return window;
    return nullptr;
}

// Closes the window as the learner does: a dialog with its Cancel button, a child window with
// its title bar's close button.
void CloseAsTheLearner(QWidget* window) {
    if (auto* cancel = window->findChild<QPushButton*>("CancelButton"); cancel && window->isWindow())
        cancel->click();
    else
        window->parentWidget()->close();
}

// The error boxes shown since the first `from` questions: the central handler's and the scripts'.
QStringList ErrorBoxesSince(const ScriptedPrompter& prompter, size_t from) {
    QStringList errors;
    for (size_t i = from; i < prompter.Questions().size(); ++i)
        if (prompter.Questions()[i].title.find("Error") != std::string::npos)
            errors << QString::fromStdString(prompter.Questions()[i].text);
    return errors;
}

// A modal message box over the main window, open without blocking, as the week's boxes are.
std::unique_ptr<QMessageBox> OpenBox(frmApp& app) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, "Quillmarsh", "The week has run.",
                                             QMessageBox::Ok, &app);
    box->open();
    return box;
}

// Shows each question as the program does, a modal box over the active window; runs `whileOpen`
// while the box is open, then answers it OK.
class ModalQuestionPrompter final : public ScriptedPrompter {
public:
    MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override {
        QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Question, QString::fromStdString(title),
                                                    QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel,
                                                    QApplication::activeWindow());
        QTimer::singleShot(0, box, [this, box] {
            whileOpen();
            if (box) box->button(QMessageBox::Ok)->click();
        });
        box->exec();
        delete box;
        return ScriptedPrompter::MessageBox(text, buttons, icon, title);
    }
    std::function<void()> whileOpen = [] {};
};

const char* const kSteps =
    "SPEAK(\"One\")\nSECTIONSTART\nSPEAK(\"Two\")\nSECTIONSTART\nSPEAK(\"Three\")\nSCRIPTCONCLUSION\nSPEAK(\"Bye\")\n";

}  // namespace

class tst_assistant : public QObject {
    Q_OBJECT

private:
    // Starts the program with its assistant shown, at the given time scale.
    static void Start(frmApp& app, double timeScale) {
        app.Assistant().Requests().SetTimeScale(timeScale);
        test::StartApp(app);
        app.Assistant().Show();
        QVERIFY(app.Assistant().IsVisible());
    }

private slots:
    void theArtHasEveryAnimationScriptsMayName() {
        namespace fs = std::filesystem;
        const fs::path folder = fs::path(test::TestTempDir()) / "art-program";
        if (!fs::exists(folder / "Data")) {
            fs::create_directories(folder);
            fs::create_directory_symlink(test::SourcePath("data"), folder / "Data");
        }
        Platform().programFolder = folder.string();
        QWidget owner;
        AssistantCharacter character(&owner);
        for (std::string_view name : AssistantAnimationNames)
            QVERIFY2(character.HasPose(QString::fromUtf8(name.data(), name.size())), name.data());
        QVERIFY(character.HasPose("PLEASED"));
        QVERIFY(!character.HasPose("Dance"));

        // Clipped to its figure before it first shows: without a compositor the translucent
        // corners of its window would show black.
        const QRegion figure = character.mask();
        QVERIFY(!figure.isEmpty());
        QVERIFY(figure.contains(character.rect().center()));
        for (QPoint corner : {character.rect().topLeft(), character.rect().bottomRight()}) QVERIFY(!figure.contains(corner));
    }

    void requestsCompleteInOrderAfterTheCallReturns() {
        AgentRequestQueue queue;
        queue.SetTimeScale(0);
        std::vector<AgentRequestId> completed;
        bool inCall = false;
        connect(&queue, &AgentRequestQueue::RequestComplete, [&](AgentRequestId id) {
            QVERIFY(!inCall);
            completed.push_back(id);
        });
        inCall = true;
        const AgentRequestId a = queue.Enqueue({}, 500);
        const AgentRequestId b = queue.Enqueue({}, 0);
        const AgentRequestId c = queue.Enqueue({}, 200);
        inCall = false;
        QVERIFY(completed.empty());
        QTRY_COMPARE(completed, (std::vector<AgentRequestId>{a, b, c}));

        // Stop cancels the request and those before it; none of them completes.
        completed.clear();
        const AgentRequestId d = queue.Enqueue({}, 0);
        const AgentRequestId e = queue.Enqueue({}, 0);
        const AgentRequestId f = queue.Enqueue({}, 0);
        QVERIFY(queue.Stop(e));
        QTRY_VERIFY(queue.IsIdle());
        QCOMPARE(completed, std::vector<AgentRequestId>{f});
        QVERIFY(!queue.Stop(f));  // no longer queued: nothing to cancel
        Q_UNUSED(d);
    }

    void toolButtonAndControlGesturesWalkPointAndSpeak() {
        // The third button is 345 twips wide at 1380 twips from the left, at 15 twips a pixel:
        // 23 pixels wide at 92. Its centre, 103.5, is rounded to the even neighbour, 104.
        constexpr int kTwipsPerPixel = 15;
        constexpr int kButtonLeft = 1380 / kTwipsPerPixel;
        constexpr int kButtonWidth = 345 / kTwipsPerPixel;
        QMainWindow window;
        window.resize(700, 500);
        QToolBar* toolbar = window.addToolBar("Toolbar");
        for (const char* caption : {"References", "Planning", "Staffing"}) toolbar->addAction(caption);
        QWidget* first = toolbar->widgetForAction(toolbar->actions()[0]);
        QWidget* third = toolbar->widgetForAction(toolbar->actions()[2]);
        third->setFixedWidth(kButtonWidth);
        auto* tabs = new QTabWidget;
        auto* page = new QWidget;
        auto* frame = new QGroupBox("Frame", page);
        frame->setGeometry(20, 20, 300, 200);
        auto* button = new QPushButton("Plan", frame);
        button->setGeometry(30, 40, 41, 21);
        tabs->addTab(new QWidget, "First");
        tabs->addTab(page, "Second");
        tabs->setCurrentIndex(1);
        window.setCentralWidget(tabs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Widen the first button until the third starts 92 pixels from the frame's left edge,
        // whatever margins the style gives the toolbar.
        const auto thirdLeft = [&] { return third->mapToGlobal(QPoint(0, 0)).x() - window.frameGeometry().x(); };
        first->setFixedWidth(first->width() + kButtonLeft - thirdLeft());
        QTRY_COMPARE(thirdLeft(), kButtonLeft);
        QCOMPARE(third->width(), kButtonWidth);

        ProjectAssistant assistant(window);
        assistant.Requests().SetTimeScale(0);
        QVERIFY(!assistant.IsVisible());
        QVERIFY(!assistant.Place());
        assistant.Load(*toolbar);
        QTRY_VERIFY(assistant.Requests().IsIdle());
        QVERIFY(assistant.IsVisible());
        QCOMPARE(assistant.Place()->left, toolbar->width() - 150);
        QCOMPARE(assistant.Place()->top, 40);

        std::vector<Step> steps;
        connect(&assistant, &ProjectAssistant::RequestComplete, [&] {
            steps.push_back({assistant.Character()->Pose(),
                             QPoint(assistant.Place()->left, assistant.Place()->top),
                             assistant.Character()->PointedAt(), assistant.Character()->Speech(),
                             assistant.Character()->SpeechBalloon()->geometry()});
        });
        const QPoint origin = window.frameGeometry().topLeft();
        const AgentRequestId pointing = assistant.GestureToolButton(*toolbar, 3, "Planning");
        AgentRequestId lastCompleted = NoRequest;
        connect(&assistant, &ProjectAssistant::RequestComplete, [&](AgentRequestId id) { lastCompleted = id; });
        QTRY_VERIFY(assistant.Requests().IsIdle());
        // Walk, point, speak, close the balloon, point again: the request answered is the last.
        QCOMPARE(steps.size(), size_t(5));
        QCOMPARE(steps[0].place, QPoint(104, 40));
        QCOMPARE(steps[0].pose, QString("walk"));
        QCOMPARE(steps[1].pointedAt, QPoint(104, 100));
        QCOMPARE(steps[1].pose, QString("point"));
        QCOMPARE(steps[2].pose, QString("speak"));
        QCOMPARE(steps[2].speech, QString("Planning"));
        QCOMPARE(steps[4].pointedAt, QPoint(104, 100));
        QCOMPARE(steps[4].pose, QString("point"));
        QCOMPARE(steps[4].speech, QString());
        QCOMPARE(lastCompleted, pointing);

        // A control on a tab page, inside a frame: its centre is mapped through every parent.
        steps.clear();
        const QPointF control = QPointF(button->mapToGlobal(QPoint(0, 0)) - origin) + QPointF(20.5, 10.5);
        const AgentRequestId speech = assistant.GestureControl(*button, "This button");
        QTRY_VERIFY(assistant.Requests().IsIdle());
        const int cx = static_cast<int>(std::nearbyint(control.x()));
        const int cy = static_cast<int>(std::nearbyint(control.y()));
        QCOMPARE(steps[0].place, QPoint(static_cast<int>(std::nearbyint(control.x() + 10)), cy));
        QCOMPARE(steps[1].pointedAt, QPoint(cx, cy + 60));
        QVERIFY(lastCompleted > speech);  // the balloon closes after the speech completes
        // The balloon leaves the control it speaks of, and the figure, in sight.
        QCOMPARE(steps[2].speech, QString("This button"));
        QVERIFY(!steps[2].balloon.intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
        QVERIFY(!steps[2].balloon.intersects(assistant.Character()->Figure()));

        // An animation the character lacks completes at once, and Hide, as the menu gives it, then
        // takes the character away.
        assistant.Animate("NoSuchAnimation", "");
        assistant.Hide();
        QTRY_VERIFY(!assistant.IsVisible());
    }

    void playsScriptsAndLetsTheLearnerSteerThem() {
        test::AppTestSession session;
        BalloonPrompter prompter;
        Platform().prompter = &prompter;
        test::UseScripts({{"steps.txt", kSteps}, {"tour.txt", "SPEAK(\"Welcome\")\n"}});
        frmApp app;
        Start(app, 100);  // every action lasts long: only the learner moves the script on

        // A click with no script offers the tour; No leaves everything as it was.
        prompter.Answer(MsgResult::No);
        QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);
        QCOMPARE(prompter.asked.back(), std::string("Would you like me to show you around?"));
        QVERIFY(!app.AgentScript());

        // A missing script shows the load box; the next one plays. Rules give names in capitals.
        CurrentShellServices().PlayScript("MISSING.TXT");
        QCOMPARE(prompter.Questions().back().title, std::string("Agent Script"));
        QCOMPARE(prompter.Questions().back().text, std::string("Unable to load agent script 'MISSING.TXT'."));
        CurrentShellServices().PlayScript("STEPS.TXT");
        QVERIFY(app.AgentScript());
        QCOMPARE(app.AgentScript()->CurrentLine(), 2);
        QVERIFY(app.agentRequest_ != NoRequest);
        // A second script while one plays is ignored.
        CurrentShellServices().PlayScript("tour.txt");
        QCOMPARE(app.AgentScript()->CurrentLine(), 2);

        prompter.Answer({MsgResult::Yes, MsgResult::Cancel});
        QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);  // Continue
        QCOMPARE(app.AgentScript()->CurrentLine(), 4);
        prompter.closeNext = true;
        QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);  // closed: skips ahead
        QCOMPARE(app.AgentScript()->CurrentLine(), 6);
        QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);  // Exit: the conclusion plays
        QVERIFY(!app.AgentScript());
        QCOMPARE(prompter.asked.back(), std::string("What would you like to do?"));
        QCOMPARE(prompter.captions.back(), (std::vector<std::string>{"&Continue", "&Skip Ahead", "&Exit"}));

        // The questions after it carry the standard captions again.
        prompter.Answer(MsgResult::Yes);
        QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);
        QVERIFY(prompter.captions.back().empty());
        QVERIFY(app.AgentScript());  // the tour plays

        // Hiding the character sends a playing script to its conclusion.
        app.AgentScript()->MoveTo(AgentScript::FirstLine);
        QVERIFY(!app.AgentScript()->AtEndOfScript());
        app.Menus().mnuHideShowAssistantItem->trigger();
        QTRY_COMPARE(app.Menus().mnuHideShowAssistantItem->text(), QString("Show the &Quillmarsh Assistant"));
        QVERIFY(app.AgentScript()->AtEndOfScript());
        app.Menus().mnuHideShowAssistantItem->trigger();
        QTRY_COMPARE(app.Menus().mnuHideShowAssistantItem->text(), QString("Hide the &Quillmarsh Assistant"));
    }

    // A click during a speech stops the request the script waits for: whether that is the speech
    // itself or the pointing after it, the speech ends with its balloon and does not come back
    // when the question is answered.
    void aClickDuringASpeechTakesItsBalloonAway_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("speech") << R"(SPEAK("Hello"))";
        QTest::newRow("toolbar gesture") << R"(GESTURETOOLBUTTON(3 "Hello"))";
    }
    void aClickDuringASpeechTakesItsBalloonAway() {
        QFETCH(QString, line);
        test::AppTestSession session;
        test::UseScripts({{"speaks.txt", line.toStdString() + "\nSCRIPTCONCLUSION\n"}});
        frmApp app;
        Start(app, 0.5);  // a speech shows for 750 ms
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        AssistantCharacter* character = app.Assistant().Character();
        CurrentShellServices().PlayScript("speaks.txt");
        QTRY_COMPARE(character->Speech(), QString("Hello"));

        session.prompter.Answer(MsgResult::Yes);  // Continue: only the conclusion's mark is left
        QTest::mouseClick(character, Qt::LeftButton);
        QCOMPARE(session.prompter.Questions().back().text, std::string("What would you like to do?"));
        QVERIFY(!app.AgentScript());
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        QCOMPARE(character->Speech(), QString());
        QVERIFY(!character->SpeechBalloon()->isVisible());
    }

    // The shipped scripts that a week or a rule plays open and point at the program's own windows.
    void shippedScriptsPlayToTheirEndInTheProgram() {
        for (const char* script : {"inbox1.txt", "inbox2.txt", "inbox3.txt", "milestone.txt"}) {
            test::AppTestSession session;
            frmApp app;
            Start(app, 0);
            QTRY_VERIFY(app.Assistant().Requests().IsIdle());
            const size_t boxes = session.prompter.Questions().size();
            CurrentShellServices().PlayScript(script);
            // A script that waits for the learner (inbox3's loop) is ended as the learner's Exit does.
            for (int click = 0; click < 50 && app.AgentScript() && !app.AgentScript()->AtEndOfScript(); ++click) {
                QTest::qWait(20);
                if (app.AgentScript() && app.Assistant().Requests().IsIdle()) {
                    app.AgentScript()->MoveTo(AgentScript::Conclusion);
                    app.AgentScript()->DoScript();
                }
            }
            QTRY_VERIFY(!app.AgentScript() || app.AgentScript()->AtEndOfScript());
            for (size_t i = boxes; i < session.prompter.Questions().size(); ++i)
                QFAIL((std::string(script) + ": " + session.prompter.Questions()[i].title + ": " + session.prompter.Questions()[i].text).c_str());
        }
    }

    // A line that queues speech and then fails shows its box once: whether the speech completes
    // while the box is open or after it has closed, the script, stalled on that line, does not
    // play it again. It stalls there until the learner's click.
    void aLineThatFailsAfterQueuingSpeechShowsOneBox_data() {
        QTest::addColumn<bool>("boxWaits");
        QTest::newRow("speech ends while the box is open") << true;
        QTest::newRow("box closes before the speech ends") << false;
    }
    void aLineThatFailsAfterQueuingSpeechShowsOneBox() {
        QFETCH(bool, boxWaits);
        for (const char* line : {"SPEAK(\"x\") SPEAK()", "SPEAK(\"x\") SELECTWINDOWTAB(FRMREFERENCES, 1)"}) {
            test::AppTestSession session;
            ModalBoxPrompter prompter;
            prompter.waits = boxWaits;
            Platform().prompter = &prompter;
            test::UseScripts({{"failing.txt", std::string(line) + "\nSHOWTOOLBAR\n"}});
            frmApp app;
            Start(app, 0);
            QTRY_VERIFY(app.Assistant().Requests().IsIdle());
            const size_t before = prompter.Questions().size();
            const auto boxes = [&] { return prompter.Questions().size() - before; };
            CurrentShellServices().PlayScript("failing.txt");
            QTest::qWait(300);
            QCOMPARE(boxes(), size_t{1});
            QVERIFY(app.AgentScript());
            QCOMPARE(app.AgentScript()->CurrentLine(), 1);
            QCOMPARE(app.agentRequest_, NoRequest);
            QVERIFY(app.Assistant().Requests().IsIdle());

            prompter.Answer(MsgResult::Yes);  // Continue: the line runs again, with one more box
            QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);
            QTest::qWait(300);
            QCOMPARE(boxes(), size_t{3});  // the balloon's question and the line's box
            QCOMPARE(app.AgentScript()->CurrentLine(), 1);
        }
    }

    // Weeks run without a script's windows: those a script opened close before the weeks, and a
    // script started during a week (as a rule starts one) waits with its commands until the
    // command that runs the weeks is over, then plays on.
    void scriptsWaitWhileWeeksRun_data() {
        QTest::addColumn<bool>("gotoWeek");
        QTest::newRow("Work Week") << false;
        QTest::newRow("Go to week") << true;
    }
    void scriptsWaitWhileWeeksRun() {
        QFETCH(bool, gotoWeek);
        test::AppTestSession session;
        test::UseScripts({{"opens.txt", "OPENWINDOW(FRMTEAMINTERACTION)\n"},
                          {"during.txt", "OPENWINDOW(FRMSTAKEHOLDERS)\nSPEAK(\"x\")\nOPENWINDOW(FRMTEAMINTERACTION)\n"}});
        frmApp app;
        Start(app, 0);
        app.Settings()->SetAutosave(false);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        const auto shown = [&app](auto* window) { return window && window->isVisible(); };
        const auto scriptWindowShown = [&] {
            return shown(app.findChild<frmTeamInteraction*>()) || shown(app.findChild<frmStakeholders*>());
        };
        CurrentShellServices().PlayScript("opens.txt");
        QVERIFY(scriptWindowShown());

        bool shownDuringAWeek = false;
        int days = 0;
        app.Project()->Events().WeekProgress.Connect([&](int16_t) {
            if (++days == 1) CurrentShellServices().PlayScript("during.txt");
            QTest::qWait(20);  // time for the character's speech to complete
            shownDuringAWeek = shownDuringAWeek || scriptWindowShown();
        });
        if (gotoWeek) {
            QTimer::singleShot(0, [] {
                QWidget* input = QApplication::activeModalWidget();
                input->findChild<QLineEdit*>("txtWeek")->setText("3");
                input->findChild<QPushButton*>("OKButton")->click();
            });
            app.Menus().mnuTestingGotoWeek->trigger();
        } else {
            test::RunOneWeek(app);
        }
        QCOMPARE(days, gotoWeek ? 10 : 5);
        QVERIFY(!shownDuringAWeek);
        // Afterwards the script plays on, to its end.
        QTRY_VERIFY(shown(app.findChild<frmStakeholders*>()));
        QTRY_VERIFY(shown(app.findChild<frmTeamInteraction*>()));
        QTRY_VERIFY(!app.AgentScript());
    }

    // The tour shows the staffing window when the learner runs weeks: the weeks close it, and the
    // tour, which would reach for it next, ends there without an error. After a work week the
    // inbox script the week owes plays.
    void aWeekEndsTheTourWhoseWindowItClosed_data() {
        QTest::addColumn<bool>("gotoWeek");
        QTest::newRow("Work Week") << false;
        QTest::newRow("Go to week") << true;
    }
    void aWeekEndsTheTourWhoseWindowItClosed() {
        QFETCH(bool, gotoWeek);
        test::AppTestSession session;
        bool speechEnded = false;
        frmApp app;
        Start(app, 100);  // every action lasts long: only the learner's clicks move the tour on
        app.Settings()->SetAutosave(false);
        AssistantCharacter* character = app.Assistant().Character();
        session.prompter.Answer(MsgResult::Yes);
        QTest::mouseClick(character, Qt::LeftButton);  // the tour offer
        QVERIFY(app.AgentScript());
        QPointer<frmStaffing> staffing;
        for (int click = 0; click < 40 && !staffing; ++click) {
            session.prompter.Answer(MsgResult::Yes);  // Continue
            QTest::mouseClick(character, Qt::LeftButton);
            staffing = app.findChild<frmStaffing*>();
        }
        QVERIFY(staffing && staffing->isVisible());
        QVERIFY(app.agentRequest_ != NoRequest);  // the tour waits for its words on the window
        const size_t boxes = session.prompter.Questions().size();

        // The words the tour waits for end while the week runs.
        app.Project()->Events().WeekProgress.Connect([&](int16_t) {
            if (!std::exchange(speechEnded, true)) emit app.Assistant().RequestComplete(app.agentRequest_);
        });
        if (gotoWeek) {
            QTimer::singleShot(0, [] {
                QWidget* input = QApplication::activeModalWidget();
                input->findChild<QLineEdit*>("txtWeek")->setText("2");
                input->findChild<QPushButton*>("OKButton")->click();
            });
            app.Menus().mnuTestingGotoWeek->trigger();
        } else {
            test::RunOneWeek(app);  // its questions answered Yes, as Enter does
        }
        QVERIFY(speechEnded);
        QTRY_VERIFY(!staffing || !staffing->isVisible());
        QTest::qWait(50);
        for (size_t i = boxes; i < session.prompter.Questions().size(); ++i)
            QVERIFY2(session.prompter.Questions()[i].title != "Quillmarsh Error",
                     session.prompter.Questions()[i].text.c_str());
        if (gotoWeek) {
            QVERIFY(!app.AgentScript() || app.AgentScript()->AtEndOfScript());
            QCOMPARE(app.agentRequest_, NoRequest);
            return;
        }
        // The script now playing is one of the inbox scripts.
        QVERIFY(app.AgentScript() && !app.AgentScript()->AtEndOfScript());
        QStringList inboxFirstLines;
        for (const char* name : {"inbox1.txt", "inbox2.txt", "inbox3.txt"}) {
            std::ifstream file(Platform().programFolder + "/Data/Scripts/" + name);
            std::string line;
            std::getline(file, line);
            inboxFirstLines << QString::fromStdString(line).trimmed();
        }
        const QString playing = QString::fromStdString(app.AgentScript()->Commands().front().Source()).trimmed();
        QVERIFY2(inboxFirstLines.contains(playing), qPrintable(playing));
    }

    // A dialog a script opened makes way when the script opens the next window, rather than stay
    // over it and after the script, whether or not it is still the active window; when the
    // learner skips ahead to the next section (the character's question has handed the focus to
    // the main window), it goes at once.
    void aDialogTheScriptOpenedClosesWhenItOpensTheNextWindow_data() {
        QTest::addColumn<QString>("constant");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<bool>("skipAhead");
        for (const auto& [constant, dialogClass] : {std::pair{"FRMSTAFFING", "qm::frmStaffing"},
                                                    std::pair{"FRMTEAMINTERACTION", "qm::frmTeamInteraction"},
                                                    std::pair{"FRMSTAKEHOLDERS", "qm::frmStakeholders"}}) {
            QTest::addRow("%s, Continue while it is active", constant) << QString(constant) << QString(dialogClass) << false;
            QTest::addRow("%s, Skip Ahead from the main window", constant)
                << QString(constant) << QString(dialogClass) << true;
        }
    }
    void aDialogTheScriptOpenedClosesWhenItOpensTheNextWindow() {
        QFETCH(QString, constant);
        QFETCH(QString, dialogClass);
        QFETCH(bool, skipAhead);
        test::AppTestSession session;
        test::UseScripts({{"opens.txt", "GESTUREFORM(" + constant.toStdString() + ", \"This one\")\nSECTIONSTART\n"
                                        "SPEAK(\"Next\")\nOPENWINDOW(FRMPLANNING)\nSPEAK(\"And this one\")\n"
                                        "SPEAK(\"Bye\")\n"}});
        frmApp app;
        Start(app, 100);  // every action lasts long: only the learner's clicks move the script on
        CurrentShellServices().PlayScript("opens.txt");
        QPointer<QWidget> dialog;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && dialogClass == window->metaObject()->className()) dialog = window;
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isActiveWindow());
        if (skipAhead) {
            app.activateWindow();
            QTRY_VERIFY(app.isActiveWindow());
        }

        AssistantCharacter* character = app.Assistant().Character();
        session.prompter.Answer(skipAhead ? MsgResult::No : MsgResult::Yes);
        QTest::mouseClick(character, Qt::LeftButton);
        QTRY_COMPARE(character->Speech(), QString("Next"));
        // Skipped, the section's window goes at once.
        if (skipAhead) QVERIFY(!dialog || !dialog->isVisible());
        session.prompter.Answer(MsgResult::Yes);  // Continue
        QTest::mouseClick(character, Qt::LeftButton);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QVERIFY(FindPlanning(*app.MdiArea()));
        QCOMPARE(app.AgentScript()->CurrentLine(), 6);  // waiting on the last line's words
    }

    // The learner closes the window a script speaks of, in any way: the script stops speaking of
    // it and moves on to its next section at once, and the window stays closed. A line of a later
    // section about that window opens it again and runs, without an error box, for every command
    // that names a window.
    void aWindowTheLearnerClosesMovesTheScriptOn_data() {
        QTest::addColumn<QString>("constant");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("line");
        QTest::newRow("GESTUREFORM") << "FRMSTAFFING" << "qm::frmStaffing" << "Cancel" << "GESTUREFORM(FRMSTAFFING, \"Here\")";
        QTest::newRow("GESTURECONTROL, a dialog")
            << "FRMSTAFFING" << "qm::frmStaffing" << "close box" << "GESTURECONTROL(FRMSTAFFING_RSRCPLAN, \"Here\")";
        QTest::newRow("GESTURECONTROL, a child window")
            << "FRMREFERENCES" << "qm::frmReferences" << "close box" << "GESTURECONTROL(FRMREFERENCES_TVWREFERENCES, \"Here\")";
        QTest::newRow("MOVETOFORM") << "FRMREPORTS" << "qm::frmReports" << "close box" << "MOVETOFORM(FRMREPORTS)";
        QTest::newRow("SELECTWINDOWTAB, a child window")
            << "FRMPLANNING" << "qm::frmPlanning" << "close box" << "SELECTWINDOWTAB(FRMPLANNING, 1)";
        QTest::newRow("SELECTWINDOWTAB, a dialog")
            << "FRMTEAMINTERACTION" << "qm::frmTeamInteraction" << "Escape" << "SELECTWINDOWTAB(FRMTEAMINTERACTION, 1)";
        QTest::newRow("SELECTREFERENCESNODE")
            << "FRMREFERENCES" << "qm::frmReferences" << "close box" << "SELECTREFERENCESNODE(\"Inbox\")";
        QTest::newRow("OPENWINDOW, closed with OK") << "FRMSTAKEHOLDERS" << "qm::frmStakeholders" << "OK" << "OPENWINDOW(FRMSTAKEHOLDERS)";
    }
    void aWindowTheLearnerClosesMovesTheScriptOn() {
        QFETCH(QString, constant);
        QFETCH(QString, className);
        QFETCH(QString, closing);
        QFETCH(QString, line);
        test::AppTestSession session;
        test::UseScripts({{"closed.txt", "OPENWINDOW(" + constant.toStdString() + ")\nSPEAK(\"Look\")\nSECTIONSTART\n"
                                             "SPEAK(\"Meanwhile\")\nSECTIONSTART\n" + line.toStdString() +
                                             "\nSPEAK(\"Bye\")\n"}});
        frmApp app;
        Start(app, 100);  // every action lasts long: only the learner's clicks move the script on
        const size_t boxes = session.prompter.Questions().size();
        CurrentShellServices().PlayScript("closed.txt");
        AssistantCharacter* character = app.Assistant().Character();
        QTRY_COMPARE(character->Speech(), QString("Look"));
        QPointer<QWidget> window = ShownWindowOf(app, className);
        QVERIFY(window);
        if (closing == "Cancel") window->findChild<QPushButton*>("CancelButton")->click();
        else if (closing == "OK") window->findChild<QPushButton*>("OKButton")->click();
        else if (closing == "Escape") QTest::keyClick(window, Qt::Key_Escape);
        else if (window->isWindow()) window->close();
        else window->parentWidget()->close();
        QTRY_COMPARE(character->Speech(), QString("Meanwhile"));
        QVERIFY(!ShownWindowOf(app, className));
        QCOMPARE(ErrorBoxesSince(session.prompter, boxes).join("; "), QString());

        session.prompter.Answer(MsgResult::Yes);  // Continue
        QTest::mouseClick(character, Qt::LeftButton);
        QCOMPARE(ErrorBoxesSince(session.prompter, boxes).join("; "), QString());
        QVERIFY(!app.AgentScript() || app.AgentScript()->CurrentLine() >= 7);  // past the line
        window = ShownWindowOf(app, className);
        QVERIFY(window);
        if (line.startsWith("SELECTWINDOWTAB")) QCOMPARE(window->findChild<QTabWidget*>()->currentIndex(), 1);
    }

    // The learner minimises the window a script speaks of: the script's next line about it
    // restores it, as the learner would, so that the character walks to the window rather than
    // to its icon at the foot of the workspace.
    void aLineAboutAMinimisedWindowRestoresIt_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("GESTURECONTROL") << "GESTURECONTROL(FRMREPORTS_TABREPORTS, \"Here\")";
        QTest::newRow("MOVETOFORM") << "MOVETOFORM(FRMREPORTS)";
        QTest::newRow("SELECTWINDOWTAB") << "SELECTWINDOWTAB(FRMREPORTS, 2)";
    }
    void aLineAboutAMinimisedWindowRestoresIt() {
        QFETCH(QString, line);
        test::AppTestSession session;
        test::UseScripts({{"minimised.txt", "OPENWINDOW(FRMREPORTS)\nSPEAK(\"Look\")\n" + line.toStdString() +
                                                "\nSPEAK(\"Bye\")\nSPEAK(\"Bye again\")\n"}});
        frmApp app;
        Start(app, 100);  // every action lasts long: only the learner's clicks move the script on
        CurrentShellServices().PlayScript("minimised.txt");
        QMdiSubWindow* reports = ChildWindowTitled(app, "Reports");
        QVERIFY(reports);
        reports->showMinimized();
        QTest::qWait(20);
        QVERIFY(app.AgentScript() && app.AgentScript()->CurrentLine() == 3);  // still on its words
        session.prompter.Answer(MsgResult::Yes);  // Continue
        QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);
        QVERIFY(app.AgentScript());
        QVERIFY(app.AgentScript()->CurrentLine() >= 4);  // past the line
        QVERIFY(!reports->isMinimized());
        QVERIFY(reports->isVisible());
    }

    // The learner closes the window the tour is showing, with its Cancel or close button: the
    // tour goes on, opening it again where it speaks of it, and plays to its end without an error.
    void theTourGoesOnAfterTheLearnerClosesItsWindow_data() {
        QTest::addColumn<QString>("className");
        QTest::newRow("Staffing") << "qm::frmStaffing";
        QTest::newRow("Planning") << "qm::frmPlanning";
    }
    void theTourGoesOnAfterTheLearnerClosesItsWindow() {
        QFETCH(QString, className);
        test::AppTestSession session;
        frmApp app;
        Start(app, 100);  // every action lasts long: only the learner's clicks move the tour on
        AssistantCharacter* character = app.Assistant().Character();
        const size_t boxes = session.prompter.Questions().size();
        session.prompter.Answer(MsgResult::Yes);
        QTest::mouseClick(character, Qt::LeftButton);  // the tour offer
        QVERIFY(app.AgentScript());
        for (int click = 0; click < 40 && !ShownWindowOf(app, className); ++click) {
            session.prompter.Answer(MsgResult::Yes);  // Continue
            QTest::mouseClick(character, Qt::LeftButton);
        }
        QVERIFY(ShownWindowOf(app, className));
        QPointer<QWidget> window = ShownWindowOf(app, className);
        CloseAsTheLearner(window);
        QTRY_VERIFY(!window);
        for (int click = 0; click < 60 && app.AgentScript() && !app.AgentScript()->AtEndOfScript(); ++click) {
            session.prompter.Answer(MsgResult::Yes);  // Continue
            QTest::mouseClick(character, Qt::LeftButton);
            QCOMPARE(ErrorBoxesSince(session.prompter, boxes).join("; "), QString());
        }
        QVERIFY(!app.AgentScript() || app.AgentScript()->AtEndOfScript());
    }

    // The milestone script speaks of the network diagram while the reports window shows it.
    void theMilestoneScriptShowsTheTabItSpeaksOf() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 100);  // every action lasts long: the script moves on only when told
        CurrentShellServices().PlayScript("milestone.txt");
        QVERIFY(app.AgentScript());
        app.AgentScript()->DoScript();  // as the opening animation completes
        const AgentCommand& waiting = app.AgentScript()->Commands()[app.AgentScript()->CurrentLine() - 2];
        QVERIFY2(waiting.Source().find("The network diagram shows") != std::string::npos, waiting.Source().c_str());
        auto* reports = app.findChild<QTabWidget*>("tabReports");
        QVERIFY(reports && reports->isVisible());
        QCOMPARE(reports->tabText(reports->currentIndex()), QString("Network Diagram"));
    }

    // The tour opens, points at and closes every window on its own and restores the learner's.
    // On a finished project it opens none of the weekly windows the toolbar keeps off: it points
    // at their tools and passes over the lines about the windows.
    void theTourPlaysToItsEndInTheProgram_data() {
        QTest::addColumn<bool>("finished");
        QTest::newRow("a running project") << false;
        QTest::newRow("a finished project") << true;
    }
    void theTourPlaysToItsEndInTheProgram() {
        QFETCH(bool, finished);
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        if (finished) {
            for (const auto& task : *app.Project()) {
                task->SetState(Task::InProgress);
                task->SetState(Task::Complete);
            }
            app.Project()->Events().Complete.Raise();
            QVERIFY(!app.Menus().Button("Staffing")->isEnabled());
        }
        QStringList weeklyShown;
        WindowsShown shown([&](QWidget& window) {
            if (qobject_cast<frmStaffing*>(&window) || qobject_cast<frmTeamInteraction*>(&window) ||
                qobject_cast<frmStakeholders*>(&window))
                weeklyShown << window.metaObject()->className();
        });
        const size_t boxes = session.prompter.Questions().size();
        CurrentShellServices().PlayScript("tour.txt");
        QTRY_VERIFY_WITH_TIMEOUT(!app.AgentScript() || app.AgentScript()->AtEndOfScript(), 30000);
        for (size_t i = boxes; i < session.prompter.Questions().size(); ++i)
            QFAIL((session.prompter.Questions()[i].title + ": " + session.prompter.Questions()[i].text).c_str());
        QCOMPARE(weeklyShown, finished ? QStringList()
                                       : QStringList({"qm::frmStaffing", "qm::frmTeamInteraction", "qm::frmStakeholders"}));
        QVERIFY(!app.findChild<frmStakeholders*>());
        QVERIFY(!app.findChild<frmTeamInteraction*>());
    }

    // Exit from the tour's question: the conclusion closes what the tour opened and reopens the
    // windows the learner had open at its start, each in its saved place; a window that was
    // minimised comes back in the place it had before.
    void leavingTheTourPutsBackTheLearnersWindows() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 100);  // every action lasts long: only the learner's clicks move the tour on
        QMdiArea& area = *app.MdiArea();
        app.ReferencesBtnClick();
        QTRY_VERIFY(area.subWindowList().size() == 2);  // references and the reports opened at start
        const auto child = [&](const QString& title) -> QMdiSubWindow* {
            for (QMdiSubWindow* window : area.subWindowList())
                if (window->windowTitle() == title && window->isVisible()) return window;
            return nullptr;
        };
        QVERIFY(child("References") && child("Reports") && !child("Planning"));
        const QRect referencesPlace = child("References")->geometry();
        const QRect reportsPlace = child("Reports")->geometry();
        child("References")->showMinimized();
        QVERIFY(child("References")->isMinimized());

        session.prompter.Answer(MsgResult::Yes);
        QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);  // the tour offer
        QVERIFY(app.AgentScript());
        // Continue, line by line, until the tour has opened the planning window and the staffing dialog.
        const auto staffingOpen = [&] {
            auto* staffing = app.findChild<frmStaffing*>();
            return staffing && staffing->isVisible();
        };
        for (int click = 0; click < 40 && !staffingOpen(); ++click) {
            session.prompter.Answer(MsgResult::Yes);
            QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);
        }
        QVERIFY(staffingOpen());
        QVERIFY(child("Planning"));

        session.prompter.Answer(MsgResult::Cancel);  // Exit
        QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);
        QCOMPARE(session.prompter.Questions().back().text, std::string("What would you like to do?"));
        QTRY_VERIFY(!staffingOpen());
        QVERIFY(!child("Planning"));
        QVERIFY(child("References") && child("Reports"));
        QCOMPARE(child("References")->geometry(), referencesPlace);
        QCOMPARE(child("Reports")->geometry(), reportsPlace);
        QVERIFY(!child("References")->isMinimized());
    }

    void theCharacterKeepsInFrontOfTheProgramsWindows() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        AssistantCharacter* character = app.Assistant().Character();
        StackingRecorder stacking;
        // A window a script opens without blocking, as the tour opens Staffing.
        auto* staffing = new frmStaffing(&app);
        staffing->setAttribute(Qt::WA_DeleteOnClose);
        staffing->SetProject(app.Project());
        staffing->show();
        QTRY_VERIFY(stacking.Above(character, staffing));
        // The learner brings the dialog to the front: the character comes up again.
        staffing->raise();
        QVERIFY(stacking.Above(staffing, character));
        staffing->activateWindow();
        QTRY_VERIFY(stacking.Above(character, staffing));
        // A click in the dialog, active already, has the window manager raise it once more: the
        // character and its speech come up again.
        character->SetSpeech("This is the staffing window.");
        staffing->raise();
        QVERIFY(stacking.Above(staffing, character));
        QVERIFY(staffing->isActiveWindow());
        QTest::mouseClick(staffing, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(stacking.Above(character, staffing));
        QVERIFY(stacking.Above(character->SpeechBalloon(), staffing));
        staffing->close();
    }

    // A click on a window's title bar reaches the window manager only, which raises the window
    // without a word to the program: while the program is the active one the window system
    // keeps the character above its windows, whatever raises them; while the learner works in
    // another program it does not keep it above that program's windows.
    void theWindowSystemKeepsTheCharacterAboveTheProgramsWindows() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        AssistantCharacter* character = app.Assistant().Character();
        const auto keptAbove = [&] { return character->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
        QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
        QVERIFY(keptAbove());
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);  // as the window system reports it
        QVERIFY(!keptAbove());
        QVERIFY(character->isVisible());
        // A script playing on meanwhile neither raises the figure over the program's windows nor
        // shows its balloon, which would float over the other program's windows too.
        StackingRecorder stacking;
        character->SetSpeech("Hello");
        QCOMPARE(character->Speech(), QString());
        QDialog shown(&app);
        shown.show();
        QTest::qWait(20);
        QVERIFY(!stacking.Above(character, &shown));
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(keptAbove());
        QVERIFY(character->isVisible());
        QCOMPARE(character->Speech(), QString("Hello"));
    }

    // A modal window that opens where the character stands, as the work-week window or an error
    // box over the place a held script left it, has the character and its balloon step aside
    // while it is open; they come back when it closes.
    void theCharacterStepsAsideFromModalWindows() {
        test::AppTestSession session;
        test::UseScripts({});  // no script after the week walks the character elsewhere
        frmApp app;
        Start(app, 0);
        app.Settings()->SetAutosave(false);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        AssistantCharacter* character = app.Assistant().Character();
        const QPoint place = app.frameGeometry().center() - QPoint(48, 48);
        character->move(place);
        // Speeches of several lines, whose balloons reach past the figure's middle.
        const QString speech = "Press Work Week to run the week. The window shows the week's days as they run, "
                               "what the team did and what it cost; read it before you press OK.";
        character->SetSpeech(speech);
        const auto clearOf = [&](const QRect& window) {
            return !window.intersects(character->Figure()) && !window.intersects(character->SpeechBalloon()->geometry());
        };
        QRect week;
        bool weekClear = false;
        app.Project()->Events().WeekProgress.Connect([&](int16_t) {
            QTest::qWait(20);
            week = QApplication::activeModalWidget()->frameGeometry();
            weekClear = clearOf(week);
        });
        test::RunOneWeek(app);
        QVERIFY(week.intersects(QRect(place, character->size())));
        QVERIFY(weekClear);
        QTRY_COMPARE(character->pos(), place);

        // An error box over the figure's head: the figure steps down below it, and its balloon
        // stands below the figure's middle, not over the box.
        const auto openBox = [&app] {
            auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, "Quillmarsh",
                                                     "Run-time error 91: The window is not open", QMessageBox::Ok, &app);
            box->open();
            return box;
        };
        QRect boxFrame = openBox()->frameGeometry();
        QTRY_COMPARE(character->pos(), place);
        const QPoint belowBox(boxFrame.center().x() - 48, boxFrame.bottom() - 30);
        character->move(belowBox);
        auto box = openBox();
        QVERIFY(box->isModal());
        QCOMPARE(box->frameGeometry(), boxFrame);
        QTRY_VERIFY(character->y() > belowBox.y());
        QVERIFY(clearOf(boxFrame));
        // A script that starts meanwhile takes the place it steps back to as the character's home.
        const QPoint home = belowBox - app.frameGeometry().topLeft();
        QCOMPARE(QPoint(app.Assistant().Place()->left, app.Assistant().Place()->top), home);
        box->close();
        QTRY_COMPARE(character->pos(), belowBox);
        QVERIFY(!character->SpeechBalloon()->geometry().intersects(character->Figure()));
    }

    // The learner drags the character to where the work-week window opens, and it steps aside;
    // the window system may settle it a little off the place asked for, as a window manager
    // does. However the window then closes, with a click on OK or with Enter, after the inbox
    // script the week starts the character walks back to where the learner put it, not to where
    // it stepped aside to.
    void aWeekSendsTheCharacterBackWhereTheLearnerPutIt_data() {
        QTest::addColumn<bool>("click");
        QTest::newRow("a click on OK") << true;
        QTest::newRow("Enter") << false;
    }
    void aWeekSendsTheCharacterBackWhereTheLearnerPutIt() {
        QFETCH(bool, click);
        test::AppTestSession session;
        // Whichever inbox script the week picks, it walks the character away and plays to its end.
        const std::string inbox = "GESTURETOOLBUTTON(1, \"Mail has arrived.\")\nSPEAK(\"Read it before the next week.\")\n";
        test::UseScripts({{"inbox1.txt", inbox}, {"inbox2.txt", inbox}, {"inbox3.txt", inbox}});
        frmApp app;
        Start(app, 0);
        app.Settings()->SetAutosave(false);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        AssistantCharacter* character = app.Assistant().Character();
        const QPoint grip = character->mapToGlobal(QPoint(48, 48));
        const QPoint drop = app.frameGeometry().center();
        SendMouse(character, QEvent::MouseButtonPress, grip, Qt::LeftButton);
        SendMouse(character, QEvent::MouseMove, grip + (drop - grip) / 2, Qt::LeftButton);
        SendMouse(character, QEvent::MouseMove, drop, Qt::LeftButton);
        SendMouse(character, QEvent::MouseButtonRelease, drop, Qt::NoButton);
        const QPoint dropped = character->pos();
        QVERIFY(dropped != character->mapToGlobal(QPoint(48, 48)) - grip);

        bool steppedAside = false;
        QTimer closer;  // watches for the work-week window
        closer.start(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* week = qobject_cast<frmWorkWeek*>(QApplication::activeModalWidget());
            if (!week || week->property("closing").toBool()) return;
            week->setProperty("closing", true);
            QObject::connect(week, &frmWorkWeek::WeekDone, week, [&, week] {
                QTimer::singleShot(20, week, [&, week] {
                    steppedAside = character->pos() != dropped;
                    character->move(character->pos() + QPoint(0, 1));  // settled a pixel lower
                    auto* ok = week->findChild<QPushButton*>("OKButton");
                    if (click)
                        QTest::mouseClick(ok, Qt::LeftButton);
                    else
                        QTest::keyClick(week, Qt::Key_Return);
                });
            });
        });
        app.Menus().Button("Work Week")->trigger();
        QVERIFY(steppedAside);
        QVERIFY(app.AgentScript());  // the inbox script
        QTRY_VERIFY_WITH_TIMEOUT(!app.AgentScript() || app.AgentScript()->AtEndOfScript(), 20000);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        QCOMPARE(character->pos(), dropped);
    }

    // With the main window maximised, a child window's title bar buttons stay clear of the
    // resting character: at the window's default place, and where the learner moves it.
    void theCharacterRestsClearOfChildWindowsTitleBarButtons() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        QVERIFY(app.isMaximized());
        app.PlanningBtnClick();
        QMdiSubWindow* planning = nullptr;
        for (QMdiSubWindow* child : app.MdiArea()->subWindowList())
            if (child->windowTitle() == "Planning") planning = child;
        QVERIFY(planning && planning->isVisible());
        QTRY_COMPARE(CoveredByCharacter(app).join(", "), QString());
        AssistantCharacter* character = app.Assistant().Character();
        const QPoint under = planning->mapFromGlobal(character->Figure().center());
        planning->move(planning->pos() + QPoint(under.x() - planning->width() + 20, under.y() - 10));
        QTRY_COMPARE(CoveredByCharacter(app).join(", "), QString());
    }

    // Tools > Hide Toolbar moves the workspace up under the resting character, and the child
    // windows in it: the character moves clear of the title bar buttons that rise under it.
    void theRestingCharacterKeepsClearAsTheToolbarHides() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        app.PlanningBtnClick();
        QMdiSubWindow* planning = ChildWindowTitled(app, "Planning");
        QVERIFY(planning);
        QTRY_COMPARE(CoveredByCharacter(app).join(", "), QString());
        AssistantCharacter* character = app.Assistant().Character();
        // The close button just below the figure, as far below as the toolbar is high.
        const int rise = app.Menus().tlbApp->height();
        const QRect figure = character->Figure();
        MoveCloseButtonTo(*planning, QPoint(figure.center().x(), figure.bottom() - 12 + rise));
        QTRY_COMPARE(CoveredByCharacter(app).join(", "), QString());
        const QPoint before = character->pos();
        app.Menus().mnuHideShowToolbarItem->trigger();
        QVERIFY(!app.Menus().tlbApp->isVisible());
        QTRY_VERIFY(TitleBarButton(*planning, QStyle::SC_TitleBarCloseButton).bottom() < figure.bottom());
        QTRY_COMPARE(CoveredByCharacter(app).join(", "), QString());
        QVERIFY(character->pos() != before);
    }

    // A child window dragged into the workspace's top right corner, its title bar buttons under
    // the resting character: the character moves clear of the whole window, not onto its title
    // bar or its controls beside the buttons, where the workspace has room.
    void theRestingCharacterKeepsClearOfChildWindowsWhereThereIsRoom() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        for (QMdiSubWindow* child : app.MdiArea()->subWindowList())
            if (child->windowTitle() != "Reports") child->close();
        if (!ChildWindowTitled(app, "Reports")) app.ReportsBtnClick();
        QMdiSubWindow* reports = ChildWindowTitled(app, "Reports");
        QVERIFY(reports);
        reports->resize(app.MdiArea()->viewport()->width() / 2, app.MdiArea()->viewport()->height() / 2);
        reports->move(app.MdiArea()->viewport()->width() - reports->width(), 0);
        AssistantCharacter* character = app.Assistant().Character();
        QTRY_VERIFY(!character->Figure().intersects(OnScreen(*reports, reports->rect())));
        QVERIFY(app.frameGeometry().contains(character->Figure()));
        QCOMPARE(CoveredByCharacter(app).join(", "), QString());
    }

    // A child window maximised in the workspace leaves the figure no room clear of it: the
    // resting figure covers as little of it as it can, and keeps clear of the window's buttons
    // in the menu bar's corner, also where it would stand right over them.
    void aMaximisedChildWindowKeepsItsButtonsClearOfTheRestingCharacter() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        app.PlanningBtnClick();
        QMdiSubWindow* planning = ChildWindowTitled(app, "Planning");
        QVERIFY(planning);
        planning->showMaximized();
        QWidget* corner = app.menuBar()->cornerWidget(Qt::TopRightCorner);
        QTRY_VERIFY(corner && corner->isVisible());
        AssistantCharacter* character = app.Assistant().Character();
        QTRY_VERIFY(character->Figure().top() < app.MdiArea()->mapToGlobal(QPoint(0, 0)).y() - 10);
        QTRY_COMPARE(CoveredByCharacter(app).join(", "), QString());

        const QRect buttons(corner->mapToGlobal(QPoint(0, 0)), corner->size());
        const QPoint frame = app.frameGeometry().topLeft();
        const QRect figure = character->Figure().translated(-character->pos());
        const QPoint overButtons = buttons.topLeft() - frame - figure.topLeft();
        const QPoint rest = AssistantRestPlace(app, overButtons, figure);
        QVERIFY(!figure.translated(frame + rest).intersects(buttons));
    }

    // The child window that pushed the resting figure aside closes: the figure comes back to its
    // rest place.
    void theRestingCharacterComesBackWhenTheWindowInItsWayCloses() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        AssistantCharacter* character = app.Assistant().Character();
        for (QMdiSubWindow* child : app.MdiArea()->subWindowList()) child->close();
        QTRY_VERIFY(app.MdiArea()->subWindowList().isEmpty());
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        QTest::qWait(20);
        const QPoint rest = character->pos();
        app.PlanningBtnClick();
        QMdiSubWindow* planning = ChildWindowTitled(app, "Planning");
        QVERIFY(planning);
        MoveCloseButtonTo(*planning, character->Figure().center());
        QTRY_VERIFY(character->pos() != rest);
        planning->close();
        QTRY_COMPARE(character->pos(), rest);
    }

    // A modal box that opens clear of the figure and is then moved over it: the figure steps
    // aside, and back when the box closes.
    void theCharacterStepsAsideFromAModalBoxMovedOverIt() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        AssistantCharacter* character = app.Assistant().Character();
        const QPoint place = app.frameGeometry().topLeft() + QPoint(20, app.frameGeometry().height() - 140);
        character->move(place);
        auto box = OpenBox(app);
        QTRY_VERIFY(box->isVisible());
        QVERIFY(!box->frameGeometry().intersects(character->Figure()));
        QTest::qWait(20);
        QCOMPARE(character->pos(), place);
        box->move(box->pos() + character->Figure().center() - box->frameGeometry().center());
        QTRY_VERIFY(!box->frameGeometry().intersects(character->Figure()));
        box->close();
        QTRY_COMPARE(character->pos(), place);
    }

    // A modal box that opens over the character as it walks has it step aside from where the
    // walk ends, and back there when the box closes, not to the point the walk had reached.
    void aBoxOpenedMidWalkSendsTheCharacterToTheWalksEnd() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 1);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        AssistantCharacter* character = app.Assistant().Character();
        auto box = OpenBox(app);
        QTRY_VERIFY(box->isVisible());
        const QRect boxFrame = box->frameGeometry();
        box->close();
        // Straight across the box's middle, from left of it to right of it.
        const QPoint frame = app.frameGeometry().topLeft();
        const int top = boxFrame.center().y() - 48;
        character->move(boxFrame.left() - 150, top);
        const QPoint walkEnd(boxFrame.right() + 60, top);
        app.Assistant().MoveTo({CheckedInt16(walkEnd.x() - frame.x()), CheckedInt16(walkEnd.y() - frame.y())});
        QTRY_VERIFY_WITH_TIMEOUT(boxFrame.contains(character->Figure().center()), 3000);
        box->open();
        QTRY_VERIFY(!box->frameGeometry().intersects(character->Figure()));
        QTest::qWait(1000);  // longer than the walk would have lasted
        box->close();
        QTRY_COMPARE(character->pos(), walkEnd);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        QCOMPARE(character->pos(), walkEnd);
    }

    // The learner drags the character while a modal box has pushed it aside: when the box
    // closes it stays where it was dropped.
    void aCharacterDraggedWhileSteppedAsideStaysWhereDropped() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        AssistantCharacter* character = app.Assistant().Character();
        auto box = OpenBox(app);
        QTRY_VERIFY(box->isVisible());
        const QPoint under = box->frameGeometry().center() - QPoint(48, 48);
        character->move(under);
        box->move(box->pos() + QPoint(1, 0));  // the box moves over it: it steps aside
        QTRY_VERIFY(!box->frameGeometry().intersects(character->Figure()));
        const QPoint grip = character->mapToGlobal(QPoint(48, 48));
        const QPoint drop = QPoint(box->frameGeometry().left() - 80, box->frameGeometry().bottom() + 80);
        SendMouse(character, QEvent::MouseButtonPress, grip, Qt::LeftButton);
        SendMouse(character, QEvent::MouseMove, grip + (drop - grip) / 2, Qt::LeftButton);
        SendMouse(character, QEvent::MouseMove, drop, Qt::LeftButton);
        SendMouse(character, QEvent::MouseButtonRelease, drop, Qt::NoButton);
        const QPoint dropped = character->pos();
        QVERIFY(dropped != under);
        box->close();
        QTest::qWait(50);
        QCOMPARE(character->pos(), dropped);
    }

    // Where the balloon stands: at the screen's left edge, clear of the figure once it is kept on
    // the screen; after the character has pointed at a control and walked on, in its first place
    // again, left of the figure, even over the control it pointed at.
    void theBalloonStandsClearOfTheFigureAndOnlyOfTheControlSpokenOf() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0.2);  // a speech shows for about a second
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        AssistantCharacter* character = app.Assistant().Character();
        const QRect screen = character->screen()->availableGeometry();
        const QString speech = "The message or page you pick is shown here, beside the tree of your references.";
        const auto balloon = [&] { return character->SpeechBalloon()->frameGeometry(); };

        character->move(screen.left(), screen.center().y());
        character->SetSpeech(speech);
        QVERIFY(screen.contains(balloon()));
        QVERIFY(!balloon().intersects(character->Figure()));

        character->move(screen.center() - QPoint(48, 48));
        character->SetSpeech(speech);
        const QRect firstPlace = balloon();
        QVERIFY(firstPlace.right() < character->Figure().left());
        character->SetSpeech({});
        QWidget control(&app, Qt::Tool | Qt::FramelessWindowHint);
        control.setGeometry(QRect(firstPlace.center() - QPoint(10, 10), QSize(20, 20)));
        control.show();
        const CharacterPlace here = *app.Assistant().Place();
        app.Assistant().GestureAt(here, &control);
        app.Assistant().Speak(speech.toStdString());
        QTRY_COMPARE(character->Speech(), speech);
        QVERIFY(!balloon().intersects(control.geometry()));
        app.Assistant().MoveTo(here);
        app.Assistant().Speak(speech.toStdString());
        QTRY_COMPARE(balloon(), firstPlace);
        QCOMPARE(character->Speech(), speech);
    }

    // The session restarts while a script plays, with a window of it open or none yet: the script
    // ends with its session. Its words ending afterwards open nothing on the new session.
    void aScriptEndsWithItsSession_data() {
        QTest::addColumn<QString>("firstLines");
        QTest::newRow("no window open") << "";
        QTest::newRow("its Team Interaction open") << "OPENWINDOW(FRMTEAMINTERACTION)\n";
    }
    void aScriptEndsWithItsSession() {
        QFETCH(QString, firstLines);
        test::AppTestSession session;
        test::UseScripts({{"session.txt", firstLines.toStdString() + "SPEAK(\"Hello\")\nOPENWINDOW(FRMSTAFFING)\n"
                                                                    "SPEAK(\"Look\")\n"}});
        frmApp app;
        Start(app, 100);  // every action lasts long: the test ends the words
        CurrentShellServices().PlayScript("session.txt");
        QTRY_COMPARE(app.Assistant().Character()->Speech(), QString("Hello"));
        const AgentRequestId words = app.agentRequest_;
        QVERIFY(words != NoRequest);

        QAction* restart = app.Menus().mnuSessionRestartItem;
        restart->setEnabled(true);  // as after the administrator's login
        restart->trigger();
        emit app.Assistant().RequestComplete(words);
        QTest::qWait(20);
        QVERIFY(!app.AgentScript() || app.AgentScript()->AtEndOfScript());
        QVERIFY(!ShownWindowOf(app, "qm::frmStaffing"));
        QVERIFY(!ShownWindowOf(app, "qm::frmTeamInteraction"));
    }

    // With staffing switched off in the scenario, a line about the staffing window passes over,
    // closing the script's window of the section as the script does: the section plays on.
    void aLineAboutStaffingSwitchedOffPlaysTheSectionOn() {
        test::AppTestSession session;
        test::UseFixtureWith("staffing-off", "UPDATE Configuration SET EnableStaffing = 0;");
        test::UseScripts({{"off.txt", "OPENWINDOW(FRMTEAMINTERACTION)\nSPEAK(\"One\")\nOPENWINDOW(FRMSTAFFING)\n"
                                      "SPEAK(\"Two\")\nSECTIONSTART\nSPEAK(\"Three\")\n"}});
        frmApp app;
        Start(app, 100);  // every action lasts long: only the learner's clicks move the script on
        QVERIFY(!app.Menus().Button("Staffing")->isEnabled());
        CurrentShellServices().PlayScript("off.txt");
        AssistantCharacter* character = app.Assistant().Character();
        QTRY_COMPARE(character->Speech(), QString("One"));
        QVERIFY(ShownWindowOf(app, "qm::frmTeamInteraction"));

        session.prompter.Answer(MsgResult::Yes);  // Continue
        QTest::mouseClick(character, Qt::LeftButton);
        QTest::qWait(50);
        QTRY_COMPARE(character->Speech(), QString("Two"));
        QCOMPARE(app.AgentScript()->CurrentLine(), 5);  // waiting on its words
        QVERIFY(!ShownWindowOf(app, "qm::frmTeamInteraction"));
        QVERIFY(!ShownWindowOf(app, "qm::frmStaffing"));
    }

    // Skip Ahead into a section whose first line opens a weekly window: the window is open as
    // soon as the answer is given, whichever window the section skipped had open.
    void skippingAheadOpensTheNextSectionsWindow_data() {
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("className");
        QTest::newRow("Staffing after Staffing") << "FRMSTAFFING" << "FRMSTAFFING" << "qm::frmStaffing";
        QTest::newRow("Staffing after Team Interaction") << "FRMTEAMINTERACTION" << "FRMSTAFFING" << "qm::frmStaffing";
        QTest::newRow("Stakeholder Relations after Staffing") << "FRMSTAFFING" << "FRMSTAKEHOLDERS" << "qm::frmStakeholders";
    }
    void skippingAheadOpensTheNextSectionsWindow() {
        QFETCH(QString, skipped);
        QFETCH(QString, next);
        QFETCH(QString, className);
        test::AppTestSession session;
        test::UseScripts({{"skip.txt", "OPENWINDOW(" + skipped.toStdString() + ")\nSPEAK(\"One\")\nSECTIONSTART\n"
                                       "OPENWINDOW(" + next.toStdString() + ")\nSPEAK(\"Two\")\n"}});
        frmApp app;
        Start(app, 100);  // every action lasts long: only the learner's clicks move the script on
        CurrentShellServices().PlayScript("skip.txt");
        AssistantCharacter* character = app.Assistant().Character();
        QTRY_COMPARE(character->Speech(), QString("One"));

        session.prompter.Answer(MsgResult::No);  // Skip Ahead
        QTest::mouseClick(character, Qt::LeftButton);
        QVERIFY(ShownWindowOf(app, className));
        QTest::qWait(20);
        QVERIFY(ShownWindowOf(app, className));
        QTRY_COMPARE(character->Speech(), QString("Two"));
    }

    // A script asks again for the dialog it shows: the learner's changes in it stay.
    void aScriptAskingAgainForItsDialogKeepsTheLearnersChanges() {
        test::AppTestSession session;
        test::UseScripts({{"again.txt", "GESTUREFORM(FRMSTAFFING, \"One\")\nGESTUREFORM(FRMSTAFFING, \"Two\")\n"
                                        "SPEAK(\"Bye\")\n"}});
        frmApp app;
        Start(app, 100);  // every action lasts long: only the learner's clicks move the script on
        CurrentShellServices().PlayScript("again.txt");
        QPointer<frmStaffing> staffing = app.findChild<frmStaffing*>();
        QVERIFY(staffing && staffing->isVisible());
        auto* grid = staffing->findChild<QTableWidget*>("gridStaff");
        const auto texts = [&] {
            QStringList cells;
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int col = 0; col < grid->columnCount(); ++col) cells << (grid->item(row, col) ? grid->item(row, col)->text() : "");
            return cells;
        };
        const QStringList before = texts();
        session.prompter.Answer(MsgResult::OK);  // the request or release the click asks about
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
        const QStringList edited = texts();
        QVERIFY(edited != before);

        session.prompter.Answer(MsgResult::Yes);  // Continue
        QTest::mouseClick(app.Assistant().Character(), Qt::LeftButton);
        QCOMPARE(app.AgentScript()->CurrentLine(), 3);  // waiting on the second words on the dialog
        QVERIFY(staffing && staffing->isVisible());
        QCOMPARE(texts(), edited);
    }

    // The character's words on the staffing window end while the learner has the program's
    // attention elsewhere: in a question of that window (a request for a worker), in the window
    // itself taken up by the toolbar's Staffing, or away with the main window minimised. The
    // script waits, opening and closing nothing meanwhile and bringing nothing back; then it
    // plays on, or moves to its next section when the learner closed the window it speaks of.
    void theScriptWaitsWhileTheLearnerIsElsewhere_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<int>("lineAfter");
        QTest::newRow("a question of the script's window") << "question" << 5;
        QTest::newRow("the toolbar's window") << "toolbar" << 8;
        QTest::newRow("the main window minimised") << "minimised" << 5;
    }
    void theScriptWaitsWhileTheLearnerIsElsewhere() {
        QFETCH(QString, elsewhere);
        QFETCH(int, lineAfter);
        test::AppTestSession session;
        ModalQuestionPrompter questions;
        Platform().prompter = &questions;
        test::UseScripts({{"waits.txt", "GESTUREFORM(FRMSTAFFING, \"Look\")\nCLOSEWINDOW(FRMSTAFFING)\n"
                                        "OPENWINDOW(FRMTEAMINTERACTION)\nSPEAK(\"More\")\nSECTIONSTART\n"
                                        "OPENWINDOW(FRMSTAKEHOLDERS)\nSPEAK(\"Next\")\nSPEAK(\"Bye\")\n"}});
        frmApp app;
        Start(app, 100);  // every action lasts long: the test ends the words
        CurrentShellServices().PlayScript("waits.txt");
        QPointer<frmStaffing> staffing = app.findChild<frmStaffing*>();
        QVERIFY(staffing && staffing->isVisible());

        bool waited = false;
        const auto wordsEndMeanwhile = [&] {
            emit app.Assistant().RequestComplete(app.agentRequest_);
            waited = staffing && staffing->isVisible() && !ShownWindowOf(app, "qm::frmTeamInteraction") &&
                     !ShownWindowOf(app, "qm::frmStakeholders") && app.AgentScript()->CurrentLine() == 2 &&
                     (elsewhere != "minimised" || app.isMinimized());
        };
        if (elsewhere == "toolbar") {
            test::WhenDialogShows([&](QDialog& modal) {
                wordsEndMeanwhile();
                modal.findChild<QPushButton*>("OKButton")->click();
            });
            app.Menus().Button("Staffing")->trigger();
        } else if (elsewhere == "question") {
            questions.whileOpen = wordsEndMeanwhile;
            auto* grid = staffing->findChild<QTableWidget*>("gridStaff");
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
            QCOMPARE(questions.Questions().size(), size_t{1});
        } else {
            app.showMinimized();
            wordsEndMeanwhile();
            app.showNormal();
        }
        QVERIFY(waited);
        QTRY_VERIFY(ShownWindowOf(app, lineAfter == 8 ? "qm::frmStakeholders" : "qm::frmTeamInteraction"));
        QVERIFY(!staffing || !staffing->isVisible());
        QCOMPARE(app.AgentScript()->CurrentLine(), lineAfter);  // waiting on the words after it
    }

    // A window moved under the rest place while a script has the character elsewhere: at the
    // script's end the character walks to where it rests now, not to where it stood before.
    void aScriptEndsWithTheCharacterClearOfWindowsMovedMeanwhile() {
        test::AppTestSession session;
        test::UseScripts({{"away.txt", "MOVETOFORM(FRMREPORTS)\nSPEAK(\"Hello\")\n"}});
        frmApp app;
        Start(app, 0.5);
        app.PlanningBtnClick();
        QMdiSubWindow* planning = nullptr;
        for (QMdiSubWindow* child : app.MdiArea()->subWindowList())
            if (child->windowTitle() == "Planning") planning = child;
        QVERIFY(planning);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        AssistantCharacter* character = app.Assistant().Character();
        const QPoint restBefore = character->pos();
        const QPoint restCentre = character->Figure().center();
        CurrentShellServices().PlayScript("away.txt");
        QTRY_COMPARE(character->Speech(), QString("Hello"));
        const QPoint under = planning->mapFromGlobal(restCentre);
        planning->move(planning->pos() + QPoint(under.x() - planning->width() + 20, under.y() - 10));
        QTRY_VERIFY(!app.AgentScript() || app.AgentScript()->AtEndOfScript());
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        QVERIFY(character->pos() != restBefore);
        QCOMPARE(CoveredByCharacter(app).join(", "), QString());
    }

    void theCharacterRestsClearOfToolsFollowsTheWindowAndCanBeDragged() {
        test::AppTestSession session;
        frmApp app;
        Start(app, 0);
        AssistantCharacter* character = app.Assistant().Character();
        QCOMPARE(CoveredByCharacter(app).join(", "), QString());
        // In a narrow window its rest place moves clear of the buttons too.
        app.showNormal();
        app.resize(560, 420);
        QTRY_COMPARE(app.size(), QSize(560, 420));
        QTRY_VERIFY(app.frameGeometry().contains(character->geometry()));
        QCOMPARE(CoveredByCharacter(app).join(", "), QString());
        // It moves with the main window.
        QPoint before = character->pos();
        app.move(app.pos() + QPoint(40, 30));
        QTRY_COMPARE(character->pos(), before + QPoint(40, 30));

        // Dragged by the learner, it stays where it is dropped and asks nothing, though the
        // button comes up over it.
        const size_t questions = session.prompter.Questions().size();
        before = character->pos();
        const QPoint gripOnScreen = character->mapToGlobal(QPoint(48, 48));
        SendMouse(character, QEvent::MouseButtonPress, gripOnScreen, Qt::LeftButton);
        for (QPoint step : {QPoint(10, 5), QPoint(60, 45), QPoint(-70, 90)})
            SendMouse(character, QEvent::MouseMove, gripOnScreen + step, Qt::LeftButton);
        QVERIFY(character->rect().contains(character->mapFromGlobal(gripOnScreen + QPoint(-70, 90))));
        SendMouse(character, QEvent::MouseButtonRelease, gripOnScreen + QPoint(-70, 90), Qt::NoButton);
        QCOMPARE(character->pos(), before + QPoint(-70, 90));
        QTest::qWait(20);
        QCOMPARE(session.prompter.Questions().size(), questions);
        QVERIFY(!app.AgentScript());
        // A wobble within the drag distance leaves it in place: that is a click, which offers the tour.
        before = character->pos();
        session.prompter.Answer(MsgResult::No);
        const QPoint wobble(1, 1);
        SendMouse(character, QEvent::MouseButtonPress, character->mapToGlobal(QPoint(48, 48)), Qt::LeftButton);
        SendMouse(character, QEvent::MouseMove, character->mapToGlobal(QPoint(48, 48) + wobble), Qt::LeftButton);
        SendMouse(character, QEvent::MouseButtonRelease, character->mapToGlobal(QPoint(48, 48) + wobble), Qt::NoButton);
        QCOMPARE(character->pos(), before);
        QCOMPARE(session.prompter.Questions().size(), questions + 1);
        QCOMPARE(session.prompter.Questions().back().text, std::string("Would you like me to show you around?"));
        // From there on it keeps its place in the window, also when the window grows.
        before = character->pos();
        app.resize(700, 480);
        QTRY_COMPARE(app.size(), QSize(700, 480));
        QTest::qWait(20);
        QCOMPARE(character->pos(), before);
    }

    void aQuestionTakesTheSpeechsPlaceAndTheTourWaitsForIt() {
        test::AppTestSession session;
        BalloonPrompter prompter;
        Platform().prompter = &prompter;
        test::UseScripts({{"tour.txt", "SPEAK(\"Welcome to the tour\")\nSPEAK(\"Second\")\n"}});
        frmApp app;
        Start(app, 0.2);  // a speech shows for 300 ms
        AssistantCharacter* character = app.Assistant().Character();
        int completed = 0;
        connect(&app.Assistant(), &ProjectAssistant::RequestComplete, [&] { ++completed; });
        CurrentShellServices().PlayScript("tour.txt");
        QTRY_COMPARE(character->Speech(), QString("Welcome to the tour"));

        // The exit question while the speech shows: the speech makes way, and nothing moves on
        // while it is open, however long the learner takes.
        QString speechWhileAsked = "unset";
        QString poseWhileAsked;
        int completedWhileAsked = -1;
        int lineWhileAsked = 0;
        prompter.whileOpen = [&] {
            speechWhileAsked = character->Speech();
            poseWhileAsked = character->Pose();
            const int before = completed;
            const int line = app.AgentScript()->CurrentLine();
            QTest::qWait(600);
            completedWhileAsked = completed - before;
            lineWhileAsked = app.AgentScript()->CurrentLine() - line;
        };
        prompter.Answer(MsgResult::No);
        QVERIFY(!app.close());
        QCOMPARE(speechWhileAsked, QString());
        QCOMPARE(poseWhileAsked, QString("Sad"));
        QCOMPARE(completedWhileAsked, 0);
        QCOMPARE(lineWhileAsked, 0);
        // Answered, the speech shows again and the tour goes on.
        QCOMPARE(character->Speech(), QString("Welcome to the tour"));
        QTRY_COMPARE(character->Speech(), QString("Second"));
        QTRY_VERIFY(!app.AgentScript());
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());

        // After a work-week question the character comes back to its rest pose.
        prompter.whileOpen = [&] { poseWhileAsked = character->Pose(); };
        prompter.Answer(MsgResult::No);
        app.WorkWeekBtnClick();
        QCOMPARE(prompter.asked.back().substr(0, 30), std::string("There are one or more unread i"));
        QCOMPARE(poseWhileAsked, QString("GetAttention"));
        QCOMPARE(character->Pose(), QString());
    }

    void completedRequestsResumeTheScript() {
        test::AppTestSession session;
        test::UseScripts({{"steps.txt", kSteps}});
        frmApp app;
        Start(app, 0);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        const CharacterPlace home = *app.Assistant().Place();
        app.Assistant().MoveTo({10, 300});
        CurrentShellServices().PlayScript("steps.txt");
        QVERIFY(app.AgentScript());
        // Each awaited speech completes and plays the next line, to the end and the walk home.
        QTRY_VERIFY(!app.AgentScript());
        QTRY_COMPARE(app.agentRequest_, NoRequest);
        QTRY_VERIFY(app.Assistant().Requests().IsIdle());
        QCOMPARE(app.Assistant().Place()->left, home.left);
        QCOMPARE(app.Assistant().Place()->top, home.top);

        // While the character shows, the exit question is its balloon's yes or no.
        session.prompter.Answer(MsgResult::No);
        QVERIFY(!app.close());
        QCOMPARE(session.prompter.Questions().back().text, std::string("Are you sure you want to exit the application?"));
        QCOMPARE(session.prompter.Questions().back().buttons, MsgButtons::YesNo);
    }
};

QTEST_MAIN(tst_assistant)
#include "tst_assistant.moc"
