/*
 * Qt Test cases that run the planning window under a decimal-comma locale and check that typed and
 * shown numbers follow it. initMain switches the locale before the application object exists, and
 * initTestCase stops the run if it did not take. Each test builds a fresh PlanningOnFixture. It
 * types into the floating editors or the risk dialog, then reads the fixture's scripted prompter,
 * the stored model values and the grid text. A refusal is counted as exactly one new entry in the
 * prompter's question list.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "planning/ContingencyPlan.h"
#include "planning/EducationPlan.h"
#include "planning/EducationPlanLineItem.h"
#include "planning/ui/ContingencyGrid.h"
#include "planning/ui/ContingencyPlanTab.h"
#include "planning/ui/EducationPlanTab.h"
#include "tests/planning/ui/PlanningOnFixture.h"
#include "tests/support/DecimalCommaLocale.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

using namespace qm;
using test::ClickCell;
using test::PlanningOnFixture;
using test::WhenDialogShows;

namespace {

// The fixture's budget listing: the recognition line is the thirteenth.
constexpr int kRecognitionRow = 13;
constexpr int kPlanBudgetCol = 3;

}  // namespace

// The planning window under a system locale whose decimal separator is a comma (make test
// generates de_DE.UTF-8): typed numbers take the comma, as the window's figures show it.
class tst_planningLocale : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it builds the application object, so every widget reads the
    // comma locale from the start.
    static void initMain() { test::UseDecimalCommaLocale(); }

private slots:
    // Every case below depends on the comma locale, so a failed switch fails here once instead of
    // in every case.
    void initTestCase() { QVERIFY(test::DecimalCommaLocaleInUse()); }

    void typedNumbersTakeTheLocalesDecimalSeparator() {
        PlanningOnFixture p;
        // One course for the first worker in week 6 gives education row 1 a week cell to type
        // into. The pointer is kept to read WeekNum back.
        auto line = std::make_shared<EducationPlanLineItem>();
        line->SetCourseNum(1);
        line->SetWeekNum(6);
        line->SetResourceName(p.f.project->Resources()->Item(1)->Name());
        p.f.project->EducationPlan()->Add(line);
        ShowPlanning(p.area, p.f.project);
        struct Case {
            frmPlanning::Tab tab;
            const char* typed;
            const char* shown;  // empty: refused with the box's message
            double stored;
        };
        // Cases run in order, and a refused case expects the value the previous case stored.
        // Budget figures show no decimals, so 1500,7 goes to 1501 while 1500,5 stays 1500. Weeks
        // 3,5 and 23,6 become 4 and 24, while 24,6 is refused. A point, or a point used as a
        // thousands separator, is refused.
        const Case cases[] = {
            {frmPlanning::BudgetTab, "1500,7", "1501", 1501},
            {frmPlanning::BudgetTab, "1500,5", "1500", 1500},
            {frmPlanning::BudgetTab, "1500.7", "", 1500},
            {frmPlanning::BudgetTab, "1.500", "", 1500},
            {frmPlanning::EducationTab, "3,5", "4", 4},
            {frmPlanning::EducationTab, "23,6", "24", 24},
            {frmPlanning::EducationTab, "24,6", "", 24},
            {frmPlanning::EducationTab, "2.5", "", 24},
        };
        for (const Case& c : cases) {
            const bool budget = c.tab == frmPlanning::BudgetTab;
            p.window->GetTabControl()->setCurrentIndex(c.tab);
            TextGridWidget* grid = budget ? p.Budget() : p.window->Education()->Grid();
            QLineEdit* box = budget ? p.Box() : p.window->Education()->WeekBox();
            const int row = budget ? kRecognitionRow : 1, col = budget ? kPlanBudgetCol : 1;
            ClickCell(grid, row, col);
            QTest::keyClicks(box, c.typed);
            const size_t asked = p.f.prompter.Questions().size();
            QTest::keyClick(box, Qt::Key_Return);
            // An empty shown text marks a case whose entry must be refused.
            const bool refused = QString(c.shown).isEmpty();
            QVERIFY2(p.f.prompter.Questions().size() == asked + (refused ? 1 : 0), c.typed);
            const double stored = budget ? p.Recognition().PlanBudget() : double(line->WeekNum());
            QVERIFY2(stored == c.stored, c.typed);
            if (refused) {
                QVERIFY2(box->isVisible() && box->text() == c.typed, c.typed);
                // The refused box is still open, so it is settled here before the next case clicks
                // the cell again.
                p.window->CommitOpenEdits();
            } else {
                QVERIFY2(!box->isVisible(), c.typed);
                // Budget cells carry a dollar prefix, and week cells show the bare number.
                QCOMPARE(grid->Text(row, col), (budget ? "$" : "") + QString(c.shown));
            }
        }
    }

    // The risk dialog takes and shows its impacts with the comma, as the risk grid and the
    // budget show them; a point is no decimal separator here.
    void riskImpactsTakeAndShowTheLocalesDecimalSeparator() {
        PlanningOnFixture p;
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
        ContingencyGrid* grid = p.window->Risks()->Grid();
        // Finds the dialog's boxes by the object name txtRisk plus an index. Index 0 is the
        // description, 2 the cost impact and 3 the schedule impact.
        auto box = [](QDialog& dialog, int index) { return dialog.findChild<QLineEdit*>(QString("txtRisk%1").arg(index)); };
        struct Case {
            const char* cost;
            const char* schedule;
            const char* refusal;  // empty: accepted
        };
        // Each of the first three cases has one field refused, so no risk is stored until the
        // fourth case.
        const Case cases[] = {
            {"1000.5", "2,5", "Invalid Cost Impact Value"},
            {"1.000", "2,5", "Invalid Cost Impact Value"},
            {"1000,5", "2.5", "Invalid Schedule Impact Value"},
            {"1000,5", "2,5", ""},
        };
        for (const Case& c : cases) {
            const size_t asked = p.f.prompter.Questions().size();
            // The handler runs when the click on the first body row opens the dialog. A refused OK
            // leaves the dialog up, and Cancel then closes it so the click returns.
            WhenDialogShows([&](QDialog& dialog) {
                QTest::keyClicks(box(dialog, 0), "Vendor late");
                dialog.findChild<QComboBox*>("cmbProbability")->setCurrentIndex(2);
                box(dialog, 2)->selectAll();
                QTest::keyClicks(box(dialog, 2), c.cost);
                dialog.findChild<QCheckBox*>("chkCriticalPath")->click();
                box(dialog, 3)->selectAll();
                QTest::keyClicks(box(dialog, 3), c.schedule);
                QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
                if (dialog.isVisible()) QTest::mouseClick(dialog.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
            });
            ClickCell(grid, ContingencyHeadingRows, 0);
            const bool refused = QString(c.refusal).size() > 0;
            QVERIFY2(p.f.prompter.Questions().size() == asked + (refused ? 1 : 0), c.cost);
            if (refused) QCOMPARE(QString::fromStdString(p.f.prompter.Questions().back().title), QString(c.refusal));
            QCOMPARE(p.f.project->RisksPlan()->Count(), refused ? 0 : 1);
        }
        const Risk& risk = *p.f.project->RisksPlan()->Item(1);
        QCOMPARE(risk.CostImpact(), 1000.5);
        QCOMPARE(risk.ScheduleImpact(), 2.5);
        // Columns 4 and 5 weigh the impacts by the probability chosen at index 2. 1000,5 gives
        // 600,3, which is 0.6 times the cost, and 2,5 weeks gives 1,5. The weighted cost also
        // appears in the totals row and the budget's contingency line.
        const QStringList shown{"$1000,5", "2,5 weeks", "$600,3", "1,5 weeks"};
        for (int col = 2; col <= 5; ++col) QCOMPARE(grid->Text(ContingencyHeadingRows, col), shown[col - 2]);
        QCOMPARE(grid->Text(ContingencyTotalsRow, 4), QString("$600,3"));
        QCOMPARE(grid->Text(ContingencyTotalsRow, 5), QString("1,5 weeks"));
        QCOMPARE(p.PlanBudgetOfKind(WBS_DataEntry::Contingency), QString("$600,3"));

        // Opened again, the entry shows its impacts as they were typed.
        QString cost, schedule;
        // Reopening the stored risk only reads its two boxes and then cancels, so the risk is left
        // unchanged.
        WhenDialogShows([&](QDialog& dialog) {
            cost = box(dialog, 2)->text();
            schedule = box(dialog, 3)->text();
            QTest::mouseClick(dialog.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
        });
        ClickCell(grid, ContingencyHeadingRows, 0);
        QCOMPARE(cost, QString("1000,5"));
        QCOMPARE(schedule, QString("2,5"));
    }

    // The budget's amounts show with the comma.
    void amountsShowTheLocalesDecimalSeparator() {
        PlanningOnFixture p;
        // A planned item of 700,25 appears on budget row 14, after the recognition row, once the
        // scope-change event makes the budget grid rebuild. It shows in both budget columns.
        auto tools = std::make_shared<WBS_DataEntry>();
        tools->SetKind(WBS_DataEntry::PlannedItem);
        tools->SetDescriptor("Tools");
        tools->SetBudget(700.25);
        p.f.project->WBS()->Add(tools);
        p.f.project->Events().ScopeChange.Raise();
        QCOMPARE(p.Budget()->Text(14, 2), QString("$700,25"));
        QCOMPARE(p.Budget()->Text(14, 3), QString("$700,25"));
    }
};

QTEST_MAIN(tst_planningLocale)
#include "tst_planningLocale.moc"
