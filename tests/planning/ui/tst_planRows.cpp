// A resource plan's row follows one rule wherever it is read: what the scenario load accepts the
// autopilot carries out to the project's end and a plan file gives back unchanged, and the week
// cell dialog takes the same task texts and refuses the others for the same reason.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "bench/ScenarioGenerator.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanAction.h"
#include "planning/ResourcePlanLineItem.h"
#include "planning/ResourcePlanNames.h"
#include "planning/ui/frmResourcePlanItem.h"
#include "simulation/Project.h"
#include "tests/planning/ui/PlanningOnFixture.h"
#include "tests/simrun/SimRun.h"
#include "tests/simrun/SimRunErrors.h"
#include "tests/support/FixtureDatabase.h"

using namespace qm;
using test::Option;

namespace {

// Well past any of these scenarios' ends, however the staffing goes.
constexpr int kMostWeeks = 1000;

// Each row as "skill|worker|week:code:text ..." in week order, leaving out the actions with code
// 0, which a plan shows as empty cells. A tab in a task text shows as the blank it is read as.
std::string Described(const ResourcePlan& plan) {
    std::string text;
    for (const auto& row : plan) {
        std::vector<std::shared_ptr<ResourcePlanAction>> actions(row->begin(), row->end());
        std::sort(actions.begin(), actions.end(), [](const auto& a, const auto& b) { return a->WeekNum() < b->WeekNum(); });
        text += std::to_string(row->SkillId()) + "|" + row->ResourceName() + "|";
        for (const auto& action : actions) {
            if (action->Action() == ResourcePlanAction::NoAction) continue;
            std::string task = action->Task();
            std::replace(task.begin(), task.end(), '\t', ' ');
            text += std::to_string(action->WeekNum()) + ":" + std::to_string(action->Action()) + ":" + task + " ";
        }
        text += "\n";
    }
    return text;
}

// The plan exported to a file and imported into a new plan, checked by the project's names,
// is the same plan.
void ExpectExportedAndImportedUnchanged(Project& project, const std::string& name) {
    const std::string path = test::TestTempDir() + "/" + name + ".pln";
    project.ResourcePlan()->Export(path);
    ResourcePlan imported;
    imported.Import(path, project, project.PlanNames());
    const std::string before = Described(*project.ResourcePlan()), after = Described(imported);
    QVERIFY2(after == before, (name + " came back as\n" + after.substr(0, 2000) + "\nnot as\n" + before.substr(0, 2000)).c_str());
}

void RunToTheEnd(simrun::SimRun& run, const std::string& name) {
    int weeks = 0;
    while (!run.IsComplete() && weeks < kMostWeeks) {
        run.RunOneWeek();
        ++weeks;
    }
    QVERIFY2(run.IsComplete(), (name + " is not complete after " + std::to_string(weeks) + " weeks").c_str());
}

simrun::SimRunOptions AutopilotOn(const std::string& database) {
    simrun::SimRunOptions options;
    options.database = database;
    options.autopilot = true;
    options.randomize = true;
    options.seed = 7;
    return options;
}

// The week cell dialog on one row's week, with `code` chosen and, for a task action, `text`
// typed into the task box (a tab, which the keyboard would take as a move to the next control,
// is put in as a paste would). Its verdict: whether OK is enabled, and the line under the box.
struct Verdict {
    bool taken;
    std::string reason;
};

Verdict DialogVerdict(Project& project, std::shared_ptr<ResourcePlanLineItem> row, int16_t week, int32_t code,
                      const std::string& text) {
    frmResourcePlanItem dialog;
    dialog.SetProject(&project);
    dialog.SetLineItem(std::move(row));
    dialog.SetWeekNum(week);
    dialog.show();
    Option(dialog, code)->click();
    auto* box = dialog.findChild<QLineEdit*>("txtTask");
    if (code == ResourcePlanAction::WorkOnTasks) {
        box->clear();
        size_t start = 0;
        for (size_t tab = text.find('\t'); ; tab = text.find('\t', start)) {
            QTest::keyClicks(box, QString::fromStdString(text.substr(start, tab - start)));
            if (tab == std::string::npos) break;
            box->insert("\t");
            start = tab + 1;
        }
    }
    // The reason reads whole in the room under the box.
    const auto* reason = dialog.findChild<QLabel*>("lblTaskProblem");
    if (reason->heightForWidth(reason->width()) > reason->height())
        QTest::qFail(("The reason \"" + reason->text() + "\" is cut").toUtf8().constData(), __FILE__, __LINE__);
    return {dialog.findChild<QPushButton*>("OKButton")->isEnabled(), reason->text().toStdString()};
}

// The dialog takes every task cell of the plan as it stands.
void ExpectEveryTaskCellTaken(Project& project, const std::string& name) {
    for (const auto& row : *project.ResourcePlan())
        for (const auto& action : *row)
            if (action->Action() == ResourcePlanAction::WorkOnTasks) {
                const Verdict verdict = DialogVerdict(project, row, action->WeekNum(), action->Action(), action->Task());
                QVERIFY2(verdict.taken, (name + ": week " + std::to_string(action->WeekNum()) + " of " +
                                         row->ResourceName() + ", '" + action->Task() + "': " + verdict.reason)
                                            .c_str());
            }
}

// One plan row of the fixture scenario (whose plan staffs it to its end) changed: line 1 is
// Dana O'Neil's, line 2 Raj Patel's. Worker and task are SQL expressions.
struct PlanRow {
    const char* name;
    int line;
    const char* worker;
    int week;
    int action;
    const char* task;
    // Null: the load accepts the row. Otherwise the start of the load's refusal, naming table,
    // row and field.
    const char* refusal;
    // What the refusal and the dialog's line give as the reason, when the task text is at fault:
    // then the dialog keeps OK disabled; otherwise it takes the cell.
    const char* taskReason = nullptr;
};

// The row's task text as the database hands it over.
std::string TaskText(const char* sql) {
    std::string text;
    const QRegularExpression pieces("'([^']*)'|char\\((\\d+)\\)");
    for (auto match = pieces.globalMatch(sql); match.hasNext();) {
        const auto piece = match.next();
        text += piece.capturedStart(2) >= 0 ? std::string(1, static_cast<char>(piece.captured(2).toInt())) : piece.captured(1).toStdString();
    }
    return text;
}

}  // namespace

class tst_planRows : public QObject {
    Q_OBJECT
private slots:
    void aRowTheLoadTakesRunsAndComesBackAndTheDialogAgrees();
    void theShippedAndTheBenchmarkPlansRunAndComeBackAndTheDialogTakesThem();
    void theHelpsTaskExamplesAreWhatTheDialogTakes();
    void theLongestTaskTextComesThroughTheDialogWhole();
};

void tst_planRows::aRowTheLoadTakesRunsAndComesBackAndTheDialogAgrees() {
    const char* const emptyId = "has an empty id: one blank or one comma goes between two ids";
    const char* const taskRow = "Field Task of table ResourceActions, row 12: The task text ";
    const PlanRow rows[] = {
        {"as_shipped", 2, "'Raj Patel'", 4, 3, "'3,4'", nullptr},
        {"blank_between", 2, "'Raj Patel'", 4, 3, "'3 4'", nullptr},
        // A tab separates ids as a blank does; the plan file writes it as a blank.
        {"tab_between", 2, "'Raj Patel'", 4, 3, "'3'||char(9)||'4'", nullptr},
        {"held_back_task", 1, "'Dana O''Neil'", 5, 3, "'7'", nullptr},
        {"past_week_32", 2, "'Raj Patel'", 40, 3, "'6'", nullptr},
        {"last_week", 2, "'Raj Patel'", 32767, 4, "NULL", nullptr},
        {"release", 2, "'Raj Patel'", 9, 2, "NULL", nullptr},
        {"vacation", 2, "'Raj Patel'", 10, 4, "NULL", nullptr},
        {"no_action", 2, "'Raj Patel'", 11, 0, "NULL", nullptr},

        {"worker_in_other_case", 2, "'raj patel'", 4, 3, "'3,4'",
         "Field ResourceName of table ResourcePlan, row 2: The worker 'raj patel' is spelt 'Raj Patel' in the Workers table"},
        {"worker_with_tab", 2, "'Raj'||char(9)||'Patel'", 4, 3, "'3,4'",
         "Field ResourceName of table ResourcePlan, row 2: The worker 'Raj\tPatel' is not in the Workers table."},
        {"unknown_task", 2, "'Raj Patel'", 4, 3, "'99'", taskRow, "names the task '99', which is not a task of the scenario"},
        {"leading_blank", 2, "'Raj Patel'", 4, 3, "' 3'", taskRow, emptyId},
        {"comma_and_blank", 2, "'Raj Patel'", 4, 3, "'3, 4'", taskRow, emptyId},
        {"word", 2, "'Raj Patel'", 4, 3, "'hire'", taskRow, "names the task 'hire'"},
        {"empty", 2, "'Raj Patel'", 4, 3, "''", taskRow, "is empty"},
        {"null", 2, "'Raj Patel'", 4, 3, "NULL", taskRow, "is empty"},
        {"line_break", 2, "'Raj Patel'", 4, 3, "'3'||char(10)||'4'", taskRow, "holds a line break"},
        {"week_zero", 2, "'Raj Patel'", 0, 3, "'3'",
         "Field WeekNum of table ResourceActions, row 12: The week 0 comes before the project's first week, 1."},
        {"no_such_action", 2, "'Raj Patel'", 7, 7, "NULL",
         "Field Action of table ResourceActions, row 12: The Action 7 is none of 0 (none), 1 (hire), 2 (release), 3 (tasks)"},
    };
    const std::string shipped = test::BuildScenario("plan-rows.db", {"tests/fixtures/fixture.sql", "tests/fixtures/fixture-full-plan.sql"});
    for (const PlanRow& row : rows) {
        const std::string name = row.name;
        // Load.
        const std::string change = test::TestTempDir() + "/" + name + ".sql";
        std::ofstream(change) << "UPDATE ResourcePlan SET ResourceName = " << row.worker << " WHERE LineId = " << row.line
                              << ";\nDELETE FROM ResourceActions WHERE LineId = " << row.line << " AND WeekNum = " << row.week
                              << ";\nINSERT INTO ResourceActions (LineId, WeekNum, Action, Task) VALUES (" << row.line << ", "
                              << row.week << ", " << row.action << ", " << row.task << ");\n";
        {
            simrun::SimRun run(AutopilotOn(test::BuildScenario(
                name + ".db", {"tests/fixtures/fixture.sql", "tests/fixtures/fixture-full-plan.sql", change})));
            std::optional<std::string> refusal;
            try {
                run.Start();
            } catch (const simrun::InputError& error) {
                refusal = error.what();
            }
            if (row.refusal) {
                QVERIFY2(refusal, (name + " loaded").c_str());
                QVERIFY2(refusal->find(row.refusal) != std::string::npos, (name + ": " + *refusal).c_str());
                if (row.taskReason) QVERIFY2(refusal->find(row.taskReason) != std::string::npos, (name + ": " + *refusal).c_str());
            } else {
                QVERIFY2(!refusal, (name + " was refused: " + refusal.value_or("")).c_str());
                Project& project = run.CurrentProject();
                // Export, then import: the same plan.
                ExpectExportedAndImportedUnchanged(project, name);
                // The autopilot carries the plan out to the project's end.
                RunToTheEnd(run, name);
            }
        }
        // The dialog's verdict on the row's cell, typed into the shipped plan's row. It offers
        // no week before the first and no other action, and its line box takes no line break.
        if (row.week < 1 || row.action > ResourcePlanAction::Vacation || TaskText(row.task).find('\n') != std::string::npos)
            continue;
        simrun::SimRun run(AutopilotOn(shipped));
        run.Start();
        Project& project = run.CurrentProject();
        const Verdict verdict = DialogVerdict(project, project.ResourcePlan()->Item(row.line), static_cast<int16_t>(row.week),
                                              row.action, TaskText(row.task));
        QVERIFY2(verdict.taken == !row.taskReason, (name + ": " + verdict.reason).c_str());
        // An empty box is not typed yet and needs no reason.
        if (row.taskReason && !TaskText(row.task).empty())
            QVERIFY2(verdict.reason.find(row.taskReason) != std::string::npos, (name + ": " + verdict.reason).c_str());
        else
            QCOMPARE(verdict.reason, std::string());
    }
}

void tst_planRows::theShippedAndTheBenchmarkPlansRunAndComeBackAndTheDialogTakesThem() {
    struct Scenario {
        std::string name, database;
    };
    std::vector<Scenario> scenarios = {
        {"demo", test::BuildScenario("demo-rows.db", {"data/scenarios/demo.sql"})},
        {"simple", test::BuildScenario("simple-rows.db", {"data/scenarios/simple.sql"})},
    };
    // The benchmarks' generated scenarios; the 50 lanes of 20 tasks plan past week 32.
    for (const auto& [tasks, workers] : {std::pair{250, 50}, {500, 100}, {1000, 200}, {1000, 50}, {250, 200}, {50, 20}})
        scenarios.push_back({"generated-" + std::to_string(tasks) + "x" + std::to_string(workers),
                             bench::GeneratedScenario(tasks, workers)});
    for (const Scenario& scenario : scenarios) {
        simrun::SimRun run(AutopilotOn(scenario.database));
        run.Start();
        Project& project = run.CurrentProject();
        ExpectExportedAndImportedUnchanged(project, scenario.name);
        ExpectEveryTaskCellTaken(project, scenario.name);
        RunToTheEnd(run, scenario.name);
    }
}

// The examples of the help's page on the plan, each marked as taken or refused, typed into the
// dialog on the demo's plan.
void tst_planRows::theHelpsTaskExamplesAreWhatTheDialogTakes() {
    QFile page(QString::fromStdString(test::SourcePath("data/Help/plan_resources.htm")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    simrun::SimRun run(AutopilotOn(test::BuildScenario("demo-help.db", {"data/scenarios/demo.sql"})));
    run.Start();
    Project& project = run.CurrentProject();
    int examples = 0;
    const QRegularExpression marked("<code class=\"(taken|refused)\">([^<]*)</code>");
    for (auto match = marked.globalMatch(html); match.hasNext();) {
        const auto example = match.next();
        const std::string text = example.captured(2).toStdString();
        const Verdict verdict = DialogVerdict(project, project.ResourcePlan()->Item(1), 3, ResourcePlanAction::WorkOnTasks, text);
        QVERIFY2(verdict.taken == (example.captured(1) == "taken"), (text + ": " + verdict.reason).c_str());
        QVERIFY2(verdict.taken == verdict.reason.empty(), (text + ": " + verdict.reason).c_str());
        ++examples;
    }
    QVERIFY(examples >= 2);
}

// A task text of as many ids as an action counts shows whole in the task box, so OK on the cell
// stores it as it was.
void tst_planRows::theLongestTaskTextComesThroughTheDialogWhole() {
    simrun::SimRun run(AutopilotOn(
        test::BuildScenario("plan-longest.db", {"tests/fixtures/fixture.sql", "tests/fixtures/fixture-full-plan.sql"})));
    run.Start();
    Project& project = run.CurrentProject();
    std::string most = "3";
    for (int i = 1; i < 32767; ++i) most += i % 2 ? ",4" : ",3";
    const auto row = project.ResourcePlan()->Item(2);
    QVERIFY(row->WeekNumItem(4));
    row->WeekNumItem(4)->SetTask(most);
    frmResourcePlanItem dialog;
    dialog.SetProject(&project);
    dialog.SetLineItem(row);
    dialog.SetWeekNum(4);
    dialog.show();
    auto* ok = dialog.findChild<QPushButton*>("OKButton");
    QVERIFY(ok->isEnabled());
    ok->click();
    QCOMPARE(row->WeekNumItem(4)->Task().size(), most.size());
    QVERIFY(row->WeekNumItem(4)->Task() == most);
}

QTEST_MAIN(tst_planRows)
#include "tst_planRows.moc"
