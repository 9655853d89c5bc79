/*
 * Every dialog is checked against its design: minimise and maximise hints come from a table row,
 * and a close button is always expected. For rows marked to be tried, the dialog is shown
 * application-modal and minimised, and it must come straight back while the main window stays
 * maximised. Each row carries a factory that builds the dialog over the started main window,
 * because some dialogs need the project, the settings or a worker. A second test minimises the
 * main window under an open staffing dialog, modeless or modal, and checks that the dialog goes
 * with it and returns when the main window is restored.
 */
#include <QDialog>
#include <QtTest>
#include <functional>
#include <memory>

#include "conditions/ui/frmCondition.h"
#include "conditions/ui/frmTestOptions.h"
#include "conditions/ui/frmValidate.h"
#include "interaction/ui/frmEditSchedule.h"
#include "interaction/ui/frmIndividualConferences.h"
#include "interaction/ui/frmStakeholders.h"
#include "interaction/ui/frmTeamInteraction.h"
#include "interaction/ui/frmTeamMeetingAgenda.h"
#include "planning/ui/frmResourcePlan.h"
#include "planning/ui/frmResourcePlanItem.h"
#include "planning/ui/frmRisk.h"
#include "planning/ui/frmStakeholderPlanItem.h"
#include "references/ui/frmBrowser.h"
#include "runtime/AppSettings.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmEditPassword.h"
#include "shell/ui/frmGotoWeek.h"
#include "shell/ui/frmGotoWeekInput.h"
#include "shell/ui/frmLogin.h"
#include "shell/ui/frmReassign.h"
#include "shell/ui/frmSelectResource.h"
#include "shell/ui/frmSettings.h"
#include "shell/ui/frmStaffing.h"
#include "shell/ui/frmWorkWeek.h"
#include "simulation/Project.h"
#include "tests/shell/ui/AppTestSession.h"
#include "views/ui/frmBarChart.h"
#include "views/ui/frmNetwork.h"
#include "views/ui/frmTaskInfo.h"
#include "workforce/Resources.h"

using namespace qm;

namespace {

using MakeDialog = std::function<std::unique_ptr<QDialog>(frmApp&)>;

template <typename Dialog>
MakeDialog Plain() {
    // A factory for dialogs whose constructor takes only the parent window.
    return [](frmApp& app) { return std::make_unique<Dialog>(&app); };
}

}  // namespace

// Registers the factory type so it can be a QTest data column.
Q_DECLARE_METATYPE(MakeDialog)

class tst_dialogHints : public QObject {
    Q_OBJECT

private slots:
    // Every dialog tells the window manager the title-bar buttons its design gives it: a close
    // box always, minimise and maximise buttons only where the window has them. A fixed dialog
    // the window manager minimises all the same comes straight back, the main window as it was:
    // nothing of the program is left out of reach.
    void everyDialogHasTheTitleBarButtonsOfItsDesign_data() {
        QTest::addColumn<MakeDialog>("make");
        QTest::addColumn<bool>("minimise");
        QTest::addColumn<bool>("maximise");
        // Shown, some dialogs start work at once (weeks run): their showing is not tried here.
        QTest::addColumn<bool>("tryShowing");
        QTest::newRow("Staffing") << Plain<frmStaffing>() << false << false << true;
        QTest::newRow("Team Interaction") << Plain<frmTeamInteraction>() << false << false << true;
        QTest::newRow("Stakeholder Relations") << Plain<frmStakeholders>() << true << true << false;
        // Dialogs that need more than a parent are built by their own lambdas from the main
        // window's settings, project or pool.
        QTest::newRow("Settings") << MakeDialog([](frmApp& app) {
            return std::make_unique<frmSettings>(*app.Settings(), QString(), &app);
        }) << false << false << true;
        QTest::newRow("Change Password") << MakeDialog([](frmApp& app) {
            return std::make_unique<frmEditPassword>(*app.Settings(), &app);
        }) << false << false << true;
        QTest::newRow("Administrator Login") << MakeDialog([](frmApp& app) {
            return std::make_unique<frmLogin>(app.Settings(), &app);
        }) << false << false << true;
        QTest::newRow("Select Resource") << Plain<frmSelectResource>() << false << false << true;
        QTest::newRow("About") << Plain<frmAbout>() << false << false << true;
        QTest::newRow("Goto Week# input") << Plain<frmGotoWeekInput>() << false << false << true;
        // Not shown: showing it would start running weeks.
        QTest::newRow("Goto Week# progress") << MakeDialog([](frmApp& app) {
            return std::make_unique<frmGotoWeek>(*app.Project(), *app.Settings(), GotoWeekHooks{}, &app);
        }) << false << false << false;
        QTest::newRow("Reassign Worker") << MakeDialog([](frmApp& app) {
            // A worker fetched by name from the pool of the loaded scenario.
            return std::make_unique<frmReassign>(*app.Project(), *app.Project()->Resources()->Item("Dana O'Neil"), &app);
        }) << false << false << true;
        QTest::newRow("Work Week") << Plain<frmWorkWeek>() << false << false << false;
        QTest::newRow("Testing Options") << MakeDialog([](frmApp& app) {
            return std::make_unique<frmTestOptions>(*app.Settings(), &app);
        }) << false << false << true;
        QTest::newRow("Validate Rules") << Plain<frmValidate>() << true << true << false;
        QTest::newRow("Condition") << Plain<frmCondition>() << false << false << true;
        QTest::newRow("Edit Schedule") << Plain<frmEditSchedule>() << false << false << true;
        QTest::newRow("Meeting Agenda") << Plain<frmTeamMeetingAgenda>() << false << false << true;
        QTest::newRow("Individual Conferences") << Plain<frmIndividualConferences>() << false << false << true;
        QTest::newRow("Resource Plan (read only)") << Plain<frmResourcePlan>() << true << true << false;
        QTest::newRow("Resource plan cell") << Plain<frmResourcePlanItem>() << false << false << true;
        QTest::newRow("Risk/Opportunity") << Plain<frmRisk>() << false << false << true;
        QTest::newRow("Stakeholder plan cell") << Plain<frmStakeholderPlanItem>() << false << false << true;
        QTest::newRow("Task Information") << Plain<frmTaskInfo>() << false << false << true;
        QTest::newRow("reference page") << Plain<frmBrowser>() << false << true << false;
        QTest::newRow("Network Diagram") << Plain<frmNetwork>() << false << false << true;
        QTest::newRow("Bar Chart") << Plain<frmBarChart>() << false << false << true;
    }
    // Each row starts its own main window, so a dialog's minimise test can't disturb the next row.
    void everyDialogHasTheTitleBarButtonsOfItsDesign() {
        QFETCH(MakeDialog, make);
        QFETCH(bool, minimise);
        QFETCH(bool, maximise);
        QFETCH(bool, tryShowing);
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        // The main window starts maximised; the checks further down rely on that state.
        QVERIFY(app.isMaximized());
        std::unique_ptr<QDialog> dialog = make(app);
        // The hints are read before the dialog is shown, so they are the dialog's own and not the
        // window manager's result.
        const Qt::WindowFlags hints = dialog->windowFlags();
        QCOMPARE(hints.testFlag(Qt::WindowMinimizeButtonHint), minimise);
        QCOMPARE(hints.testFlag(Qt::WindowMaximizeButtonHint), maximise);
        QVERIFY(hints.testFlag(Qt::WindowCloseButtonHint));
        // Rows that don't try showing are checked on their flags alone.
        if (!tryShowing) return;

        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        // Asks for a minimise as a window manager would; the dialog must undo it by itself, which
        // QTRY_VERIFY waits for.
        dialog->setWindowState(dialog->windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(!dialog->isMinimized());
        // Restoring the dialog must not minimise or un-maximise the main window.
        QVERIFY(!app.isMinimized());
        QVERIFY(app.isMaximized());
        QVERIFY(dialog->isVisible());
    }

    // The learner minimises the main window while a fixed dialog is open over it, one a script
    // opened without blocking or a modal one: the dialog goes with the program and stays away
    // until the main window is restored, which brings it back.
    void aDialogGoesWithTheMinimisedProgram_data() {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modeless") << false;
        QTest::newRow("modal") << true;
    }
    void aDialogGoesWithTheMinimisedProgram() {
        QFETCH(bool, modal);
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        // A staffing dialog on the stack, parented to the main window and given its project.
        frmStaffing staffing(&app);
        staffing.SetProject(app.Project());
        if (modal) staffing.setWindowModality(Qt::ApplicationModal);
        staffing.show();
        app.setWindowState(app.windowState() | Qt::WindowMinimized);
        // Minimising the main window must carry the dialog along, which the test waits for.
        QTRY_VERIFY(staffing.isMinimized());
        // Extra event-loop time, so a dialog that brings itself back would have done so before the
        // checks.
        QTest::qWait(20);
        QVERIFY(app.isMinimized());
        QVERIFY(staffing.isMinimized());
        // Only the minimised bit is cleared, keeping the rest of the main window's state.
        app.setWindowState(app.windowState() & ~Qt::WindowMinimized);
        QTRY_VERIFY(!staffing.isMinimized());
        QVERIFY(staffing.isVisible());
    }
};

// Supplies main(), which creates the QApplication and runs each private slot as a test.
QTEST_MAIN(tst_dialogHints)
#include "tst_dialogHints.moc"
