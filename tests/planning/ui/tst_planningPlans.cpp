/*
 * Drives the planning window's risk, education and stakeholder tabs through simulated clicks and
 * keys, then checks grid text, the stored plans and the plan budgets they feed. Each test builds
 * either a fixture holding a project and a planning window, or a full application session. A
 * callback registered with WhenDialogShows before a click answers the dialog that click opens.
 * Message boxes go to a recording prompter: its questions are inspected and its answers can be
 * queued. Small helpers find named child widgets, fill the risk dialog and pick list entries.
 * Later tests cover open edits committed by window activation or save, a session file read back,
 * and a week run that leaves plan budgets fixed.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "planning/ContingencyPlan.h"
#include "planning/EducationPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "planning/StakeholderPlanEdits.h"
#include "planning/ui/ContingencyGrid.h"
#include "planning/ui/ContingencyPlanTab.h"
#include "planning/ui/EducationPlanTab.h"
#include "planning/ui/StakeholderPlanTab.h"
#include "planning/ui/frmRisk.h"
#include "planning/ui/frmStakeholderPlanItem.h"
#include "shell/SessionFile.h"
#include "tests/planning/ui/PlanningOnFixture.h"
#include "tests/shell/ui/AppTestSession.h"
#include "workforce/Resources.h"
#include "workforce/Training.h"
#include "workforce/Worker.h"

using namespace qm;
using test::ClickCell;
using test::Option;
using test::PlanningOnFixture;
using test::WhenDialogShows;

namespace {

// Expected text of the education tab's refusal of a week number outside 1 to 24; the line break
// inside it must match exactly.
const char* const kWeekMessage =
    "Please enter a number between 1 and 24 corresponding\r\n"
    "to the week number that you plan to have this training occur.";

// Whether the action opens a modal dialog; one that opens is closed at once.
bool OpensADialog(const std::function<void()>& action) {
    // The check is queued before the action runs. If the action opens a modal dialog through a
    // nested event loop, that loop fires the timer, which finds the dialog and closes it so the
    // action can return. If nothing opens, processEvents fires the timer afterwards and it finds
    // no modal widget.
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    action();
    QCoreApplication::processEvents();
    return opened;
}

// Looks up a child by object name and type, aborting the whole run with qFatal when none is found.
// A mistyped name therefore fails loudly here, not later through a null pointer.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    if (!child) qFatal("no child %s", name);
    return child;
}

// The risk dialog's text boxes are told apart only by the index in their name. The tests use 0 for
// the event, 2 for the cost impact, 3 for the schedule impact and 4 for the action text.
QLineEdit* RiskBox(QWidget& dialog, int index) { return Child<QLineEdit>(dialog, qPrintable(QString("txtRisk%1").arg(index))); }

// Fills the risk dialog and presses OK.
void AcceptRisk(QDialog& dialog, const char* event, int probabilityIndex, const char* cost, const char* schedule = nullptr) {
    // The probability is given as a list index. The shown results read index 0 as 20%, 1 as 40%
    // and 2 as 60%.
    RiskBox(dialog, 0)->setText(event);
    Child<QComboBox>(dialog, "cmbProbability")->setCurrentIndex(probabilityIndex);
    RiskBox(dialog, 2)->setText(cost);
    // The schedule box is disabled until the critical path box is ticked, so the tick must come
    // before the text.
    if (schedule) {
        Child<QCheckBox>(dialog, "chkCriticalPath")->setChecked(true);
        RiskBox(dialog, 3)->setText(schedule);
    }
    Child<QPushButton>(dialog, "OKButton")->click();
}

// A risk built directly for the plan or a dialog, always at 40% probability. A cost of 100
// therefore prices at $40 in the budget.
std::shared_ptr<Risk> RiskNamed(const std::string& event, double cost) {
    auto risk = std::make_shared<Risk>();
    risk->SetEventId(event);
    risk->SetProbability(40);
    risk->SetCostImpact(cost);
    return risk;
}

// Chooses the list entry and leaves the list with Enter.
void Choose(QComboBox* list, int index) {
    // The list must already have been opened by a click or key; Enter is what commits the chosen
    // entry to the line.
    QVERIFY(list->isVisible());
    list->setCurrentIndex(index);
    QTest::keyClick(list, Qt::Key_Return);
}

}  // namespace

// Each slot builds its own fixture or application session, so no test depends on another's plan
// contents.
class tst_planningPlans : public QObject {
    Q_OBJECT

private slots:
    // Rows 0 to 2 of the contingency grid are headings, rows 3 to 22 hold the entries and row 23
    // holds the totals.
    void anEmptyContingencyPlanShowsItsHeadingsAndNoTotals() {
        PlanningOnFixture p;
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
        ContingencyGrid* grid = p.window->Risks()->Grid();
        QCOMPARE(grid->rowCount(), 24);
        QCOMPARE(grid->Text(0, 0), QString("Identification"));
        QCOMPARE(grid->columnSpan(0, 1), 5);
        QCOMPARE(grid->columnSpan(1, 2), 4);
        QCOMPARE(grid->Text(1, 2), QString("Impact"));
        QCOMPARE(grid->Text(2, 5), QString("Net Schedule"));
        // The value 4 is compared as the alignment the grid stores; its meaning is not checked
        // here.
        QCOMPARE(grid->CellAlignment(0, 1), int16_t(4));
        QCOMPARE(grid->Text(23, 3), QString("Net Total"));
        QCOMPARE(grid->Text(23, 4), QString("$"));
        QCOMPARE(grid->Text(23, 5), QString("0 weeks"));
        QCOMPARE(grid->Cell(23, 4)->background().color(), QColor(Qt::yellow));
        QVERIFY(grid->Cell(23, 0)->background().color() != QColor(Qt::yellow));
        // With an empty plan every entry row is blank, and the totals row still shows "$" with no
        // amount and "0 weeks".
        for (int row = 3; row < 23; ++row) QVERIFY(grid->Text(row, 0).isEmpty());
        // Neither the heading rows nor the totals row open an entry.
        for (int row : {0, 1, 2, 23}) {
            // Space on a selected cell is the keyboard way to open an entry, so each non-entry row
            // is tried with it as well as with a click.
            grid->setCurrentCell(row, 0);
            QVERIFY2(!OpensADialog([&] { QTest::keyClick(grid, Qt::Key_Space); }), qPrintable(QString::number(row)));
        }
        QVERIFY(!OpensADialog([&] { ClickCell(grid, 1, 2); }));
        QCOMPARE(p.f.project->RisksPlan()->Count(), 0);
    }

    // Cost and schedule are weighted by probability. Key developer leaves: $1000 at 60% gives
    // $600, and 3 weeks at 60% gives 1.8 weeks.
    void risksAreAddedAfterTheLastEntryAndPricedIntoTheBudget() {
        PlanningOnFixture p;
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
        ContingencyGrid* grid = p.window->Risks()->Grid();
        // A new risk opens with 20% chosen, both impacts 0, the schedule box disabled and Delete
        // and OK off; OK turns on once the boxes are filled.
        WhenDialogShows([](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QString("Risk/Opportunity"));
            QCOMPARE(Child<QComboBox>(dialog, "cmbProbability")->currentText(), QString("20%"));
            QCOMPARE(RiskBox(dialog, 2)->text(), QString("0"));
            QCOMPARE(RiskBox(dialog, 3)->text(), QString("0"));
            QVERIFY(!RiskBox(dialog, 3)->isEnabled() && !Child<QLabel>(dialog, "lblSchedule")->isEnabled());
            QVERIFY(!Child<QPushButton>(dialog, "DeleteButton")->isEnabled());
            QVERIFY(!Child<QPushButton>(dialog, "OKButton")->isEnabled());
            QVERIFY(Child<QPushButton>(dialog, "OKButton")->isDefault());
            AcceptRisk(dialog, "Key developer leaves", 2, "1000", "3");
        });
        // The click lands on row 9 of an empty plan, yet the entry is placed at row 3, the first
        // entry row.
        ClickCell(grid, 9, 0);  // far below: the entry goes after the last
        QCOMPARE(p.f.project->RisksPlan()->Count(), 1);
        const QStringList first{"Key developer leaves", "60%", "$1000", "3 weeks", "$600", "1.8 weeks", ""};
        for (int col = 0; col < 7; ++col) QCOMPARE(grid->Text(3, col), first[col]);
        QVERIFY(grid->Text(9, 0).isEmpty());
        QCOMPARE(p.PlanBudgetOfKind(WBS_DataEntry::Contingency), QString("$600"));

        // A key opens the next new entry as a click does.
        WhenDialogShows([](QDialog& dialog) { AcceptRisk(dialog, "Pilot clinic", 0, "333.33"); });
        // Any key on a blank entry row opens the new-entry dialog. Pilot clinic: $333.33 at 20% is
        // $66.666, shown as $66.67. The total becomes $600 + $66.67 = $666.67, while the net
        // schedule stays 1.8 weeks because the new risk is off the critical path.
        grid->setCurrentCell(4, 6);
        QTest::keyClick(grid, Qt::Key_A);
        QCOMPARE(grid->Text(4, 4), QString("$66.67"));
        QCOMPARE(grid->Text(4, 5), QString("0 weeks"));
        QCOMPARE(grid->Text(23, 4), QString("$666.67"));
        QCOMPARE(grid->Text(23, 5), QString("1.8 weeks"));
        QCOMPARE(p.PlanBudgetOfKind(WBS_DataEntry::Contingency), QString("$666.67"));

        // Unticking the critical path drops the schedule, typed or stored.
        WhenDialogShows([](QDialog& dialog) {
            QVERIFY(Child<QCheckBox>(dialog, "chkCriticalPath")->isChecked());
            QVERIFY(Child<QPushButton>(dialog, "DeleteButton")->isEnabled());
            RiskBox(dialog, 3)->setText("5");
            Child<QCheckBox>(dialog, "chkCriticalPath")->setChecked(false);
            QVERIFY(!RiskBox(dialog, 3)->isEnabled());
            Child<QPushButton>(dialog, "OKButton")->click();
        });
        ClickCell(grid, 3, 2);
        QCOMPARE(grid->Text(3, 3), QString("0 weeks"));
        QCOMPARE(grid->Text(3, 5), QString("0 weeks"));
    }

    // Each case puts one bad impact into an otherwise valid dialog and presses OK. The dialog must
    // stay open with a warning, and after Cancel the risk must keep its cost, critical path flag
    // and empty action, even though the action box was filled.
    void theRiskDialogRefusesImpactsAndCancelThenChangesNothing() {
        struct Case {
            const char* cost;
            bool onPath;
            const char* schedule;
            const char* title;
            const char* text;
        };
        // "1e999" overflows a double, and "2e37" and "1e307" are finite but above the stated limit
        // of 1E+37. All three get the longer message that names the bound.
        const Case cases[] = {
            {"0", false, "0", "Invalid Cost Impact Value", "The cost impact value must be a number greater than 0."},
            {"-3", false, "0", "Invalid Cost Impact Value", "The cost impact value must be a number greater than 0."},
            {"lots", false, "0", "Invalid Cost Impact Value", "The cost impact value must be a number greater than 0."},
            {"1e999", false, "0", "Invalid Cost Impact Value",
             "The cost impact value must be a number greater than 0 and at most 1E+37."},
            {"500", true, "0", "Invalid Schedule Impact Value", "The schedule impact value must be a number greater than 0."},
            {"500", true, "soon", "Invalid Schedule Impact Value", "The schedule impact value must be a number greater than 0."},
            {"2e37", false, "0", "Invalid Cost Impact Value",
             "The cost impact value must be a number greater than 0 and at most 1E+37."},
            {"500", true, "1e307", "Invalid Schedule Impact Value",
             "The schedule impact value must be a number greater than 0 and at most 1E+37."},
        };
        test::RunFixture f;
        for (const Case& c : cases) {
            auto risk = RiskNamed("Vendor late", 1500);
            frmRisk dialog;
            dialog.SetRiskInfo(risk);
            dialog.show();
            RiskBox(dialog, 2)->setText(c.cost);
            Child<QCheckBox>(dialog, "chkCriticalPath")->setChecked(c.onPath);
            RiskBox(dialog, 3)->setText(c.schedule);
            RiskBox(dialog, 4)->setText("Second source");
            Child<QPushButton>(dialog, "OKButton")->click();
            QVERIFY2(dialog.isVisible(), c.cost);
            // The prompter keeps every question asked, so back() is the warning raised by this
            // case's OK.
            const auto& question = f.prompter.Questions().back();
            QCOMPARE(QString::fromStdString(question.title), QString(c.title));
            QCOMPARE(QString::fromStdString(question.text), QString(c.text));
            QVERIFY(question.icon == MsgIcon::Exclamation && question.buttons == MsgButtons::OK);
            Child<QPushButton>(dialog, "CancelButton")->click();
            QCOMPARE(dialog.Result(), int32_t(RiskCancelled));
            QCOMPARE(risk->CostImpact(), 1500.0);
            QVERIFY(!risk->OnCriticalPath());
            QCOMPARE(risk->Action(), std::string());
        }
        // An empty schedule box keeps OK off, ticked or not.
        frmRisk dialog;
        dialog.SetRiskInfo(RiskNamed("Vendor late", 1500));
        auto* ok = Child<QPushButton>(dialog, "OKButton");
        QVERIFY(ok->isEnabled());
        RiskBox(dialog, 3)->clear();
        QVERIFY(!ok->isEnabled());
        Child<QCheckBox>(dialog, "chkCriticalPath")->setChecked(true);
        QVERIFY(!ok->isEnabled());
    }

    // Three risks of $100 at 40% total $120. Deleting B leaves A and C, $80 in all.
    void deletedEntriesMoveUpAndTheTwentiethIsTheLast() {
        PlanningOnFixture p;
        for (const char* event : {"A", "B", "C"}) p.f.project->RisksPlan()->Add(RiskNamed(event, 100));
        // The risks are added to the plan directly, so the planning window is rebuilt to show
        // them.
        ShowPlanning(p.area, p.f.project);
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
        ContingencyGrid* grid = p.window->Risks()->Grid();
        QCOMPARE(grid->Text(23, 4), QString("$120"));
        const size_t asked = p.f.prompter.Questions().size();
        // The dialog's Delete removes the entry without asking: the count of recorded questions is
        // unchanged.
        WhenDialogShows([](QDialog& dialog) { Child<QPushButton>(dialog, "DeleteButton")->click(); });
        ClickCell(grid, 4, 0);
        QCOMPARE(p.f.prompter.Questions().size(), asked);
        QCOMPARE(grid->Text(3, 0), QString("A"));
        QCOMPARE(grid->Text(4, 0), QString("C"));
        QVERIFY(grid->Text(5, 0).isEmpty() && grid->Text(5, 4).isEmpty());
        QCOMPARE(p.f.project->RisksPlan()->Count(), 2);
        QCOMPARE(p.PlanBudgetOfKind(WBS_DataEntry::Contingency), QString("$80"));

        while (p.f.project->RisksPlan()->Count() < ContingencyEntries) p.f.project->RisksPlan()->Add(RiskNamed("X", 1));
        ShowPlanning(p.area, p.f.project);
        // The last row opens the twentieth entry: there is no row for a new one.
        WhenDialogShows([](QDialog& dialog) {
            QVERIFY(Child<QPushButton>(dialog, "DeleteButton")->isEnabled());
            Child<QPushButton>(dialog, "CancelButton")->click();
        });
        // Row 22 now holds the last stored entry, so its dialog opens for that entry with Delete
        // enabled, and Cancel keeps the count.
        grid->setCurrentCell(22, 0);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(p.f.project->RisksPlan()->Count(), ContingencyEntries);
    }

    // Education grid columns are course, week and worker, and row 0 holds the headings. A new line
    // takes week 1 here. A course shown as individual takes the project's first resource, while
    // the other course takes "Team".
    void educationLinesTakeTheCurrentWeekAndTheFirstWorkerOrTheTeam() {
        PlanningOnFixture p;
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::EducationTab);
        EducationPlanTab& tab = *p.window->Education();
        TextGridWidget* grid = tab.Grid();
        EducationPlan& plan = *p.f.project->EducationPlan();
        QCOMPARE(grid->Text(0, 1), QString("Week #"));
        QCOMPARE(tab.CourseList()->itemText(0), QString("Structured Analysis   (M, T)"));
        // Week and worker wait for a course.
        ClickCell(grid, 1, 1);
        ClickCell(grid, 1, 2);
        QVERIFY(!tab.WeekBox()->isVisible() && !tab.WorkerList()->isVisible());

        const QString first = QString::fromStdString(p.f.project->Resources()->Item(1)->Name());
        const QString second = QString::fromStdString(p.f.project->Resources()->Item(2)->Name());
        // A new line's course list opens with no selection.
        ClickCell(grid, 1, 0);
        QCOMPARE(tab.CourseList()->currentIndex(), -1);
        Choose(tab.CourseList(), 0);
        // As with risks, the click on row 6 adds the line at row 2, straight after the last line.
        ClickCell(grid, 6, 0);  // far below: the line goes after the last
        Choose(tab.CourseList(), 1);
        QCOMPARE(plan.Count(), 2);
        const QStringList rows[] = {{"Structured Analysis   (M, T)", "1", first},
                                    {"Project Process Workshop   (Th)", "1", "Team"}};
        for (int row = 1; row <= 2; ++row)
            for (int col = 0; col < 3; ++col) QCOMPARE(grid->Text(row, col), rows[row - 1][col]);
        QVERIFY(grid->Text(6, 0).isEmpty());
        // One line of each course totals $2000. Structured Analysis alone is priced $800 elsewhere
        // in this file, which leaves $1200 for the workshop.
        QCOMPARE(p.PlanBudgetOfKind(WBS_DataEntry::Training), QString("$2000"));

        // A team line has no worker to choose; turned individual it takes the first worker.
        ClickCell(grid, 2, 2);
        QVERIFY(!tab.WorkerList()->isVisible());
        grid->SetCurrentCell(2, 0);
        // Any key on the course cell opens the course list with the line's current course
        // selected.
        QTest::keyClick(grid, Qt::Key_X);  // a key opens the list as a click does
        QCOMPARE(tab.CourseList()->currentIndex(), 1);
        Choose(tab.CourseList(), 0);
        // Switching the line to the individual course replaces "Team" with the first resource, and
        // the worker list then offers the second one.
        QCOMPARE(plan.Item(2)->ResourceName(), first.toStdString());
        ClickCell(grid, 2, 2);
        QCOMPARE(tab.WorkerList()->currentText(), first);
        Choose(tab.WorkerList(), 1);
        QCOMPARE(grid->Text(2, 2), second);
        // Two lines of one course cost it twice.
        QCOMPARE(p.PlanBudgetOfKind(WBS_DataEntry::Training), QString("$1600"));

        // Leaving a list without a choice changes nothing.
        ClickCell(grid, 1, 0);
        // With no entry selected, moving to another cell leaves the course and the line count as
        // they were.
        tab.CourseList()->setCurrentIndex(-1);
        ClickCell(grid, 3, 1);
        QCOMPARE(grid->Text(1, 0), QString("Structured Analysis   (M, T)"));
        QCOMPARE(plan.Count(), 2);
    }

    // A stored line with week 6 is refused the values 0, 25, a non-number, an empty box and an
    // out-of-range number. Each refusal keeps the week box open in column 1 and asks exactly one
    // question.
    void theWeekIsCheckedAndARefusedWeekStoresNothing() {
        PlanningOnFixture p;
        auto line = std::make_shared<EducationPlanLineItem>();
        line->SetCourseNum(1);
        line->SetWeekNum(6);
        line->SetResourceName("Raj Patel");
        p.f.project->EducationPlan()->Add(line);
        ShowPlanning(p.area, p.f.project);
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::EducationTab);
        EducationPlanTab& tab = *p.window->Education();
        TextGridWidget* grid = tab.Grid();
        for (const char* refused : {"0", "25", "x", "", "99999"}) {
            ClickCell(grid, 1, 1);
            // The box opens with the stored week selected, so typing replaces it.
            QCOMPARE(tab.WeekBox()->selectedText(), QString("6"));
            tab.WeekBox()->setText(refused);
            const size_t asked = p.f.prompter.Questions().size();
            ClickCell(grid, 1, 2);
            QCOMPARE(p.f.prompter.Questions().size(), asked + 1);
            const auto& question = p.f.prompter.Questions().back();
            QCOMPARE(QString::fromStdString(question.title), QString("Week Number"));
            QCOMPARE(QString::fromStdString(question.text), QString(kWeekMessage));
            QVERIFY(question.icon == MsgIcon::Exclamation);
            QVERIFY(tab.WeekBox()->isVisible());
            QCOMPARE(grid->CurrentCol(), 1);
            // Committed from outside (another window, a save): nothing is stored.
            p.window->CommitOpenEdits();
            QCOMPARE(line->WeekNum(), int16_t(6));
            QCOMPARE(grid->Text(1, 1), QString("6"));
        }
        // Typing a digit on the week cell opens the box with that digit. "3.5" then commits as
        // week 4, so a fractional week is rounded rather than refused.
        grid->SetCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_3);
        QCOMPARE(tab.WeekBox()->text(), QString("3"));
        QTest::keyClicks(tab.WeekBox(), ".5");
        QTest::keyClick(tab.WeekBox(), Qt::Key_Return);
        QCOMPARE(line->WeekNum(), int16_t(4));
        QCOMPARE(grid->Text(1, 1), QString("4"));
    }

    // Courses 1, 2 and 1 price at $800 + $1200 + $800 = $2800. Removing the middle line leaves
    // $1600.
    void deleteInTheCourseListRemovesTheLineAtOnce() {
        PlanningOnFixture p;
        for (int16_t course : {1, 2, 1}) {
            auto line = std::make_shared<EducationPlanLineItem>();
            line->SetCourseNum(course);
            line->SetWeekNum(course);
            p.f.project->EducationPlan()->Add(line);
        }
        ShowPlanning(p.area, p.f.project);
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::EducationTab);
        EducationPlanTab& tab = *p.window->Education();
        QCOMPARE(p.PlanBudgetOfKind(WBS_DataEntry::Training), QString("$2800"));
        const size_t asked = p.f.prompter.Questions().size();
        ClickCell(tab.Grid(), 2, 0);
        // Delete in an open course list removes the line without a question and closes the list,
        // and the line below moves up into row 2.
        QTest::keyClick(tab.CourseList(), Qt::Key_Delete);
        QCOMPARE(p.f.prompter.Questions().size(), asked);
        QCOMPARE(p.f.project->EducationPlan()->Count(), 2);
        QCOMPARE(tab.Grid()->Text(2, 0), QString("Structured Analysis   (M, T)"));
        QVERIFY(tab.Grid()->Text(3, 0).isEmpty());
        QVERIFY(!tab.CourseList()->isVisible());
        QCOMPARE(p.PlanBudgetOfKind(WBS_DataEntry::Training), QString("$1600"));
        // The grid holds 30 lines.
        QCOMPARE(tab.Grid()->rowCount(), 30);
    }

    // The stakeholder grid shows the stakeholder in column 0 and week N in column N, up to W32.
    // The plan starts with five rows, Customer to Executive Management.
    void stakeholderRowsAreAddedChangedAndRemoved() {
        PlanningOnFixture p;
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::StakeholdersTab);
        StakeholderPlanTab& tab = *p.window->Stakeholders();
        TextGridWidget* grid = tab.Grid();
        StakeholderPlan& plan = *p.f.project->StakeholderPlan();
        QCOMPARE(grid->Text(0, 32), QString("W32"));
        QCOMPARE(grid->Text(5, 0), QString("Executive Management"));
        QCOMPARE(grid->Cell(1, 1)->background().color(), QApplication::palette().color(QPalette::ToolTipBase));

        // A key before any click acts on the stakeholder column.
        grid->SetCurrentCell(2, 6);
        QTest::keyClick(grid, Qt::Key_A);
        QCOMPARE(grid->CurrentCol(), 0);
        QCOMPARE(tab.StakeholderList()->currentText(), QString("Sponsor"));
        QTest::keyClick(tab.StakeholderList(), Qt::Key_Escape);

        // A week cell of an empty row opens nothing; its stakeholder cell a list without choice.
        QVERIFY(!OpensADialog([&] { ClickCell(grid, 9, 4); }));
        ClickCell(grid, 9, 0);
        QCOMPARE(tab.StakeholderList()->currentIndex(), -1);
        Choose(tab.StakeholderList(), 2);
        // Choosing Users on row 9 adds a sixth row, placed at row 6 after the last one.
        QCOMPARE(plan.Count(), 6);
        QCOMPARE(grid->Text(6, 0), QString("Users"));
        QVERIFY(grid->Text(9, 0).isEmpty());

        // A changed stakeholder keeps the row's actions.
        WhenDialogShows([](QDialog& dialog) {
            Option(dialog, 3)->click();
            Child<QPushButton>(dialog, "OKButton")->click();
        });
        ClickCell(grid, 1, 4);
        QCOMPARE(grid->Text(1, 4), QString("Visit"));
        ClickCell(grid, 1, 0);
        QCOMPARE(tab.StakeholderList()->currentText(), QString("Customer"));
        // Changing row 1 from Customer to Sponsor keeps the week 4 action on that row.
        Choose(tab.StakeholderList(), 1);
        QCOMPARE(grid->Text(1, 0), QString("Sponsor"));
        QCOMPARE(grid->Text(1, 4), QString("Visit"));
        QCOMPARE(plan.Item(1)->WeekNumItem(4)->Action(), 3);

        // Removing asks; No keeps the row, Yes removes it and the rows below move up.
        p.f.prompter.Answer({MsgResult::No, MsgResult::Yes});
        ClickCell(grid, 1, 0);
        QTest::keyClick(tab.StakeholderList(), Qt::Key_Delete);
        QCOMPARE(plan.Count(), 6);
        QTest::keyClick(tab.StakeholderList(), Qt::Key_Backspace);
        QCOMPARE(plan.Count(), 5);
        const auto& question = p.f.prompter.Questions().back();
        QCOMPARE(QString::fromStdString(question.text), QString("Are you sure you want to remove the selected entry?"));
        QCOMPARE(QString::fromStdString(question.title), QString("Stakeholder Plan"));
        QVERIFY(question.buttons == MsgButtons::YesNo && question.icon == MsgIcon::None);
        // After the removal, the default Sponsor row has moved up into row 1 without the visit,
        // and Users has moved to row 5.
        QCOMPARE(grid->Text(1, 0), QString("Sponsor"));
        QVERIFY(grid->Text(1, 4).isEmpty());
        QCOMPARE(grid->Text(5, 0), QString("Users"));
        QVERIFY(!tab.StakeholderList()->isVisible());
    }

    // Each string lists, per option 0 to 5, whether the dialog enables it for that row's
    // stakeholder ('1' is enabled). Option 0 starts checked, and OK is not the default button.
    void theWeekDialogOffersTheStakeholdersActionsAndThePlanIsPriced() {
        PlanningOnFixture p;
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::StakeholdersTab);
        TextGridWidget* grid = p.window->Stakeholders()->Grid();
        StakeholderPlan& plan = *p.f.project->StakeholderPlan();
        const char* const offered[] = {"111110", "111000", "111101", "111110", "111000"};
        const char* const captions[] = {"Customer: Week 3", "Sponsor: Week 3", "Users: Week 3", "Subcontractors: Week 3",
                                        "Executive Management: Week 3"};
        for (int row = 1; row <= 5; ++row) {
            WhenDialogShows([&](QDialog& dialog) {
                QCOMPARE(dialog.windowTitle(), QString(captions[row - 1]));
                QVERIFY(Option(dialog, 0)->isChecked());
                for (int i = 0; i < 6; ++i) QCOMPARE(Option(dialog, i)->isEnabled(), offered[row - 1][i] == '1');
                QVERIFY(!Child<QPushButton>(dialog, "OKButton")->isDefault());
                Option(dialog, 2)->click();
                Child<QPushButton>(dialog, "OKButton")->click();
            });
            ClickCell(grid, row, 3);
        }
        // Option 2 shows as "Report". Five reports in week 3 price at $200, $40 each.
        QCOMPARE(grid->Text(5, 3), QString("Report"));
        QCOMPARE(p.PlanBudgetOfKind(WBS_DataEntry::StakeholderRelations), QString("$200"));

        // Cancel leaves a code-0 action for the week, priced 0.
        WhenDialogShows([](QDialog& dialog) {
            Option(dialog, 1)->click();
            Child<QPushButton>(dialog, "CancelButton")->click();
        });
        ClickCell(grid, 1, 7);
        QCOMPARE(plan.Item(1)->WeekNumItem(7)->Action(), 0);
        QVERIFY(grid->Text(1, 7).isEmpty());

        // Training for two groups in every priced week is priced whole, beside the other groups'
        // report of week 3.
        for (int row : {1, 4})
            for (int16_t week = 1; week <= 24; ++week) {
                // Rows 1 and 4 get action 4 in weeks 1 to 24, replacing their week 3 reports. The
                // other three rows keep theirs.
                auto training = WeekActionToEdit(*plan.Item(row), week);
                training->SetAction(4);
            }
        // These edits go straight to the plan and not through the tab, so the budget is
        // recalculated by hand before it is read.
        p.window->BudgetControl()->Update();
        QCOMPARE(p.PlanBudgetOfKind(WBS_DataEntry::StakeholderRelations), QString("$96200"));
    }

    // The sponsor row holds a stored visit at week 12. The dialog shows it checked, though that
    // option is disabled for a sponsor, and OK keeps the visit without adding a second action.
    void aStoredVisitStaysSelectedForASponsorAndOKKeepsIt() {
        test::RunFixture f;
        auto sponsor = f.project->StakeholderPlan()->Item(2);
        auto visit = std::make_shared<StakeholderPlanAction>();
        visit->SetWeekNum(12);
        visit->SetAction(3);
        sponsor->Add(visit);
        frmStakeholderPlanItem dialog;
        dialog.SetProject(f.project.get());
        dialog.SetLineItem(sponsor);
        dialog.SetWeekNum(12);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Sponsor: Week 12"));
        QVERIFY(Option(dialog, 3)->isChecked() && !Option(dialog, 3)->isEnabled());
        // Neither Escape nor Enter closes the dialog.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        Child<QPushButton>(dialog, "OKButton")->click();
        QCOMPARE(visit->Action(), 3);
        QCOMPARE(sponsor->Count(), 1);
    }

    // Open edits are committed when another subwindow activates and when the project is saved. The
    // saved session file is then read back and shown again.
    void openEditorsReachThePlansAndThePlansSurviveSaveAndOpen() {
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        app.Menus().Button("Planning")->trigger();
        frmPlanning* window = FindPlanning(*app.MdiArea());
        QMdiSubWindow* other = app.MdiArea()->addSubWindow(new QWidget);
        other->show();
        auto planning = qobject_cast<QMdiSubWindow*>(window->parentWidget());

        // A course chosen, then another window activates.
        window->GetTabControl()->setCurrentIndex(frmPlanning::EducationTab);
        ClickCell(window->Education()->Grid(), 1, 0);
        // The course is only selected in the open list, without Enter; activating the other
        // subwindow commits it as a Team line.
        window->Education()->CourseList()->setCurrentIndex(1);
        app.MdiArea()->setActiveSubWindow(other);
        QCOMPARE(app.Project()->EducationPlan()->Count(), 1);
        QCOMPARE(app.Project()->EducationPlan()->Item(1)->ResourceName(), std::string("Team"));

        // A week typed and a stakeholder chosen, then File > Save.
        app.MdiArea()->setActiveSubWindow(planning);
        ClickCell(window->Education()->Grid(), 1, 1);
        // The typed week is never confirmed in the box; the save commits it.
        window->Education()->WeekBox()->setText("5");
        app.Menus().mnuSaveItem->trigger();
        QCOMPARE(app.Project()->EducationPlan()->Item(1)->WeekNum(), int16_t(5));
        window->GetTabControl()->setCurrentIndex(frmPlanning::StakeholdersTab);
        WhenDialogShows([](QDialog& dialog) {
            Option(dialog, 1)->click();
            Child<QPushButton>(dialog, "OKButton")->click();
        });
        // Week 2 gets option 1, which shows as "Meeting" after the reload.
        ClickCell(window->Stakeholders()->Grid(), 1, 2);
        ClickCell(window->Stakeholders()->Grid(), 7, 0);
        // Index 4 in the list of row 7 is stored as stakeholder 5 in the sixth plan row, as the
        // read-back shows.
        window->Stakeholders()->StakeholderList()->setCurrentIndex(4);
        app.Project()->RisksPlan()->Add(RiskNamed("Vendor late", 1000));
        app.Menus().mnuSaveItem->trigger();
        QCOMPARE(app.Project()->StakeholderPlan()->Count(), 6);

        // The saved file is read from the session folder; each of the checks below must have
        // survived the write and read.
        auto read = ReadSessionFile((app.SessionFolder() + "/Week 1.qlf").toStdString());
        QVERIFY(read);
        const auto& project = read->project;
        QCOMPARE(project->EducationPlan()->Item(1)->CourseNum(), int16_t(2));
        QCOMPARE(project->EducationPlan()->Item(1)->WeekNum(), int16_t(5));
        QCOMPARE(project->StakeholderPlan()->Count(), 6);
        QCOMPARE(project->StakeholderPlan()->Item(6)->Stakeholder(), 5);
        QCOMPARE(project->StakeholderPlan()->Item(1)->WeekNumItem(2)->Action(), 1);
        QCOMPARE(project->RisksPlan()->Item(1)->EventId(), std::string("Vendor late"));

        // Read back, the stored actions carry no keys: a stored week is found, a new one added.
        ShowPlanning(*app.MdiArea(), project);
        QCOMPARE(window->Stakeholders()->Grid()->Text(1, 2), QString("Meeting"));
        for (int col : {2, 3}) {
            WhenDialogShows([](QDialog& dialog) {
                Option(dialog, 2)->click();
                Child<QPushButton>(dialog, "OKButton")->click();
            });
            ClickCell(window->Stakeholders()->Grid(), 1, col);
        }
        QCOMPARE(project->StakeholderPlan()->Item(1)->Count(), 2);
        QCOMPARE(window->Stakeholders()->Grid()->Text(1, 3), QString("Report"));
        QCOMPARE(window->Stakeholders()->Grid()->Text(1, 2), QString("Report"));
    }

    // Every budget line the scenario prices is planned before the first week runs, so the run must
    // ask no "Budget Plan" question.
    void aFullyPlannedBudgetRunsWeek1WithoutQuestionAndKeepsItsPlan() {
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        Project& project = *app.Project();
        // Labour for every task the scenario's budget prices.
        auto row = project.ResourcePlan()->Item(2);
        for (const auto& [week, task] : {std::pair<int16_t, const char*>{10, "4"}, {11, "5"}, {12, "6"}}) {
            auto action = std::make_shared<ResourcePlanAction>();
            action->SetWeekNum(week);
            action->SetAction(ResourcePlanAction::WorkOnTasks);
            action->SetTask(task);
            row->Add(action);
        }
        app.Menus().Button("Planning")->trigger();
        frmPlanning* window = FindPlanning(*app.MdiArea());
        // Reads the planned amount of the project's budget entry of the given kind.
        auto planOf = [&](int32_t kind) { return project.WBS()->FindDataEntry(kind, "")->PlanBudget(); };

        window->GetTabControl()->setCurrentIndex(frmPlanning::EducationTab);
        ClickCell(window->Education()->Grid(), 1, 0);
        Choose(window->Education()->CourseList(), 0);
        QCOMPARE(planOf(WBS_DataEntry::Training), 800.0);
        window->GetTabControl()->setCurrentIndex(frmPlanning::StakeholdersTab);
        WhenDialogShows([](QDialog& dialog) {
            Option(dialog, 1)->click();
            Child<QPushButton>(dialog, "OKButton")->click();
        });
        ClickCell(window->Stakeholders()->Grid(), 1, 1);
        QCOMPARE(planOf(WBS_DataEntry::StakeholderRelations), 300.0);
        window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
        // Probability index 1 is 40%, so $1000 prices at $400.
        WhenDialogShows([](QDialog& dialog) { AcceptRisk(dialog, "Vendor late", 1, "1000"); });
        ClickCell(window->Risks()->Grid(), 3, 0);
        QCOMPARE(planOf(WBS_DataEntry::Contingency), 400.0);
        window->GetTabControl()->setCurrentIndex(frmPlanning::BudgetTab);
        // The recognition amount is typed into the budget grid's recognition row, column 3, and
        // the run stores it as 250.
        ClickCell(window->BudgetControl()->Grid(), window->BudgetControl()->RecognitionRow(), 3);
        window->BudgetControl()->RecognitionBox()->setText("250");

        // Yes answers every question the week run asks; the loop below then checks that none was
        // about the budget plan.
        session.prompter.SetDefaultAnswer(MsgResult::Yes);
        test::RunOneWeek(app);
        for (const auto& question : session.prompter.Questions())
            QVERIFY2(question.title != "Budget Plan", question.text.c_str());
        QCOMPARE(planOf(WBS_DataEntry::Recognition), 250.0);

        // After week 1 the plans still change, their budgets no more.
        window->GetTabControl()->setCurrentIndex(frmPlanning::EducationTab);
        ClickCell(window->Education()->Grid(), 2, 0);
        Choose(window->Education()->CourseList(), 1);
        QCOMPARE(project.EducationPlan()->Count(), 2);
        window->GetTabControl()->setCurrentIndex(frmPlanning::StakeholdersTab);
        WhenDialogShows([](QDialog& dialog) {
            Option(dialog, 2)->click();
            Child<QPushButton>(dialog, "OKButton")->click();
        });
        ClickCell(window->Stakeholders()->Grid(), 2, 3);
        window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
        WhenDialogShows([](QDialog& dialog) { Child<QPushButton>(dialog, "DeleteButton")->click(); });
        ClickCell(window->Risks()->Grid(), 3, 0);
        QCOMPARE(project.RisksPlan()->Count(), 0);
        QCOMPARE(planOf(WBS_DataEntry::Training), 800.0);
        QCOMPARE(planOf(WBS_DataEntry::StakeholderRelations), 300.0);
        QCOMPARE(planOf(WBS_DataEntry::Contingency), 400.0);
    }
};

// QTEST_MAIN builds the application object that the widgets need and runs each private slot as a
// test.
QTEST_MAIN(tst_planningPlans)
#include "tst_planningPlans.moc"
