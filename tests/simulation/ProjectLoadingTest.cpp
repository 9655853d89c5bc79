/*
 * Tests for loading a scenario database into a Project. They check that the loaders ask for their
 * tables in a fixed order and raise no event. They check that the fixture is left ready for its
 * first week. They check that bad rows are refused with messages naming the table, row and field.
 * Damaged scenarios are built three ways: Scenario fills minimal tables from SQL,
 * LoadErrorWithChange applies extra SQL after the fixture's own, and LoadErrorOfChangedCopy edits
 * a copied fixture in place. RecordingDatabase wraps the SQLite database to record table requests,
 * and EventCounts counts the project's events. The DeferredTask and DeferredTaskRow tests add
 * held-back tasks after the load and check what changes when an addition succeeds and what stays
 * unchanged when it is refused.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "conditions/Condition.h"
#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanAction.h"
#include "platform/sqlite/SqliteScenarioDatabase.h"
#include "project/Defects.h"
#include "project/Skills.h"
#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "references/References.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Registry.h"
#include "simulation/Project.h"
#include "simulation/ProjectPlanBudget.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/PlatformScope.h"
#include "tests/support/ProjectStates.h"
#include "tests/support/RaisedError.h"
#include "workforce/Resources.h"
#include "workforce/Training.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// The fixture scenario, noting each table in the order the loaders first ask for it.
class RecordingDatabase : public ScenarioDatabase {
public:
    // Every read below is forwarded to this SQLite database at the path, after the table is noted.
    explicit RecordingDatabase(const std::string& path) : inner_(path) {}
    // The table is noted before forwarding, so a read that then fails still shows in the recorded
    // order.
    std::vector<ScenarioRow> ReadTable(const std::string& table, const std::string& orderBy) override {
        Note(table);
        return inner_.ReadTable(table, orderBy);
    }
    std::vector<ScenarioRow> ReadWhere(const std::string& table, const std::string& field, const Variant& value,
                                       const std::string& orderBy) override {
        Note(table);
        return inner_.ReadWhere(table, field, value, orderBy);
    }
    int64_t RowCount(const std::string& table) override {
        Note(table);
        return inner_.RowCount(table);
    }
    // Path names no table, so it is forwarded without being noted.
    std::string Path() const override { return inner_.Path(); }

    // Tables in the order of their first request, each listed once; public so the test reads it
    // directly.
    Strings tables;

private:
    // Only a table's first request is kept, so later reads never move it: reads of Tasks, Skills,
    // Tasks record {Tasks, Skills}.
    void Note(const std::string& table) {
        if (std::find(tables.begin(), tables.end(), table) == tables.end()) tables.push_back(table);
    }
    SqliteScenarioDatabase inner_;
};

// Ids in the project's iteration order; the tests compare whole lists, so that order is part of
// what they check.
Strings TaskIds(const Project& project) {
    Strings ids;
    for (const auto& task : project) ids.push_back(task->Id());
    return ids;
}

// Counts the project's events while it lives.
struct EventCounts {
    // The lambdas capture this, so the object must stay where it is and outlive any event the
    // project raises afterwards. The counters are initialised before this body runs, so they start
    // at 0.
    explicit EventCounts(Project& project) {
        auto& events = project.Events();
        // Scope changes are counted apart because the deferred-task tests expect exactly one per
        // added task; every other event goes to others.
        events.ScopeChange.Connect([this] { ++scopeChanges; });
        events.Change.Connect([this] { ++others; });
        events.Complete.Connect([this] { ++others; });
        events.Status.Connect([this](const std::string&) { ++others; });
        events.WeekProgress.Connect([this](int16_t) { ++others; });
    }
    int scopeChanges = 0;
    int others = 0;
};

TEST(ProjectLoad, ReadsTheScenarioInItsFixedOrder) {
    RecordingDatabase database(test::FixtureDatabasePath());
    Project project;
    EventCounts events(project);
    // The load reads through the recorder, so database.tables ends up holding every table the
    // loaders asked for.
    project.Load(database);

    // Each table after the one its loader needs first: the budget tree before the budgeted
    // cost plan the task start builds, skills before the plan rows and the workers' skill copies.
    // The budget rows are bounded by what the run can add of them, which the held-back tasks
    // decide; the plan's names are checked against the tasks and workers, and the rules' against
    // the references, before those tables load.
    const Strings order = {"Configuration", "DefectPools", "WBS",      "WBS_DE",     "Tasks",
                           "Skills",        "Workers", "ResourcePlan", "ResourceActions", "TaskSkills", "Training",
                           "References",    "Conditions"};
    // Only the listed tables are kept, in the order they were first requested; any other table the
    // loaders read is ignored, so only the relative order of these thirteen is pinned.
    Strings seen;
    for (const std::string& table : database.tables)
        if (std::find(order.begin(), order.end(), table) != order.end()) seen.push_back(table);
    EXPECT_EQ(seen, order);
    // The handlers were connected before Load, so any event raised during loading would show here.
    EXPECT_EQ(events.scopeChanges + events.others, 0) << "loading raises no event";
}

TEST(ProjectLoad, LeavesTheFixtureReadyForItsFirstWeek) {
    SqliteScenarioDatabase database(test::FixtureDatabasePath());
    // The same fixture as above, loaded by the shared test helper.
    std::shared_ptr<Project> project = test::LoadedFixtureProject(database);

    EXPECT_EQ(TaskIds(*project), (Strings{"1", "2", "3", "4", "5", "6"}));  // 7 is held back
    EXPECT_EQ(project->Item("1")->State(), Task::InProgress);
    EXPECT_EQ(project->Item("1")->EarlyFinishDay(), 10);
    EXPECT_EQ(project->Item("2")->State(), Task::Waiting);
    // Tasks 3 and 4 are both still pending for task 5, in that order.
    EXPECT_EQ(project->Network().PendingPredecessorIds("5"), (Strings{"3", "4"}));
    // No week has run yet, so the planned and current early finish of task 6 must agree.
    EXPECT_EQ(project->Item("6")->PlannedEarlyFinishDay(), project->Item("6")->EarlyFinishDay());
    EXPECT_EQ(project->CalendarTime(), 0);
    // Day 0 of every weekly series.
    EXPECT_EQ(project->ProjectFinishEstimates()->Count(), 1);
    EXPECT_EQ(project->QPIs()->Count(), 1);
    EXPECT_EQ(project->FinalCostEstimates()->Count(), 1);
    EXPECT_EQ(project->WeeklyCumulativeCosts()->Count(), 1);
    EXPECT_EQ(project->WeeklyEarnedValues()->Count(), 1);
    // The budgeted cost plan holds more than the single day-0 entry of the other series.
    EXPECT_GT(project->BudgetedCostPlan()->Count(), 1);
    EXPECT_EQ(project->Defects()->Count(), 2);
    EXPECT_EQ(project->Skills()->Count(), 3);
    EXPECT_EQ(project->Training()->Count(), 2);
    EXPECT_EQ(project->Resources()->Count(), 2);  // Mei Chen is held back
    EXPECT_GT(project->ResourcePlan()->Count(), 0);
    // The budget leaf of held-back task 7 is absent after the load, while loaded task 6 has one.
    EXPECT_EQ(project->WBS()->FindDataEntry(0, "7"), nullptr);
    EXPECT_NE(project->WBS()->FindDataEntry(0, "6"), nullptr);
    // ASSERT rather than EXPECT, because Item(1) is dereferenced on the next lines.
    ASSERT_EQ(project->Conditions()->Count(), 2);
    EXPECT_EQ(project->Conditions()->Item(1)->Id(), 1);
    // Each loaded condition points back at the project that owns it.
    EXPECT_EQ(project->Conditions()->Item(1)->GetProject(), project.get());
    EXPECT_EQ(project->FiredConditions()->Count(), 0);
    EXPECT_EQ(project->References()->Count(), 2);
}

// A scenario of the fixture's tables with the tasks and conditions given.
std::string Scenario(const std::string& name, const std::string& tasks, const std::string& conditions = {}) {
    // Every scenario gets one defect pool named Project and one skill with SkillId 1. The tasks
    // text is a list of value tuples in the column order below, and the conditions text is
    // appended as it stands. An empty tasks string would leave the INSERT without values.
    return test::ScenarioFromSql(
        name, "INSERT INTO DefectPools (Name, ReleaseCriteria) VALUES ('Project', 10);\n"
              "INSERT INTO Skills (SkillId, Name, DefaultCost) VALUES (1, 'Analysis', 1400);\n"
              "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, "
              "Refiner, Executor, Predecessors, Successors, DeferLoad) VALUES " +
                  tasks + ";\n" + conditions);
}

TEST(ProjectLoad, LoadsOnlyTheTasksMarkedNotDeferred) {
    // DeferLoad is 0, NULL and 1 here. Only task 1, with 0, loads, so a NULL DeferLoad keeps task
    // 2 out as 1 does for task 3.
    SqliteScenarioDatabase database(Scenario("deferral.db", "(1, 'A', 5, 1, 'Project', 1, 1, 0, 0, 0, 0, NULL, NULL, 0),"
                                                            "(2, 'B', 5, 1, 'Project', 1, 2, 0, 0, 0, 0, '1', NULL, NULL),"
                                                            "(3, 'C', 5, 1, 'Project', 1, 3, 0, 0, 0, 0, '1', NULL, 1)"));
    Project project;
    project.Load(database);
    EXPECT_EQ(TaskIds(project), (Strings{"1"}));
}

TEST(ProjectLoad, ABadRowNamesItsTableRowAndField) {
    // Each mention must appear somewhere in the description; the error number itself is not
    // compared.
    struct Case {
        const char* name;
        std::string tasks;
        std::string conditions;
        Strings mentions;
    };
    // One task row that loads on its own, used where the fault lies elsewhere.
    const std::string good = "(1, 'A', 5, 1, 'Project', 1, 1, 0, 0, 0, 0, NULL, NULL, 0)";
    // Trigger is quoted because it is an SQL keyword.
    const std::string conditionColumns = "INSERT INTO Conditions (Id, EvalBasis, Silent, \"Trigger\") VALUES ";
    const Case cases[] = {
        {"null_trigger.db", good, conditionColumns + "(1, 1, 0, 'WEEKNUMBER() > 1'), (2, 1, 0, NULL);",
         {"Conditions", "row 2", "Trigger"}},
        {"text_basis.db", good, conditionColumns + "(1, 'weekly', 0, 'WEEKNUMBER() > 1');",
         {"Conditions", "row 1", "EvalBasis"}},
        {"null_duration.db", "(1, 'A', NULL, 1, 'Project', 1, 1, 0, 0, 0, 0, NULL, NULL, 0)", "",
         {"Tasks", "Task 1", "row 1", "Duration"}},
        {"no_tasks.db", "(1, 'A', 5, 1, 'Project', 1, 1, 0, 0, 0, 0, NULL, NULL, 1)", "", {"Tasks"}},
        {"unknown_plan_skill.db", good, "INSERT INTO ResourcePlan (LineId, SkillId) VALUES (1, 1), (4, 2);",
         {"ResourcePlan", "row 2", "SkillId", "skill id 2"}},
    };
    for (const Case& c : cases) {
        SqliteScenarioDatabase database(Scenario(c.name, c.tasks, c.conditions));
        Project project;
        std::string description;
        // Any nonzero error counts as a refusal; the loop below checks what the message names.
        EXPECT_NE(test::ErrorOf([&] { project.Load(database); }, &description), 0) << c.name;
        for (const std::string& mention : c.mentions)
            EXPECT_NE(description.find(mention), std::string::npos) << c.name << ": " << description;
    }
}

// Loads the fixture changed by the SQL statements; the load's error number, with its text in
// description.
int32_t LoadErrorWithChange(const std::string& name, const std::string& sql, std::string& description) {
    // The change is written to a file named after the case, so each case needs its own name.
    // BuildScenario applies fixture.sql first and then the change, so the change edits fixture
    // rows.
    const std::string change = test::TestTempDir() + "/" + name + ".sql";
    // The temporary stream is flushed and closed at the end of this statement, before
    // BuildScenario reads the file.
    std::ofstream(change) << sql << "\n";
    SqliteScenarioDatabase database(test::BuildScenario(name + ".db", {"tests/fixtures/fixture.sql", change}));
    Project project;
    // The error number of the load, or 0 when it succeeds, with the text left in description.
    return test::ErrorOf([&] { project.Load(database); }, &description);
}

// The same with one field of one row set to the value.
int32_t LoadErrorWithOneValue(const std::string& name, const char* table, const char* field, const char* value,
                              int rowid, std::string& description) {
    // The value is spliced into the SQL unquoted, so it must be an SQL literal or expression. The
    // row is chosen by SQLite's rowid, not by any Id column.
    return LoadErrorWithChange(name,
                               "UPDATE " + std::string(table) + " SET " + field + " = " + value +
                                   " WHERE rowid = " + std::to_string(rowid) + ";",
                               description);
}

// A fixture change together with the exact error number and a fragment of the message the load
// must give.
struct DamagedScenario {
    const char* name;
    const char* sql;
    int32_t error;
    const char* said;  // a part of the message, from the field's name on
};

// The error number must match exactly, and the fragment must appear anywhere in the description.
void ExpectRefusedAtLoad(const DamagedScenario& c) {
    std::string description;
    EXPECT_EQ(LoadErrorWithChange(c.name, c.sql, description), c.error) << c.name << ": " << description;
    EXPECT_NE(description.find(c.said), std::string::npos) << c.name << ": " << description;
}

// Task 2 or a cycle cuts tasks 2 to 6 off from the first task: the run would wait for them for
// ever. Refused like the same fault on a path from the first task.
TEST(ProjectLoad, ANetworkThatCannotRunToItsEndIsRefusedWhereverItsFaultLies) {
    // Each fault, an unknown predecessor or a cycle, is placed once at a task cut off from the
    // first task and once at a task on a path from it. All four get the same InvalidArgument.
    const DamagedScenario cases[] = {
        {"unknown_cut_off", "UPDATE Tasks SET Predecessors = '9' WHERE Id = 2;", ErrorNumber::InvalidArgument,
         "Field Predecessors of table Tasks, row 2: Task 2 names the predecessor 9, which is not a task of the project."},
        {"unknown_on_path", "UPDATE Tasks SET Predecessors = '2, 9' WHERE Id = 4;", ErrorNumber::InvalidArgument,
         "Field Predecessors of table Tasks, row 4: Task 4 names the predecessor 9, which is not a task of the project."},
        {"cycle_cut_off", "UPDATE Tasks SET Predecessors = '3' WHERE Id = 2;", ErrorNumber::InvalidArgument,
         "The tasks 2 -> 3 -> 2 depend on each other in a cycle, so no schedule can be computed."},
        {"cycle_on_path", "UPDATE Tasks SET Predecessors = '2, 5' WHERE Id = 4;", ErrorNumber::InvalidArgument,
         "depend on each other in a cycle"},
    };
    // Each case builds its own scenario from the fixture plus its change.
    for (const DamagedScenario& c : cases) ExpectRefusedAtLoad(c);
}

// Faults of several rows together, each refused naming the row where it shows.
TEST(ProjectLoad, ValuesThatOverflowTogetherAreRefusedNamingTheRow) {
    // repeated_id names the later row 4 and the earlier row 3. repeated_held_back_id shows that
    // held-back row 7 is still checked for duplicates. For budgets, two rows of 2e38 add up to
    // 4e38, past the 3.3995E+38 bound. The message names the second row, where the sum first
    // passes. Positive and negative sums are kept apart, so the -2e38 row does not offset rows 1
    // and 3. Two -2e38 rows pass the lower bound the same way. A 2-day course from day 32767 ends
    // on day 32768.
    const DamagedScenario cases[] = {
        {"repeated_id", "UPDATE Tasks SET Id = 3 WHERE rowid = 4;", ErrorNumber::DuplicateKey,
         "Field Id of table Tasks, row 4: The Id 3 is already that of row 3; each task needs an Id of its own."},
        {"repeated_held_back_id", "UPDATE Tasks SET Id = 1 WHERE rowid = 7;", ErrorNumber::DuplicateKey,
         "Field Id of table Tasks, row 7: The Id 1 is already that of row 1"},
        // 10 + 10 + 32767: one day past what a schedule holds.
        {"path_too_long", "UPDATE Tasks SET Duration = 32767 WHERE Id = 3;", ErrorNumber::Overflow,
         "Field Duration of table Tasks, row 3: Task 3 would finish on day 32787: the durations along its path add up "
         "past day 32767, the last day a schedule holds."},
        {"budgets_too_large", "UPDATE WBS_DE SET Budget = 2e38 WHERE rowid IN (2, 5);", ErrorNumber::Overflow,
         "Field Budget of table WBS_DE, row 5: The budgets above 0 of the rows up to this one add up past 3.3995E+38, the "
         "most a budget's total may hold"},
        {"held_back_budget_too_large", "UPDATE WBS_DE SET Budget = 2e38 WHERE rowid IN (1, 7);", ErrorNumber::Overflow,
         "Field Budget of table WBS_DE, row 7: The budgets above 0 of the rows up to this one add up past 3.3995E+38"},
        // A negative budget elsewhere in the tree lowers no collector's total on the way.
        {"budgets_too_large_around_a_negative",
         "UPDATE WBS_DE SET Budget = 2e38 WHERE rowid IN (1, 3); UPDATE WBS_DE SET Budget = -2e38, Parent = 3 "
         "WHERE rowid = 2;",
         ErrorNumber::Overflow,
         "Field Budget of table WBS_DE, row 3: The budgets above 0 of the rows up to this one add up past 3.3995E+38"},
        {"negative_budgets_too_large", "UPDATE WBS_DE SET Budget = -2e38 WHERE rowid IN (2, 8);", ErrorNumber::Overflow,
         "Field Budget of table WBS_DE, row 8: The budgets below 0 of the rows up to this one add up past -3.3995E+38, "
         "the least a budget's total may hold"},
        {"course_past_last_day", "UPDATE Training SET StartDay = 32767 WHERE rowid = 1;", ErrorNumber::Overflow,
         "Field StartDay of table Training, row 1: A course of 2 days from day 32767 would end on day 32768"},
    };
    // Each case is independent of the others.
    for (const DamagedScenario& c : cases) ExpectRefusedAtLoad(c);
}

// Rows SQLite accepts but whose values the run would fail on, or drop, weeks later: the rows held
// back until a rule adds them and the fields only read when shown are checked at load as every
// other field is.
TEST(ProjectLoad, ARowReadOnlyLaterIsCheckedAtLoad) {
    // Each case damages a row or column the run would otherwise read only when a rule adds the row
    // or when the field is shown. The message starts with the owning task or worker where there is
    // one, then the table, row and field. A dropped column gives FieldNotFound naming the table.
    const DamagedScenario cases[] = {
        {"skill_of_no_task", "UPDATE TaskSkills SET TaskId = 'two' WHERE rowid = 3;", ErrorNumber::InvalidArgument,
         "Field TaskId of table TaskSkills, row 3: No row of table Tasks has the Id two"},
        {"held_back_task", "UPDATE Tasks SET Duration = NULL WHERE Id = 7;", ErrorNumber::InvalidUseOfNull,
         "Task 7: Field Duration of table Tasks, row 7"},
        {"held_back_task_skill", "UPDATE TaskSkills SET Staffing = 'some' WHERE TaskId = 7;", ErrorNumber::TypeMismatch,
         "Task 7: Field Staffing of table TaskSkills, row 9"},
        {"no_task_description", "ALTER TABLE Tasks DROP COLUMN Description;", ErrorNumber::FieldNotFound,
         "Field Description of table Tasks"},
        {"held_back_budget", "UPDATE WBS_DE SET Parent = 9 WHERE rowid = 7;", ErrorNumber::ObjectNotSet,
         "Field Parent of table WBS_DE, row 7: Budget row \"Security Review\" names parent 9"},
        {"held_back_worker", "UPDATE Workers SET Availability = NULL WHERE Name = 'Mei Chen';",
         ErrorNumber::InvalidUseOfNull, "Worker 'Mei Chen': Field Availability of table Workers, row 3"},
        {"held_back_tertiary_skill", "UPDATE TertiarySkills SET SkillId = NULL WHERE rowid = 3;",
         ErrorNumber::InvalidUseOfNull, "Field SkillId of table TertiarySkills, row 3"},
        {"held_back_reference", "UPDATE \"References\" SET Kind = NULL WHERE \"Key\" = 'SecurityMemo';",
         ErrorNumber::InvalidUseOfNull, "Field Kind of table References, row 3"},
        {"no_condition_title", "ALTER TABLE Conditions DROP COLUMN Title;", ErrorNumber::FieldNotFound,
         "Field Title of table Conditions, row 1"},
    };
    // Each case fails at load rather than when the row would first be read.
    for (const DamagedScenario& c : cases) ExpectRefusedAtLoad(c);
}

// A count of days or people, a cost or a share of full time is refused below zero, each as what
// its field is defined to be. An approved budget or a release criterion may be negative (a rule
// may make either so): they load (see the scenarios that run).
// The scenario's own plan as the largest import's: rows of 66 weeks on task 1 of a skill costing
// 32767 a week. 993 rows load and plan 2147483646 dollars for the task, one short of the most a
// 32-bit sum holds; a 994th row is refused, naming the task and the bound. A week added to the
// loaded plan then takes task 1 past the bound: its line alone fails and plans nothing, and the
// lines after it are priced.
TEST(ProjectLoad, APlanTakingATasksLabourPast32BitsIsRefusedAndOneEditedPastItStopsNoOtherLine) {
    const auto plan = [](int rows) {
        return "UPDATE Skills SET DefaultCost = 32767 WHERE SkillId = 3; DELETE FROM ResourceActions; "
               "DELETE FROM ResourcePlan; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
               std::to_string(rows) +
               ") INSERT INTO ResourcePlan SELECT i, 3, NULL FROM n; WITH RECURSIVE w(k) AS (SELECT 1 UNION ALL "
               "SELECT k + 1 FROM w WHERE k < 66) INSERT INTO ResourceActions SELECT LineId, k, 3, '1' FROM ResourcePlan, w;";
    };
    std::string description;
    // With 994 lines the load itself refuses the plan, at the line that passes the bound.
    EXPECT_EQ(LoadErrorWithChange("labour_past_32_bits", plan(994), description), ErrorNumber::Overflow);
    EXPECT_EQ(description, "Field LineId of table ResourcePlan, row 994: With this line the plan brings the planned labour "
                           "of task 1 past 2147483647 dollars, the most a task's labour sum holds.");

    // The same plan one line shorter must load.
    const std::string change = test::TestTempDir() + "/labour_at_32_bits.sql";
    std::ofstream(change) << plan(993) << "\n";
    SqliteScenarioDatabase database(test::BuildScenario("labour_at_32_bits.db", {"tests/fixtures/fixture.sql", change}));
    Project project;
    ASSERT_EQ(test::ErrorOf([&] { project.Load(database); }, &description), 0) << description;
    // The labour leaves of tasks 1 and 2 are held by reference across the recomputations below;
    // FindDataEntry's result is dereferenced unchecked.
    WBS_DataEntry& taskOne = *project.WBS()->FindDataEntry(WBS_DataEntry::Labor, "1");
    WBS_DataEntry& taskTwo = *project.WBS()->FindDataEntry(WBS_DataEntry::Labor, "2");
    // Pricing 993 lines of 66 weeks at 32767 gives 2147483646 for task 1.
    CalculateProjectPlanBudget(project);
    EXPECT_EQ(taskOne.PlanBudget(), 2147483646);

    for (const auto& [row, task] : {std::pair{1, "1"}, std::pair{2, "2"}}) {
        auto week = std::make_shared<ResourcePlanAction>();
        week->SetWeekNum(67);
        week->SetAction(ResourcePlanAction::WorkOnTasks);
        week->SetTask(task);
        project.ResourcePlan()->Item(row)->Add(week);
    }
    // The recomputation still reports Overflow, after pricing the lines it could.
    EXPECT_EQ(test::ErrorOf([&] { CalculateProjectPlanBudget(project); }, &description), ErrorNumber::Overflow);
    EXPECT_EQ(description, "The budget line \"Requirements\" (task 1) could not be priced and plans $0. The resource "
                           "plan brings the planned labour of task 1 past 2147483647 dollars, the most a task's labour "
                           "sum holds.");
    EXPECT_EQ(taskOne.PlanBudget(), 0);
    EXPECT_EQ(taskTwo.PlanBudget(), 32767);
}

TEST(ProjectLoad, AnAmountBelowZeroIsABadRow) {
    // definedAs appears only in the failure output; it says what the field holds.
    struct Case {
        const char* table;
        const char* field;
        const char* value;
        int rowid;
        const char* definedAs;
    };
    const Case cases[] = {
        {"Tasks", "Duration", "-5", 3, "a task's planned duration in days"},
        {"TaskSkills", "Staffing", "-1", 4, "the planned number of people on a skill"},
        {"Skills", "DefaultCost", "-1400", 2, "the cost of staffing with a skill, on the scale of a weekly cost"},
        {"Workers", "Cost", "-10", 1, "the cost of one full week of the worker"},
        {"Workers", "Availability", "-0.5", 2, "the fraction of full time the worker gives the project"},
        {"Training", "Length", "-2", 1, "the number of consecutive days a course runs"},
        {"Training", "Cost", "-100", 2, "a course's cost in dollars"},
    };
    // The name combines table and field, which keeps each case's files and database apart.
    for (const Case& c : cases) {
        const std::string name = std::string("negative_") + c.table + "_" + c.field;
        std::string description;
        EXPECT_EQ(LoadErrorWithOneValue(name, c.table, c.field, c.value, c.rowid, description),
                  ErrorNumber::InvalidArgument)
            << name << ": " << c.definedAs;
        // The value appears in the message as written in the SQL, such as -5.
        const std::string where = "Field " + std::string(c.field) + " of table " + c.table + ", row " +
                                  std::to_string(c.rowid) + ": The value " + c.value + " cannot be negative";
        EXPECT_NE(description.find(where), std::string::npos) << description;
    }
}

// Morale and energy below zero load as 0, as their setters store them; an availability above
// full time stays a bad row (see above).
TEST(ProjectLoad, MoraleOrEnergyBelowZeroLoadsAsZero) {
    // The most negative value, a small negative, zero and a small positive; only the positive one
    // is kept as it is.
    const struct {
        const char* value;
        double stored;
    } cases[] = {{"-3.4e38", 0}, {"-0.01", 0}, {"0", 0}, {"0.01", 0.01}};
    for (const auto& c : cases) {
        // field is a std::string, so the comparison with "Morale" below compares text, not
        // pointers.
        for (const std::string field : {"Morale", "Energy"}) {
            // &c - cases is the case's index, 0 to 3, which keeps the names of the eight runs
            // distinct.
            const std::string name = "below_zero_" + field + "_" + std::to_string(&c - cases);
            const std::string change = test::TestTempDir() + "/" + name + ".sql";
            std::ofstream(change) << "UPDATE Workers SET " << field << " = " << c.value << " WHERE Name = 'Raj Patel';\n";
            SqliteScenarioDatabase database(test::BuildScenario(name + ".db", {"tests/fixtures/fixture.sql", change}));
            Project project;
            std::string description;
            // ASSERT, because the worker is dereferenced next.
            ASSERT_EQ(test::ErrorOf([&] { project.Load(database); }, &description), 0) << name << ": " << description;
            const Worker& raj = *project.Resources()->Worker("Raj Patel");
            EXPECT_EQ(field == "Morale" ? raj.Morale() : raj.Energy(), c.stored) << name;
        }
    }
}

// Hostile values that fit no number the models compute with: each fails the load, naming its
// table, row and field, instead of loading and failing weeks later.
TEST(ProjectLoad, AValueBeyondItsFieldsRangeIsABadRow) {
    // shown is how the message renders the value. 1e999 overflows to infinity in SQLite and shows
    // as INF, while 1e10 shows in full digits.
    struct Case {
        const char* table;
        const char* field;
        const char* value;
        int rowid;
        const char* shown;
    };
    // Duration 40000 and NetRow -40000 lie beyond a 16-bit range. Conditions Id 3e9 lies beyond a
    // 32-bit one. Availability 1.5 exceeds full time.
    const Case cases[] = {
        {"TaskSkills", "Staffing", "5.1e235", 1, "5.1E+235"},
        {"TaskSkills", "Staffing", "1e999", 2, "INF"},
        {"Workers", "Morale", "1e39", 1, "1E+39"},
        {"Workers", "Availability", "5000", 2, "5000"},
        {"Workers", "Availability", "1.5", 1, "1.5"},
        {"Tasks", "Duration", "40000", 3, "40000"},
        {"Tasks", "NetRow", "-40000", 2, "-40000"},
        {"Skills", "DefaultCost", "1e10", 1, "10000000000"},
        {"SkillCompatibilities", "Compatibility", "1e39", 4, "1E+39"},
        {"WBS_DE", "Budget", "3.5e38", 2, "3.5E+38"},
        {"Conditions", "Id", "3e9", 1, "3000000000"},
    };
    // The name includes the row, so two cases on the same field still get separate databases.
    for (const Case& c : cases) {
        const std::string name = std::string("huge_") + c.table + "_" + c.field + "_" + std::to_string(c.rowid);
        std::string description;
        // Every case here must fail with Overflow, not InvalidArgument.
        EXPECT_EQ(LoadErrorWithOneValue(name, c.table, c.field, c.value, c.rowid, description), ErrorNumber::Overflow)
            << name;
        const std::string where = "Field " + std::string(c.field) + " of table " + c.table + ", row " +
                                  std::to_string(c.rowid) + ": The value " + c.shown + " is out of range";
        EXPECT_NE(description.find(where), std::string::npos) << description;
    }
}

// The load's error number for a copy of the fixture with one field of one row set to the
// value, its text in description. The copy is changed in place: quicker than building it anew.
int32_t LoadErrorOfChangedCopy(const std::string& name, const std::string& table, const std::string& field,
                               const std::string& value, int rowid, std::string& description) {
    // The copy overwrites any earlier one of the same name, so each run starts from the unchanged
    // fixture.
    const std::string path = test::TestTempDir() + "/" + name + ".db";
    std::filesystem::copy_file(test::FixtureDatabasePath(), path, std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    const std::string sql = "UPDATE " + table + " SET " + field + " = " + value + " WHERE rowid = " + std::to_string(rowid);
    // The edit counts only if the open and the statement both succeed and exactly one row changes.
    // A rowid matching no row would otherwise leave the fixture unchanged and let its text load as
    // though accepted.
    const bool changed = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                         sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(db) == 1;
    // Closed whatever happened above; sqlite3_close accepts a null handle, and a failed open still
    // leaves a handle to close.
    sqlite3_close(db);
    // -1 matches neither 0 nor InvalidArgument, so the caller's check fails and prints this
    // description.
    if (!changed) {
        description = "the fixture could not be changed: " + sql;
        return -1;
    }
    // Opened only after the editing connection has closed.
    SqliteScenarioDatabase database(path);
    Project project;
    return test::ErrorOf([&] { project.Load(database); }, &description);
}

// A session file holds Windows-1252 text: a scenario text with a character it has no form for
// would come back from a saved session as "?". The load refuses it, naming table, row and field;
// a text of Windows-1252's own characters loads.
TEST(ProjectLoad, ATextASessionFileCannotKeepIsRefusedNamingItsPlace) {
    struct Case {
        // added and refused are raw bytes as written below.
        const char* table;
        const char* field;
        int rowid;
        const char* added;  // put before the field's text (a Null field becomes the added text)
        const char* refused;  // the character named, or null when the text loads
    };
    const char* const polish = "\xC5\x81\xC3\xB3" "d\xC5\xBA ";  // "Łódź "
    const char* const tick = "\xE2\x9C\x93 ";                    // "✓ "
    const char* const kept = "Caf\xC3\xA9 \xE2\x80\x93 \xE2\x82\xAC";   // "Café – €"
    // Each case prepends its text to one field of one row. Tables and fields that are SQL keywords
    // are quoted here. Successors is checked on row 7 and Description on rows 1 and 2, showing
    // that fields read only later are checked too.
    const Case cases[] = {
        {"Tasks", "Id", 1, polish, "\xC5\x81"},
        {"Tasks", "Name", 1, polish, "\xC5\x81"},
        {"Tasks", "Name", 2, tick, "\xE2\x9C\x93"},
        {"Tasks", "Name", 3, kept, nullptr},
        {"Tasks", "DefectPool", 1, polish, "\xC5\x81"},
        {"Tasks", "Predecessors", 2, polish, "\xC5\x81"},
        {"Tasks", "Successors", 7, polish, "\xC5\x81"},  // read for a held-back task only
        {"Tasks", "Description", 1, tick, "\xE2\x9C\x93"},
        {"Tasks", "Description", 2, kept, nullptr},
        {"Skills", "Name", 1, polish, "\xC5\x81"},
        {"Skills", "Description", 1, tick, "\xE2\x9C\x93"},
        {"DefectPools", "Name", 1, polish, "\xC5\x81"},
        {"WBS", "Descriptor", 1, polish, "\xC5\x81"},
        {"WBS_DE", "Descriptor", 1, polish, "\xC5\x81"},
        {"WBS_DE", "TaskId", 1, polish, "\xC5\x81"},
        {"Workers", "Name", 1, polish, "\xC5\x81"},
        {"Workers", "Title", 1, tick, "\xE2\x9C\x93"},
        {"Workers", "Title", 2, kept, nullptr},
        {"TertiarySkills", "Name", 1, polish, "\xC5\x81"},
        {"TrainingBenefit", "Name", 1, polish, "\xC5\x81"},
        {"Compatibilities", "Name", 1, polish, "\xC5\x81"},
        {"Compatibilities", "Pairing", 1, polish, "\xC5\x81"},
        {"Training", "Name", 1, tick, "\xE2\x9C\x93"},
        {"ResourcePlan", "ResourceName", 1, polish, "\xC5\x81"},
        {"ResourceActions", "Task", 1, polish, "\xC5\x81"},
        {"Conditions", "Trigger", 1, polish, "\xC5\x81"},
        {"Conditions", "Announcement", 1, tick, "\xE2\x9C\x93"},
        {"Conditions", "Comment", 1, polish, "\xC5\x81"},
        {"Conditions", "ResponseAction1", 1, polish, "\xC5\x81"},
        {"Conditions", "ResponseAction2", 1, polish, "\xC5\x81"},
        {"Conditions", "ResponseAction3", 1, polish, "\xC5\x81"},
        {"Conditions", "Title", 1, tick, "\xE2\x9C\x93"},
        {"Conditions", "Message", 1, polish, "\xC5\x81"},
        {"Conditions", "ResponsePrompt1", 1, polish, "\xC5\x81"},
        {"Conditions", "ResponsePrompt2", 1, polish, "\xC5\x81"},
        {"Conditions", "ResponsePrompt3", 1, polish, "\xC5\x81"},
        {"\"References\"", "\"Key\"", 1, polish, "\xC5\x81"},
        {"\"References\"", "Caption", 1, polish, "\xC5\x81"},
        {"\"References\"", "Parent", 2, polish, "\xC5\x81"},
        {"\"References\"", "Path", 1, tick, "\xE2\x9C\x93"},
    };
    for (const Case& c : cases) {
        std::string table = c.table, field = c.field;
        // Quotes are removed for the file name and the expected message; the quoted forms still go
        // into the SQL.
        std::erase(table, '"');
        std::erase(field, '"');
        const std::string name = "text_" + table + "_" + field + "_" + std::to_string(c.rowid);
        // The added text is wrapped in single quotes, so it must hold none. COALESCE keeps the
        // concatenation from becoming NULL when the field is empty.
        const std::string value = "'" + std::string(c.added) + "' || COALESCE(" + c.field + ", '')";
        std::string description;
        const int32_t error = LoadErrorOfChangedCopy(name, c.table, c.field, value, c.rowid, description);
        // A text that a session file can keep must load with no error at all.
        if (!c.refused) {
            EXPECT_EQ(error, 0) << name << ": " << description;
            continue;
        }
        EXPECT_EQ(error, ErrorNumber::InvalidArgument) << name << ": " << description;
        // The message names the character exactly as written in refused.
        const std::string said = "Field " + field + " of table " + table + ", row " + std::to_string(c.rowid) +
                                 ": The text holds the character '" + c.refused + "', which a session file cannot keep.";
        EXPECT_NE(description.find(said), std::string::npos) << description;
    }
}

// Each test starts from the loaded fixture, with task 7 still held back.
class DeferredTask : public ::testing::Test {
protected:
    // Members initialise in declaration order: the database before the project that loads from it,
    // and events_ after the project it dereferences. Reordering them would break this.
    DeferredTask() : database_(test::FixtureDatabasePath()), project_(test::LoadedFixtureProject(database_)) {}

    SqliteScenarioDatabase database_;
    std::shared_ptr<Project> project_;
    // Connected only after the load, so the counts cover just the calls a test makes.
    EventCounts events_{*project_};
};

TEST_F(DeferredTask, JoinsTheNetworkItsSuccessorAndTheBudget) {
    // True when the task was added.
    EXPECT_TRUE(project_->LoadDeferredTask(database_, "7"));

    EXPECT_EQ(TaskIds(*project_), (Strings{"1", "2", "3", "4", "5", "6", "7"}));
    // Task 3 is not yet complete, so task 7 waits on it.
    EXPECT_EQ(project_->Network().PendingPredecessorIds("7"), (Strings{"3"}));
    EXPECT_EQ(project_->Item("7")->State(), Task::Waiting);
    // System test now waits for the review too.
    EXPECT_EQ(project_->Network().PredecessorIds("6"), (Strings{"5", "7"}));
    EXPECT_EQ(project_->Network().PendingPredecessorIds("6"), (Strings{"5", "7"}));
    // The added task's planned start is set to its current early start.
    EXPECT_EQ(project_->Item("7")->PlannedEarlyStartDay(), project_->Item("7")->EarlyStartDay());
    ASSERT_NE(project_->WBS()->FindDataEntry(0, "7"), nullptr);
    // The leaf carries the fixture's budget for the review task.
    EXPECT_EQ(project_->WBS()->FindDataEntry(0, "7")->Budget(), 1200);
    // Exactly one scope change for the one task added.
    EXPECT_EQ(events_.scopeChanges, 1);
}

TEST_F(DeferredTask, IsReadyAtOnceWhenItsPredecessorsAreComplete) {
    // Task 3 is completed first by earning its whole effort; the ASSERT makes sure it reports 100%
    // before task 7 is added.
    Task& core = *project_->Item("3");
    core.SetState(Task::InProgress);
    core.AccumulateEarnedValue(2, core.Effort());
    ASSERT_EQ(core.PercentComplete(), 100.0);

    project_->LoadDeferredTask(database_, "7");
    // With no pending predecessor, task 7 is Ready as soon as it is added rather than Waiting.
    EXPECT_TRUE(project_->Network().PendingPredecessorIds("7").empty());
    EXPECT_EQ(project_->Item("7")->State(), Task::Ready);
}

TEST_F(DeferredTask, AnIdWrittenOtherwiseFindsTheTaskAndItsBudgetLeaf) {
    // The Id is given as 07, yet it finds row 7 and its budget leaf.
    EXPECT_TRUE(project_->LoadDeferredTask(database_, "07"));
    // The newly added task is the last item and keeps the Id 7 from its row.
    EXPECT_EQ(project_->Item(project_->Count())->Id(), "7");
    ASSERT_NE(project_->WBS()->FindDataEntry(0, "7"), nullptr);
    EXPECT_EQ(project_->WBS()->FindDataEntry(0, "7")->Budget(), 1200);
    EXPECT_EQ(project_->Network().PendingPredecessorIds("7"), (Strings{"3"}));
}

// Task 7 is added once first, so the totals below already include it.
TEST_F(DeferredTask, ARepeatOrAnUnknownIdChangesNothing) {
    project_->LoadDeferredTask(database_, "7");
    const double budget = project_->PlannedBudget();
    const int32_t planLength = project_->BudgetedCostPlan()->Count();

    // A repeat returns false instead of raising an error.
    EXPECT_FALSE(project_->LoadDeferredTask(database_, "7"));
    std::string description;
    // An unknown Id raises InvalidArgument, with a message naming the Id and the Tasks table.
    EXPECT_EQ(test::ErrorOf([&] { project_->LoadDeferredTask(database_, "99"); }, &description),
              ErrorNumber::InvalidArgument);
    EXPECT_NE(description.find("99"), std::string::npos) << description;
    EXPECT_NE(description.find("Tasks"), std::string::npos) << description;

    // After both calls the count, network, budget, plan length and scope changes are what they
    // were after the first addition.
    EXPECT_EQ(project_->Count(), 7);
    EXPECT_EQ(project_->Network().PredecessorIds("6"), (Strings{"5", "7"}));
    EXPECT_EQ(project_->PlannedBudget(), budget);
    EXPECT_EQ(project_->BudgetedCostPlan()->Count(), planLength);
    EXPECT_EQ(events_.scopeChanges, 1);
}

TEST(ProjectLoad, WithoutADatabaseGivenReadsTheCurrentScenario) {
    // Platform changes in this test are made within this scope.
    test::PlatformScope scope;
    test::MemorySettingsStore store;
    // The in-memory store is installed before the path is saved, so the Database value goes there.
    Platform().settingsStore = &store;
    InstallSqliteScenarioDatabase();
    SaveAppRegKeyValue("Database", test::FixtureDatabasePath());
    Project project;
    // Without a database argument, Load and LoadDeferredTask read the scenario whose path is saved
    // under Database; counts of 6 then 7 show the fixture was read.
    project.Load();
    EXPECT_EQ(project.Count(), 6);
    EXPECT_TRUE(project.LoadDeferredTask("7"));
    EXPECT_EQ(project.Count(), 7);
}

// The rows a rule adds are checked at load; these databases change them after the load, so that
// adding the task meets the fault itself.
TEST(DeferredTaskRow, NamingATaskTheProjectLacksChangesNothing) {
    // Task 1 loads; the rows after it are all held back.
    const std::string loaded = "(1, 'A', 5, 1, 'Project', 1, 1, 0, 0, 0, 0, NULL, NULL, 0),";
    // In atLoad, tasks 2 and 3 name only task 1, so the load succeeds. In changed, task 2 also
    // names predecessor 8 and task 3 names successor 9, and neither is a task of the project.
    SqliteScenarioDatabase atLoad(Scenario("dangling_at_load.db",
                                           loaded + "(2, 'B', 5, 1, 'Project', 1, 2, 0, 0, 0, 0, '1', NULL, 1),"
                                                    "(3, 'C', 5, 1, 'Project', 1, 3, 0, 0, 0, 0, '1', NULL, 1)"));
    SqliteScenarioDatabase changed(Scenario("dangling.db",
                                            loaded + "(2, 'B', 5, 1, 'Project', 1, 2, 0, 0, 0, 0, '1, 8', NULL, 1),"
                                                     "(3, 'C', 5, 1, 'Project', 1, 3, 0, 0, 0, 0, '1', '9', 1)"));
    Project project;
    // The project loads from atLoad; the additions below read their rows from changed.
    project.Load(atLoad);
    // Connected after the load, so only the additions' events are counted.
    EventCounts events(project);
    for (const char* id : {"2", "3"}) {
        std::string description;
        EXPECT_NE(test::ErrorOf([&] { project.LoadDeferredTask(changed, id); }, &description), 0) << id;
        // Each message names the missing task the row points at.
        EXPECT_NE(description.find(id[0] == '2' ? "task 8" : "task 9"), std::string::npos) << description;
    }
    // Neither refused addition leaves a task behind.
    EXPECT_EQ(TaskIds(project), (Strings{"1"}));
    EXPECT_EQ(events.scopeChanges, 0);
}

TEST(DeferredTaskRow, ClosingACycleChangesNothing) {
    // Task 4 would follow 2 and come before 1, which 2 follows; task 5 would follow 3 and come
    // before 1, two steps back from 3; task 6 would follow and precede 2.
    const std::string loaded = "(1, 'A', 5, 1, 'Project', 1, 1, 0, 0, 0, 0, NULL, NULL, 0),"
                               "(2, 'B', 5, 1, 'Project', 1, 2, 0, 0, 0, 0, '1', NULL, 0),"
                               "(3, 'C', 5, 1, 'Project', 1, 3, 0, 0, 0, 0, '2', NULL, 0),";
    // With closing false, the held-back rows name no successor and atLoad loads cleanly. With
    // true, each names one that closes a cycle: task 4 follows 2, which follows 1, and would
    // precede 1.
    auto heldBack = [](bool closing) {
        auto successor = [&](const char* id) { return closing ? std::string("'") + id + "'" : std::string("NULL"); };
        return "(4, 'D', 5, 1, 'Project', 2, 1, 0, 0, 0, 0, '2', " + successor("1") + ", 1),"
               "(5, 'E', 5, 1, 'Project', 2, 2, 0, 0, 0, 0, '3', " + successor("1") + ", 1),"
               "(6, 'F', 5, 1, 'Project', 2, 3, 0, 0, 0, 0, '2', " + successor("2") + ", 1)";
    };
    SqliteScenarioDatabase atLoad(Scenario("cycle_at_load.db", loaded + heldBack(false)));
    SqliteScenarioDatabase changed(Scenario("closing_cycle.db", loaded + heldBack(true)));
    Project project;
    project.Load(atLoad);
    EventCounts events(project);
    // Each addition is refused with a message naming the successor that would depend on itself.
    for (const auto& [id, successor] : {std::pair{"4", "1"}, std::pair{"5", "1"}, std::pair{"6", "2"}}) {
        std::string description;
        EXPECT_EQ(test::ErrorOf([&] { project.LoadDeferredTask(changed, id); }, &description),
                  ErrorNumber::InvalidArgument);
        EXPECT_EQ(description, "Task " + std::string(id) + " cannot be added: task " + successor +
                                   ", which it names as its successor, would then depend on itself.");
    }
    EXPECT_EQ(TaskIds(project), (Strings{"1", "2", "3"}));
    // The network is unchanged: task 1 gained no predecessor from the refused rows, and task 2
    // still follows only 1.
    EXPECT_TRUE(project.Network().PredecessorIds("1").empty());
    EXPECT_EQ(project.Network().PredecessorIds("2"), (Strings{"1"}));
    EXPECT_EQ(events.scopeChanges, 0);
}

}  // namespace
}  // namespace qm
