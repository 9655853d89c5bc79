/*
 * Each command or dialog button is run after a fault has been arranged in the model, and the test
 * checks that the central error handler shows exactly one box whose text holds an expected phrase.
 * It also checks that the program keeps running: the main window stays up, no override cursor is
 * left and queued events are still delivered. Faults() is a table of command, arrange, drive and
 * mention, and the data function turns each entry into one row by its index. Modal windows are
 * worked through OnNextModal, which must be armed before the command that opens them, because that
 * command blocks. Further tests cover Go to week stopping at a failure, a failed week being undone
 * from the history and run once again, tools switched off after a failed scenario load, and the
 * splash outliving an error box left open.
 */
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "planning/ResourcePlan.h"
#include "runtime/AppSettings.h"
#include "runtime/RuntimeError.h"
#include "shell/WeekToRun.h"
#include "shell/ui/frmGotoWeek.h"
#include "shell/ui/frmReassign.h"
#include "shell/ui/frmSplash.h"
#include "simulation/Project.h"
#include "tests/shell/ui/AppTestSession.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

using qm::frmApp;
using qm::MsgResult;
using qm::ScriptedPrompter;
using qm::test::AppTestSession;
using qm::test::StartApp;
using qm::test::UseFixtureWith;

namespace {

// The texts of the central error handler's boxes among the questions asked.
std::vector<std::string> ErrorsShown(const ScriptedPrompter& prompter) {
    std::vector<std::string> errors;
    // Only questions carrying the error handler's title count, so scripted Yes/OK prompts and file
    // dialogs asked along the way are left out.
    for (const auto& question : prompter.Questions())
        if (question.title == "Quillmarsh Error") errors.push_back(question.text);
    return errors;
}

// Acts on the next modal window once it shows (within five seconds), then closes it if the
// action left it open.
void OnNextModal(std::function<void(QWidget&)> action) {
    // Parented to the application so the timer outlives this call; it fires inside the modal
    // window's own event loop, since the command that opens the window blocks in exec().
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, polls = 0]() mutable {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        // The poll runs every 10 ms, so 500 polls give up after 5 seconds.
        if (!modal && ++polls < 500) return;
        poll->stop();
        poll->deleteLater();
        // When the wait ran out with no modal window, the action is skipped.
        if (!modal) return;
        action(*modal);
        // The QPointer turns null if the action destroyed the window, so a window that is already
        // gone is not touched again.
        if (modal && modal->isVisible()) modal->close();
    });
    poll->start(10);
}

// The button is found by object name among the window's descendants.
void Click(QWidget& window, const char* button) { window.findChild<QPushButton*>(button)->click(); }

// The administrator's commands, reached as after a login.
void Trigger(QAction* item) {
    // The administrator's actions are off until a login, and a disabled QAction ignores trigger(),
    // so the action is enabled first.
    item->setEnabled(true);
    item->trigger();
}

// A rule action that fails inside the week: the handler of the week's change raises.
void FailTheWeek(qm::Project& project) {
    // From here on every change of the week raises, so the first change inside a run fails it; the
    // text is what the Work Week row looks for.
    project.Events().Change.Connect([] { qm::Raise(qm::ErrorNumber::InvalidArgument, "Rule", "The rule's action failed."); });
}

// The first plan item is given skill id 99, the id the rows' mention "skill id 99" expects in the
// error.
void NameAnUnknownSkillInThePlan(qm::Project& project) { project.ResourcePlan()->Item(1)->SetSkillId(99); }

QByteArray PlanHeader() {
    QByteArray header = "Skill\tResource";
    // Skill and Resource plus W1 to W32 make 34 tab-separated columns, so a full data line holds
    // 33 tabs.
    for (int week = 1; week <= 32; ++week) header += "\tW" + QByteArray::number(week);
    return header + "\r\n";
}

// Writes a plan file of these bytes and answers the next file dialog with it.
void AnswerPlanFile(AppTestSession& session, const QString& name, const QByteArray& bytes) {
    // Each plan file is written under the tests' temporary folder, named per case so rows don't
    // share a file.
    const QString plan = QString::fromStdString(qm::test::TestTempDir()) + "/" + name;
    QFile file(plan);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Queued as the answer to the next file dialog the prompter is asked, which is the one the
    // import command opens.
    session.prompter.AnswerFile(plan.toStdString());
}

// A scenario whose load fails: no task to load.
std::string BrokenScenario() {
    // The only row inserted is a skill, so the scenario has no task and its load fails with an
    // error naming Tasks.
    return qm::test::ScenarioFromSql("no-tasks.db", "INSERT INTO Skills (SkillId, Name, DefaultCost) VALUES (1, 'Analysis', 1400);\n");
}

// One command driven after `arrange` made its next call into the model fail; `mention` is a
// text the error must hold.
struct Fault {
    // Also the QTest row name.
    const char* command;
    // Runs on the started application before drive; it either plants the fault in the model or
    // scripts the prompter's answers.
    std::function<void(frmApp&, AppTestSession&)> arrange;
    // Triggers the command, arming OnNextModal first wherever the command opens a modal window.
    std::function<void(frmApp&)> drive;
    // A substring the single error's text must contain.
    std::string mention;
};

const std::vector<Fault>& Faults() {
    // Built once on first use; the data function and the test both index this same vector, so row
    // number and index stay matched.
    static const std::vector<Fault> faults = {
        {"Tools > Staffing > View resource plan, a row with an unknown skill",
         [](frmApp& app, AppTestSession&) { NameAnUnknownSkillInThePlan(*app.Project()); },
         [](frmApp& app) {
             // Armed before the trigger, because the staffing window is modal and trigger()
             // returns only once it closes.
             OnNextModal([](QWidget& staffing) { Click(staffing, "btnResourcePlan"); });
             app.Menus().mnuStaffingItem->trigger();
         },
         "skill id 99"},
        {"Staffing button with no worker pool",
         [](frmApp& app, AppTestSession&) { app.Project()->SetResources(nullptr); },
         [](frmApp& app) { app.Menus().Button("Staffing")->trigger(); }, "No scenario is loaded"},
        {"Staffing > OK, a listed worker has left the pool", [](frmApp&, AppTestSession&) {},
         [](frmApp& app) {
             // The worker leaves the pool while the window still lists it, so OK then works on a
             // listed worker that is no longer there.
             OnNextModal([&app](QWidget& staffing) {
                 app.Project()->Resources()->Remove(app.Project()->Resources()->Item(1)->Name());
                 Click(staffing, "OKButton");
             });
             app.Menus().Button("Staffing")->trigger();
         },
         "OKButton_Click"},
        {"Staffing > a click on a worker, the question fails",
         [](frmApp&, AppTestSession& session) { session.prompter.Answer(MsgResult::Yes); },
         [](frmApp& app) {
             // setCurrentCell does not emit cellClicked, so the click signal is emitted by hand on
             // row 0, column 1.
             OnNextModal([](QWidget& staffing) {
                 auto* grid = staffing.findChild<QTableWidget*>("gridStaff");
                 grid->setCurrentCell(0, 1);
                 emit grid->cellClicked(0, 1);
             });
             app.Menus().Button("Staffing")->trigger();
         },
         "gridStaff_Click"},
        {"Reassign Worker > View resource plan, a row with an unknown skill",
         [](frmApp& app, AppTestSession&) { NameAnUnknownSkillInThePlan(*app.Project()); },
         [](frmApp& app) {
             // Built directly on the first worker and shown without a modal loop, so Click can run
             // straight after show().
             qm::frmReassign dialog(*app.Project(), *app.Project()->Resources()->Item(1), &app);
             dialog.show();
             Click(dialog, "btnResourcePlan");
         },
         "skill id 99"},
        {"Work Week, a rule action fails", [](frmApp& app, AppTestSession&) { FailTheWeek(*app.Project()); },
         [](frmApp& app) { qm::test::RunOneWeek(app); }, "The rule's action failed."},
        {"Testing > Import Plan, a line with an unknown skill",
         [](frmApp&, AppTestSession& session) { AnswerPlanFile(session, "unknown-skill.pln", PlanHeader() + "99\t" + QByteArray(32, '\t') + "\r\n"); },
         [](frmApp& app) { Trigger(app.Menus().mnuTestingImportPlan); }, "Line 2 of the plan file"},
        {"Testing > Import Plan, a line naming no worker of the pool",
         [](frmApp&, AppTestSession& session) {
             // 1, a tab and Nobody, then 32 tabs, make 33 tabs, matching the header's 34 columns.
             AnswerPlanFile(session, "unknown-worker.pln", PlanHeader() + "1\tNobody" + QByteArray(32, '\t') + "\r\n");
         },
         [](frmApp& app) { Trigger(app.Menus().mnuTestingImportPlan); }, "names the worker 'Nobody'"},
        {"Testing > Import Plan, a cell naming no task of the project",
         [](frmApp&, AppTestSession& session) {
             // 1, two tabs and 99, then 31 more tabs, give 33 tabs, with 99 in the W1 column; the
             // mention names that cell.
             AnswerPlanFile(session, "unknown-task.pln", PlanHeader() + "1\t\t99" + QByteArray(31, '\t') + "\r\n");
         },
         [](frmApp& app) { Trigger(app.Menus().mnuTestingImportPlan); }, "has '99' in the cell W1"},
        {"Testing > Import Plan, bytes without a line break",
         [](frmApp&, AppTestSession& session) { AnswerPlanFile(session, "noise.pln", QByteArray(4096, '\xA7')); },
         [](frmApp& app) { Trigger(app.Menus().mnuTestingImportPlan); }, "Line 1 of the plan file"},
        {"Testing > Export Plan into a missing folder",
         [](frmApp&, AppTestSession& session) { session.prompter.AnswerFile("/nowhere/at/all/plan.pln"); },
         [](frmApp& app) { Trigger(app.Menus().mnuTestingExportPlan); }, "could not be written"},
        {"Admin > Database, a scenario that fails to load",
         [](frmApp&, AppTestSession& session) { session.prompter.AnswerFile(BrokenScenario()); },
         [](frmApp& app) { Trigger(app.Menus().mnuDatabaseItem); }, "Tasks"},
        {"File > Exit, the question fails",
         [](frmApp&, AppTestSession& session) { session.prompter.Answer(MsgResult::Yes); },
         [](frmApp& app) { app.Menus().mnuExitItem->trigger(); }, "MDIForm_QueryUnload"},
        {"Admin > Login > OK, the question fails",
         [](frmApp&, AppTestSession& session) { session.prompter.Answer(MsgResult::Yes); },
         [](frmApp& app) {
             OnNextModal([](QWidget& login) {
                 // A wrong password, so OK goes on to the question whose scripted Yes the arrange
                 // step queued.
                 login.findChild<QLineEdit*>("txtPassword")->setText("not the password");
                 Click(login, "cmdOK");
             });
             app.Menus().mnuLoginItem->trigger();
         },
         "cmdOK_Click"},
        {"Testing > Options > OK, the question fails",
         [](frmApp&, AppTestSession& session) { session.prompter.Answer(MsgResult::Yes); },
         [](frmApp& app) {
             OnNextModal([](QWidget& options) {
                 // The second conditions option with a non-numeric range, so OK has a value it
                 // cannot read.
                 options.findChild<QRadioButton*>("rbConditions2")->click();
                 options.findChild<QLineEdit*>("txtConditionRange")->setText("x");
                 Click(options, "OKButton");
             });
             Trigger(app.Menus().mnuTestingOptions);
         },
         "OKButton_Click"},
    };
    return faults;
}

}  // namespace

// Each test builds its own session and main window, so faults planted in one test don't carry over
// into the next.
class tst_commandFaults : public QObject {
    Q_OBJECT

private slots:
    void eachCommandShowsOneErrorAndTheProgramGoesOn_data() {
        QTest::addColumn<int>("fault");
        // The row carries only the index into Faults(), which keeps the data column a plain int
        // that needs no metatype.
        for (size_t i = 0; i < Faults().size(); ++i) QTest::newRow(Faults()[i].command) << static_cast<int>(i);
    }
    void eachCommandShowsOneErrorAndTheProgramGoesOn() {
        QFETCH(int, fault);
        const Fault& f = Faults()[static_cast<size_t>(fault)];
        // The session is declared before the window, so it is destroyed after it and its prompter
        // still records anything the window asks while closing.
        AppTestSession session;
        frmApp app;
        StartApp(app);
        f.arrange(app, session);
        f.drive(app);
        const std::vector<std::string> errors = ErrorsShown(session.prompter);
        // Exactly one box, so a failure reported again on its way up the call chain fails the
        // test.
        QCOMPARE(errors.size(), size_t{1});
        // On failure the error's actual text is printed.
        QVERIFY2(errors.front().find(f.mention) != std::string::npos, errors.front().c_str());
        // Still running: the window is up, no hourglass is left behind and events still flow.
        QVERIFY(app.isVisible());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        bool delivered = false;
        // A queued zero-delay call that only runs if the event loop still dispatches; QTRY_VERIFY
        // spins the loop until it does or the timeout passes.
        QTimer::singleShot(0, [&] { delivered = true; });
        QTRY_VERIFY(delivered);
    }

    // The week's run stops at the failure; the hourglass goes and the captions show the week to run.
    void aFailureStopsGotoWeek_data() {
        QTest::addColumn<bool>("ruleFails");
        QTest::newRow("a rule action fails") << true;
        QTest::newRow("the autosave fails (disk full)") << false;
    }
    void aFailureStopsGotoWeek() {
        QFETCH(bool, ruleFails);
        AppTestSession session;
        frmApp app;
        StartApp(app);
        qm::Project& project = *app.Project();
        // Input dialog asks for week 4, so up to three weeks would run; the failing rule stops the
        // first.
        if (ruleFails) {
            FailTheWeek(project);
            OnNextModal([](QWidget& input) {
                input.findChild<QLineEdit*>("txtWeek")->setText("4");
                Click(input, "OKButton");
            });
            Trigger(app.Menus().mnuTestingGotoWeek);
        } else {
            int saves = 0;
            // The second callback counts each save the progress dialog makes and raises on the
            // second, after one has succeeded.
            qm::GotoWeekHooks hooks{{}, [&saves] {
                                        if (++saves == 2) qm::Raise(61, "Archive", "Disk full");
                                        return true;
                                    },
                                    {},
                                    {}};
            // The dialog's own settings with autosave on, so saves happen during the run.
            qm::AppSettings settings;
            settings.SetAutosave(true);
            qm::frmGotoWeek progress(project, settings, std::move(hooks), &app);
            progress.SetWeek(4);
            progress.exec();
            // Exactly two saves: none was tried after the failing one.
            QCOMPARE(saves, 2);
        }
        const std::vector<std::string> errors = ErrorsShown(session.prompter);
        QCOMPARE(errors.size(), size_t{1});
        QVERIFY2(errors.front().find("frmGotoWeek") != std::string::npos, errors.front().c_str());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // Covers the dialog opened by the menu as well as the local one, since both are children
        // of the main window.
        for (const qm::frmGotoWeek* progress : app.findChildren<qm::frmGotoWeek*>()) QVERIFY(!progress->isVisible());
        // Each week adds 5 to the calendar in these tests, so reaching week 4 would give 15; below
        // that, the run stopped early.
        QVERIFY(project.CalendarTime() < 15);
        if (ruleFails) {
            // Both captions must name the week that would run next; the menu item's text carries
            // its mnemonic ampersand.
            const int week = qm::WeekToRun(project);
            QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week %1").arg(week));
            QCOMPARE(app.Menus().mnuWorkWeekItem->text(), QString("&Work Week %1").arg(week));
        }
    }

    // A week that fails is undone with its status lines, in the history the session saves and in
    // the open reports window, whichever command ran it; run again, each week is there once.
    void aFailedWeekLeavesNoLinesInTheHistory_data() {
        QTest::addColumn<bool>("gotoWeek");
        QTest::newRow("Work Week") << false;
        QTest::newRow("Go to week") << true;
    }
    void aFailedWeekLeavesNoLinesInTheHistory() {
        QFETCH(bool, gotoWeek);
        AppTestSession session;
        frmApp app;
        StartApp(app);
        // Autosave off, so the test looks only at the history and not at saves.
        app.Settings()->SetAutosave(false);
        qm::Project& project = *app.Project();
        // The reports window is open after start, and its week tree is among the main window's
        // descendants.
        auto* reportsWeeks = app.findChild<QTreeWidget*>("tvwHistory");
        QVERIFY(reportsWeeks);
        // The second week fails on its third day, the first time only.
        bool failed = false;
        project.Events().WeekProgress.Connect([&](int16_t percent) {
            // A calendar of 5 or more means the first week is done; 60 percent is the third day of
            // five, and the flag lets it fail just once.
            if (percent != 60 || project.CalendarTime() < 5 || failed) return;
            failed = true;
            qm::Raise(qm::ErrorNumber::Overflow, "test", "The week's third day failed.");
        });
        const auto runTo = [&](int week) {
            // Work Week runs one week at a time until the week to run reaches the target, stopping
            // early once a new error box appears.
            if (!gotoWeek) {
                const size_t errors = ErrorsShown(session.prompter).size();
                while (qm::WeekToRun(project) < week && ErrorsShown(session.prompter).size() == errors)
                    qm::test::RunOneWeek(app);
                return;
            }
            // Go to week types the target into the input dialog and runs to it in one command.
            OnNextModal([week](QWidget& input) {
                input.findChild<QLineEdit*>("txtWeek")->setText(QString::number(week));
                Click(input, "OKButton");
            });
            Trigger(app.Menus().mnuTestingGotoWeek);
        };
        const auto count = [&](const std::string& text) {
            size_t n = 0;
            const std::string& history = app.History();
            // Searching from at + 1 counts every occurrence, overlapping ones included.
            for (size_t at = history.find(text); at != std::string::npos; at = history.find(text, at + 1)) ++n;
            return n;
        };

        // Week 1 runs and week 2 fails, so the calendar stays at 5 and only week 1's results are
        // kept.
        runTo(4);
        QCOMPARE(ErrorsShown(session.prompter).size(), size_t{1});
        QCOMPARE(project.CalendarTime(), int16_t{5});
        QCOMPARE(count("Results of Week 1"), size_t{1});
        QCOMPARE(count("Results of Week 2"), size_t{0});
        // One NUL character per kept week, as this count and the later count of two show.
        QCOMPARE(count(std::string(1, '\0')), size_t{1});
        QCOMPARE(reportsWeeks->topLevelItemCount(), 1);

        // The hook no longer fails, so week 2 now runs once, bringing the calendar to 10 and
        // leaving Work Week 3 as the next week.
        runTo(3);
        QCOMPARE(ErrorsShown(session.prompter).size(), size_t{1});
        QCOMPARE(project.CalendarTime(), int16_t{10});
        QCOMPARE(count("Results of Week 2"), size_t{1});
        QCOMPARE(count(std::string(1, '\0')), size_t{2});
        QCOMPARE(reportsWeeks->topLevelItemCount(), 2);
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 3"));
    }

    // A failed scenario load leaves an empty project: the tools that need a scenario are off,
    // and a window handed the project anyway says why instead of failing.
    void withoutAScenarioTheToolsAreOffAndStaffingSaysWhy() {
        AppTestSession session;
        // Stored before the window exists, so the start loads the broken scenario and reports one
        // error.
        qm::SaveAppRegKeyValue("Database", BrokenScenario());
        frmApp app;
        StartApp(app);
        QCOMPARE(ErrorsShown(session.prompter).size(), size_t{1});
        for (const char* key : {"Staffing", "Team Interaction", "Stakeholders", "Work Week"})
            QVERIFY2(!app.Menus().Button(key)->isEnabled(), key);
        QVERIFY(!app.Menus().mnuStaffingItem->isEnabled());
        QVERIFY(!app.Menus().mnuWorkWeekItem->isEnabled());

        // Trigger enables the action anyway, so the window is opened on the empty project and
        // reports that no scenario is loaded.
        Trigger(app.Menus().mnuStaffingItem);
        const std::vector<std::string> errors = ErrorsShown(session.prompter);
        QCOMPARE(errors.size(), size_t{2});
        QVERIFY2(errors.back().find("No scenario is loaded") != std::string::npos, errors.back().c_str());
        // The session of the empty project is still saved on the way out.
        session.prompter.Answer(MsgResult::OK);
        QVERIFY(app.close());
        QCOMPARE(ErrorsShown(session.prompter).size(), size_t{2});
    }

    // The learner leaves the first session's error box open longer than the splash plays: the
    // splash waits for the box, and the program goes on once it is answered. (The video starts
    // only after the box; without one the artwork's time runs out while the box is open.)
    void aLoadErrorLeftOpenPastTheSplashLeavesTheSplashAlive() {
        class SlowToAnswer : public ScriptedPrompter {
        public:
            MsgResult MessageBox(const std::string& text, qm::MsgButtons buttons, qm::MsgIcon icon,
                                 const std::string& title) override {
                // Each box stays open for the splash artwork's time plus 500 ms, running a nested
                // event loop so the splash keeps working meanwhile.
                QEventLoop open;
                QTimer::singleShot(qm::frmSplash::kArtworkMilliseconds + 500, &open, &QEventLoop::quit);
                open.exec();
                return ScriptedPrompter::MessageBox(text, buttons, icon, title);
            }
        };
        AppTestSession session;
        qm::Platform().programFolder = qm::test::TestTempDir();
        SlowToAnswer prompter;
        // The slow prompter replaces the session's one for this test, and Start() is called
        // directly instead of through StartApp.
        qm::Platform().prompter = &prompter;
        qm::SaveAppRegKeyValue("Database", BrokenScenario());
        frmApp app;
        app.Start();
        // The load error can take the artwork's time and more to be answered, hence the 10-second
        // wait.
        QTRY_COMPARE_WITH_TIMEOUT(ErrorsShown(prompter).size(), size_t{1}, 10000);
        QTRY_VERIFY(app.findChildren<qm::frmSplash*>().isEmpty());
        QVERIFY(app.isVisible());
        QVERIFY(app.Project() != nullptr);
    }
};

// Supplies main(), which creates the QApplication and runs every private slot of the class as a
// test.
QTEST_MAIN(tst_commandFaults)
#include "tst_commandFaults.moc"
