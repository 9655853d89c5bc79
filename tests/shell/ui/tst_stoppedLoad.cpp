#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "references/ScriptHost.h"
#include "runtime/AppSettings.h"
#include "runtime/Registry.h"
#include "runtime/RuntimeError.h"
#include "shell/SessionFile.h"
#include "shell/ui/AppScriptHost.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/FixtureDatabase.h"

using qm::frmApp;
using qm::MsgResult;
using qm::ScriptWindow;
using qm::test::AppTestSession;
using qm::test::StartApp;
using qm::test::UseFixtureWith;

namespace {

const char* const kNoProject = "No scenario is loaded, so there is no project to work on";

// The scenario's tables in the order the load reads them.
const char* const kTablesInLoadOrder[] = {"Configuration", "DefectPools",  "WBS",        "WBS_DE",
                                          "Skills",        "SkillCompatibilities",       "ResourcePlan",
                                          "ResourceActions", "Tasks",     "TaskSkills", "Training",
                                          "Workers",       "TertiarySkills", "TrainingBenefit",
                                          "Compatibilities", "Conditions", "References"};

std::vector<std::string> ErrorsShown(const qm::ScriptedPrompter& prompter) {
    std::vector<std::string> errors;
    for (const auto& question : prompter.Questions())
        if (question.title == "Quillmarsh Error") errors.push_back(question.text);
    return errors;
}

// Counts the modal windows that show while it lives, closing each: a command refused opens none,
// and one that wrongly opens its dialog does not hang the test.
class ModalCatcher : public QObject {
public:
    ModalCatcher() {
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++shown;
                modal->close();
            }
        });
        poll_.start(10);
    }
    int shown = 0;

private:
    QTimer poll_;
};

// A command as a learner or an administrator after a login reaches it, whatever its enabled state.
void Force(QAction* item) {
    const bool enabled = item->isEnabled();
    item->setEnabled(true);
    item->trigger();
    item->setEnabled(enabled);
}

// The toolbar buttons and Tools items that work on the project.
const char* const kToolKeys[] = {"References", "Planning", "Staffing", "Team Interaction", "Stakeholders",
                                 "Reports",    "Work Week"};

const char* const kStoppingSql = "UPDATE Training SET Cost = -100 WHERE ClassId = 102;";

QString WeekFile(const frmApp& app, int week) { return app.SessionFolder() + QString("/Week %1.qlf").arg(week); }

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A run on the whole scenario that saves its session, as the learner's last good autosave.
QString SaveAWholeSession() {
    qm::SaveAppRegKeyValue("Database", qm::test::FixtureDatabasePath());
    frmApp app;
    StartApp(app);
    app.Menus().mnuSaveItem->trigger();
    return WeekFile(app, 1);
}

std::vector<QAction*> ToolItems(const frmApp& app) {
    const qm::AppMenus& m = app.Menus();
    return {m.mnuReferencesItem, m.mnuPlanningItem, m.mnuStaffingItem, m.mnuTeamInteractionItem,
            m.mnuStakeholdersItem, m.mnuReportsItem, m.mnuWorkWeekItem};
}

}  // namespace

// A scenario whose load stops part-way leaves a project without its later parts (a Training row
// with a negative cost stops it before the worker pool, which the planning window's worker lists
// need). No window shows such a project: its tools are off and every way to a window says why.
class tst_stoppedLoad : public QObject {
    Q_OBJECT

private slots:
    void noWindowOpensOnAProjectWhoseLoadStopped_data() {
        QTest::addColumn<QByteArray>("breakingSql");
        QTest::addColumn<QString>("named");
        for (const char* table : kTablesInLoadOrder)
            QTest::newRow(table) << QByteArray("DROP TABLE \"") + table + "\";" << QString(table);
        // Part-way through a table: what it loaded before the row stays in the project.
        QTest::newRow("Training, a course with a negative cost")
            << QByteArray("UPDATE Training SET Cost = -100 WHERE ClassId = 102;") << "Training";
        QTest::newRow("TaskSkills, a later task's staffing")
            << QByteArray("UPDATE TaskSkills SET Staffing = -1 WHERE TaskId = 5;") << "TaskSkills";
        QTest::newRow("Workers, the second worker")
            << QByteArray("UPDATE Workers SET Morale = NULL WHERE Name = 'Raj Patel';") << "Workers";
        QTest::newRow("Conditions, the second rule")
            << QByteArray("UPDATE Conditions SET EvalBasis = NULL WHERE Id = 2;") << "Conditions";
        QTest::newRow("References, the second entry")
            << QByteArray("UPDATE \"References\" SET Kind = NULL WHERE \"Key\" = 'WelcomeMemo';") << "References";
    }
    void noWindowOpensOnAProjectWhoseLoadStopped() {
        QFETCH(QByteArray, breakingSql);
        QFETCH(QString, named);
        AppTestSession session;
        UseFixtureWith("stopped-" + QString(QTest::currentDataTag()).remove(QRegularExpression("[^A-Za-z]")), breakingSql);
        // The child windows that were open last time would come back with the new session.
        qm::SaveAppRegKeyValue("PlanningOpen", "1");
        qm::SaveAppRegKeyValue("ReferencesOpen", "1");
        frmApp app;
        StartApp(app);

        // The load's own error, naming the table, and nothing more.
        std::vector<std::string> errors = ErrorsShown(session.prompter);
        QCOMPARE(errors.size(), size_t{1});
        QVERIFY2(errors.front().find(named.toStdString()) != std::string::npos, errors.front().c_str());
        QVERIFY(app.MdiArea()->subWindowList().isEmpty());
        for (const char* key : kToolKeys) QVERIFY2(!app.Menus().Button(key)->isEnabled(), key);
        for (QAction* item : ToolItems(app)) QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));

        // Every command and script that would show the project says why instead, once each.
        ModalCatcher modals;
        const qm::AppMenus& m = app.Menus();
        std::vector<QAction*> commands = ToolItems(app);
        for (QAction* item : {m.mnuTestingGotoWeek, m.mnuTestingExportPlan, m.mnuTestingImportPlan, m.mnuSaveItem,
                              m.mnuSessionSaveItem})
            commands.push_back(item);
        for (QAction* command : commands) {
            const size_t before = ErrorsShown(session.prompter).size();
            Force(command);
            errors = ErrorsShown(session.prompter);
            QCOMPARE(errors.size(), before + 1);
            QVERIFY2(errors.back().find(kNoProject) != std::string::npos, errors.back().c_str());
        }
        qm::AppScriptHost host(app, app.Assistant());
        for (ScriptWindow window : {ScriptWindow::References, ScriptWindow::Planning, ScriptWindow::Staffing,
                                    ScriptWindow::TeamInteraction, ScriptWindow::Stakeholders, ScriptWindow::Reports}) {
            std::string refused;
            try {
                host.ActivateWindow(window);
            } catch (const qm::RuntimeError& error) {
                refused = error.Description();
            }
            QVERIFY2(refused.find(kNoProject) != std::string::npos, refused.c_str());
        }
        QCOMPARE(modals.shown, 0);
        QVERIFY(app.MdiArea()->subWindowList().isEmpty());
        QVERIFY(session.prompter.FileRequests().empty());

        // The program goes on: a whole scenario brings every tool back.
        const size_t shown = ErrorsShown(session.prompter).size();
        session.prompter.AnswerFile(qm::test::FixtureDatabasePath());
        Force(m.mnuDatabaseItem);
        QCOMPARE(ErrorsShown(session.prompter).size(), shown);
        for (const char* key : kToolKeys) QVERIFY2(app.Menus().Button(key)->isEnabled(), key);
        app.Menus().Button("Planning")->trigger();
        QCOMPARE(ErrorsShown(session.prompter).size(), shown);
        QVERIFY(!app.MdiArea()->subWindowList().isEmpty());
    }

    // Such a project holds nothing of the learner's: leaving writes no session file, and the last
    // good autosave stays the one recorded, its backup copy too.
    void leavingAfterAStoppedLoadKeepsTheLastGoodAutosave() {
        AppTestSession session;
        const QString backups = QString::fromStdString(qm::test::TestTempDir()) + "/stopped-backups";
        QDir(backups).removeRecursively();
        qm::SaveAppRegKeyValue("BackupFolder", backups.toStdString());
        const QString good = SaveAWholeSession();
        const QByteArray goodBytes = Contents(good);
        QVERIFY(!goodBytes.isEmpty());
        QCOMPARE(QString::fromStdString(qm::GetAppRegKeyValue("SessionFile", "")), good);

        UseFixtureWith("exit-stops", kStoppingSql);
        frmApp app;
        app.Settings()->SetBackupToFloppy(true);
        StartApp(app);
        QCOMPARE(ErrorsShown(session.prompter).size(), size_t{1});
        app.Autosave();
        session.prompter.Answer(MsgResult::OK);
        QVERIFY(app.close());
        QCOMPARE(ErrorsShown(session.prompter).size(), size_t{1});
        // Nothing was written into the folder of the run whose load stopped.
        const QStringList written = QDir(app.SessionFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QVERIFY2(written.isEmpty(), qPrintable(written.join(", ")));
        QVERIFY(!QFile::exists(backups + "/backup.qlf"));
        QCOMPARE(QString::fromStdString(qm::GetAppRegKeyValue("SessionFile", "")), good);
        QCOMPARE(Contents(good), goodBytes);
    }

    // Opening a saved session replaces the project whose load stopped by a whole one: the windows
    // that show it open without a word, and its autosaves are written again.
    void openingASavedSessionAfterAStoppedLoadBringsBackEveryTool() {
        AppTestSession session;
        const QString good = SaveAWholeSession();
        UseFixtureWith("open-after-stop", kStoppingSql);
        frmApp app;
        StartApp(app);
        QCOMPARE(ErrorsShown(session.prompter).size(), size_t{1});

        session.prompter.AnswerFile(good.toStdString());
        Force(app.Menus().mnuSessionOpenItem);
        for (const char* key : kToolKeys) QVERIFY2(app.Menus().Button(key)->isEnabled(), key);
        for (QAction* item : ToolItems(app)) QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
        for (const char* key : {"Planning", "References", "Reports"}) {
            app.Menus().Button(key)->trigger();
            QVERIFY2(app.MdiArea()->activeSubWindow() != nullptr, key);
            QCOMPARE(app.MdiArea()->activeSubWindow()->windowTitle(), QString(key));
        }
        QCOMPARE(ErrorsShown(session.prompter).size(), size_t{1});
        QFile::remove(WeekFile(app, 1));
        app.Menus().mnuSaveItem->trigger();
        QVERIFY(QFile::exists(WeekFile(app, 1)));
        QCOMPARE(QString::fromStdString(qm::GetAppRegKeyValue("SessionFile", "")), WeekFile(app, 1));
    }

    // Earlier versions saved the project of a load that stopped. Opening such a file is refused,
    // naming why, and the session that was open stays as it was, with every tool.
    void aSessionSavedAfterAStoppedLoadIsRefused_data() {
        QTest::addColumn<QByteArray>("breakingSql");
        QTest::addColumn<QString>("missing");
        QTest::newRow("stopped before the tasks") << QByteArray("DROP TABLE \"Tasks\";") << "task";
        QTest::newRow("stopped before the workers") << QByteArray(kStoppingSql) << "worker, no rule and no reference";
    }
    void aSessionSavedAfterAStoppedLoadIsRefused() {
        QFETCH(QByteArray, breakingSql);
        QFETCH(QString, missing);
        AppTestSession session;
        const QString stopped = QString::fromStdString(qm::test::TestTempDir()) + "/stopped-" + missing + ".qlf";
        UseFixtureWith("saved-after-stop-" + missing, breakingSql);
        {
            frmApp app;
            StartApp(app);
            QCOMPARE(ErrorsShown(session.prompter).size(), size_t{1});
            // As earlier versions wrote it.
            QVERIFY(qm::WriteSessionFile(stopped.toStdString(), *app.Settings(), *app.Project(), ""));
        }

        qm::SaveAppRegKeyValue("Database", qm::test::FixtureDatabasePath());
        frmApp app;
        StartApp(app);
        const std::shared_ptr<qm::Project> running = app.Project();
        session.prompter.AnswerFile(stopped.toStdString());
        Force(app.Menus().mnuSessionOpenItem);
        const std::vector<std::string> errors = ErrorsShown(session.prompter);
        QCOMPARE(errors.size(), size_t{2});
        const std::string refusal = "The session file '" + stopped.toStdString() +
                                    "' could not be read: it was saved after its scenario failed to load, and its "
                                    "project has no " + missing.toStdString() + ", so there is no session to continue.";
        QVERIFY2(errors.back().find(refusal) != std::string::npos, errors.back().c_str());
        QCOMPARE(app.Project(), running);
        for (const char* key : kToolKeys) QVERIFY2(app.Menus().Button(key)->isEnabled(), key);
        for (QAction* item : ToolItems(app)) QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    }

    // Restarting on a scenario whose load stops closes the windows that showed the last session.
    void aRestartWhoseLoadStopsClosesTheOpenWindows() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        app.Menus().Button("Planning")->trigger();
        app.Menus().Button("References")->trigger();
        QVERIFY(app.MdiArea()->subWindowList().size() >= 2);

        UseFixtureWith("restart-stops", "UPDATE Training SET Cost = -100 WHERE ClassId = 102;");
        Force(app.Menus().mnuSessionRestartItem);
        QCOMPARE(ErrorsShown(session.prompter).size(), size_t{1});
        QTRY_VERIFY(app.MdiArea()->subWindowList().isEmpty());
        QVERIFY(!app.Menus().Button("Planning")->isEnabled());
        // Still running, and closing asks as ever.
        session.prompter.Answer(MsgResult::OK);
        QVERIFY(app.close());
        QCOMPARE(ErrorsShown(session.prompter).size(), size_t{1});
    }
};

QTEST_MAIN(tst_stoppedLoad)
#include "tst_stoppedLoad.moc"
