#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <functional>

#include "interaction/ui/GridCellLists.h"
#include "interaction/ui/frmTeamInteraction.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanLineItem.h"
#include "planning/ui/ResourcePlanGrid.h"
#include "planning/ui/ResourcePlanTab.h"
#include "planning/ui/frmPlanning.h"
#include "runtime/ui/TextGridWidget.h"
#include "shell/ui/frmApp.h"
#include "shell/ui/frmStaffing.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/GridClicks.h"

using namespace qm;
using test::ClickCell;

namespace {

// One thing a case checks once the grid was refilled under an open editor and the window's
// work was stored: what `owner` holds against what it must hold.
struct Held {
    QString owner;
    QString held;
    QString expected;
};

// Staffing: Dana O'Neil (task 1) and Raj Patel (task 2) on the project, listed in the pool's
// order: Dana on assignment row 1, Raj on row 2.
struct StaffingCase {
    StaffingCase() {
        f.Staff("Dana O'Neil", {"1"});
        f.Staff("Raj Patel", {"2"});
        dialog.SetProject(f.project);
        dialog.show();
        QTEST_ASSERT(Row("gridAssignments", "Dana O'Neil", 0) == 1 && Row("gridAssignments", "Raj Patel", 0) == 2);
    }
    QTableWidget* Grid(const char* name) { return dialog.findChild<QTableWidget*>(name); }
    int Row(const char* grid, const QString& name, int col) {
        for (int row = 1; row <= Grid(grid)->rowCount(); ++row)
            if (Grid(grid)->item(row - 1, col) && Grid(grid)->item(row - 1, col)->text() == name) return row;
        return 0;
    }
    // Types into the worker's Priority 1 and leaves the editor open.
    void Type(const QString& worker, const QString& text) {
        dialog.GetTabControl()->setCurrentIndex(1);
        ClickCell(Grid("gridAssignments"), Row("gridAssignments", worker, 0), 2);
        QTest::keyClicks(dialog.findChild<QLineEdit*>("txtCell"), text);
    }
    // Releases the worker, or undoes the release, on the first tab.
    void Toggle(const QString& worker) {
        dialog.GetTabControl()->setCurrentIndex(0);
        f.prompter.Answer(MsgResult::OK);
        ClickCell(Grid("gridStaff"), Row("gridStaff", worker, 1), 1);
    }
    void Ok() {
        dialog.GetTabControl()->setCurrentIndex(1);
        QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    }
    Held Priority1(const std::string& worker, const char* expected) {
        return {QString::fromStdString(worker) + "'s Priority 1", QString::fromStdString(f.WorkerNamed(worker).TaskAssignment(1)),
                expected};
    }

    test::RunFixture f;
    frmStaffing dialog;
};

std::vector<Held> ReleaseOfTheEditedWorker() {
    StaffingCase c;
    c.Type("Dana O'Neil", "3");
    c.Toggle("Dana O'Neil");  // Raj's row moves up under the editor
    c.Ok();
    return {c.Priority1("Dana O'Neil", ""), c.Priority1("Raj Patel", "2")};
}

std::vector<Held> UndoneReleaseAboveTheEditedWorker() {
    StaffingCase c;
    c.Toggle("Dana O'Neil");
    c.Type("Raj Patel", "3");
    c.Toggle("Dana O'Neil");  // Dana's row comes back above Raj's, under the editor
    c.Ok();
    return {c.Priority1("Dana O'Neil", ""), c.Priority1("Raj Patel", "3")};
}

// Planning: a skill chosen for a plan line, then a plan imported over the plan, whose first
// line is another.
std::vector<Held> PlanImportedUnderAnOpenList() {
    test::AppTestSession session;
    frmApp app;
    test::StartApp(app);
    const std::string file = test::TestTempDir() + "/refilled-plan.pln";
    session.prompter.AnswerFile(file);
    app.Menus().mnuTestingExportPlan->trigger();
    ResourcePlan& plan = *app.Project()->ResourcePlan();
    plan.Remove(1);  // Raj Patel's line (skill 2) is now the first
    app.PlanningBtnClick();
    frmPlanning* planning = FindPlanning(*app.MdiArea());
    planning->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
    ClickCell(planning->Resources()->Grid(), 1, 0);
    QComboBox* skills = planning->Resources()->SkillList();
    skills->setCurrentIndex(2);  // skill 3, chosen for Raj's line and not yet stored
    session.prompter.AnswerFile(file);
    app.Menus().mnuTestingImportPlan->trigger();  // Dana O'Neil's line (skill 1) comes first again
    return {{"the imported first line's skill", QString::number(plan.Item(1)->SkillId()), "1"},
            {"the imported first line's worker", QString::fromStdString(plan.Item(1)->ResourceName()), "Dana O'Neil"},
            {"the plan's lines", QString::number(plan.Count()), "3"}};
}

// Team interaction: a worker chosen for training row 2 while the week moves on; OK then lists
// the coming week instead and stores nothing.
std::vector<Held> WeekMovedOnUnderAnOpenTrainingList() {
    test::RunFixture f;
    f.Staff("Raj Patel", {"1"});
    f.Staff("Dana O'Neil", {"1"});
    frmTeamInteraction window;
    window.SetProject(f.project);
    window.show();
    window.GetTabControl()->setCurrentIndex(frmTeamInteraction::TrainingTab);
    GridCellLists& lists = *window.TrainingLists();
    lists.List(0)->setCurrentIndex(0);
    QTest::keyClick(lists.List(0), Qt::Key_Return);  // Raj on row 1
    ClickCell(lists.Grid(), 2, 0);
    lists.List(0)->setCurrentIndex(1);  // Dana on row 2, the list still open
    f.project->RunWeek();
    f.prompter.Answer(MsgResult::OK);
    QTest::mouseClick(window.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    return {{"training row 1", lists.Grid()->Text(1, 0), ""},
            {"training row 2", lists.Grid()->Text(2, 0), ""},
            {"Raj Patel's courses", QString::number(f.WorkerNamed("Raj Patel").Training().Count()), "0"},
            {"Dana O'Neil's courses", QString::number(f.WorkerNamed("Dana O'Neil").Training().Count()), "0"}};
}

}  // namespace

Q_DECLARE_METATYPE(std::function<std::vector<Held>()>)

// Every grid whose rows are listed again while a floating editor is open over one of them: what
// the editor holds goes to the row it was opened on, or nowhere, never to the row that takes
// that row's place.
class tst_refilledGrids : public QObject {
    Q_OBJECT

private slots:
    void anOpenEditorKeepsToItsRow_data() {
        QTest::addColumn<std::function<std::vector<Held>()>>("run");
        QTest::newRow("staffing, the edited worker released") << std::function(ReleaseOfTheEditedWorker);
        QTest::newRow("staffing, a release above undone") << std::function(UndoneReleaseAboveTheEditedWorker);
        QTest::newRow("planning resources, a plan imported") << std::function(PlanImportedUnderAnOpenList);
        QTest::newRow("team interaction training, the week moved on") << std::function(WeekMovedOnUnderAnOpenTrainingList);
    }
    void anOpenEditorKeepsToItsRow() {
        QFETCH(std::function<std::vector<Held>()>, run);
        for (const Held& held : run()) QVERIFY2(held.held == held.expected, qPrintable(held.owner + ": " + held.held));
    }
};

QTEST_MAIN(tst_refilledGrids)
#include "tst_refilledGrids.moc"
