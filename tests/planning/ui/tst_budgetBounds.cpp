#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <functional>

#include "planning/ContingencyPlan.h"
#include "planning/EducationPlan.h"
#include "planning/EducationPlanLineItem.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanAction.h"
#include "planning/ResourcePlanLineItem.h"
#include "project/Skills.h"
#include "planning/Risk.h"
#include "planning/StakeholderPlan.h"
#include "planning/StakeholderPlanAction.h"
#include "planning/StakeholderPlanLineItem.h"
#include "planning/ui/ContingencyGrid.h"
#include "planning/ui/ContingencyPlanTab.h"
#include "planning/ui/EducationPlanTab.h"
#include "planning/ui/StakeholderPlanTab.h"
#include "planning/ui/frmRisk.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "runtime/ui/Printing.h"
#include "views/ui/frmReports.h"
#include "shell/SessionFile.h"
#include "shell/WeekToRun.h"
#include "tests/planning/ui/PlanningOnFixture.h"
#include "tests/shell/ui/AppTestSession.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/PdfFile.h"
#include "tests/support/RaisedError.h"
#include "workforce/StakeholderInteraction.h"
#include "workforce/Training.h"

using namespace qm;
using test::ClickCell;
using test::PlanningOnFixture;
using test::WhenDialogShows;

namespace {

// What became of an amount typed or loaded: kept, or refused with a message.
struct Outcome {
    bool kept = false;
    std::string said;
};

Outcome TypeRecognition(const char* amount) {
    PlanningOnFixture p;
    ClickCell(p.Budget(), p.window->BudgetControl()->RecognitionRow(), 3);
    p.Box()->setText(amount);
    const size_t asked = p.f.prompter.Questions().size();
    QTest::keyClick(p.Box(), Qt::Key_Return);
    if (p.f.prompter.Questions().size() == asked) return {p.Recognition().PlanBudget() == std::stod(amount), {}};
    return {false, p.f.prompter.Questions().back().text};
}

std::shared_ptr<Risk> NewRisk(const std::string& event, double cost, int16_t probability = 80) {
    auto risk = std::make_shared<Risk>();
    risk->SetEventId(event);
    risk->SetProbability(probability);
    risk->SetCostImpact(cost);
    return risk;
}

QLineEdit* RiskBox(QWidget& dialog, int index) { return dialog.findChild<QLineEdit*>(QString("txtRisk%1").arg(index)); }

// Fills the open risk dialog and presses OK; the schedule only on the critical path.
void AcceptRisk(QDialog& dialog, const char* event, const char* cost, const char* schedule) {
    RiskBox(dialog, 0)->setText(event);
    RiskBox(dialog, 2)->setText(cost);
    dialog.findChild<QCheckBox*>("chkCriticalPath")->setChecked(schedule != nullptr);
    if (schedule) RiskBox(dialog, 3)->setText(schedule);
    dialog.findChild<QPushButton*>("OKButton")->click();
}

Outcome TypeRisk(const char* cost, const char* schedule) {
    test::RunFixture f;
    auto risk = NewRisk("Vendor late", 1500);
    frmRisk dialog;
    dialog.SetRiskInfo(risk);
    dialog.show();
    AcceptRisk(dialog, "Vendor late", cost, schedule);
    if (!dialog.isVisible()) return {risk->CostImpact() == std::stod(cost), {}};
    return {false, f.prompter.Questions().back().text};
}

// The fixture scenario changed by the SQL, in a database of its own.
std::string ScenarioWith(const std::string& name, const std::string& sql) {
    const std::string change = test::TestTempDir() + "/" + name + ".sql";
    std::ofstream(change) << sql << "\n";
    return test::BuildScenario(name + ".db", {"tests/fixtures/fixture.sql", change});
}

Outcome LoadScenario(const std::string& name, const std::string& sql) {
    SqliteScenarioDatabase database(ScenarioWith(name, sql));
    Project project;
    std::string said;
    return {test::ErrorOf([&] { project.Load(database); }, &said) == 0, said};
}

// The fixture's rows plan, at the most, nine lines priced in 32 bits (labour, training,
// stakeholders; the held-back task's labour among them), a contingency line of 1.6E+38 and a
// recognition line of 1E+37: a planned item may then approve 1.6995E+38 and no more.
const char* const kPlannedItemAtItsBound = "INSERT INTO WBS_DE VALUES (4, 'Licences', 1.6995e38, NULL, 3, 0);";
// A second contingency line leaves 9.95E+36 to a planned item.
const char* const kSecondContingencyLine = "INSERT INTO WBS_DE VALUES (3, 'Reserve', 0, NULL, 3, 0);";

// The scenario of the largest plan: the planned item at its bound, and every worker, skill and
// course at the largest 16-bit cost.
const std::string kLargestScenario = std::string(kPlannedItemAtItsBound) +
                                     "UPDATE Workers SET Cost = 32767; UPDATE Skills SET DefaultCost = 32767;"
                                     "UPDATE Training SET Cost = 32767;";


// Every amount the learner plans at its bound: thirty resource rows working on task 1 in all 32
// weeks, thirty courses, training for every stakeholder every week, twenty risks at 80 % of
// 1E+37 with a schedule of 1E+37.
void PlanEveryMoneyCellAtItsBound(Project& project) {
    ResourcePlan& resources = *project.ResourcePlan();
    while (resources.Count() < 30) {
        auto line = std::make_shared<ResourcePlanLineItem>();
        line->SetSkillId(1);
        resources.Add(line);
    }
    for (const auto& line : resources)
        for (int16_t week = 1; week <= 32; ++week) {
            if (auto planned = line->WeekNumItem(week)) line->Remove(std::to_string(week));
            auto action = std::make_shared<ResourcePlanAction>();
            action->SetWeekNum(week);
            action->SetAction(3);
            action->SetTask("1");
            line->Add(action);
        }
    EducationPlan& education = *project.EducationPlan();
    while (education.Count() < 30) {
        auto line = std::make_shared<EducationPlanLineItem>();
        line->SetCourseNum(1);
        line->SetWeekNum(static_cast<int16_t>(education.Count() + 1));
        education.Add(line);
    }
    for (const auto& row : *project.StakeholderPlan())
        for (int16_t week = 1; week <= 32; ++week) {
            auto action = std::make_shared<StakeholderPlanAction>();
            action->SetWeekNum(week);
            action->SetAction(StakeholderInteraction::Education);
            row->Add(action);
        }
    for (int i = 1; i <= 20; ++i) {
        auto risk = NewRisk("Risk " + std::to_string(i), 1e37);
        risk->SetOnCriticalPath(true);
        risk->SetScheduleImpact(1e37);
        project.RisksPlan()->Add(risk);
    }
}

// The amounts of the printed or shown texts that read as no whole number: a fraction, a
// mantissa longer than a single's seven digits, INF or NaN, or a text cut short.
// Two weeks run on from the session open: the week to run is two on, and no run-time error came.
void ExpectTwoWeeksRun(frmApp& app, const ScriptedPrompter& prompter) {
    const int first = WeekToRun(*app.Project());
    const size_t asked = prompter.Questions().size();
    for (int week = 0; week < 2; ++week) test::RunOneWeek(app);
    for (size_t i = asked; i < prompter.Questions().size(); ++i)
        QVERIFY2(prompter.Questions()[i].text.find("Run-time error") == std::string::npos, prompter.Questions()[i].text.c_str());
    QCOMPARE(static_cast<int>(WeekToRun(*app.Project())), first + 2);
}

QStringList NotWhole(const QStringList& texts) {
    static const QRegularExpression whole(R"(^-?\$-?(\d{1,15}|\d(\.\d{1,6})?E\+\d\d)$)");
    QStringList found;
    for (const QString& text : texts)
        if (text.contains('$') && !whole.match(text).hasMatch()) found << text;
    return found;
}
}  // namespace

// Every amount that reaches the budget's single-precision totals is bounded where it is typed or
// loaded, so that the largest plan totals to a number they hold; a session that holds more from
// before opens, says which total, and keeps every tab on itself.
class tst_budgetBounds : public QObject {
    Q_OBJECT

private slots:
    // Each amount at its bound is kept, and one past it refused naming the bound.
    void everyAmountIsKeptAtItsBoundAndRefusedPastIt() {
        struct Case {
            const char* name;
            std::function<Outcome()> attempt;
            bool kept;
            const char* said;  // a part of the refusal
        };
        const std::string pastLabour = "UPDATE WBS_DE SET Budget = 3.3995000000001e38 WHERE rowid = 1;";
        const std::string plus = kSecondContingencyLine;
        const Case cases[] = {
            {"recognition at its bound", [] { return TypeRecognition("1E+37"); }, true, ""},
            {"recognition past its bound", [] { return TypeRecognition("1.0000000000001E+37"); }, false,
             "Please enter a number value greater than or equal to 0 and at most 1E+37\r\n"
             "corresponding to the dollar amount you plan to spend on team and individual recognition."},
            {"recognition far past its bound", [] { return TypeRecognition("1E+39"); }, false, "and at most 1E+37"},
            {"recognition at its bound written out", [] { return TypeRecognition("10000000000000000000000000000000000000"); },
             true, ""},
            {"recognition past a double's range", [] { return TypeRecognition("1E+400"); }, false, "and at most 1E+37"},
            {"risk cost at its bound", [] { return TypeRisk("1E+37", nullptr); }, true, ""},
            {"risk cost past its bound", [] { return TypeRisk("1.0000000000001E+37", nullptr); }, false,
             "The cost impact value must be a number greater than 0 and at most 1E+37."},
            {"risk cost past a double's range", [] { return TypeRisk("1E+400", nullptr); }, false,
             "The cost impact value must be a number greater than 0 and at most 1E+37."},
            {"risk schedule at its bound", [] { return TypeRisk("100", "1E+37"); }, true, ""},
            {"risk schedule past its bound", [] { return TypeRisk("100", "1.0000000000001E+37"); }, false,
             "The schedule impact value must be a number greater than 0 and at most 1E+37."},
            {"approved budgets above 0 at their bound",
             [] { return LoadScenario("approved_at_bound", "UPDATE WBS_DE SET Budget = 3.3995e38 WHERE rowid = 1;"); },
             true, ""},
            {"approved budgets above 0 past their bound", [=] { return LoadScenario("approved_past_bound", pastLabour); },
             false,
             "Field Budget of table WBS_DE, row 1: The budgets above 0 of the rows up to this one add up past 3.3995E+38"},
            {"approved budgets below 0 at their bound",
             [] { return LoadScenario("negative_at_bound", "UPDATE WBS_DE SET Budget = -3.3995e38 WHERE rowid = 1;"); },
             true, ""},
            {"approved budgets below 0 past their bound",
             [] {
                 return LoadScenario("negative_past_bound", "UPDATE WBS_DE SET Budget = -3.3995000000001e38 WHERE rowid = 1;");
             },
             false, "row 1: The budgets below 0 of the rows up to this one add up past -3.3995E+38"},
            {"a planned item at the plan's bound", [] { return LoadScenario("plan_at_bound", kPlannedItemAtItsBound); },
             true, ""},
            {"a planned item past the plan's bound",
             [] {
                 return LoadScenario("plan_past_bound",
                                     "INSERT INTO WBS_DE VALUES (4, 'Licences', 1.6995000000001e38, NULL, 3, 0);");
             },
             false,
             "row 12: The plan budgets of the rows up to this one may add up past 3.3995E+38, the most a budget's total "
             "may hold: a contingency line may plan 1.6E+38, a recognition line 1E+37"},
            {"a held-back planned item that a rule can add, past the plan's bound",
             [] {
                 return LoadScenario("held_back_plan_past_bound",
                                     "UPDATE WBS_DE SET Kind = 4, Budget = 1.6995000000001e38 WHERE rowid = 7;");
             },
             false, "row 11: The plan budgets of the rows up to this one may add up past 3.3995E+38"},
            // No rule adds a held-back row without a TaskId, nor one after the first of its task.
            {"a held-back planned item without a TaskId, past the plan's bound",
             [] {
                 return LoadScenario("held_back_no_task_plan_past_bound",
                                     "INSERT INTO WBS_DE VALUES (4, 'Licences', 1.6995000000001e38, NULL, 3, 1);");
             },
             true, ""},
            {"a held-back planned item after its task's first row, past the plan's bound",
             [] {
                 return LoadScenario("held_back_second_plan_past_bound",
                                     "INSERT INTO WBS_DE VALUES (4, 'Licences', 1.6995000000001e38, '7', 3, 1);");
             },
             true, ""},
            {"a second contingency line", [=] { return LoadScenario("two_contingency_lines", plus); }, true, ""},
            {"two contingency lines and a planned item at the plan's bound",
             [=] {
                 return LoadScenario("two_contingency_lines_at_bound",
                                     plus + "INSERT INTO WBS_DE VALUES (4, 'Licences', 9.95e36, NULL, 3, 0);");
             },
             true, ""},
            {"two contingency lines and a planned item past the plan's bound",
             [=] {
                 return LoadScenario("two_contingency_lines_past_bound",
                                     plus + "INSERT INTO WBS_DE VALUES (4, 'Licences', 9.9500000000001e36, NULL, 3, 0);");
             },
             false, "row 13: The plan budgets of the rows up to this one may add up past 3.3995E+38"},
            {"two contingency lines and a held-back one without a TaskId",
             [=] {
                 return LoadScenario("held_back_contingency_without_task",
                                     plus + "INSERT INTO WBS_DE VALUES (3, 'Held Reserve', 0, NULL, 3, 1);");
             },
             true, ""},
            {"two contingency lines and a held-back one that a rule can add",
             [=] {
                 return LoadScenario("held_back_contingency_of_a_task", plus + "UPDATE WBS_DE SET Kind = 3 WHERE rowid = 7;");
             },
             false, "row 12: The plan budgets of the rows up to this one may add up past 3.3995E+38"},
            // Loaded at the start, and again as the first row of task 7 when a rule adds the task.
            {"a contingency line that the held-back task's addition loads again",
             [] {
                 return LoadScenario("contingency_loaded_twice", "UPDATE WBS_DE SET Kind = 3, DeferLoad = 0 WHERE rowid = 7;");
             },
             false, "row 10: The plan budgets of the rows up to this one may add up past 3.3995E+38"},
            // Only the first recognition line takes an amount; a second plans 0.
            {"two contingency lines, two recognition lines and a planned item at the plan's bound",
             [=] {
                 return LoadScenario("two_recognition_lines",
                                     plus + "INSERT INTO WBS_DE VALUES (5, 'Team Awards', 0, NULL, 3, 0), "
                                            "(4, 'Licences', 9.95e36, NULL, 3, 0);");
             },
             true, ""},
            {"worker cost at its bound", [] { return LoadScenario("worker_cost_at_bound", "UPDATE Workers SET Cost = 32767;"); },
             true, ""},
            {"worker cost past its bound",
             [] { return LoadScenario("worker_cost_past_bound", "UPDATE Workers SET Cost = 32768 WHERE rowid = 2;"); }, false,
             "Field Cost of table Workers, row 2"},
            {"skill cost at its bound", [] { return LoadScenario("skill_cost_at_bound", "UPDATE Skills SET DefaultCost = 32767;"); },
             true, ""},
            {"skill cost past its bound",
             [] { return LoadScenario("skill_cost_past_bound", "UPDATE Skills SET DefaultCost = 32768 WHERE rowid = 3;"); },
             false, "Field DefaultCost of table Skills, row 3"},
            {"course cost at its bound", [] { return LoadScenario("course_cost_at_bound", "UPDATE Training SET Cost = 32767;"); },
             true, ""},
            {"course cost past its bound",
             [] { return LoadScenario("course_cost_past_bound", "UPDATE Training SET Cost = 32768 WHERE rowid = 1;"); }, false,
             "Field Cost of table Training, row 1"},
        };
        QStringList wrong;
        for (const Case& c : cases) {
            const Outcome outcome = c.attempt();
            if (outcome.kept != c.kept || outcome.said.find(c.said) == std::string::npos)
                wrong << QString("%1 (%2)").arg(c.name, QString::fromStdString(outcome.said));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }

    // The largest plan a learner can make, in the scenario that lets the most through: its totals
    // read as the whole numbers the budget holds on the Budget tab, on the printed Budget Plan and
    // in the reports after its first week.
    void theLargestPlanReadsWholeOnTheTabOnPaperAndInTheReports() {
        test::AppTestSession session;
        test::UseFixtureWith("largest_plan", QByteArray::fromStdString(kLargestScenario));
        frmApp app;
        test::StartApp(app);
        PlanEveryMoneyCellAtItsBound(*app.Project());
        app.Menus().Button("Planning")->trigger();
        frmPlanning* window = FindPlanning(*app.MdiArea());
        TextGridWidget* grid = window->BudgetControl()->Grid();
        ClickCell(grid, window->BudgetControl()->RecognitionRow(), 3);
        window->BudgetControl()->RecognitionBox()->setText("1E+37");
        QTest::keyClick(window->BudgetControl()->RecognitionBox(), Qt::Key_Return);
        QCOMPARE(app.Project()->WBS()->FindDataEntry(WBS_DataEntry::Recognition, "")->PlanBudget(), 1e37);

        QStringList shown;
        for (int row = 1; row < grid->rowCount(); ++row)
            for (int col = 2; col <= 4; ++col) shown << grid->Text(row, col);
        QVERIFY2(NotWhole(shown).isEmpty(), qPrintable(NotWhole(shown).join(" | ")));
        // The project's line: approved 1.6995E+38 and some dollars; planned that, the twenty
        // risks, the recognition and the priced lines: 3.3995E+38 with the rounding of a single.
        QCOMPARE(grid->Text(1, 2), QString("$1.6995E+38"));
        QCOMPARE(grid->Text(1, 3), QString("$3.3995E+38"));
        QCOMPARE(grid->Text(1, 4), QString("$0"));
        // The risks' impacts and their totals read whole in their columns, "weeks" and all.
        ContingencyGrid* risks = window->Risks()->Grid();
        QCOMPARE(risks->Text(ContingencyTotalsRow, 4), QString("$1.6E+38"));
        QCOMPARE(risks->Text(ContingencyHeadingRows, 3), QString("1E+37 weeks"));
        const int margins = 2 * (risks->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        for (int row : {ContingencyHeadingRows, ContingencyTotalsRow})
            for (int col = 2; col <= 5; ++col)
                QVERIFY2(risks->columnWidth(col) >= risks->fontMetrics().horizontalAdvance(risks->Text(row, col)) + margins,
                         qPrintable(risks->Text(row, col)));

        const QString pdf = QString::fromStdString(test::TestTempDir()) + "/largest-plan.pdf";
        QPrinter& printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        window->GetTabControl()->setCurrentIndex(frmPlanning::BudgetTab);
        window->PrintDocument();
        QStringList printed;
        for (const test::PdfFile::Text& text : test::PdfFile(pdf).Texts()) printed << text.text;
        QVERIFY2(printed.contains("$3.3995E+38") && printed.contains("$1.6995E+38"), qPrintable(printed.join(" | ")));
        QVERIFY2(NotWhole(printed).isEmpty(), qPrintable(NotWhole(printed).join(" | ")));

        test::RunOneWeek(app);
        frmReports& reports = frmReports::Load(*app.MdiArea());
        for (int tab : {frmReports::EACTab, frmReports::EarnedValueTab}) {
            reports.GetTabControl()->setCurrentIndex(tab);
            reports.PrintDocument();
            QStringList labels;
            for (const test::PdfFile::Text& text : test::PdfFile(pdf).Texts()) labels << text.text;
            QVERIFY2(labels.filter("$").size() > 1, qPrintable(labels.join(" | ")));
            QVERIFY2(NotWhole(labels).isEmpty(), qPrintable(NotWhole(labels).join(" | ")));
        }
    }

    // A scenario may hold more budget lines than the tab's 16-bit line count: opening Planning
    // reports the count's overflow, and the tab prices and lists every line all the same, so the
    // first week does not lock a plan never priced.
    void aTreeOfMoreLinesThanTheLineCountHoldsIsPricedAndListed() {
        test::AppTestSession session;
        test::UseFixtureWith("forty_thousand_lines",
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                             "INSERT INTO WBS_DE (Kind, Descriptor, Budget, TaskId, Parent, DeferLoad) "
                             "SELECT 4, 'Item ' || i, i, NULL, 3, 0 FROM n;");
        frmApp app;
        test::StartApp(app);
        const size_t asked = session.prompter.Questions().size();
        app.Menus().Button("Planning")->trigger();
        QCOMPARE(session.prompter.Questions().size(), asked + 1);
        QVERIFY2(session.prompter.Questions().back().text.find("Overflow") != std::string::npos,
                 session.prompter.Questions().back().text.c_str());
        WBS_Collector& tree = *app.Project()->WBS();
        QCOMPARE(tree.FindDataEntry(WBS_DataEntry::Labor, "1")->PlanBudget() > 0, true);
        TextGridWidget* grid = FindPlanning(*app.MdiArea())->BudgetControl()->Grid();
        QVERIFY(grid->rowCount() >= 40013);
        QCOMPARE(grid->Text(40013, 0).trimmed(), QString("Item 40000"));
        QCOMPARE(grid->Text(40013, 3), QString("$40000"));
    }

    // A session holding one amount whose total the budget cannot hold, as an earlier program
    // saved it, opened over another session with Planning open or closed: one box names the
    // total, and the bound only of an amount the learner sets; every tab shows the opened
    // session, an entry made after the open is saved, and two weeks run. A damaged course id, or
    // approved budgets past a double's range, which no week can reckon with, are refused at the
    // open instead, naming them, and the session open before runs on. A resource plan taking a
    // task's labour past 32 bits opens and runs.
    void aSessionHoldingATotalTooLargeOpensOnEveryTab_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("planningOpen");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("shown");
        const QString shownPast = "a budget's total can hold; the Budget tab shows it as past that.";
        const QString planPast = "The \"Plan Budget\" of \"Other\" adds up past 3.4E+38, the most " + shownPast;
        const QString labourPast = "The \"%1\" of \"Labor\" adds up past 3.4E+38, the most " + shownPast;
        const struct {
            const char* amount;
            QString said;
            int row;
            int col;
            const char* shown;
        } amounts[] = {
            {"recognition", planPast + " The recognition now takes at most 1E+37.", 9, 3, ">$3.4E+38"},
            {"risk cost", planPast + " A risk's cost now takes at most 1E+37.", 9, 3, ">$3.4E+38"},
            {"risk costs past a double's range", planPast + " A risk's cost now takes at most 1E+37.", 9, 3, ">$3.4E+38"},
            {"approved budget", labourPast.arg("Approved Budget"), 2, 2, ">$3.4E+38"},
            {"negative approved budget",
             "The \"Approved Budget\" of \"Labor\" adds up below -3.4E+38, the least " + shownPast, 2, 2, "<-$3.4E+38"},
            {"spent budget", labourPast.arg("Spent Budget"), 2, 4, ">$3.4E+38"},
            {"approved budgets past a double's range", "its approved budgets add up past 1.7E+308, the most a week can reckon with", 0, 0, ""},
            {"resource plan past 32 bits",
             "The budget line \"Requirements\" (task 1) could not be priced and plans $0. The resource plan brings the "
             "planned labour of task 1 past 2147483647 dollars, the most a task's labour sum holds.",
             0, 0, ""},
            {"damaged course id",
             "its training course \"Structured Analysis\" has the ClassId -2147483648, past the -32768 to 32767 a "
             "week names a course by",
             0, 0, ""},
        };
        for (const auto& a : amounts)
            for (bool open : {true, false})
                QTest::addRow("%s, Planning %s", a.amount, open ? "open" : "closed")
                    << a.amount << open << a.said << a.row << a.col << a.shown;
    }

    void aSessionHoldingATotalTooLargeOpensOnEveryTab() {
        QFETCH(QString, amount);
        QFETCH(bool, planningOpen);
        QFETCH(QString, said);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, shown);
        test::AppTestSession session;
        frmApp app;
        test::StartApp(app);
        if (planningOpen) app.Menus().Button("Planning")->trigger();

        // The session on file: the amount, and an entry on every plan that the session open before lacks.
        Project& before = *app.Project();
        WBS_DataEntry& requirements = *before.WBS()->FindDataEntry(WBS_DataEntry::Labor, "1");
        if (amount == "recognition") before.WBS()->FindDataEntry(WBS_DataEntry::Recognition, "")->SetPlanBudget(1e39);
        if (amount == "risk cost") before.RisksPlan()->Add(NewRisk("Earlier large risk", 1e307));
        if (amount == "risk costs past a double's range")
            for (const char* event : {"Earlier large risk", "Another large risk"}) before.RisksPlan()->Add(NewRisk(event, 1.7e308));
        if (amount == "approved budget") requirements.SetBudget(1e39);
        if (amount == "negative approved budget") requirements.SetBudget(-1e39);
        if (amount == "spent budget") requirements.SetSpentBudget(1e39);
        if (amount == "damaged course id") before.Training()->Item(1)->SetId(INT32_MIN);
        // Three rows of 32767 weeks at 32767 a week plan task 1 past a 32-bit sum; two would not.
        const int16_t skillCost = before.Skills()->Item(1)->DefaultCost();
        const int32_t planRows = before.ResourcePlan()->Count();
        if (amount == "resource plan past 32 bits") {
            before.Skills()->Item(1)->SetDefaultCost(32767);
            for (int i = 0; i < 3; ++i) {
                auto labour = std::make_shared<ResourcePlanLineItem>();
                labour->SetSkillId(1);
                for (int week = 1; week <= 32767; ++week) {
                    auto action = std::make_shared<ResourcePlanAction>();
                    action->SetWeekNum(static_cast<int16_t>(week));
                    action->SetAction(ResourcePlanAction::WorkOnTasks);
                    action->SetTask("1");
                    labour->Add(action);
                }
                before.ResourcePlan()->Add(labour);
            }
        }
        if (amount == "approved budgets past a double's range") {
            requirements.SetBudget(1.7e308);
            before.WBS()->FindDataEntry(WBS_DataEntry::Labor, "2")->SetBudget(1.7e308);
        }
        before.RisksPlan()->Add(NewRisk("Opened risk", 100));
        auto line = std::make_shared<ResourcePlanLineItem>();
        line->SetSkillId(3);
        before.ResourcePlan()->Add(line);
        auto course = std::make_shared<EducationPlanLineItem>();
        course->SetCourseNum(1);
        course->SetWeekNum(3);
        before.EducationPlan()->Add(course);
        auto meeting = std::make_shared<StakeholderPlanAction>();
        meeting->SetWeekNum(2);
        meeting->SetAction(StakeholderInteraction::Meeting);
        before.StakeholderPlan()->Item(1)->Add(meeting);
        const std::string file = test::TestTempDir() + "/too-large.qlf";
        QVERIFY(WriteSessionFile(file, *app.Settings(), before, "", Archive::OnFileError::GiveUp));

        // The session open before holds none of it.
        requirements.SetBudget(3200);
        requirements.SetSpentBudget(0);
        before.WBS()->FindDataEntry(WBS_DataEntry::Recognition, "")->SetPlanBudget(0);
        while (before.RisksPlan()->Count() > 0) before.RisksPlan()->Remove(1);
        while (before.ResourcePlan()->Count() > planRows) before.ResourcePlan()->Remove(before.ResourcePlan()->Count());
        before.Skills()->Item(1)->SetDefaultCost(skillCost);
        before.EducationPlan()->Remove(1);
        before.StakeholderPlan()->Item(1)->Remove("2");

        before.Training()->Item(1)->SetId(101);
        before.WBS()->FindDataEntry(WBS_DataEntry::Labor, "2")->SetBudget(4800);

        const size_t asked = session.prompter.Questions().size();
        session.prompter.AnswerFile(file);
        app.Menus().mnuSessionOpenItem->trigger();
        const auto& questions = session.prompter.Questions();
        // A rule raising a rate can leave a plan so: the session opens, and only the line of the
        // task, priced as the Budget tab opens, says it cannot be priced.
        if (amount == "resource plan past 32 bits") {
            QVERIFY(app.Project().get() != &before);
            // The line is told in the budget plan's plain box: the session did open.
            if (!planningOpen) {
                QCOMPARE(questions.size(), asked);
                app.Menus().Button("Planning")->trigger();
            }
            QCOMPARE(questions.size(), asked + 1);
            QCOMPARE(QString::fromStdString(questions.back().text), said);
            QCOMPARE(QString::fromStdString(questions.back().title), QString("Budget Plan"));
            QCOMPARE(questions.back().icon, MsgIcon::Exclamation);
            // The line the Budget tab cannot price keeps no window from coming back after it.
            const QList<QMdiSubWindow*> windows = app.MdiArea()->subWindowList();
            QVERIFY(std::any_of(windows.begin(), windows.end(),
                                [](QMdiSubWindow* child) { return child->windowTitle() == "Reports" && child->isVisible(); }));
            ExpectTwoWeeksRun(app, session.prompter);
            return;
        }
        QCOMPARE(questions.size(), asked + 1);
        if (said.startsWith("its ")) {
            QVERIFY2(questions.back().text.find(said.toStdString()) != std::string::npos, questions.back().text.c_str());
            QCOMPARE(app.Project().get(), &before);
            ExpectTwoWeeksRun(app, session.prompter);
            return;
        }
        QVERIFY(app.Project().get() != &before);
        if (!planningOpen) app.Menus().Button("Planning")->trigger();
        QCOMPARE(QString::fromStdString(questions.back().title), QString("Budget"));
        QCOMPARE(QString::fromStdString(questions.back().text), said);

        frmPlanning* window = FindPlanning(*app.MdiArea());
        QVERIFY(window && window->isVisible());
        // The total past the limit reads whole in its column, in the collectors' bold.
        TextGridWidget* budget = window->BudgetControl()->Grid();
        QCOMPARE(budget->Text(row, col), shown);
        const int margins = 2 * (budget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        QVERIFY(budget->columnWidth(col) >= QFontMetrics(budget->Cell(row, col)->font()).horizontalAdvance(shown) + margins);
        // No amount on the Budget or the Risks tab reads as an infinity or as no number at all.
        QStringList unread;
        const auto findUnread = [&](const auto& grid) {
            for (int r = 0; r < grid.rowCount(); ++r)
                for (int c = 0; c < grid.columnCount(); ++c)
                    if (const QString text = grid.Text(r, c);
                        (text.contains('$') || text.endsWith("weeks")) &&
                        (text.contains("INF", Qt::CaseInsensitive) || text.contains("NAN", Qt::CaseInsensitive)))
                        unread << text;
        };
        findUnread(*budget);
        findUnread(*window->Risks()->Grid());
        QVERIFY2(unread.isEmpty(), qPrintable(unread.join("; ")));
        const int opened = app.Project()->RisksPlan()->Count();
        QCOMPARE(window->Risks()->Grid()->Text(ContingencyHeadingRows + opened - 1, 0), QString("Opened risk"));
        QVERIFY(!window->Resources()->Grid()->Text(4, 0).isEmpty());
        QVERIFY(!window->Education()->Grid()->Text(1, 0).isEmpty());
        QVERIFY(!window->Stakeholders()->Grid()->Text(1, 2).isEmpty());

        window->GetTabControl()->setCurrentIndex(frmPlanning::RisksTab);
        WhenDialogShows([](QDialog& dialog) { AcceptRisk(dialog, "Typed after the open", "250", nullptr); });
        ClickCell(window->Risks()->Grid(), ContingencyHeadingRows + opened, 0);
        app.Menus().mnuSaveItem->trigger();
        auto read = ReadSessionFile((app.SessionFolder() + "/Week 1.qlf").toStdString());
        QVERIFY(read);
        QCOMPARE(read->project->RisksPlan()->Count(), opened + 1);
        QCOMPARE(read->project->RisksPlan()->Item(opened + 1)->EventId(), std::string("Typed after the open"));
        ExpectTwoWeeksRun(app, session.prompter);
    }
};

QTEST_MAIN(tst_budgetBounds)
#include "tst_budgetBounds.moc"
