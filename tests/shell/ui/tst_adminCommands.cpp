/*
 * Drives the main window's administrator commands through a full program start with AppTestSession
 * and StartApp. A command that opens a dialog is answered by OnNextModal, which must be set up
 * before the command is triggered. Message boxes and file choices go through the session's
 * scripted prompter instead. Each test declares its session before its frmApp, so the window is
 * destroyed first and the prompter it was given outlives it.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "planning/ResourcePlan.h"
#include "project/Task.h"
#include "runtime/AppSettings.h"
#include "shell/ui/frmApp.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "tests/shell/ui/AppTestSession.h"

using qm::MsgResult;
using qm::frmApp;
using qm::test::AppTestSession;
using qm::test::StartApp;

// The administrator's commands of the main window's menus.
class tst_adminCommands : public QObject {
    Q_OBJECT

    // Runs `act` on the next modal window to open, once it is shown.
    template <typename Act>
    static void OnNextModal(Act act) {
        // The zero-delay timer fires at the first event processing after the trigger; for a
        // command that opens a modal dialog, that is the dialog's own loop. If no modal widget is
        // active then, act is skipped and the dialog stays open.
        QTimer::singleShot(0, [act] {
            if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
        });
    }
    // The login dialog's OK is pressed first; if the dialog is still visible afterwards because
    // the password was refused, Cancel is pressed so that the triggered command returns.
    static void LogIn(frmApp& app, const QString& password) {
        OnNextModal([password](QWidget* login) {
            login->findChild<QLineEdit*>("txtPassword")->setText(password);
            login->findChild<QPushButton*>("cmdOK")->click();
            if (login->isVisible()) login->findChild<QPushButton*>("cmdCancel")->click();
        });
        // The checks that follow each LogIn rely on the command returning only after the login
        // dialog has closed.
        app.Menus().mnuLoginItem->trigger();
    }
    // The session and testing entries are submenus, so their menuAction is the item that login
    // enables and logout disables.
    static QList<QAction*> AdminItems(const frmApp& app) {
        const auto& m = app.Menus();
        return {m.mnuDatabaseItem, m.mnuSettingsItem, m.mnuSessionItem->menuAction(), m.mnuTestingItem->menuAction(),
                m.mnuValidateItem};
    }

private slots:
    void loginEnablesTheAdministratorItemsAndLogoutDisablesThem() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        // A wrong password raises a message box through the prompter; the OK answer is given
        // before the attempt that raises it.
        session.prompter.Answer(MsgResult::OK);
        LogIn(app, "wrong");
        QCOMPARE(app.Menus().mnuLoginItem->text(), QString("Login..."));
        for (QAction* item : AdminItems(app)) QVERIFY(!item->isEnabled());
        LogIn(app, "tulip");
        QCOMPARE(app.Menus().mnuLoginItem->text(), QString("Logout"));
        for (QAction* item : AdminItems(app)) QVERIFY(item->isEnabled());
        // Triggering the item while logged in logs out without opening a dialog, which is why no
        // OnNextModal precedes it.
        app.Menus().mnuLoginItem->trigger();
        QCOMPARE(app.Menus().mnuLoginItem->text(), QString("Login..."));
        for (QAction* item : AdminItems(app)) QVERIFY(!item->isEnabled());
    }

    void plansAreExportedToANewFileAndImported() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        const std::string file = qm::test::TestTempDir() + "/new-plan.pln";
        session.prompter.AnswerFile(file);
        // Exporting asks the prompter for a file to save, with the plan files' filter, and writes
        // that file.
        app.Menus().mnuTestingExportPlan->trigger();
        QVERIFY(session.prompter.FileRequests().back().save);
        QCOMPARE(session.prompter.FileRequests().back().filter, std::string("Quillmarsh files (*.pln)|*.pln"));
        QVERIFY(QFile::exists(QString::fromStdString(file)));

        const int rows = app.Project()->ResourcePlan()->Count();
        // The plan is indexed from 1 here: Remove(1) drops the first row, and the row added later
        // is Item(rows + 1).
        app.Project()->ResourcePlan()->Remove(1);
        session.prompter.AnswerFile(file);
        app.Menus().mnuTestingImportPlan->trigger();
        QVERIFY(!session.prompter.FileRequests().back().save);
        // The count returns to rows rather than rows − 1 plus the file's rows, so the import
        // replaces the plan instead of appending to it.
        QCOMPARE(app.Project()->ResourcePlan()->Count(), rows);

        // A row for a worker who joins the pool only later, on a task the project gets only
        // later, as the scenario's own plans have, comes back too.
        QVERIFY(!app.Project()->Resources()->Contains("Mei Chen"));
        // Neither the worker nor task 7 exists yet, so the exported row names things the project
        // does not hold at import time.
        for (const auto& task : *app.Project()) QVERIFY(task->Id() != "7");
        // The row has skill 3, worker Mei Chen, and in week 5 the action of working on task 7.
        auto later = std::make_shared<qm::ResourcePlanLineItem>();
        later->SetSkillId(3);
        later->SetResourceName("Mei Chen");
        auto review = std::make_shared<qm::ResourcePlanAction>();
        review->SetWeekNum(5);
        review->SetAction(qm::ResourcePlanAction::WorkOnTasks);
        review->SetTask("7");
        later->Add(review);
        app.Project()->ResourcePlan()->Add(later);
        session.prompter.AnswerFile(file);
        app.Menus().mnuTestingExportPlan->trigger();
        // The new row is removed before importing, so only the import can bring it back.
        app.Project()->ResourcePlan()->Remove(rows + 1);
        session.prompter.AnswerFile(file);
        app.Menus().mnuTestingImportPlan->trigger();
        QCOMPARE(app.Project()->ResourcePlan()->Count(), rows + 1);
        QCOMPARE(QString::fromStdString(app.Project()->ResourcePlan()->Item(rows + 1)->ResourceName()), QString("Mei Chen"));
        // Week 5 of the reimported row reads as its task, 7.
        QCOMPARE(QString::fromStdString(app.Project()->ResourcePlan()->Item(rows + 1)->WeekNumItem(5)->AsText()), QString("7"));

        // A damaged file is reported, naming its line, and the plan stays.
        std::string header;
        // The header is kept, then a second line of two tab-separated fields is written in place
        // of the plan rows.
        std::getline(std::ifstream(file, std::ios::binary), header);
        std::ofstream(file, std::ios::binary) << header << "\n1\tAl\r\n";
        session.prompter.AnswerFile(file);
        app.Menus().mnuTestingImportPlan->trigger();
        QCOMPARE(app.Project()->ResourcePlan()->Count(), rows + 1);
        QVERIFY(session.prompter.Questions().back().text.find("Line 2 of the plan file") != std::string::npos);
    }

    // The names a plan may use were read with the scenario: the import needs its file no more.
    void aPlanImportsWithTheScenarioFileMovedAway() {
        AppTestSession session;
        // With empty extra SQL, the fixture scenario is built as its own moved-scenario.db in the
        // temp folder, so it can be renamed without touching other tests.
        qm::test::UseFixtureWith("moved-scenario", "");
        frmApp app;
        StartApp(app);
        const std::string file = qm::test::TestTempDir() + "/moved-scenario.pln";
        session.prompter.AnswerFile(file);
        app.Menus().mnuTestingExportPlan->trigger();
        const std::string scenario = qm::test::TestTempDir() + "/moved-scenario.db";
        QVERIFY(QFile::rename(QString::fromStdString(scenario), QString::fromStdString(scenario + ".moved")));
        const int rows = app.Project()->ResourcePlan()->Count();
        app.Project()->ResourcePlan()->Remove(1);
        // Questions are counted before the import; an unchanged count shows the import raised no
        // message without the scenario file.
        const size_t questions = session.prompter.Questions().size();
        session.prompter.AnswerFile(file);
        app.Menus().mnuTestingImportPlan->trigger();
        QCOMPARE(session.prompter.Questions().size(), questions);
        QCOMPARE(app.Project()->ResourcePlan()->Count(), rows);
    }

    void goToWeekRunsToTheWeekAndUpdatesTheCaptions() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        // Autosave is turned off so the run to the target week saves nothing.
        app.Settings()->SetAutosave(false);
        OnNextModal([](QWidget* input) {
            input->findChild<QLineEdit*>("txtWeek")->setText("3");
            input->findChild<QPushButton*>("OKButton")->click();
        });
        app.Menus().mnuTestingGotoWeek->trigger();
        // Calendar time counts five days a week, so going to week 3 ends at day (3 − 1) × 5 = 10.
        QCOMPARE(app.Project()->CalendarTime(), int16_t{10});
        // The menu item and the toolbar button both show the week reached.
        QCOMPARE(app.Menus().mnuWorkWeekItem->text(), QString("&Work Week 3"));
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 3"));
    }
};

// QTEST_MAIN creates the QApplication the windows need and runs each private slot as one test.
QTEST_MAIN(tst_adminCommands)
#include "tst_adminCommands.moc"
