#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "conditions/ShellServices.h"
#include "interaction/CurrentWeek.h"
#include "interaction/RecognitionChoice.h"
#include "interaction/StakeholderInteractions.h"
#include "interaction/TrainingChoice.h"
#include "references/ui/AgentRequestQueue.h"
#include "references/ui/ProjectAssistant.h"
#include "runtime/AppSettings.h"
#include "simulation/Project.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/GridClicks.h"
#include "workforce/Resources.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/WeeklyStkhldrInteractions.h"
#include "workforce/Worker.h"

using namespace qm;

namespace {

// A weekly window that a script and a toolbar button both open, two choices the learner can
// make in it (0 and 1) and whether the project holds each.
struct WeeklyWindow {
    QString constant;
    QString className;
    const char* tool;
    std::function<void(QWidget&, int)> choose;
    std::function<bool(Project&, int)> stored;
};

QTableWidget* StaffGrid(QWidget& staffing) { return staffing.findChild<QTableWidget*>("gridStaff"); }

// A click on the worker's row of the staff grid: a request for one in the pool, a release for
// one on the project; the question is answered OK.
void ClickWorker(QWidget& staffing, const QString& name) {
    QTableWidget* grid = StaffGrid(staffing);
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 1) && grid->item(row, 1)->text() == name) return test::ClickCell(grid, row + 1, 1);
    QFAIL(qPrintable("no row for " + name));
}

bool StatusReportStored(Project& project, int32_t stakeholder) {
    auto history = project.StakeholderHistory();
    return ChoicesFromWeek(*history->Item(history->Count())).Row(stakeholder, StakeholderInteraction::StatusReport).Ticked;
}

std::vector<WeeklyWindow> WeeklyWindows() {
    return {
        {"FRMSTAFFING", "qm::frmStaffing", "Staffing",
         [](QWidget& window, int choice) { ClickWorker(window, choice == 0 ? "Raj Patel" : "Dana O'Neil"); },
         [](Project& project, int choice) {
             return project.Resources()->Item(choice == 0 ? "Raj Patel" : "Dana O'Neil")->Status() ==
                    (choice == 0 ? 2 : Worker::InPool);
         }},
        {"FRMTEAMINTERACTION", "qm::frmTeamInteraction", "Team Interaction",
         [](QWidget& window, int choice) {
             if (choice == 0) window.findChild<QRadioButton*>("rbTeamRecognition1")->click();
             else window.findChild<QListWidget*>("lbTeamTraining")->item(0)->setSelected(true);
         },
         [](Project& project, int choice) {
             if (choice == 0) return StoredRecognition(*CurrentRecognition(project)).teamKind == 1;
             return !StoredTraining(*project.Resources(), *project.Training()).team.empty();
         }},
        {"FRMSTAKEHOLDERS", "qm::frmStakeholders", "Stakeholders",
         [](QWidget& window, int choice) {
             window.findChild<QCheckBox*>(choice == 0 ? "chkCustStatusReport" : "chkSponStatusReport")->click();
         },
         [](Project& project, int choice) { return StatusReportStored(project, choice == 0 ? 1 : 2); }},
    };
}

// The program's shown windows of that class.
std::vector<QWidget*> ShownWindows(frmApp& app, const QString& className) {
    std::vector<QWidget*> shown;
    for (QWidget* window : app.findChildren<QWidget*>())
        if (className == window->metaObject()->className() && window->isVisible()) shown.push_back(window);
    return shown;
}

// Starts the program with the script "opens.txt", which opens the window of that kind and then
// waits on its words.
void StartWithOpeningScript(frmApp& app, const WeeklyWindow& kind) {
    test::UseScripts({{"opens.txt", "OPENWINDOW(" + kind.constant.toStdString() + ")\nSPEAK(\"Here it is.\")\n"}});
    app.Assistant().Requests().SetTimeScale(100);
    test::StartApp(app);
    app.Settings()->SetAutosave(false);
}

void PressOK(QWidget* window) {
    if (window && window->isVisible()) window->findChild<QPushButton*>("OKButton")->click();
}

}  // namespace

class tst_weeklyDialogs : public QObject {
    Q_OBJECT

private slots:
    // Each window a script and a toolbar button both open, opened both ways in both orders, a
    // choice made where each opening shows it and OK pressed in both orders: there is one window
    // of the kind at a time, and both choices the learner confirmed are stored.
    void whateverOpensItTheLearnersChoicesAreAllStored_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("scriptFirst");
        QTest::addColumn<bool>("scriptsOKFirst");
        const std::vector<WeeklyWindow> windows = WeeklyWindows();
        for (int w = 0; w < static_cast<int>(windows.size()); ++w)
            for (bool scriptFirst : {true, false})
                for (bool scriptsOKFirst : {true, false})
                    QTest::addRow("%s, %s first, %s OK first", windows[static_cast<size_t>(w)].tool,
                                  scriptFirst ? "script" : "toolbar", scriptsOKFirst ? "script's" : "toolbar's")
                        << w << scriptFirst << scriptsOKFirst;
    }
    void whateverOpensItTheLearnersChoicesAreAllStored() {
        QFETCH(int, window);
        QFETCH(bool, scriptFirst);
        QFETCH(bool, scriptsOKFirst);
        const WeeklyWindow kind = WeeklyWindows()[static_cast<size_t>(window)];
        test::AppTestSession session;
        frmApp app;
        StartWithOpeningScript(app, kind);

        size_t mostOpen = 0;
        QPointer<QWidget> scripts, toolbars;
        const auto openByScript = [&] {
            CurrentShellServices().PlayScript("opens.txt");
            const std::vector<QWidget*> shown = ShownWindows(app, kind.className);
            mostOpen = std::max(mostOpen, shown.size());
            // The one that is not the toolbar's, if there are two.
            for (QWidget* each : shown)
                if (each != toolbars || shown.size() == 1) scripts = each;
            QVERIFY(scripts);
        };
        const auto pressOKs = [&] {
            PressOK(scriptsOKFirst ? scripts : toolbars);
            PressOK(scriptsOKFirst ? toolbars : scripts);
        };
        if (scriptFirst) {
            openByScript();
            kind.choose(*scripts, 0);
        }
        bool toolbarsShown = false;
        test::WhenDialogShows([&](QDialog& modal) {
            toolbarsShown = true;
            toolbars = &modal;
            mostOpen = std::max(mostOpen, ShownWindows(app, kind.className).size());
            if (scriptFirst) {
                kind.choose(*toolbars, 1);
            } else {
                kind.choose(*toolbars, 0);
                openByScript();
                kind.choose(*scripts, 1);
            }
            pressOKs();
        });
        app.Menus().Button(kind.tool)->trigger();
        QVERIFY(toolbarsShown);

        QCOMPARE(mostOpen, size_t{1});
        QVERIFY(kind.stored(*app.Project(), 0));
        QVERIFY(kind.stored(*app.Project(), 1));
        QTRY_VERIFY(ShownWindows(app, kind.className).empty());
    }

    // The script's Team Interaction is open with Pizza lunch ticked while the toolbar's Staffing
    // releases the one worker holding a course: no window stored the week meanwhile, so the
    // script's OK stores the lunch and says nothing.
    void aReleaseLeavesTheScriptsTeamInteractionFreeToStore_data() {
        QTest::addColumn<int>("course");
        QTest::newRow("Dana's own course") << 0;
        QTest::newRow("the team's course, Dana the only one on the project") << 1;
    }
    void aReleaseLeavesTheScriptsTeamInteractionFreeToStore() {
        QFETCH(int, course);
        const WeeklyWindow kind = WeeklyWindows()[1];
        test::AppTestSession session;
        frmApp app;
        StartWithOpeningScript(app, kind);
        Project& project = *app.Project();
        const TrainingChoice danasCourse{{{"Dana O'Neil", 1}}, {}};
        const TrainingChoice teamCourse{{}, {2}};
        StoreTraining(course == 0 ? danasCourse : teamCourse, *project.Resources());
        CurrentShellServices().PlayScript("opens.txt");
        const std::vector<QWidget*> shown = ShownWindows(app, kind.className);
        QCOMPARE(shown.size(), size_t{1});
        QPointer<QWidget> scripts = shown.front();
        scripts->findChild<QRadioButton*>("rbTeamRecognition7")->click();

        test::WhenDialogShows([](QDialog& staffing) {
            ClickWorker(staffing, "Dana O'Neil");
            PressOK(&staffing);
        });
        app.Menus().Button("Staffing")->trigger();
        QVERIFY(!project.Resources()->Item("Dana O'Neil")->IsOnProject());
        const size_t boxes = session.prompter.Questions().size();
        PressOK(scripts);

        QCOMPARE(session.prompter.Questions().size(), boxes);
        QCOMPARE(StoredRecognition(*CurrentRecognition(project)).teamKind, 7);
        QTRY_VERIFY(!scripts);
    }

    // The session restarts while a script's window is open on it: the window goes with its
    // session, so that the toolbar's window shows the new one and its OK stores there.
    void aScriptsWindowGoesWithItsSession_data() {
        QTest::addColumn<int>("window");
        const std::vector<WeeklyWindow> windows = WeeklyWindows();
        for (int w = 0; w < static_cast<int>(windows.size()); ++w)
            QTest::addRow("%s", windows[static_cast<size_t>(w)].tool) << w;
    }
    void aScriptsWindowGoesWithItsSession() {
        QFETCH(int, window);
        const WeeklyWindow kind = WeeklyWindows()[static_cast<size_t>(window)];
        test::AppTestSession session;
        frmApp app;
        StartWithOpeningScript(app, kind);
        CurrentShellServices().PlayScript("opens.txt");
        QCOMPARE(ShownWindows(app, kind.className).size(), size_t{1});
        const std::shared_ptr<Project> before = app.Project();

        QAction* restart = app.Menus().mnuSessionRestartItem;
        restart->setEnabled(true);  // as after the administrator's login
        restart->trigger();
        QVERIFY(app.Project() != before);
        QVERIFY(ShownWindows(app, kind.className).empty());
        test::WhenDialogShows([&](QDialog& modal) {
            kind.choose(modal, 0);
            PressOK(&modal);
        });
        app.Menus().Button(kind.tool)->trigger();
        QVERIFY(kind.stored(*app.Project(), 0));
    }
};

QTEST_MAIN(tst_weeklyDialogs)
#include "tst_weeklyDialogs.moc"
