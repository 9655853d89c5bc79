#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>
#include <functional>

#include "conditions/ui/frmCondition.h"
#include "conditions/ui/frmTestOptions.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanLineItem.h"
#include "planning/ui/frmResourcePlan.h"
#include "planning/ui/frmResourcePlanItem.h"
#include "project/Task.h"
#include "platform/qt/QtPrompter.h"
#include "runtime/AppSettings.h"
#include "runtime/Registry.h"
#include "runtime/ui/ProjectViewOpeners.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmSettings.h"
#include "simulation/Project.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/WholeTexts.h"
#include "views/ui/frmTaskInfo.h"

using namespace qm;
using namespace qm::test;

namespace {

// The texts cut off in the window, with each tab of each of its tab controls shown in turn.
QStringList CutInEveryTab(QWidget& window) {
    QStringList cut = WholeTexts::CutIn(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            for (const QString& text : WholeTexts::CutIn(window)) cut << tabs->tabText(tab) + ": " + text;
        }
    }
    cut.removeDuplicates();
    return cut;
}

// Gives the command; the modal window it opens is checked and closed, or else the window it
// makes active in the main window's area is checked.
QStringList CutAfter(frmApp& app, const std::function<void()>& command) {
    QStringList cut;
    bool modalSeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || modal->property("checked").toBool()) return;
        modal->setProperty("checked", true);
        modalSeen = true;
        cut << CutInEveryTab(*modal);
        if (modal) modal->close();
    });
    poll.start(20);
    command();
    if (!modalSeen) {
        QMdiSubWindow* window = app.MdiArea()->activeSubWindow();
        if (!window) return {"the command opened no window"};
        cut << CutInEveryTab(*window);
    }
    return cut;
}

// The plan row whose week-cell caption is longest: a long skill and a worker.
std::shared_ptr<ResourcePlanLineItem> LongestPlanRow(Project& project) {
    std::shared_ptr<ResourcePlanLineItem> longest;
    size_t length = 0;
    for (const auto& row : *project.ResourcePlan()) {
        const size_t rowLength = row->SkillName(project).size() + row->ResourceName().size();
        if (rowLength > length) {
            length = rowLength;
            longest = row;
        }
    }
    return longest;
}

}  // namespace

class tst_wholeTexts : public QObject {
    Q_OBJECT
private slots:
    // Four autopilot weeks into the demo course, every window, dialog, tab and grid reads whole.
    void everyTextOfTheDemoCourseReadsWhole() {
        AppTestSession session;
        SaveAppRegKeyValue("Database", (QCoreApplication::applicationDirPath() + "/Data/demo.db").toStdString());
        frmApp app;
        StartApp(app);
        app.Settings()->SetAutopilot(true);
        for (int week = 0; week < 4; ++week) RunOneWeek(app);
        Project& project = *app.Project();

        const std::vector<std::pair<const char*, std::function<void()>>> commands = {
            {"References", [&] { app.Menus().Button("References")->trigger(); }},
            {"Planning", [&] { app.Menus().Button("Planning")->trigger(); }},
            {"Staffing", [&] { app.Menus().Button("Staffing")->trigger(); }},
            {"Team Interaction", [&] { app.Menus().Button("Team Interaction")->trigger(); }},
            {"Stakeholders", [&] { app.Menus().Button("Stakeholders")->trigger(); }},
            {"Reports", [&] { app.Menus().Button("Reports")->trigger(); }},
            {"Resource plan (read only)", [&] { ShowResourcePlan(&app, project); }},
            {"Network diagram", [&] { ViewOpeners().network(&app, project); }},
            {"Bar chart", [&] { ViewOpeners().barChart(&app, project); }},
            {"Task information", [&] { ShowTaskInfo(&app, project, project.Item(1)->Id()); }},
        };
        QStringList cut;
        for (const auto& [name, command] : commands)
            for (const QString& text : CutAfter(app, command)) cut << QString(name) + ": " + text;

        // The dialogs no command above opens: the week cell of the longest plan row, a box whose
        // title is longer than its text, an announcement with long responses, the testing options,
        // the settings and the About box.
        frmResourcePlanItem weekCell(&app);
        weekCell.SetProject(&project);
        weekCell.SetLineItem(LongestPlanRow(project));
        weekCell.SetWeekNum(1);
        auto box = QtPrompter::CreateMessageBox("Line 3: no such worker.", MsgButtons::OK, MsgIcon::Critical,
                                                "Agent Script Runtime Error", &app);
        frmCondition announcement(&app);
        announcement.SetTexts("Rescue Offer", "The vendor offers a rescue team.",
                              {"Hire the vendor's rescue team for $12,000 (the rest of the course pays for it in "
                               "the budget's contingency line)",
                               "Thank the vendor and keep the team as it is, whatever the schedule says",
                               "Ask the sponsor to decide"});
        frmTestOptions options(*app.Settings(), &app);
        frmSettings settings(*app.Settings(), QString(), &app);
        frmAbout about(&app);
        for (QWidget* dialog : std::initializer_list<QWidget*>{&weekCell, box.get(), &announcement, &options, &settings, &about}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            for (const QString& text : WholeTexts::CutIn(*dialog)) cut << dialog->windowTitle() + ": " + text;
            dialog->hide();
        }
        for (const QString& text : cut) qWarning("cut off: %s", qPrintable(text));
        QVERIFY(cut.isEmpty());
    }

    // With QM_SCREENSHOTS naming a folder (and a window system with a window manager), pictures
    // of the whole screen showing texts that are long for their place: a worker's name in the
    // resource plan's tool tip, the week cell's title, an error box's title, the testing options.
    void screenshotsOfWholeTexts() {
        const QString folder = qEnvironmentVariable("QM_SCREENSHOTS");
        if (folder.isEmpty()) QSKIP("QM_SCREENSHOTS names no folder");
        AppTestSession session;
        SaveAppRegKeyValue("Database", (QCoreApplication::applicationDirPath() + "/Data/demo.db").toStdString());
        frmApp app;
        app.resize(1100, 760);
        StartApp(app);
        app.Settings()->SetAutopilot(true);
        for (int week = 0; week < 4; ++week) RunOneWeek(app);
        Project& project = *app.Project();
        auto screen = [&](const QString& name) {
            QTest::qWait(400);
            QVERIFY(app.screen()->grabWindow(0).save(folder + "/" + name + ".png"));
        };

        app.Menus().Button("Planning")->trigger();
        auto* planning = app.MdiArea()->activeSubWindow()->widget()->findChild<QTabWidget*>();
        planning->setCurrentIndex(1);
        auto* grid = planning->currentWidget()->findChild<QTableWidget*>("gridResourcePlan");
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 1) && !grid->item(row, 1)->toolTip().isEmpty()) {
                const QRect cell = grid->visualRect(grid->model()->index(row, 1));
                QTest::qWait(200);
                QToolTip::showText(grid->viewport()->mapToGlobal(cell.center()), grid->item(row, 1)->toolTip(), grid);
                break;
            }
        screen("text-resource-name-tip");
        QToolTip::hideText();

        frmResourcePlanItem weekCell(&app);
        weekCell.SetProject(&project);
        weekCell.SetLineItem(LongestPlanRow(project));
        weekCell.SetWeekNum(1);
        weekCell.show();
        screen("text-week-cell-title");
        weekCell.hide();
        auto box = QtPrompter::CreateMessageBox("Line 3: no such worker.", MsgButtons::OK, MsgIcon::Critical,
                                                "Agent Script Runtime Error", &app);
        box->show();
        screen("text-error-box-title");
        box->hide();
        frmTestOptions options(*app.Settings(), &app);
        options.show();
        screen("text-testing-options");
    }
};

QTEST_MAIN(tst_wholeTexts)
#include "tst_wholeTexts.moc"
