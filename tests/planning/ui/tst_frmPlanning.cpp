/*
 * Drives the planning window through Qt Test. Each private slot builds its own application session
 * or PlanningOnFixture, clicks grid cells, feeds keys and answers dialogs through WhenDialogShows
 * and the fixture's prompter. It then checks the grids, the stored plans, the registry keys, and
 * the printed or saved output. The helpers in the anonymous namespace measure which grid texts are
 * shown whole or cut, start the program on the demo database, and pad a resource plan with weeks
 * of work. A loop inside a test reuses one window, so its later steps see the earlier edits.
 */
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <set>

#include "planning/ContingencyPlan.h"
#include "planning/EducationPlan.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanEdits.h"
#include "planning/ResourcePlanTaskCosts.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "planning/ui/ContingencyGrid.h"
#include "planning/ui/ContingencyPlanTab.h"
#include "planning/ui/EducationPlanTab.h"
#include "planning/ui/ResourcePlanGrid.h"
#include "planning/ui/ResourcePlanTab.h"
#include "planning/ui/StakeholderPlanTab.h"
#include "planning/ui/WBSCtl.h"
#include "planning/ui/frmPlanning.h"
#include "planning/ui/frmResourcePlanItem.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/Registry.h"
#include "runtime/ui/Printing.h"
#include "shell/SessionFile.h"
#include "tests/planning/ui/PlanningOnFixture.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/simulation/RunFixture.h"
#include "tests/support/GridClicks.h"
#include "tests/support/PdfFile.h"
#include "tests/support/RecordingPrinter.h"

using namespace qm;
using test::ClickCell;
using test::Option;
using test::PlanningOnFixture;
using test::WhenDialogShows;

namespace {

// The fixture's budget listing: the recognition line is the thirteenth.
constexpr int kRecognitionRow = 13;
// Compared character for character with the prompt's text, so its CRLF break and its wording must
// match the message the budget control shows for a refused recognition amount.
const char* const kRecognitionMessage =
    "Please enter a number value greater than or equal to 0 corresponding to the\r\n"
    "dollar amount you plan to spend on team and individual recognition.";

// The texts a grid shows in its headings and cells, split into those it shows whole and those
// it cuts.
struct ShownTexts {
    // A text goes into whole when its size hint fits the column width and into cut otherwise; as
    // sets they hold each text once, and one text can land in both if it fits one cell but not
    // another.
    QSet<QString> whole, cut;
};
// Measures widths only: a heading or cell counts as whole when its size hint is no wider than its
// column, so a text taller than its row still counts as whole.
ShownTexts TextsShownIn(const QTableWidget& grid) {
    ShownTexts shown;
    // A hidden horizontal header adds nothing; the cells below are measured either way.
    if (!grid.horizontalHeader()->isHidden())
        for (int col = 0; col < grid.columnCount(); ++col) {
            // The section size hint is the width the heading needs, e.g. a heading needing 120 px
            // in a 100 px column goes to cut.
            const bool whole = grid.horizontalHeader()->sectionSizeHint(col) <= grid.columnWidth(col);
            (whole ? shown.whole : shown.cut) << grid.horizontalHeaderItem(col)->text();
        }
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.columnCount(); ++col) {
            const QTableWidgetItem* cell = grid.item(row, col);
            // Missing and empty cells are skipped, so blank entry rows add no empty string to
            // either set.
            if (!cell || cell->text().isEmpty()) continue;
            // The view's size hint for the model index takes in the cell's font and padding,
            // giving the width the grid would need to show it uncut.
            const bool whole = grid.sizeHintForIndex(grid.model()->index(row, col)).width() <= grid.columnWidth(col);
            (whole ? shown.whole : shown.cut) << cell->text();
        }
    return shown;
}

// Starts the program on the demo course and opens its planning window.
frmPlanning* OpenDemoPlanning(frmApp& app) {
    // The database key is written before the program starts, pointing at demo.db in the folder of
    // the test binary.
    SaveAppRegKeyValue("Database", (QCoreApplication::applicationDirPath() + "/Data/demo.db").toStdString());
    test::StartApp(app);
    app.Menus().Button("Planning")->trigger();
    return FindPlanning(*app.MdiArea());
}

// Adds rows of skill 1 planning `weeks` weeks of work on the task, 66 weeks a row.
void PlanWeeksOfSkill1(ResourcePlan& plan, int64_t weeks, const std::string& task) {
    // Fills rows 66 weeks at a time, e.g. 70 weeks make one row with weeks 1 to 66 and a second
    // with weeks 1 to 4; zero or fewer weeks add no row.
    while (weeks > 0) {
        auto row = std::make_shared<ResourcePlanLineItem>();
        row->SetSkillId(1);
        // Stops at week 66 or when the weeks run out, whichever comes first; each step advances
        // the week and uses up one of the remaining weeks.
        for (int16_t week = 1; week <= 66 && weeks > 0; ++week, --weeks)
            WeekCellEdit(*row, week).Apply(ResourcePlanAction::WorkOnTasks, task);
        // Rows carry skill 1 and no worker; the callers raise skill 1's default cost so that each
        // of these weeks costs 32767.
        plan.Add(row);
    }
}

}  // namespace

class tst_frmPlanning : public QObject {
    Q_OBJECT

private slots:

    // Opening Planning twice must bring back the one window: the second command keeps the chosen
    // tab and makes the same sub-window active instead of creating another.
    void oneWindowForTwoPlanningCommandsBudgetFirst() {
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        app.Menus().Button("Planning")->trigger();
        frmPlanning* window = FindPlanning(*app.MdiArea());
        QVERIFY(window);
        QCOMPARE(window->parentWidget()->windowTitle(), QString("Planning"));
        // A new window opens on the first tab, Budget.
        QCOMPARE(window->GetTabControl()->currentIndex(), 0);
        QStringList captions;
        for (int i = 0; i < window->GetTabControl()->count(); ++i) captions << window->GetTabControl()->tabText(i);
        QCOMPARE(captions, (QStringList{"Budget", "Resources", "Risks/Opportunities", "Education", "Stakeholder Relations"}));
        // Tab 4 is chosen before the second command so the checks at the end can tell a reused
        // window from a fresh one, which would open on tab 0.
        window->GetTabControl()->setCurrentIndex(4);
        app.Menus().mnuPlanningItem->trigger();
        QCOMPARE(FindPlanning(*app.MdiArea()), window);
        int planningWindows = 0;
        // Counts every MDI sub-window whose widget is a planning window; a second instance would
        // make this 2.
        for (QMdiSubWindow* sub : app.MdiArea()->subWindowList()) planningWindows += qobject_cast<frmPlanning*>(sub->widget()) != nullptr;
        QCOMPARE(planningWindows, 1);
        QCOMPARE(window->GetTabControl()->currentIndex(), 4);
        QCOMPARE(app.MdiArea()->activeSubWindow(), window->parentWidget());
    }

    // Placement is stored in registry keys at 15 per pixel: moving to (30, 40) and sizing to 500
    // by 400 writes PlanningLeft 450 and PlanningHeight 6000, and a new window takes that geometry
    // back.
    void placementIsSavedAndRestored() {
        PlanningOnFixture p;
        auto* sub = qobject_cast<QMdiSubWindow*>(p.window->parentWidget());
        // With no saved keys the sub-window takes its default, 9200/15 by 7800/15, that is 613 by
        // 520 pixels after integer division.
        QCOMPARE(sub->size(), QSize(9200 / 15, 7800 / 15));
        sub->setGeometry(30, 40, 500, 400);
        QCOMPARE(GetAppRegKeyValue("PlanningLeft", ""), std::string("450"));
        QCOMPARE(GetAppRegKeyValue("PlanningHeight", ""), std::string("6000"));
        // Closing removes the window, so ShowPlanning below builds a new one from the stored keys.
        sub->close();
        QVERIFY(!FindPlanning(p.area));
        p.window = ShowPlanning(p.area, p.f.project);
        sub = qobject_cast<QMdiSubWindow*>(p.window->parentWidget());
        QCOMPARE(sub->geometry(), QRect(30, 40, 500, 400));

        // A minimised window saves nothing; a maximised one is not moved.
        sub->showMinimized();
        // Still 7500 (500 × 15) after minimising, so the minimised size was not written.
        QCOMPARE(GetAppRegKeyValue("PlanningWidth", ""), std::string("7500"));
        sub->showMaximized();
        const QRect maximised = sub->geometry();
        // Reading the preferences again while maximised must neither move nor resize the
        // sub-window.
        p.window->GetPreferences();
        QCOMPARE(sub->geometry(), maximised);
        // Returns to the normal state before the next part closes the window.
        sub->showNormal();

        // A value that is no number takes its default; a place off the area is moved into it.
        sub->close();
        // An unreadable width and a left edge of 999999, which is 66666 pixels, are stored before
        // reopening.
        SaveAppRegKeyValue("PlanningWidth", "wide");
        SaveAppRegKeyValue("PlanningLeft", "999999");
        p.window = ShowPlanning(p.area, p.f.project);
        sub = qobject_cast<QMdiSubWindow*>(p.window->parentWidget());
        // The unreadable width falls back to the 613-pixel default.
        QCOMPARE(sub->width(), 9200 / 15);
        // The far-off left edge is pulled back so that part of the window lies within the area's
        // viewport.
        QVERIFY(p.area.viewport()->rect().intersects(sub->geometry()));
    }

    // For each calendar time the plan grid tints exactly one week cell of row 1 with the tooltip
    // base colour: time 0 lights week 1, time 7 week 2, and time 160 none of weeks 1 to 32.
    void highlightsTheCurrentWeek() {
        PlanningOnFixture p;
        const QColor tip = QApplication::palette().color(QPalette::ToolTipBase);
        struct Case {
            int16_t calendarTime;
            int week;  // 0: none
        };
        for (const Case c : {Case{0, 1}, Case{7, 2}, Case{160, 0}}) {
            // The Change event is raised by hand so that the grid redraws from the new calendar
            // time.
            p.f.project->SetCalendarTime(c.calendarTime);
            p.f.project->Events().Change.Raise();
            for (int week = 1; week <= 32; ++week) {
                // Week w sits in column w + 1, after the skill and worker columns.
                const bool lit = p.Plan()->Cell(1, week + 1)->background().color() == tip;
                QVERIFY2(lit == (week == c.week), qPrintable(QString("time %1 week %2").arg(c.calendarTime).arg(week)));
            }
        }
    }

    // Checks the budget grid's layout from the fixture's tree. It then changes the resource,
    // education, stakeholder, risk and fixed-cost plans and, after a scope change, checks each
    // affected row's plan budget.
    void budgetListsTheTreeAndFollowsThePlans() {
        PlanningOnFixture p;
        TextGridWidget* grid = p.Budget();
        QCOMPARE(grid->Text(0, 3), QString("Plan Budget"));
        // The listing's 13 lines plus 5 further rows; the planned WBS item added below makes it 14
        // + 5.
        QCOMPARE(grid->rowCount(), 13 + 5);
        QCOMPARE(grid->Text(3, 0), QString("          Requirements"));
        QCOMPARE(grid->Text(3, 1), QString("1"));
        // Row 2 is bold in columns 0 and 3 but not in column 4, while the indented row 3 is plain.
        QVERIFY(grid->Cell(2, 0)->font().bold() && grid->Cell(2, 3)->font().bold() && !grid->Cell(2, 4)->font().bold());
        QVERIFY(!grid->Cell(3, 0)->font().bold());
        QCOMPARE(grid->CellAlignment(3, 2), int16_t(7));
        // Dana O'Neil ($1600 a week) works task 1 in weeks 1 and 2.
        QCOMPARE(grid->Text(3, 3), QString("$3200"));

        // Week 2 of plan row 1 is now shared by tasks 1 and 2, so task 1 keeps week 1 and half of
        // week 2: 1600 + 800 = $2400.
        p.f.project->ResourcePlan()->Item(1)->WeekNumItem(2)->SetTask("1,2");
        auto course = std::make_shared<EducationPlanLineItem>();
        course->SetCourseNum(1);
        p.f.project->EducationPlan()->Add(course);
        auto meeting = std::make_shared<StakeholderPlanAction>();
        meeting->SetWeekNum(1);
        meeting->SetAction(1);
        p.f.project->StakeholderPlan()->Item(1)->Add(meeting);
        auto risk = std::make_shared<Risk>();
        risk->SetProbability(50);
        risk->SetCostImpact(1000);
        p.f.project->RisksPlan()->Add(risk);
        auto fixed = std::make_shared<WBS_DataEntry>();
        fixed->SetKind(WBS_DataEntry::PlannedItem);
        fixed->SetDescriptor("Tools");
        fixed->SetBudget(700);
        p.f.project->WBS()->Add(fixed);
        // The budget is checked only after ScopeChange is raised, the point at which it re-reads
        // the plans and the tree.
        p.f.project->Events().ScopeChange.Raise();
        QCOMPARE(grid->rowCount(), 14 + 5);
        // Row 14 is the new Tools item; its planned $700 shows in column 3 and, checked below, in
        // column 2 as well.
        const std::pair<int, const char*> plans[] = {{3, "$2400"}, {10, "$800"}, {11, "$300"}, {12, "$500"}, {14, "$700"}};
        for (const auto& [row, plan] : plans) QCOMPARE(grid->Text(row, 3), QString(plan));
        QCOMPARE(grid->Text(14, 2), QString("$700"));
    }

    // The recognition amount is edited in a line edit. It opens only on its row's plan budget
    // cell, starts with its text selected, and takes a typed key as its first character. The
    // amount is stored cut to whole dollars when the cell is left.
    void recognitionOpensOnItsCellChecksAndStoresWholeDollars() {
        PlanningOnFixture p;
        TextGridWidget* grid = p.Budget();
        QCOMPARE(p.window->BudgetControl()->RecognitionRow(), kRecognitionRow);
        ClickCell(grid, 6, 3);  // Build UI, where a fixed row would look for it
        QVERIFY(!p.Box()->isVisible());
        ClickCell(grid, kRecognitionRow, 3);
        QVERIFY(p.Box()->isVisible());
        QCOMPARE(p.Box()->text(), QString("0"));
        // The whole text is selected, so the first key typed replaces it.
        QCOMPARE(p.Box()->selectedText(), QString("0"));
        QTest::keyClick(p.Box(), Qt::Key_Return);
        QVERIFY(!p.Box()->isVisible());
        // A digit typed on the grid reopens the box holding that digit, with the cursor after it.
        QTest::keyClick(grid, Qt::Key_7);
        QCOMPARE(p.Box()->text(), QString("7"));
        QCOMPARE(p.Box()->cursorPosition(), 1);
        QTest::keyClicks(p.Box(), "2.5");
        QCOMPARE(p.Box()->text(), QString("72.5"));
        ClickCell(grid, 1, 0);
        QVERIFY(!p.Box()->isVisible());
        // 72.5 is stored as a whole 72 and shown as $72.
        QCOMPARE(p.Recognition().PlanBudget(), 72.0);
        QCOMPARE(grid->Text(kRecognitionRow, 3), QString("$72"));

        // Each refused text is tried in a fresh edit: a negative number, a text that is no number,
        // and an empty box.
        for (const char* refused : {"-1", "abc", ""}) {
            ClickCell(grid, kRecognitionRow, 3);
            p.Box()->setText(refused);
            // Counting before the click shows the warning is raised exactly once for each attempt
            // to leave.
            const size_t asked = p.f.prompter.Questions().size();
            ClickCell(grid, 2, 0);  // the cell does not move; the message comes once
            QCOMPARE(p.f.prompter.Questions().size(), asked + 1);
            const auto& question = p.f.prompter.Questions().back();
            QCOMPARE(QString::fromStdString(question.title), QString("Recognition"));
            QCOMPARE(QString::fromStdString(question.text), QString(kRecognitionMessage));
            QVERIFY(question.icon == MsgIcon::Exclamation && question.buttons == MsgButtons::OK);
            QVERIFY(p.Box()->isVisible());
            // The current row stays on the recognition line and the refused text is selected for
            // retyping.
            QCOMPARE(grid->CurrentRow(), kRecognitionRow);
            QCOMPARE(p.Box()->selectedText(), QString(refused));
            // Committed from outside (another window, a save): nothing is stored.
            p.window->CommitOpenEdits();
            QVERIFY(!p.Box()->isVisible());
            // The stored amount is still the 72 from above.
            QCOMPARE(p.Recognition().PlanBudget(), 72.0);
        }
    }

    // Once a week has run, the recognition cell no longer opens its box. The plan budget column
    // keeps its $3200 even after week 2 of row 1 moves to task 2 and the budget is updated.
    void afterTheFirstWeekNothingOpensAndPlanBudgetsStay() {
        PlanningOnFixture p;
        // Staffing task 1 lets the week spend money, so the spent column in row 3 moves away from
        // $0.
        p.f.Staff("Dana O'Neil", {"1"});
        p.f.project->RunWeek();
        TextGridWidget* grid = p.Budget();
        QVERIFY(grid->Text(3, 4) != "$0");  // the spent budget moved
        ClickCell(grid, kRecognitionRow, 3);
        QVERIFY(!p.Box()->isVisible());
        p.PlanRows().Item(1)->WeekNumItem(2)->SetTask("2");
        p.window->BudgetControl()->Update();
        QCOMPARE(grid->Text(3, 3), QString("$3200"));
    }

    // Skill and worker lists open over column 0 and column 1 cells. A skill chosen on any empty
    // row appends a plan row, and the worker list is refilled for its row's skill. Delete or
    // Backspace on a skill asks before removing the row.
    void resourceRowsAreAddedNamedAndRemoved() {
        PlanningOnFixture p;
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
        ResourcePlanGrid* grid = p.Plan();
        QComboBox* skills = p.window->Resources()->SkillList();
        QComboBox* workers = p.window->Resources()->WorkerList();
        // Row 5 is below the three plan rows, so its worker cell opens nothing.
        ClickCell(grid, 5, 1);  // the worker of an empty row
        QVERIFY(!workers->isVisible());

        // The first empty row and one further down both append a plan row.
        for (int row : {4, 9}) {
            // The list opens with no choice made, so nothing is preselected on an empty row.
            ClickCell(grid, row, 0);
            QVERIFY(skills->isVisible());
            QCOMPARE(skills->currentIndex(), -1);
            skills->setCurrentIndex(2);
            QTest::keyClick(skills, Qt::Key_Return);
        }
        // Three fixture rows plus the two appended ones; the choice made on grid row 9 lands on
        // row 5, leaving row 9 empty.
        QCOMPARE(p.PlanRows().Count(), 5);
        QCOMPARE(grid->Text(4, 0), QString("Testing"));
        QCOMPARE(grid->Text(5, 0), QString("Testing"));
        QCOMPARE(grid->Text(9, 0), QString(""));

        // The worker list holds the row's skill only, without the workers of other rows.
        auto tester = std::make_shared<Worker>();
        tester->SetName("Tove Lund");
        tester->SetSkill(p.f.WorkerNamed("Raj Patel").Skill());
        p.f.project->Resources()->Add(tester);
        ClickCell(grid, 2, 1);
        // Both workers of row 2's skill are listed, with the row's own worker preselected.
        QCOMPARE(workers->count(), 2);
        QCOMPARE(workers->currentText(), QString("Raj Patel"));
        workers->setCurrentIndex(1);
        QTest::keyClick(workers, Qt::Key_Return);
        QCOMPARE(p.PlanRows().Item(2)->ResourceName(), std::string("Tove Lund"));
        // A key opens the list as a click does: refilled for its row and preselected.
        grid->SetCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_X);
        QCOMPARE(workers->count(), 1);
        QCOMPARE(workers->currentText(), QString("Dana O'Neil"));
        // Backspace empties the list; leaving it takes the worker off the row.
        QTest::keyClick(workers, Qt::Key_Backspace);
        // Clicking another cell ends the edit on row 1 and commits the emptied choice.
        ClickCell(grid, 3, 0);
        QCOMPARE(p.PlanRows().Item(1)->ResourceName(), std::string());
        // Leaving a list without a choice changes nothing.
        skills->setCurrentIndex(-1);
        ClickCell(grid, 3, 1);
        QCOMPARE(p.PlanRows().Item(3)->SkillId(), int16_t(3));
        QCOMPARE(grid->Text(3, 0), QString("Testing"));
        // Closes the worker list that the previous click opened, without a change.
        QTest::keyClick(workers, Qt::Key_Escape);

        // Removing asks; No keeps the row, Yes removes it and the rows below move up.
        p.f.prompter.Answer({MsgResult::No, MsgResult::Yes});
        ClickCell(grid, 2, 0);
        QTest::keyClick(skills, Qt::Key_Delete);
        QCOMPARE(p.PlanRows().Count(), 5);
        QTest::keyClick(skills, Qt::Key_Backspace);
        QCOMPARE(p.PlanRows().Count(), 4);
        const auto& question = p.f.prompter.Questions().front();
        QCOMPARE(QString::fromStdString(question.text), QString("Are you sure you want to remove the selected entry?"));
        QCOMPARE(QString::fromStdString(question.title), QString("Resource Plan"));
        QVERIFY(question.buttons == MsgButtons::YesNo && question.icon == MsgIcon::None);
        // The Testing row from row 3 has moved up into row 2, and the list closed along with the
        // removed row.
        QCOMPARE(grid->Text(2, 0), QString("Testing"));
        QVERIFY(!skills->isVisible());
    }

    // The thirtieth row fills the grid: redrawn after a week's dialog, it offers no row below.
    void thePlanHoldsThirtyRows() {
        PlanningOnFixture p;
        // Pads the plan with skill-1 rows up to 29, so the next choice makes the thirtieth.
        while (p.PlanRows().Count() < 29) {
            auto row = std::make_shared<ResourcePlanLineItem>();
            row->SetSkillId(1);
            p.PlanRows().Add(row);
        }
        // Called after padding, so the window shows the 29 rows added straight to the plan.
        ShowPlanning(p.area, p.f.project);
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
        ResourcePlanGrid* grid = p.Plan();
        // Scrolled to the bottom so that row 30 is on screen for the click.
        test::ScrollGridToEnd(grid, true);
        ClickCell(grid, 30, 0);
        p.window->Resources()->SkillList()->setCurrentIndex(1);
        QTest::keyClick(p.window->Resources()->SkillList(), Qt::Key_Return);
        QCOMPARE(p.PlanRows().Count(), 30);
        // Cancelled, the week dialog changes nothing but still leads to the redraw checked below.
        WhenDialogShows([](QDialog& dialog) { dialog.findChild<QPushButton*>("CancelButton")->click(); });
        ClickCell(grid, 30, 2);
        // 30 rows in all, with no empty entry row after the thirtieth.
        QCOMPARE(grid->rowCount(), 30);
        QCOMPARE(grid->Text(30, 0), QString("Programming"));
    }

    // Choosing option 3 with task 3 for week 4 of the tester row stores the task, shows it in the
    // cell, and reprices the budget.
    void aWeekCellOpensItsDialogAndTheGridFollows() {
        PlanningOnFixture p;
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
        bool shown = false;
        WhenDialogShows([&](QDialog& dialog) {
            shown = true;
            QCOMPARE(dialog.windowTitle(), QString("Testing : Week 4"));
            // Option 3 is the choice whose task box, txtTask, is filled in next.
            Option(dialog, 3)->click();
            dialog.findChild<QLineEdit*>("txtTask")->setText("3");
            dialog.findChild<QPushButton*>("OKButton")->click();
        });
        ClickCell(p.Plan(), 3, 5);
        QVERIFY(shown);
        QCOMPARE(p.Plan()->Text(3, 5), QString("3"));
        // The tester's $1200 joins Raj Patel's $900 on Build Core.
        QCOMPARE(p.Budget()->Text(5, 3), QString("$2100"));
        // Below the plan's last row a week cell opens nothing.
        ClickCell(p.Plan(), 4, 5);
        // No modal widget is active, so no dialog opened.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Task 3 planned within one tester week of the most its labour sum holds: OK with the tester
    // on it says so, keeps the dialog open and leaves the row; another task is then stored.
    void aWeekTakingATasksLabourPast32BitsIsRefusedByTheDialog() {
        PlanningOnFixture p;
        // Skills 1 and 3 are priced at 32767 a week, so few weeks are needed to reach the 32-bit
        // bound.
        p.f.project->Skills()->Item(1)->SetDefaultCost(32767);
        p.f.project->Skills()->Item(3)->SetDefaultCost(32767);
        // Task 3's planned labour as a 64-bit sum, compared below as an optional.
        const auto labour = [&] { return ResourcePlanTaskCosts(p.PlanRows(), *p.f.project).WideCost("3"); };
        // Weeks of 32767 on task 3 up to one tester week short of the bound.
        PlanWeeksOfSkill1(p.PlanRows(), (INT32_MAX - int64_t{*labour()}) / 32767, "3");
        const std::optional<int64_t> before = labour();
        // Integer division leaves the sum within one week of INT32_MAX, so one more tester week at
        // 32767 must pass it; from a start of 0, for instance, it plans 65538 weeks, or 2147483646
        // dollars.
        QVERIFY(before && *before > INT32_MAX - 32767);
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
        const size_t asked = p.f.prompter.Questions().size();
        bool stayedOpen = false;
        // The handler tries task 3 first and records whether OK left the dialog open. It then
        // enters task 2 and presses OK again, which closes it.
        WhenDialogShows([&](QDialog& dialog) {
            Option(dialog, 3)->click();
            dialog.findChild<QLineEdit*>("txtTask")->setText("3");
            dialog.findChild<QPushButton*>("OKButton")->click();
            stayedOpen = dialog.isVisible();
            dialog.findChild<QLineEdit*>("txtTask")->setText("2");
            dialog.findChild<QPushButton*>("OKButton")->click();
        });
        ClickCell(p.Plan(), 3, 5);
        QVERIFY(stayedOpen);
        QCOMPARE(p.f.prompter.Questions().size(), asked + 1);
        // Told as the plan's refusal it is, not as a run-time error abandoning the operation.
        const auto& said = p.f.prompter.Questions().back();
        QCOMPARE(said.text, std::string("This change would bring the planned labour of task 3 past 2147483647 dollars, "
                                         "the most a task's labour sum holds. The plan was left as it was."));
        QCOMPARE(said.title, std::string("Resource Plan"));
        QCOMPARE(said.icon, MsgIcon::Exclamation);
        // Task 2 is what got stored, and task 3's labour is unchanged.
        QCOMPARE(p.Plan()->Text(3, 5), QString("2"));
        QCOMPARE(labour(), before);
    }

    // A rule has set Raj Patel's availability to 3 at 12000 a week, a rate of 36000: Dana's week
    // is still stored by the dialog, and the security review a scope change then adds plans his
    // two weeks on it whole, with nothing to tell.
    void afterARuleRaisesARateEditsAreKeptAndANewLineIsPriced() {
        PlanningOnFixture p;
        p.f.project->RunWeek();
        Worker& raj = p.f.WorkerNamed("Raj Patel");
        raj.SetWeeklyCost(12000);
        raj.SetAvailability(3);
        const size_t asked = p.f.prompter.Questions().size();
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
        WhenDialogShows([](QDialog& dialog) {
            Option(dialog, 1)->click();
            dialog.findChild<QPushButton*>("OKButton")->click();
            // Cancel is clicked only if OK left the dialog open, so the test never waits on an
            // open dialog.
            if (dialog.isVisible()) dialog.findChild<QPushButton*>("CancelButton")->click();
        });
        ClickCell(p.Plan(), 1, 5);
        // Option 1 is stored and shown as Hire in week 4.
        QCOMPARE(p.Plan()->Text(1, 5), QString("Hire"));

        // Row 2's weeks 5 and 6 are put on task 7 directly, not through the dialog.
        for (int16_t week : {5, 6}) WeekCellEdit(*p.PlanRows().Item(2), week).Apply(ResourcePlanAction::WorkOnTasks, "7");
        QVERIFY(p.f.project->LoadDeferredTask("7"));
        // Two weeks at the raised rate: 2 × 12000 × 3 = 72000.
        QCOMPARE(p.f.project->WBS()->FindDataEntry(WBS_DataEntry::Labor, "7")->PlanBudget(), 72000.0);
        bool listed = false;
        // Searches every budget row for the trimmed descriptor, since the listing indents its
        // descriptors.
        for (int row = 1; row <= p.Budget()->rowCount(); ++row)
            if (p.Budget()->Text(row, 0).trimmed() == "Security Review") {
                QCOMPARE(p.Budget()->Text(row, 3), QString("$72000"));
                listed = true;
            }
        QVERIFY(listed);
        // Neither step raised a question.
        QCOMPARE(p.f.prompter.Questions().size(), asked);
    }

    // A budget line the plans cannot price abandons nothing: when a rule adds its task mid-week,
    // the line is told in the budget plan's own plain box, not as a run-time error.
    void aLineThatCannotBePricedIsToldInTheBudgetPlansBox() {
        PlanningOnFixture p;
        p.f.project->RunWeek();
        p.f.project->Skills()->Item(1)->SetDefaultCost(32767);
        // 65539 weeks (INT32_MAX / 32767 + 1) at 32767 dollars make 2147516413 dollars, past the
        // 32-bit bound; PlanWeeksOfSkill1 spreads them over 993 full rows and a 994th with one
        // week.
        PlanWeeksOfSkill1(p.PlanRows(), INT32_MAX / 32767 + 1, "7");
        const size_t asked = p.f.prompter.Questions().size();
        // Loading the task succeeds even though its line cannot be priced, and exactly one message
        // is raised.
        QVERIFY(p.f.project->LoadDeferredTask("7"));
        QCOMPARE(p.f.prompter.Questions().size(), asked + 1);
        const auto& said = p.f.prompter.Questions().back();
        QCOMPARE(said.text,
                 std::string("The budget line \"Security Review\" (task 7) could not be priced and plans $0. The "
                             "resource plan brings the planned labour of task 7 past 2147483647 dollars, the most a "
                             "task's labour sum holds."));
        QCOMPARE(said.title, std::string("Budget Plan"));
        QCOMPARE(said.icon, MsgIcon::Exclamation);
        QCOMPARE(said.buttons, MsgButtons::OK);
    }

    // The commands that first store what the planning window's editors hold go on when the plan
    // holds a line it cannot price: the session is saved, and the window follows a session opened.
    void aLineThatCannotBePricedStopsNoCommandThatStoresAnOpenEdit() {
        // Each command gets its own session, app and inflated plan.
        for (const char* command : {"Save", "Session Open"}) {
            test::AppTestSession session;
            frmApp app;
            test::StartApp(app);
            // The other session is written before the plan is inflated, so opening it brings back
            // a plan that can be priced.
            const std::string other = test::TestTempDir() + "/priced.qlf";
            QVERIFY(WriteSessionFile(other, *app.Settings(), *app.Project(), "", Archive::OnFileError::GiveUp));
            const int pricedRows = app.Project()->ResourcePlan()->Count();
            app.Project()->Skills()->Item(1)->SetDefaultCost(32767);
            PlanWeeksOfSkill1(*app.Project()->ResourcePlan(), INT32_MAX / 32767 + 1, "1");
            app.Menus().Button("Planning")->trigger();
            frmPlanning* window = FindPlanning(*app.MdiArea());
            window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
            ResourcePlanTab& tab = *window->Resources();
            // An open skill list is the edit that the command must store first.
            ClickCell(tab.Grid(), 1, 0);
            QVERIFY(tab.SkillList()->isVisible());
            const size_t asked = session.prompter.Questions().size();
            if (std::string(command) == "Save") {
                app.Menus().mnuSaveItem->trigger();
                // The save went ahead and wrote the week's file.
                QVERIFY2(QFile::exists(app.SessionFolder() + "/Week 1.qlf"), command);
            } else {
                session.prompter.AnswerFile(other);
                app.Menus().mnuSessionOpenItem->trigger();
                // The row after the opened session's plan rows is empty, so the inflated rows were
                // replaced.
                QVERIFY2(tab.Grid()->Text(pricedRows + 1, 0).isEmpty(), command);
            }
            QVERIFY2(session.prompter.Questions().size() > asked, command);
            // The first question after the command carries the budget plan's title.
            QCOMPARE(session.prompter.Questions()[asked].title, std::string("Budget Plan"));
        }
    }

    void theDialogStartsFromTheWeekAndOnlyOKChangesTheRow() {
        // The dialog is built on its own, outside the planning window, on the run fixture's plan.
        test::RunFixture f;
        auto dana = f.project->ResourcePlan()->Item(1);  // tasks 1, 1, 2 in weeks 1 to 3
        auto tester = f.project->ResourcePlan()->Item(3);
        // Sets the project, row and week, then shows the dialog; the caller owns it, and assigning
        // a new one to the pointer destroys the previous dialog.
        auto open = [&](std::shared_ptr<ResourcePlanLineItem> row, int16_t week) {
            auto dialog = std::make_unique<frmResourcePlanItem>();
            dialog->SetProject(f.project.get());
            dialog->SetLineItem(row);
            dialog->SetWeekNum(week);
            dialog->show();
            return dialog;
        };
        auto dialog = open(dana, 3);
        // The title of a row that has a worker adds the worker in parentheses, and the worker
        // button is shown.
        QCOMPARE(dialog->windowTitle(), QString("Analysis  (Dana O'Neil) : Week 3"));
        QVERIFY(dialog->findChild<QPushButton*>("btnWorker")->isVisible());
        auto* ok = dialog->findChild<QPushButton*>("OKButton");
        auto* task = dialog->findChild<QLineEdit*>("txtTask");
        QVERIFY(Option(*dialog, 3)->isChecked());
        QCOMPARE(task->text(), QString("2"));
        // OK is enabled for task numbers separated by one blank or by a comma; a blank after a
        // comma, a trailing blank, 9 and an empty box all disable it.
        const std::pair<const char*, bool> texts[] = {{"1 2", true}, {"1,2", true}, {"1, 2", false}, {"1 ", false},
                                                      {"9", false},  {"", false}};
        for (const auto& [text, enabled] : texts) {
            task->setText(text);
            QVERIFY2(ok->isEnabled() == enabled, text);
        }
        // Another option and back puts the stored text back.
        Option(*dialog, 1)->click();
        // A non-task option hides the task box and leaves OK enabled.
        QVERIFY(!task->isVisible() && ok->isEnabled());
        Option(*dialog, 3)->click();
        QCOMPARE(task->text(), QString("2"));
        // Escape closes nothing; Cancel and the close box leave the row as it was.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        dialog->findChild<QPushButton*>("CancelButton")->click();
        QCOMPARE(dana->WeekNumItem(3)->Task(), std::string("2"));

        dialog = open(dana, 4);  // copied from week 3
        QVERIFY(Option(*dialog, 3)->isChecked());
        QCOMPARE(dialog->findChild<QLineEdit*>("txtTask")->text(), QString("2"));
        dialog->close();
        // Closing without OK adds no week 4, and the row keeps its three weeks.
        QVERIFY(!dana->WeekNumItem(4));
        QCOMPARE(dana->Count(), 3);

        dialog = open(tester, 3);
        QCOMPARE(dialog->windowTitle(), QString("Testing : Week 3"));
        QVERIFY(!dialog->findChild<QPushButton*>("btnWorker")->isVisible());
        // Option 0 is checked first on the tester's week 3; picking option 1 unchecks it, and OK
        // stores the week as Hire.
        QVERIFY(Option(*dialog, 0)->isChecked());
        Option(*dialog, 1)->click();
        QVERIFY(!Option(*dialog, 0)->isChecked());
        dialog->findChild<QPushButton*>("OKButton")->click();
        QCOMPARE(tester->WeekNumItem(3)->AsText(), std::string("Hire"));
    }

    // Open recognition edits are committed by three events: another sub-window becoming active,
    // Save, and running the week. Running the week also commits an open skill choice as a new plan
    // row.
    void openEditsReachThePlanWhenAnotherWindowActivatesOrTheWeekRuns() {
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        app.Menus().Button("Planning")->trigger();
        frmPlanning* window = FindPlanning(*app.MdiArea());
        WBS_DataEntry& recognition = *app.Project()->WBS()->FindDataEntry(WBS_DataEntry::Recognition, "");
        QLineEdit* box = window->BudgetControl()->RecognitionBox();
        auto openWith = [&](const QString& amount) {
            ClickCell(window->BudgetControl()->Grid(), kRecognitionRow, 3);
            box->setText(amount);
        };

        // A plain widget in its own sub-window gives something else to activate.
        QMdiSubWindow* other = app.MdiArea()->addSubWindow(new QWidget);
        other->show();
        openWith("300");
        app.MdiArea()->setActiveSubWindow(other);
        QCOMPARE(recognition.PlanBudget(), 300.0);

        app.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        openWith("350");
        app.Menus().mnuSaveItem->trigger();
        QCOMPARE(recognition.PlanBudget(), 350.0);
        const QString saved = app.SessionFolder() + "/Week 1.qlf";
        // Reading the saved file back shows that Save stored the committed 350.
        auto read = ReadSessionFile(saved.toStdString());
        QVERIFY(read);
        QCOMPARE(read->project->WBS()->FindDataEntry(WBS_DataEntry::Recognition, "")->PlanBudget(), 350.0);

        openWith("400");
        window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
        ClickCell(window->Resources()->Grid(), 4, 0);
        window->Resources()->SkillList()->setCurrentIndex(0);
        // The open skill list on row 4 is committed as well, adding the fourth plan row, and the
        // recognition line is locked after the week.
        test::RunOneWeek(app);
        QCOMPARE(recognition.PlanBudget(), 400.0);
        QCOMPARE(app.Project()->ResourcePlan()->Count(), 4);
        QVERIFY(recognition.IsLocked());
    }

    void aTaskPlannedForWeek1RunsInTheProgramAndInTheHeadlessDriver() {
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        // Autopilot is on and randomness off, so the week runs the same here and in the separate
        // driver below.
        app.Settings()->SetAutopilot(true);
        app.Settings()->SetRandomize(false);
        // Without a task of her own, only the plan puts Dana O'Neil to work.
        Worker& dana = *app.Project()->Resources()->Item("Dana O'Neil");
        // Week 1's own task assignment is cleared.
        dana.SetTaskAssignment(1, "");
        app.Menus().Button("Planning")->trigger();
        frmPlanning* window = FindPlanning(*app.MdiArea());
        window->GetTabControl()->setCurrentIndex(frmPlanning::ResourcesTab);
        // Dana O'Neil's row planned anew: removed, started again below the others, named and
        // given task 1 for week 1.
        ResourcePlanTab& tab = *window->Resources();
        // Answers Yes to the removal question.
        session.prompter.Answer(MsgResult::Yes);
        ClickCell(tab.Grid(), 1, 0);
        QTest::keyClick(tab.SkillList(), Qt::Key_Delete);
        // After the removal two rows remain, so row 3 is the first empty row.
        ClickCell(tab.Grid(), 3, 0);
        tab.SkillList()->setCurrentIndex(0);
        QTest::keyClick(tab.SkillList(), Qt::Key_Return);
        ClickCell(tab.Grid(), 3, 1);
        QCOMPARE(tab.WorkerList()->itemText(0), QString("Dana O'Neil"));
        tab.WorkerList()->setCurrentIndex(0);
        QTest::keyClick(tab.WorkerList(), Qt::Key_Return);
        WhenDialogShows([](QDialog& dialog) {
            Option(dialog, 3)->click();
            dialog.findChild<QLineEdit*>("txtTask")->setText("1");
            dialog.findChild<QPushButton*>("OKButton")->click();
        });
        // Column 2 is week 1.
        ClickCell(tab.Grid(), 3, 2);
        QCOMPARE(tab.Grid()->Text(3, 2), QString("1"));
        window->GetTabControl()->setCurrentIndex(frmPlanning::BudgetTab);
        ClickCell(window->BudgetControl()->Grid(), kRecognitionRow, 3);
        window->BudgetControl()->RecognitionBox()->setText("250");
        // Saved before the week runs, so the file holds the plan as it was entered.
        app.Menus().mnuSaveItem->trigger();
        const QString saved = app.SessionFolder() + "/Week 1.qlf";

        test::RunOneWeek(app);
        // The plan gave week 1's assignment task 1, and that task has left the Waiting state.
        QCOMPARE(dana.TaskAssignment(1), std::string("1"));
        QVERIFY(app.Project()->Item("1")->State() != Task::Waiting);

        // The saved session brings back the plan and the amount, and runs the same week.
        auto read = ReadSessionFile(saved.toStdString());
        QVERIFY(read);
        QCOMPARE(read->project->ResourcePlan()->Item(3)->ResourceName(), std::string("Dana O'Neil"));
        QCOMPARE(read->project->ResourcePlan()->Item(3)->WeekNumItem(1)->Task(), std::string("1"));
        QCOMPARE(read->project->WBS()->FindDataEntry(WBS_DataEntry::Recognition, "")->PlanBudget(), 250.0);
        const QString simrun = QCoreApplication::applicationDirPath() + "/qm-simrun";
        // The headless driver qm-simrun must sit in the folder of the test binary.
        QVERIFY2(QFile::exists(simrun), qPrintable(simrun));
        const QString json = app.SessionFolder() + "/simrun.json";
        QProcess run;
        // The same database, the saved session, one week, autopilot and no randomness, with a JSON
        // report.
        run.start(simrun, {"--db", QString::fromStdString(GetAppRegKeyValue("Database", "")), "--open", saved, "--weeks",
                           "1", "--autopilot", "--randomize", "off", "--json", json});
        // Waits up to 60 seconds, and a timeout fails the test.
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        QFile report(json);
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(report.readAll());
        // The report must hold task 1 with exactly this Id, Name and State prefix; the first 1500
        // characters are shown on failure.
        QVERIFY2(text.contains("{\"Id\":\"1\",\"Name\":\"Requirements\",\"State\":3,"), qPrintable(text.left(1500)));
    }

    // Printed, each plan of the demo course reads whole: a text its grid shows whole prints as
    // it is, "Release", the skills and the workers' names too, and a text its grid cuts (the
    // longer names in the Resource column) prints whole over more lines of its cell, every
    // word of it whole, broken only after a blank, a hyphen or a comma. (At 96 dots per inch
    // the grid cuts three names of the Resource column; at 72 it cuts none.)
    void theDemoPlansPrintEveryTextWhole() {
        test::AppTestSession session;
        frmApp app;
        frmPlanning* window = OpenDemoPlanning(app);
        QVERIFY(window);
        const std::pair<int, QTableWidget*> tabs[] = {
            {frmPlanning::BudgetTab, window->BudgetControl()->Grid()},
            {frmPlanning::ResourcesTab, window->Resources()->Grid()},
            {frmPlanning::RisksTab, window->Risks()->Grid()},
            {frmPlanning::EducationTab, window->Education()->Grid()},
            {frmPlanning::StakeholdersTab, window->Stakeholders()->Grid()},
        };
        // Splits at any run of blanks and just after a hyphen or comma, so "Business Analysis"
        // gives "Business" and "Analysis", and "A-B, C" gives "A-", "B," and "C".
        static const QRegularExpression stretchEnd("(?<=[-,])|\\s+");
        for (const auto& [tab, grid] : tabs) {
            window->GetTabControl()->setCurrentIndex(tab);
            const QString name = window->GetTabControl()->tabText(tab);
            // Measured on the tab just shown, before printing, so the widths are those on screen.
            const ShownTexts shown = TextsShownIn(*grid);
            test::RecordingPrinter printer;
            // Printed to a recording device that keeps each drawn text and its place.
            qm::PrintGrid(printer, dynamic_cast<const PrintableGrid&>(*grid), name);
            for (const QString& text : shown.whole)
                QVERIFY2(printer.Find(text), qPrintable(name + ": \"" + text + "\" is not printed whole"));
            QStringList printed;
            // Printed texts are split the same way, so a name wrapped over several lines still
            // yields the same pieces.
            for (const test::RecordingPrinter::Text& drawn : printer.Texts()) printed << drawn.text.split(stretchEnd, Qt::SkipEmptyParts);
            for (const QString& text : shown.cut)
                for (const QString& stretch : text.split(stretchEnd, Qt::SkipEmptyParts))
                    QVERIFY2(printed.contains(stretch), qPrintable(name + ": \"" + stretch + "\" of \"" + text + "\" is not printed whole"));
        }
        const ShownTexts plan = TextsShownIn(*window->Resources()->Grid());
        // These three must be shown whole on the resource grid, so the whole-text check above
        // covers them.
        for (const char* text : {"Release", "Business Analysis", "Tomasz Wierzba"}) QVERIFY2(plan.whole.contains(text), text);
    }

    // Once an event widens its column past the window, the headings over that column stay in
    // view wherever the grid is scrolled: each stands centred in the part of its cell in view.
    void theRisksHeadingsStayInViewOverAnEventWiderThanTheWindow() {
        PlanningOnFixture p;
        auto risk = std::make_shared<Risk>();
        risk->SetEventId("The lead back-end developer resigns half way through construction of the booking engine, the team "
                         "loses its only expert in the scheduling rules of the eleven clinics, and the remaining developers "
                         "need four weeks to learn the code");
        p.f.project->RisksPlan()->Add(risk);
        // Shown again so that the grid lays out the new risk.
        ShowPlanning(p.area, p.f.project);
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
        ContingencyGrid& grid = *p.window->Risks()->Grid();
        auto* headings = grid.findChild<QTableView*>("headingRows");
        QVERIFY(headings);
        // Lets the grid finish laying out before any widths are read.
        QCoreApplication::processEvents();
        QVERIFY2(grid.columnWidth(0) > grid.viewport()->width(), qPrintable(QString("the event column is %1 px, the grid %2 px").arg(grid.columnWidth(0)).arg(grid.viewport()->width())));
        QScrollBar* scroll = grid.horizontalScrollBar();
        // The scroll value at which the event column's right edge meets the viewport's; the
        // headings are checked at 0, halfway, and there.
        const int eventColumnEnd = grid.columnWidth(0) - grid.viewport()->width();
        for (const int at : {0, eventColumnEnd / 2, eventColumnEnd}) {
            scroll->setValue(at);
            QCoreApplication::processEvents();
            // The view's drawing, recorded and played on a device that keeps each text's place.
            QPicture picture;
            // Rendering into a QPicture records the drawing commands instead of pixels.
            headings->viewport()->render(&picture);
            test::RecordingPrinter device;
            QPainter painter(&device);
            picture.play(&painter);
            painter.end();
            // The device's pixels to the view's: the picture is played at the device's resolution.
            const double scale = device.logicalDpiX() / double(picture.logicalDpiX());
            for (const char* heading : {"Identification", "Event"}) {
                const test::RecordingPrinter::Text* drawn = device.Find(heading);
                QVERIFY2(drawn, qPrintable(QString("scrolled to %1: \"%2\" is not drawn").arg(at).arg(heading)));
                const double left = drawn->left / scale, right = drawn->Right() / scale;
                // Both ends of each heading must lie inside the headings view.
                QVERIFY2(left >= 0 && right <= headings->viewport()->width(),
                         qPrintable(QString("scrolled to %1: \"%2\" runs from %3 to %4 in a view %5 wide")
                                        .arg(at).arg(heading).arg(left).arg(right).arg(headings->viewport()->width())));
            }
        }
    }

    // A risk's event or action holding line breaks shows its first line in its one-line row, and
    // the whole text at a hover; an entry of one line needs no tip.
    void aRiskEntryHoldingLineBreaksReadsWholeAtAHover() {
        PlanningOnFixture p;
        auto risk = std::make_shared<Risk>();
        risk->SetEventId("Server room flooded\nThe backup site takes a week to start");
        risk->SetAction("Move the build servers");
        p.f.project->RisksPlan()->Add(risk);
        ShowPlanning(p.area, p.f.project);
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
        ContingencyGrid& grid = *p.window->Risks()->Grid();
        // ContingencyHeadingRows is the first row after the headings, where the new risk lands;
        // its event cell's tip holds the full two-line text.
        QCOMPARE(grid.Cell(ContingencyHeadingRows, 0)->toolTip(), QString("Server room flooded\nThe backup site takes a week to start"));
        const int actionCol = 6;
        QCOMPARE(grid.Text(ContingencyHeadingRows, actionCol), QString("Move the build servers"));
        // The one-line action has an empty tip.
        QCOMPARE(grid.Cell(ContingencyHeadingRows, actionCol)->toolTip(), QString());
    }

    // Printed to PDF, the risks plan's headings that span columns read once each, whole and
    // across their columns: "Quantification" over columns 1 to 5, "Impact" over 2 to 5.
    void theRisksPlansSpanningHeadingsPrintOnceAcrossTheirColumns() {
        PlanningOnFixture p;
        p.window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
        const ContingencyGrid& grid = *p.window->Risks()->Grid();
        const QString pdf = QString::fromStdString(test::TestTempDir()) + "/risks.pdf";
        // The shared printer is pointed at a PDF file in portrait, and PrintDocument prints the
        // risks tab.
        QPrinter& printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Portrait);
        p.window->PrintDocument();
        // Where each column starts on paper, in the printer's pixels.
        std::vector<double> left{0};
        // ColWidth counts 1440 units per inch, so each width times the printer's dots per inch
        // over 1440 gives printer pixels; left[i] is where column i starts, and left[Cols] is the
        // right edge.
        for (int col = 0; col < grid.Cols(); ++col) left.push_back(left.back() + grid.ColWidth(col) * printer.resolution() / 1440.0);
        const std::vector<test::PdfFile::Text> texts = test::PdfFile(pdf).Texts();
        QVERIFY(!texts.empty());
        for (const test::PdfFile::Text& text : texts)
            QVERIFY2(!text.text.endsWith(QChar(0x2026)), qPrintable("\"" + text.text + "\" is printed cut"));
        const struct {
            const char* heading;
            int first, last;
        } spans[] = {{"Quantification", 1, 5}, {"Impact", 2, 5}};
        for (const auto& span : spans) {
            std::vector<test::PdfFile::Text> printed;
            std::copy_if(texts.begin(), texts.end(), std::back_inserter(printed),
                         [&](const test::PdfFile::Text& text) { return text.text == span.heading; });
            // Exactly one occurrence, so a spanning heading is not repeated over its columns.
            QVERIFY2(printed.size() == 1, qPrintable(QString("%1 printed %2 times").arg(span.heading).arg(printed.size())));
            // Centred across the columns, it starts past the first one.
            const double start = printed.front().start.x();
            // A start past left[first + 1], the end of the first spanned column, and before the
            // end of the last shows the heading is centred over the span rather than set in its
            // first column.
            QVERIFY2(start > left[span.first + 1] && start < left[span.last + 1],
                     qPrintable(QString("%1 starts at %2, its columns run from %3 to %4")
                                    .arg(span.heading).arg(start).arg(left[span.first]).arg(left[span.last + 1])));
        }
    }

    // The demo's plans print no page that holds none of their rows: the empty entry rows they
    // end in are left out where they would start a page of their own.
    void theDemoPlansPrintOnlyPagesHoldingTheirRows() {
        test::AppTestSession session;
        frmApp app;
        frmPlanning* window = OpenDemoPlanning(app);
        QVERIFY(window);
        const QString pdf = QString::fromStdString(test::TestTempDir()) + "/plan.pdf";
        const struct {
            int tab;
            QPageLayout::Orientation orientation;
            int pages;
        } plans[] = {{frmPlanning::BudgetTab, QPageLayout::Portrait, 1}, {frmPlanning::ResourcesTab, QPageLayout::Landscape, 2}};
        for (const auto& plan : plans) {
            window->GetTabControl()->setCurrentIndex(plan.tab);
            const QString title = window->GetTabControl()->tabText(plan.tab);
            QPrinter& printer = CurrentPrinter();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageOrientation(plan.orientation);
            window->PrintDocument();
            const test::PdfFile printed(pdf);
            std::set<int> pagesWithRows;
            for (const test::PdfFile::Text& text : printed.Texts())
                if (!text.text.endsWith(" Plan") && !text.text.startsWith("Page ")) pagesWithRows.insert(text.page);
            QCOMPARE(printed.PageCount(), plan.pages);
            QCOMPARE(int(pagesWithRows.size()), plan.pages);
        }
    }

    void eachTabPrintsWithItsTitleOrientationAndPages() {
        PlanningOnFixture p;
        const QString pdf = QString::fromStdString(test::TestTempDir()) + "/planning.pdf";
        struct Case {
            int tab;
            const char* title;
            QPageLayout::Orientation orientation;
            const PrintableGrid* grid;
        };
        const Case cases[] = {
            {frmPlanning::BudgetTab, "Budget Plan", QPageLayout::Portrait, p.Budget()},
            {frmPlanning::ResourcesTab, "Resource Plan", QPageLayout::Landscape, p.Plan()},
            {frmPlanning::RisksTab, "Risks/Opportunities Plan", QPageLayout::Portrait, p.window->Risks()->Grid()},
            {frmPlanning::EducationTab, "Education Plan", QPageLayout::Portrait, p.window->Education()->Grid()},
            {frmPlanning::StakeholdersTab, "Stakeholder Relations Plan", QPageLayout::Landscape,
             p.window->Stakeholders()->Grid()},
        };
        for (const Case& c : cases) {
            p.window->GetTabControl()->setCurrentIndex(c.tab);
            // The old file is removed so a failed print cannot pass on the previous tab's PDF.
            QFile::remove(pdf);
            QPrinter& printer = CurrentPrinter();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // A DefaultPrintOrientation of 2 is mapped to landscape, and any other value to
            // portrait.
            printer.setPageOrientation(p.window->DefaultPrintOrientation() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
            QCOMPARE(printer.pageLayout().orientation(), c.orientation);
            p.window->PrintDocument();
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            int16_t across = 0, down = 0;
            // GridPageCount computes the pages across and down from the printer's metrics for the
            // grid's font, and the PDF must hold that many page objects.
            const int pages = GridPageCount(*c.grid, MetricsOf(printer, c.grid->CellFont()), across, down);
            // The lookahead keeps the /Pages tree node out of the count.
            QCOMPARE(static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page\\b(?!s)"))), pages);
            // The job, and with it the document, carries the title.
            QByteArray title("\xFE\xFF", 2);
            for (QChar ch : QString(c.title)) title.append('\0').append(static_cast<char>(ch.unicode()));
            QVERIFY2(bytes.contains(title), c.title);
        }
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot.
QTEST_MAIN(tst_frmPlanning)
#include "tst_frmPlanning.moc"
