/*
 * Qt Test cases that drive the main window frmApp through its menus, toolbar buttons and session
 * commands. They check start-up, session folder naming, autosaves, week runs, failed and stopped
 * weeks, and reopening good and damaged session files. Every test first builds an AppTestSession,
 * whose prompter takes queued answers (Answer, AnswerFile, SetDefaultAnswer) for the app's
 * questions and file requests and records each one in Questions() and FileRequests() for checking.
 * A typical test constructs frmApp, calls StartApp, runs weeks with RunOneWeek or triggers
 * actions, then compares the project, history, registry values and the per-week files in the
 * session folder.
 */
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolTip>
#include <QtTest>

#include "planning/ResourcePlan.h"
#include "project/ScheduleLimit.h"
#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "references/References.h"
#include "runtime/AppSettings.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "runtime/RuntimeError.h"
#include "shell/SessionFile.h"
#include "shell/StaffingMatchesPlan.h"
#include "shell/ui/AdminPassword.h"
#include "shell/ui/SessionFolder.h"
#include "shell/ui/SessionFolderName.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "tests/shell/ui/AppTestSession.h"
#include "views/ui/frmReports.h"

using qm::frmApp;
using qm::MsgIcon;
using qm::MsgResult;
using qm::test::AppTestSession;
using qm::test::RunOneWeek;
using qm::test::StartApp;
using qm::test::UseFixtureWith;

// Qt runs each private slot as one test case, and a slot ending in _data feeds its rows to the
// slot of the same name. The static helpers hold no state, so every case builds its own app and
// session.
class tst_frmApp : public QObject {
    Q_OBJECT

    static QByteArray Contents(const QString& path) {
        // A file that cannot be opened reads as an empty array, so the callers check existence
        // separately where it matters.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString WeekFile(const frmApp& app, int week) {
        // Week N's autosave sits in the run's session folder, e.g. week 2 gives "<folder>/Week
        // 2.qlf"; the tests find each autosave by this name.
        return app.SessionFolder() + QString("/Week %1.qlf").arg(week);
    }
    // The administrator's session commands, reached as after a login.
    static void Trigger(QAction* item) {
        // QAction::trigger does nothing on a disabled action, and several admin items are created
        // disabled (see menusAndToolbarAsCreated), so the item is enabled first.
        item->setEnabled(true);
        item->trigger();
    }
    static QMenu* SessionMenu(const frmApp& app) { return app.Menus().mnuSessionItem; }

private slots:
    void startUpBuildsANewSession() {
        // Declared before the window, the session is destroyed after it, so the window's teardown
        // still finds the session's prompter and settings in place.
        AppTestSession session;
        frmApp app;
        StartApp(app);
        QVERIFY(app.isVisible());
        // The global current project must be the very object the window holds, not a copy.
        QCOMPARE(qm::CurrentProject(), app.Project());
        QVERIFY(app.Project()->GetFirstTask() != nullptr);
        QCOMPARE(app.Project()->CalendarTime(), int16_t{0});
        QCOMPARE(app.Settings()->Difficulty(), int16_t{5});
        QVERIFY(app.History().empty());
        QVERIFY(QDir(app.SessionFolder()).exists());
        QVERIFY(app.SessionFolder().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                               "/Sessions/"));
        // The week counter starts at 1 on both the toolbar button and the menu item; only the menu
        // caption carries the & mnemonic.
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 1"));
        QCOMPARE(app.Menus().mnuWorkWeekItem->text(), QString("&Work Week 1"));
        // Nothing was opened, so nothing was asked.
        QVERIFY(session.prompter.Questions().empty());
    }

    void sessionFolderNamesHoldNoSeparators() {
        const QDateTime when(QDate(2001, 3, 9), QTime(14, 5, 7));
        // A fixed US English locale keeps the expected format independent of the machine running
        // the test.
        const QString name = qm::SessionFolderName(when, QLocale(QLocale::English, QLocale::UnitedStates));
        // For 9 March 2001 at 14:05:07 the name must start with the month and day as "3.9." and
        // end with the 12-hour time "2.05.07 PM".
        QVERIFY2(name.startsWith("3.9.") && name.endsWith("2.05.07 PM"), qPrintable(name));
        // None of the characters rejected in file names on common platforms may appear, since the
        // name becomes a folder.
        for (QChar unsafe : QStringLiteral("/:\\*?\"<>|")) QVERIFY(!name.contains(unsafe));
    }

    // Each run saves into a folder of its own, even one started within the same second as another
    // that still runs: their autosaves of a week never meet.
    void runsStartedInOneSecondSaveIntoFoldersOfTheirOwn() {
        AppTestSession session;
        const QTemporaryDir root;
        const QDateTime when(QDate(2001, 3, 9), QTime(14, 5, 7));
        const QLocale locale(QLocale::English, QLocale::UnitedStates);
        const QString name = qm::SessionFolderName(when, locale);
        // NewSessionFolder returns the bare name when it is free and appends " (2)", " (3)" for
        // each later clash at the same second.
        QCOMPARE(qm::NewSessionFolder(root.path(), when, locale), name);
        QCOMPARE(qm::NewSessionFolder(root.path(), when, locale), name + " (2)");
        QCOMPARE(qm::NewSessionFolder(root.path(), when, locale), name + " (3)");
        // All three folders exist on disk, so each call creates its folder rather than only
        // choosing a name.
        QCOMPARE(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{name, name + " (2)", name + " (3)"}));

        QString earlier;
        {
            // The first window is destroyed at the end of this block, before the second starts,
            // yet its folder must remain (checked at the end).
            frmApp first;
            StartApp(first);
            earlier = first.SessionFolder();
        }
        frmApp app;
        StartApp(app);
        QVERIFY2(app.SessionFolder() != earlier, qPrintable(earlier));
        QVERIFY(QDir(app.SessionFolder()).exists());
        QVERIFY(QDir(earlier).exists());
    }

    // An autosave killed part-way (the program ended during it) leaves its temporary file in that
    // run's folder, where no later save goes: the next start removes it, and only it.
    void aKilledAutosavesLeftoverGoesAtTheNextStart() {
        AppTestSession session;
        // A folder with the name an earlier run at 14:05:07 on 9 March 2001 would have received.
        const QString earlier =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Sessions/3.9.01 2.05.07 PM";
        QVERIFY(QDir().mkpath(earlier));
        auto put = [&](const QString& name, const QByteArray& content) {
            QFile file(earlier + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        put("Week 3.qlf", "week 3");
        // This name follows the save's temporary pattern (week file name, then ".~qm-save-", then
        // ".tmp"); the next entry has a different middle part and must survive.
        put("Week 4.qlf.~qm-save-k1lledsave00.tmp", "part of week 4");
        put("Week 3.qlf.original.tmp", "the learner's own");
        frmApp app;
        StartApp(app);
        // Only the temporary file of the killed save is gone; the finished week file and the other
        // .tmp file stay, and the week file's contents are untouched.
        QCOMPARE(QDir(earlier).entryList(QDir::Files), (QStringList{"Week 3.qlf", "Week 3.qlf.original.tmp"}));
        QCOMPARE(Contents(earlier + "/Week 3.qlf"), QByteArray("week 3"));
    }

    // No StartApp here, so the captions, shortcuts and enabled states are those the constructor
    // sets.
    void menusAndToolbarAsCreated() {
        AppTestSession session;
        frmApp app;
        const qm::AppMenus& m = app.Menus();
        struct Expected {
            QAction* item;
            const char* caption;
            const char* shortcut;
            bool enabled;
        };
        // Each row gives an action, its caption, its shortcut text and whether it starts enabled;
        // Database, Settings, the Session and Testing menus and Validate Rules start disabled.
        const Expected table[] = {
            {m.mnuFile->menuAction(), "&File", "", true},       {m.mnuSaveItem, "&Save", "", true},
            {m.mnuPageSetupItem, "Page Setup...", "", true},     {m.mnuPrintItem, "Print...", "Ctrl+P", true},
            {m.mnuExitItem, "E&xit", "", true},                  {m.mnuEdit->menuAction(), "&Edit", "", true},
            {m.mnuCutItem, "Cu&t", "Ctrl+X", true},              {m.mnuCopyItem, "&Copy", "Ctrl+C", true},
            {m.mnuPasteItem, "&Paste", "Ctrl+V", true},          {m.mnuWindowCascade, "&Cascade", "", true},
            {m.mnuWindowTileHorizontal, "Tile &Horizontal", "", true},
            {m.mnuWindowTileVertical, "Tile &Vertical", "", true},
            {m.mnuWindowArrangeIcons, "&Arrange Icons", "", true},
            {m.mnuHideShowToolbarItem, "Hide &Toolbar", "", true},
            {m.mnuReferencesItem, "References", "", true},       {m.mnuPlanningItem, "Planning", "", true},
            {m.mnuStaffingItem, "Staffing", "", true},           {m.mnuTeamInteractionItem, "Team Interaction", "", true},
            {m.mnuStakeholdersItem, "Stakeholders", "", true},   {m.mnuReportsItem, "Reports", "", true},
            {m.mnuWorkWeekItem, "&Work Week", "", true},         {m.mnuAdmin->menuAction(), "&Admin", "", true},
            {m.mnuLoginItem, "Login...", "", true},              {m.mnuDatabaseItem, "Database...", "", false},
            {m.mnuSettingsItem, "Settings...", "", false},       {m.mnuSessionItem->menuAction(), "Session", "", false},
            {m.mnuSessionOpenItem, "Open...", "", true},         {m.mnuSessionSaveItem, "Save As...", "", true},
            {m.mnuSessionRestartItem, "Restart", "", true},      {m.mnuTestingItem->menuAction(), "Testing", "", false},
            {m.mnuTestingImportPlan, "Import Plan...", "", true},
            {m.mnuTestingExportPlan, "Export Plan...", "", true},
            {m.mnuTestingOptions, "Options...", "", true},       {m.mnuTestingGotoWeek, "Goto Week#", "", true},
            {m.mnuValidateItem, "Validate Rules...", "", false}, {m.mnuHelp->menuAction(), "&Help", "", true},
            {m.mnuAppHelpItem, "&Help Topics", "", true},
            {m.mnuHideShowAssistantItem, "Hide the &Quillmarsh Assistant", "", true},
            {m.mnuAboutItem, "&About Quillmarsh...", "", true},
        };
        for (const Expected& row : table) {
            QCOMPARE(row.item->text(), QString(row.caption));
            // An empty shortcut string makes an empty QKeySequence, so rows with "" assert that
            // the item has no shortcut.
            QCOMPARE(row.item->shortcut(), QKeySequence(row.shortcut));
            QCOMPARE(row.item->isEnabled(), row.enabled);
            QVERIFY(row.item->isVisible());
            QVERIFY(!row.item->isChecked());
        }
        // Menu order, separators included.
        QStringList fileItems;
        // Separators are written as "-" so that their positions in the File menu are compared too.
        for (QAction* item : m.mnuFile->actions()) fileItems << (item->isSeparator() ? "-" : item->text());
        QCOMPARE(fileItems, QStringList({"&Save", "-", "Page Setup...", "Print...", "-", "E&xit"}));

        QStringList captions;
        // Toolbar order is fixed, and only the Work Week button carries the week number in its
        // caption.
        for (QAction* button : m.tlbApp->actions()) captions << button->text();
        QCOMPARE(captions, QStringList({"References", "Planning", "Staffing", "Team Interaction", "Stakeholders",
                                        "Reports", "Work Week 1"}));
        QCOMPARE(app.windowTitle(), QString("Quillmarsh"));
        QVERIFY(app.centralWidget() == app.MdiArea());
        // The buttons show their captions and no tool tips, also after a caption changes.
        app.show();
        // Renaming the button after the window is shown checks that tool tips stay off after a
        // caption change, not only for the first text.
        m.Button("Work Week")->setText("Work Week 2");
        for (QAction* button : m.tlbApp->actions()) {
            QWidget* widget = m.tlbApp->widgetForAction(button);
            // A tool-tip help event sent straight to each button's widget; if a button showed a
            // tip, QToolTip::isVisible would be true afterwards.
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(widget, &help);
            QVERIFY2(!QToolTip::isVisible(), qPrintable(button->text()));
        }
    }

    // A registry Database entry naming a missing file is replaced at start-up by the demo database
    // under the program folder, and a project still loads with no question asked.
    void aDatabaseSettingNamingAMissingFileFallsBackToTheDemo() {
        AppTestSession session;
        // The program folder is pinned to the test binary's directory so that the expected demo
        // path, "<that folder>/Data/demo.db", is known.
        qm::Platform().programFolder = QCoreApplication::applicationDirPath().toStdString();
        qm::SaveAppRegKeyValue("Database", "/nowhere/gone.db");
        frmApp app;
        StartApp(app);
        const std::string demo = QCoreApplication::applicationDirPath().toStdString() + "/Data/demo.db";
        QCOMPARE(qm::GetAppRegKeyValue("Database", ""), demo);
        QVERIFY(app.Project()->GetFirstTask() != nullptr);
        QVERIFY(session.prompter.Questions().empty());
    }

    // After a week has run, choosing a database file records it in the registry and replaces the
    // project with a new one at calendar time 0.
    void databaseStartsANewSessionFromTheChosenFile() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        RunOneWeek(app);
        const std::shared_ptr<qm::Project> before = app.Project();
        const std::string chosen = qm::test::FixtureDatabasePath();
        // The next file request receives this path as the user's choice.
        session.prompter.AnswerFile(chosen);
        Trigger(app.Menus().mnuDatabaseItem);
        QCOMPARE(qm::GetAppRegKeyValue("Database", ""), chosen);
        QVERIFY(app.Project() != before);
        QCOMPARE(app.Project()->CalendarTime(), int16_t{0});
        // The filter is passed as "description|pattern".
        QCOMPARE(session.prompter.FileRequests().back().filter, std::string("Quillmarsh database files (*.db)|*.db"));
    }

    void aScenarioWithoutStaffingDisablesOnlyTheStaffingTools() {
        AppTestSession session;
        // The scenario's SQL sets EnableStaffing to 0, and this value overrides the setting
        // switched on just before StartApp.
        UseFixtureWith("no-staffing", "UPDATE Configuration SET EnableStaffing = 0 WHERE Name = 'Default';\n");
        frmApp app;
        app.Settings()->SetEnableStaffing(true);
        StartApp(app);
        QVERIFY(!app.Settings()->EnableStaffing());
        QVERIFY(!app.Menus().Button("Staffing")->isEnabled());
        QVERIFY(!app.Menus().mnuStaffingItem->isEnabled());
        // Only Staffing is turned off; the other weekly tools stay enabled.
        for (const char* key : {"Team Interaction", "Stakeholders", "Work Week"})
            QVERIFY2(app.Menus().Button(key)->isEnabled(), key);
        QVERIFY(app.Menus().mnuWorkWeekItem->isEnabled());
        // A scenario with the setting on enables them again.
        qm::SaveAppRegKeyValue("Database", qm::test::FixtureDatabasePath());
        Trigger(app.Menus().mnuSessionRestartItem);
        QVERIFY(app.Settings()->EnableStaffing());
        QVERIFY(app.Menus().Button("Staffing")->isEnabled());
        QVERIFY(app.Menus().mnuStaffingItem->isEnabled());
    }

    // An unfinished session opened again takes its staffing setting with it: off stays off in a run
    // whose own scenario has staffing on, and on comes back on.
    void anUnfinishedSessionReopenedKeepsItsStaffingSetting() {
        AppTestSession session;
        // Both session copies are kept in the test temporary folder as "staffing-off.qlf" and
        // "staffing-on.qlf".
        const QString kept = QString::fromStdString(qm::test::TestTempDir()) + "/staffing-";
        UseFixtureWith("no-staffing-saved", "UPDATE Configuration SET EnableStaffing = 0 WHERE Name = 'Default';\n");
        {
            frmApp app;
            StartApp(app);
            QVERIFY(!app.Settings()->EnableStaffing());
            app.Menus().mnuSaveItem->trigger();
            // QFile::copy does not overwrite an existing file, so any copy left by an earlier run
            // is removed first.
            QFile::remove(kept + "off.qlf");
            QVERIFY(QFile::copy(WeekFile(app, 1), kept + "off.qlf"));
        }
        // The second run uses the unchanged fixture, whose scenario has staffing on.
        qm::SaveAppRegKeyValue("Database", qm::test::FixtureDatabasePath());
        frmApp app;
        StartApp(app);
        app.Menus().mnuSaveItem->trigger();
        QFile::remove(kept + "on.qlf");
        QVERIFY(QFile::copy(WeekFile(app, 1), kept + "on.qlf"));

        // The off file is opened first, then the on file, so the setting must go from off to on
        // within one run, in both the button and the menu item.
        for (const bool staffing : {false, true}) {
            session.prompter.AnswerFile((kept + (staffing ? "on.qlf" : "off.qlf")).toStdString());
            Trigger(app.Menus().mnuSessionOpenItem);
            // Both saved sessions were taken at week 1, so neither project is finished.
            QVERIFY(app.Project()->PercentComplete() < 100);
            QCOMPARE(app.Settings()->EnableStaffing(), staffing);
            QCOMPARE(app.Menus().Button("Staffing")->isEnabled(), staffing);
            QCOMPARE(app.Menus().mnuStaffingItem->isEnabled(), staffing);
            for (const char* key : {"Team Interaction", "Stakeholders", "Work Week"})
                QVERIFY2(app.Menus().Button(key)->isEnabled(), key);
            QVERIFY(app.Menus().mnuWorkWeekItem->isEnabled());
        }
    }

    // On close, each child window's visibility is stored under "<title>Open" as "1" or "0" and the
    // active child's title under ActiveForm; References, never created here, is recorded as "0"
    // too.
    void childWindowsAreRecordedAtExit() {
        AppTestSession session;
        frmApp app;
        app.show();
        auto* reports = app.MdiArea()->addSubWindow(new QWidget);
        reports->setWindowTitle("Reports");
        reports->show();
        auto* hidden = app.MdiArea()->addSubWindow(new QWidget);
        hidden->setWindowTitle("Planning");
        // Reports is made active while the Planning window is still shown, and Planning is hidden
        // afterwards, so ActiveForm must name Reports.
        app.MdiArea()->setActiveSubWindow(reports);
        hidden->hide();
        QVERIFY(app.close());
        QCOMPARE(qm::GetAppRegKeyValue("ReportsOpen", ""), std::string("1"));
        QCOMPARE(qm::GetAppRegKeyValue("PlanningOpen", ""), std::string("0"));
        QCOMPARE(qm::GetAppRegKeyValue("ReferencesOpen", ""), std::string("0"));
        QCOMPARE(qm::GetAppRegKeyValue("ActiveForm", ""), std::string("Reports"));
    }

    void completingTheProjectDisablesTheWeeklyTools() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        // Raising the project's Complete event directly is enough to turn off the weekly tools,
        // leaving Reports enabled.
        app.Project()->Events().Complete.Raise();
        for (const char* key : {"Staffing", "Team Interaction", "Stakeholders", "Work Week"})
            QVERIFY2(!app.Menus().Button(key)->isEnabled(), key);
        QVERIFY(!app.Menus().mnuWorkWeekItem->isEnabled());
        QVERIFY(!app.Menus().mnuStaffingItem->isEnabled());
        QVERIFY(app.Menus().Button("Reports")->isEnabled());
        // A new session enables them again.
        Trigger(app.Menus().mnuSessionRestartItem);
        QVERIFY(app.Menus().Button("Work Week")->isEnabled());
    }

    // The tools a finished project turns off stay off when its session is opened again, in the
    // same run and in a new one, whatever the staffing setting says; Reports still opens.
    void aFinishedSessionReopenedKeepsItsWeeklyToolsOff() {
        AppTestSession session;
        const char* const weeklyTools[] = {"Staffing", "Team Interaction", "Stakeholders", "Work Week"};
        auto weeklyToolsOff = [&](const frmApp& app) {
            for (const char* key : weeklyTools) QVERIFY2(!app.Menus().Button(key)->isEnabled(), key);
            for (QAction* item : {app.Menus().mnuStaffingItem, app.Menus().mnuTeamInteractionItem,
                                  app.Menus().mnuStakeholdersItem, app.Menus().mnuWorkWeekItem})
                QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
            QVERIFY(app.Menus().Button("Reports")->isEnabled());
        };
        QString finished;
        {
            frmApp app;
            StartApp(app);
            QVERIFY(app.Settings()->EnableStaffing());
            // Each task is moved to InProgress and then to Complete, after which the project
            // reports exactly 100 percent.
            for (const auto& task : *app.Project()) {
                task->SetState(qm::Task::InProgress);
                task->SetState(qm::Task::Complete);
            }
            QCOMPARE(app.Project()->PercentComplete(), 100.0);
            app.Project()->Events().Complete.Raise();
            weeklyToolsOff(app);
            // Save writes week 1's file, since no week has run.
            app.Menus().mnuSaveItem->trigger();
            finished = WeekFile(app, 1);
            QVERIFY(QFile::exists(finished));

            session.prompter.AnswerFile(finished.toStdString());
            // Reopening within the same run must leave the weekly tools off.
            Trigger(app.Menus().mnuSessionOpenItem);
            QCOMPARE(app.Project()->PercentComplete(), 100.0);
            weeklyToolsOff(app);
        }
        // The program started again: its new session has every tool, the finished one none of its weekly ones.
        frmApp app;
        StartApp(app);
        // A new run starts a new session with all weekly tools enabled before the finished file is
        // opened.
        for (const char* key : weeklyTools) QVERIFY2(app.Menus().Button(key)->isEnabled(), key);
        session.prompter.AnswerFile(finished.toStdString());
        Trigger(app.Menus().mnuSessionOpenItem);
        weeklyToolsOff(app);
        // Reports still opens and becomes the active child window of a finished session, with no
        // question asked.
        app.Menus().Button("Reports")->trigger();
        QVERIFY(app.MdiArea()->activeSubWindow() != nullptr);
        QCOMPARE(app.MdiArea()->activeSubWindow()->windowTitle(), QString("Reports"));
        QVERIFY(session.prompter.Questions().empty());
    }

    void hideToolbarThenShowToolbar() {
        AppTestSession session;
        frmApp app;
        app.show();
        // The menu item hides the toolbar and flips its own caption to Show; ShowToolbar brings it
        // back and restores the Hide caption.
        app.Menus().mnuHideShowToolbarItem->trigger();
        QVERIFY(!app.Menus().tlbApp->isVisible());
        QCOMPARE(app.Menus().mnuHideShowToolbarItem->text(), QString("Show &Toolbar"));
        app.ShowToolbar();
        QVERIFY(app.Menus().tlbApp->isVisible());
        QCOMPARE(app.Menus().mnuHideShowToolbarItem->text(), QString("Hide &Toolbar"));
        // A second ShowToolbar while shown keeps the toolbar visible.
        app.ShowToolbar();
        QVERIFY(app.Menus().tlbApp->isVisible());
        // No context menu on the toolbar hides it behind the Tools item's back.
        bool popupShown = false;
        // The timer fires during the qWait below; it closes any popup so a menu cannot block the
        // test, and records that one appeared.
        QTimer::singleShot(100, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popupShown = true;
                popup->close();
            }
        });
        // A mouse right-click event at (5, 5) on the toolbar, where Qt's main window can offer a
        // menu for toggling toolbars.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     app.Menus().tlbApp->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(app.Menus().tlbApp, &rightClick);
        QTest::qWait(150);
        QVERIFY(!popupShown);
    }

    void aWeekRunsWithProgressStatusTextAndAutosaves() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        // RunOneWeek returns what the window showed during the run: the caption, the final
        // progress and the status text.
        const qm::test::WeekShown shown = RunOneWeek(app);
        QCOMPARE(shown.caption, QString("Work Week 1"));
        QCOMPARE(shown.progress, 100);
        QVERIFY(!shown.text.isEmpty());
        // One week moves calendar time from 0 to 5, so two weeks reach 10 (see
        // saveAndReopenGiveTheSameState).
        QCOMPARE(app.Project()->CalendarTime(), int16_t{5});
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 2"));
        QCOMPARE(app.Menus().mnuWorkWeekItem->text(), QString("&Work Week 2"));
        // The history opens the week with the code-0 line; the window shows what follows it.
        const std::string history = app.History();
        // rfind with position 0 tests for a prefix: the history must begin with a NUL byte and
        // CRLF, three bytes in all, which substr(3) skips.
        QVERIFY(history.rfind(std::string(1, '\0') + "\r\n", 0) == 0);
        QString afterMark = QString::fromStdString(history.substr(3));
        // The history keeps CRLF line ends while the window text uses LF, so the two are compared
        // after converting.
        afterMark.replace("\r\n", "\n");
        QCOMPARE(shown.text, afterMark);
        // Autosaved before and after the run.
        QVERIFY(QFile::exists(WeekFile(app, 1)));
        QVERIFY(QFile::exists(WeekFile(app, 2)));
        // The registry's SessionFile names the latest autosave, here week 2's.
        QCOMPARE(QString::fromStdString(qm::GetAppRegKeyValue("SessionFile", "")), WeekFile(app, 2));

        const size_t afterOneWeek = app.History().size();
        RunOneWeek(app);
        // A second week appends to the history and autosaves week 3.
        QVERIFY(app.History().size() > afterOneWeek);
        QVERIFY(QFile::exists(WeekFile(app, 3)));
    }

    void aWeekThatFailsIsUndoneWithOneErrorAndCanBeRunAgain() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        const std::string history = app.History();
        qm::Project& project = *app.Project();
        // A completion within the failed week disables the tools; the undone week enables them again.
        auto failing = project.Events().WeekProgress.Connect([&project](int16_t percent) {
            if (percent == 40) project.Events().Complete.Raise();
            if (percent == 60) qm::Raise(qm::ErrorNumber::Overflow, "test", "The week's third day failed.");
        });
        // Only the questions asked from here on are examined.
        const size_t asked = session.prompter.Questions().size();

        RunOneWeek(app);

        std::vector<std::string> errors;
        for (size_t i = asked; i < session.prompter.Questions().size(); ++i)
            if (session.prompter.Questions()[i].title == "Quillmarsh Error")
                errors.push_back(session.prompter.Questions()[i].text);
        // Exactly one error box, carrying the raised message.
        QCOMPARE(errors.size(), size_t{1});
        QVERIFY(errors.front().find("The week's third day failed.") != std::string::npos);
        // The window keeps the same Project object: the week is undone in place, not by loading a
        // new project.
        QCOMPARE(app.Project().get(), &project);
        // Calendar time, history and the button caption are as before the run, the button is
        // enabled again although Complete was raised, and week 2's file was never written.
        QCOMPARE(project.CalendarTime(), int16_t{0});
        QCOMPARE(app.History(), history);
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 1"));
        QVERIFY(app.Menus().Button("Work Week")->isEnabled());
        QVERIFY(!QFile::exists(WeekFile(app, 2)));

        // With the handler gone, the same week runs normally from time 0 to 5.
        project.Events().WeekProgress.Disconnect(failing);
        RunOneWeek(app);
        QCOMPARE(project.CalendarTime(), int16_t{5});
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 2"));
    }

    void aWeekPastTheScheduleLimitIsUndoneAndEndsTheProject() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        const std::string history = app.History();
        qm::Project& project = *app.Project();
        auto limit = project.Events().WeekProgress.Connect([](int16_t percent) {
            // Thrown at 60 percent, naming task "6" and day 32768, one past the last day a
            // schedule holds, as the expected reason below spells out.
            if (percent == 60) throw qm::ScheduleLimitReached("6", 32768);
        });
        const size_t asked = session.prompter.Questions().size();

        const qm::test::WeekShown shown = RunOneWeek(app);

        const std::string reason = "The project stops here: Task 6 would finish on day 32768, past day 32767, the last "
                                   "day a schedule holds. The week was not run: the project is as it was before it.";
        QCOMPARE(project.StopReason(), reason);
        // One box says so, and no error box.
        std::vector<std::string> titles;
        for (size_t i = asked; i < session.prompter.Questions().size(); ++i) {
            const std::string& title = session.prompter.Questions()[i].title;
            // Only stop and error titles are collected, so other questions asked during the week
            // do not affect the comparison.
            if (title == "Project Stopped" || title.ends_with("Error")) titles.push_back(title);
        }
        QCOMPARE(titles, std::vector<std::string>{"Project Stopped"});
        QCOMPARE(session.prompter.Questions().back().text, reason);
        // The undone week's lines give way to the reason, in the window and in the history.
        QCOMPARE(shown.text, QString::fromStdString(reason));
        // The undone week's lines are dropped and the history gains only the reason and CRLF.
        QCOMPARE(app.History(), history + reason + "\r\n");
        // Also in the open reports window, which showed them as they came: it shows what the
        // history holds, as the window rebuilt from the history shows it.
        qm::frmReports* reports = qm::frmReports::Loaded(*app.MdiArea());
        QVERIFY(reports);
        auto* reportsHistory = reports->findChild<QTextEdit*>("txtHistory");
        const QString shownInReports = reportsHistory->toPlainText();
        QVERIFY(shownInReports.contains(QString::fromStdString(reason)));
        // Triggering Reports again rebuilds the window from the history, and the text must equal
        // what was shown live.
        app.Menus().Button("Reports")->trigger();
        QCOMPARE(reportsHistory->toPlainText(), shownInReports);
        QCOMPARE(project.CalendarTime(), int16_t{0});
        // The project is stopped, so Work Week stays disabled and still reads week 1, with no week
        // 2 file.
        QVERIFY(!app.Menus().Button("Work Week")->isEnabled());
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 1"));
        QVERIFY(!QFile::exists(WeekFile(app, 2)));
        project.Events().WeekProgress.Disconnect(limit);
    }

    void aQuestionAnsweredNoRunsNothing() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        QVERIFY(app.Project()->References()->AreUnreadInboxItems());
        QVERIFY(app.Project()->WBS()->AreUnplannedItems());
        // Each No stops before anything is applied or saved; each Yes goes on to the next check.
        session.prompter.Answer(MsgResult::No);
        app.WorkWeekBtnClick();
        session.prompter.Answer({MsgResult::Yes, MsgResult::No});
        app.WorkWeekBtnClick();
        std::vector<std::string> titles;
        for (const auto& question : session.prompter.Questions()) titles.push_back(question.title);
        QCOMPARE(titles, (std::vector<std::string>{"Unread Inbox Items", "Unread Inbox Items", "Budget Plan"}));
        const auto& budget = session.prompter.Questions().back();
        QCOMPARE(budget.icon, MsgIcon::Information);
        QCOMPARE(budget.text, std::string("You have not completed your project budget plan.\r\n\r\n"
                                          "Are you sure you want to work week 1 before completing your planning?"));
        // Neither click advanced time or wrote week 1's file, so the questions come before the
        // autosave.
        QCOMPARE(app.Project()->CalendarTime(), int16_t{0});
        QVERIFY(!QFile::exists(WeekFile(app, 1)));
    }

    void theStaffingQuestionComesOnlyWithoutTheAutopilot() {
        AppTestSession session;
        // The plan hires Raj Patel, still in the pool, in week 1.
        UseFixtureWith("hire-in-week-1",
                       "INSERT INTO ResourceActions (LineId, WeekNum, Action, Task) VALUES (2, 1, 1, NULL);\n");
        frmApp app;
        StartApp(app);
        // The scenario's plan and the current staff differ for week 1.
        QVERIFY(!qm::StaffingMatchesPlan(*app.Project(), 1));
        // Yes to the inbox and budget questions, then No to the resource planning question.
        session.prompter.Answer({MsgResult::Yes, MsgResult::Yes, MsgResult::No});
        // No opens the staffing window instead of the week; it is closed unchanged.
        QString opened;
        // A zero-delay timer runs inside the modal window's event loop, records its title and
        // closes it, so WorkWeekBtnClick can return.
        QTimer::singleShot(0, [&] {
            QWidget* staffing = QApplication::activeModalWidget();
            if (!staffing) return;
            opened = staffing->windowTitle();
            staffing->close();
        });
        app.WorkWeekBtnClick();
        QCOMPARE(opened, QString("Staffing : Week 1"));
        QCOMPARE(session.prompter.Questions().back().title, std::string("Resource Planning"));
        // The week did not run.
        QCOMPARE(app.Project()->CalendarTime(), int16_t{0});

        // With the autopilot the plan is applied before the first autosave, and nobody is asked.
        app.Settings()->SetAutopilot(true);
        const size_t asked = session.prompter.Questions().size();
        RunOneWeek(app);
        for (size_t i = asked; i < session.prompter.Questions().size(); ++i)
            QVERIFY(session.prompter.Questions()[i].title != "Resource Planning");
        // The week 1 autosave, written before the run, already holds the autopilot setting and
        // staffing that matches the plan.
        std::optional<qm::SessionContents> saved = qm::ReadSessionFile(WeekFile(app, 1).toStdString());
        qm::SetCurrentProject(app.Project());
        qm::SetCurrentSettings(app.Settings());
        QVERIFY(saved.has_value());
        QVERIFY(saved->settings->Autopilot());
        QVERIFY(qm::StaffingMatchesPlan(*saved->project, 1));
    }

    void theBackupCopyGoesToTheBackupFolder() {
        AppTestSession session;
        QTemporaryDir home;
        // A folder that does not exist yet, as the documents folder of a new user.
        const QString folder = home.filePath("Documents/Backups");
        qm::SaveAppRegKeyValue("BackupFolder", folder.toStdString());
        frmApp app;
        StartApp(app);
        // With this setting on, each save also copies the week file to "backup.qlf" in
        // BackupFolder without asking anything.
        app.Settings()->SetBackupToFloppy(true);
        app.Menus().mnuSaveItem->trigger();
        QVERIFY(session.prompter.Questions().empty());
        QCOMPARE(Contents(folder + "/backup.qlf"), Contents(WeekFile(app, 1)));
        // The last autosave is what is recorded, not the copy.
        QCOMPARE(QString::fromStdString(qm::GetAppRegKeyValue("SessionFile", "")), WeekFile(app, 1));
    }

    void aBackupThatCannotBeWrittenIsReportedOnce() {
        AppTestSession session;
        // Every question without a queued answer gets Cancel, so the file error question is
        // cancelled.
        session.prompter.SetDefaultAnswer(MsgResult::Cancel);
        QTemporaryDir home;
        // A file stands where the backup folder should be created.
        const QString blocker = home.filePath("Documents");
        // An empty file named Documents blocks creating Documents/Backups.
        QFile(blocker).open(QIODevice::WriteOnly);
        qm::SaveAppRegKeyValue("BackupFolder", (blocker + "/Backups").toStdString());
        frmApp app;
        StartApp(app);
        app.Settings()->SetBackupToFloppy(true);
        // Two weeks mean several saves, each failing to write the backup, yet only one file error
        // question is counted below.
        RunOneWeek(app);
        RunOneWeek(app);
        size_t fileErrors = 0;
        for (const auto& question : session.prompter.Questions()) fileErrors += question.title == "File Error";
        QCOMPARE(fileErrors, size_t(1));
        // The week autosaves still succeed despite the failing backup.
        QVERIFY(QFile::exists(WeekFile(app, 3)));
        // Once the folder can be made, the copy is written again.
        QFile::remove(blocker);
        app.Menus().mnuSaveItem->trigger();
        QCOMPARE(Contents(blocker + "/Backups/backup.qlf"), Contents(WeekFile(app, 3)));
    }

    void saveAndReopenGiveTheSameState() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        RunOneWeek(app);
        // Save writes week 2's file, as calendar time is 5.
        app.Menus().mnuSaveItem->trigger();
        const QString saved = WeekFile(app, 2);
        const QByteArray savedBytes = Contents(saved);
        const std::string savedHistory = app.History();
        RunOneWeek(app);
        QCOMPARE(app.Project()->CalendarTime(), int16_t{10});

        session.prompter.AnswerFile(saved.toStdString());
        // Opening the saved file restores calendar time 5, the history, the global current
        // project, the week 2 caption and an enabled Work Week item.
        Trigger(app.Menus().mnuSessionOpenItem);
        QCOMPARE(app.Project()->CalendarTime(), int16_t{5});
        QCOMPARE(app.History(), savedHistory);
        QCOMPARE(qm::CurrentProject(), app.Project());
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 2"));
        QVERIFY(app.Menus().mnuWorkWeekItem->isEnabled());

        // Save As may create a new file; the reopened session writes the very same bytes.
        const QString copy = QDir::temp().filePath("quillmarsh-save-as.qlf");
        QFile::remove(copy);
        session.prompter.AnswerFile(copy.toStdString());
        Trigger(app.Menus().mnuSessionSaveItem);
        // The file request for Save As is marked as a save request.
        QVERIFY(session.prompter.FileRequests().back().save);
        // Writing the reopened session gives the same bytes as the file it was read from.
        QCOMPARE(Contents(copy), savedBytes);
        QFile::remove(copy);
    }

    void aDamagedSessionFileLeavesTheSessionUntouched_data() {
        // Each row names a kind of damage and a text the error message must contain; the "cut" row
        // expects an empty text, which every message contains.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("problem");
        QTest::newRow("cut in half") << "cut" << "";
        // Every planning window would fail on the row, which none of them could mend.
        QTest::newRow("plan row with a skill outside the catalogue") << "plan skill" << "skill id 9";
        // Checking a password against it would keep the login busy for about an hour.
        QTest::newRow("password digest of 2147483647 rounds") << "digest" << "2147483647 rounds";
    }
    void aDamagedSessionFileLeavesTheSessionUntouched() {
        QFETCH(QString, damage);
        QFETCH(QString, problem);
        AppTestSession session;
        qm::Platform().digestPassword = qm::StoredPasswordForm;
        frmApp app;
        StartApp(app);
        RunOneWeek(app);
        const std::shared_ptr<qm::Project> before = app.Project();
        const std::string history = app.History();
        const QByteArray whole = Contents(WeekFile(app, 2));
        const QString damaged = app.SessionFolder() + "/damaged.qlf";
        // A row with skill id 9 is added, the session is written with it, and the row is removed
        // again at position Count(), leaving the live plan as before.
        if (damage == "plan skill") {
            qm::ResourcePlan& plan = *before->ResourcePlan();
            auto row = std::make_shared<qm::ResourcePlanLineItem>();
            row->SetSkillId(9);
            plan.Add(row);
            QVERIFY(qm::WriteSessionFile(damaged.toStdString(), *app.Settings(), *before, history));
            plan.Remove(plan.Count());
        } else if (damage == "digest") {
            qm::AppSettings forged;
            // A fresh settings object whose password entry has 2147483647, the largest int, in its
            // rounds field.
            forged.SetPassword("pbkdf2-sha256$2147483647$" + std::string(32, 'a') + "$" + std::string(64, 'b'));
            QVERIFY(qm::WriteSessionFile(damaged.toStdString(), forged, *before, history));
        } else {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The first half of week 2's autosave, so the file ends part-way.
            file.write(whole.left(whole.size() / 2));
            file.close();
        }

        const size_t boxes = session.prompter.Questions().size();
        session.prompter.AnswerFile(damaged.toStdString());
        Trigger(app.Menus().mnuSessionOpenItem);
        // Opening the damaged file adds exactly one critical box naming the file and the problem.
        QCOMPARE(session.prompter.Questions().size(), boxes + 1);
        const auto& error = session.prompter.Questions().back();
        QCOMPARE(error.icon, MsgIcon::Critical);
        QVERIFY2(error.text.find(damaged.toStdString()) != std::string::npos, error.text.c_str());
        QVERIFY2(error.text.find(problem.toStdString()) != std::string::npos, error.text.c_str());
        // Project, global current project and history are unchanged.
        QCOMPARE(app.Project(), before);
        QCOMPARE(qm::CurrentProject(), before);
        QCOMPARE(app.History(), history);
        // The session goes on: its plan opens, and the next autosave writes the session that was kept.
        app.Menus().Button("Planning")->trigger();
        // Opening Planning adds no box, so the damaged row did not reach the live plan.
        QCOMPARE(session.prompter.Questions().size(), boxes + 1);
        app.Autosave();
        // The autosave rewrites week 2's file byte for byte as before.
        QCOMPARE(Contents(WeekFile(app, 2)), whole);
    }

    void cancelledFileDialogsChangeNothing() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        const std::shared_ptr<qm::Project> before = app.Project();
        // No file answers are queued, so both file requests return no choice and nothing is
        // loaded.
        Trigger(app.Menus().mnuSessionOpenItem);
        Trigger(app.Menus().mnuDatabaseItem);
        QCOMPARE(app.Project(), before);
        QCOMPARE(session.prompter.FileRequests().size(), size_t{2});
        QVERIFY(session.prompter.Questions().empty());
    }

    // Restart replaces the project with a new one at time 0, clears the history and resets the
    // caption to week 1.
    void restartBuildsANewSession() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        RunOneWeek(app);
        const std::shared_ptr<qm::Project> before = app.Project();
        Trigger(app.Menus().mnuSessionRestartItem);
        QVERIFY(app.Project() != before);
        QCOMPARE(app.Project()->CalendarTime(), int16_t{0});
        QVERIFY(app.History().empty());
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 1"));
    }

    void cancellingTheExitStillAutosaves() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        // Cancel on the exit question keeps the window open, yet week 1 was autosaved before the
        // question.
        session.prompter.Answer(MsgResult::Cancel);
        QVERIFY(!app.close());
        QVERIFY(app.isVisible());
        QCOMPARE(session.prompter.Questions().back().title, std::string("Exit Quillmarsh"));
        QVERIFY(QFile::exists(WeekFile(app, 1)));
        // OK lets the second close go through.
        session.prompter.Answer(MsgResult::OK);
        QVERIFY(app.close());
        // The reports window, opened at start-up, is recorded as open.
        QCOMPARE(qm::GetAppRegKeyValue("ReportsOpen", ""), std::string("1"));
    }

    void aFailedSaveIsNotRecorded() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        // A file stands where the session folder was: the week's file cannot be opened, and the
        // learner cancels the "File Error" question.
        QDir(app.SessionFolder()).removeRecursively();
        // A file created at the folder's path leaves no folder to write the week file into.
        QVERIFY(QFile(app.SessionFolder()).open(QIODevice::WriteOnly));
        session.prompter.Answer(MsgResult::Cancel);
        app.Autosave();
        QVERIFY(!session.prompter.Questions().empty());
        QCOMPARE(session.prompter.Questions().back().title, std::string("File Error"));
        // SessionFile stays empty because no save succeeded.
        QCOMPARE(qm::GetAppRegKeyValue("SessionFile", ""), std::string());
    }

    void printWithoutAPrintableWindowIsAnError() {
        AppTestSession session;
        frmApp app;
        // Only shown, with no StartApp and no child window, so nothing can be printed.
        app.show();
        app.Menus().mnuPrintItem->trigger();
        const auto& error = session.prompter.Questions().back();
        QCOMPARE(error.icon, MsgIcon::Critical);
        // The critical message must contain "438" and the name of the print handler.
        QVERIFY(error.text.find("438") != std::string::npos);
        QVERIFY(error.text.find("mnuPrintItem_Click") != std::string::npos);
    }

    // Two weeks into the fixture scenario; with QM_SCREENSHOT naming a file, the window is saved there.
    void mainWindowAfterTwoWeeks() {
        AppTestSession session;
        frmApp app;
        StartApp(app);
        RunOneWeek(app);
        RunOneWeek(app);
        QCOMPARE(app.Menus().Button("Work Week")->text(), QString("Work Week 3"));
        const QByteArray target = qgetenv("QM_SCREENSHOT");
        // The window is rendered into a pixmap and saved only when the variable is set, so
        // ordinary runs write nothing.
        if (!target.isEmpty()) QVERIFY(app.grab().save(QString::fromLocal8Bit(target)));
    }
};

// QTEST_MAIN creates the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_frmApp)
#include "tst_frmApp.moc"
