#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/headless/ScriptedPrompter.h"
#include "runtime/Platform.h"
#include "runtime/RuntimeError.h"
#include "shell/WeekToRun.h"
#include "simulation/Project.h"
#include "tests/simrun/SimRun.h"
#include "tests/simrun/SimRunErrors.h"
#include "tests/support/FixtureDatabase.h"

namespace qm {
namespace {

using simrun::SimRunOptions;

// Well past the fixture's few weeks, however the staffing goes.
constexpr int kMostWeeks = 300;

// A copy of the fixture scenario, with the plan that staffs it to its end, changed by `sql`: refused at load with a message holding
// `refusal`, or (refusal null) run on autopilot to its end. A run may show one kind of error box
// only, the one holding `box`; with `box` set, a box holding it must have been shown.
struct DamagedScenario {
    const char* name;
    std::string sql;
    const char* refusal;
    const char* box = nullptr;
};

void ExpectRefusedOrRun(const DamagedScenario& c) {
    const std::string change = test::TestTempDir() + "/" + c.name + ".sql";
    std::ofstream(change) << c.sql << "\n";
    SimRunOptions options;
    options.database = test::BuildScenario(
        std::string(c.name) + ".db", {"tests/fixtures/fixture.sql", "tests/fixtures/fixture-full-plan.sql", change});
    options.autopilot = true;
    options.randomize = true;
    options.seed = 7;
    simrun::SimRun run(options);
    try {
        run.Start();
    } catch (const simrun::InputError& error) {
        EXPECT_NE(c.refusal, nullptr) << c.name << " was refused: " << error.what();
        if (c.refusal) EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << c.name << ": " << error.what();
        return;
    }
    ASSERT_EQ(c.refusal, nullptr) << c.name << " loaded; expected the refusal " << c.refusal;
    int weeks = 0;
    try {
        while (!run.IsComplete() && weeks < kMostWeeks) {
            run.RunOneWeek();
            ++weeks;
        }
    } catch (const RuntimeError& error) {
        ADD_FAILURE() << c.name << ": week " << weeks + 1 << " failed: " << error.Description();
    }
    EXPECT_TRUE(run.IsComplete()) << c.name << " is not complete after " << weeks << " weeks";
    // A week undone as the project stopped leaves only the reason in the history.
    if (const std::string& reason = run.CurrentProject().StopReason(); !reason.empty()) {
        const std::string& history = run.History();
        EXPECT_EQ(history.substr(history.size() - std::min(history.size(), reason.size() + 2)), reason + "\r\n");
        EXPECT_EQ(history.find("Results of Week " + std::to_string(WeekToRun(run.CurrentProject()))), std::string::npos)
            << c.name;
    }
    for (const simrun::RunError& error : run.Errors())
        EXPECT_TRUE(c.box && error.text.find(c.box) != std::string::npos)
            << c.name << ": " << error.title << ": " << error.text;
    if (!c.box) return;
    bool shown = false;
    for (const auto& question : static_cast<const ScriptedPrompter*>(Platform().prompter)->Questions())
        shown = shown || question.text.find(c.box) != std::string::npos;
    EXPECT_TRUE(shown) << c.name << ": no box said " << c.box;
}

// The rule for a scenario: refused at load, naming table, row and field, or run to its end. No
// row that was there at load may fail a week, once or for good. Each case damages the fixture
// as an author's slip or a hostile edit could; SQLite takes every one of them.
TEST(DamagedScenario, IsRefusedAtLoadNamingTheRowOrRunsToItsEnd) {
    const char* const heldBackTask8 =
        "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, Refiner, "
        "Executor, Predecessors, Successors, Description, DeferLoad) VALUES "
        "(8, 'Audit', 3, 1, 'Code', 3, 4, 0.1, 0.2, 0.5, 0.2, '7', NULL, NULL, 1);";
    const DamagedScenario cases[] = {
        {"as_shipped", "", nullptr},

        // Skills that no catalogue row has.
        {"task_skill_unknown", "INSERT INTO TaskSkills VALUES (5, 99, 1.0);",
         "Field SkillId of table TaskSkills, row 10: The skill id 99 is not in table Skills"},
        {"task_skill_zero", "UPDATE TaskSkills SET SkillId = 0 WHERE rowid = 4;",
         "Field SkillId of table TaskSkills, row 4: The skill id 0 is not in table Skills"},
        {"task_skill_tiny", "UPDATE TaskSkills SET SkillId = 1e-300 WHERE rowid = 4;",
         "Field SkillId of table TaskSkills, row 4: The skill id 0 is not in table Skills"},
        {"worker_skill_unknown", "UPDATE Workers SET SkillId = 99 WHERE Name = 'Raj Patel';",
         "Field SkillId of table Workers, row 1: The skill id 99 is not in table Skills"},
        {"tertiary_skill_unknown", "UPDATE TertiarySkills SET SkillId = 99 WHERE rowid = 2;",
         "Field SkillId of table TertiarySkills, row 2: The skill id 99 is not in table Skills"},
        {"compatibility_skill_unknown", "UPDATE SkillCompatibilities SET RequiredSkillId = 99 WHERE rowid = 1;",
         "Field RequiredSkillId of table SkillCompatibilities, row 1: The skill id 99 is not in table Skills"},
        {"skill_deleted", "DELETE FROM Skills WHERE SkillId = 3;",
         "Field AttainedSkillId of table SkillCompatibilities, row 3: The skill id 3 is not in table Skills"},

        // Keys given twice.
        {"task_skill_repeated", "INSERT INTO TaskSkills VALUES (5, 2, 1.0);",
         "Field SkillId of table TaskSkills, row 10: The TaskId 5 and SkillId 2 are already those of row 6"},
        {"compatibility_repeated", "INSERT INTO SkillCompatibilities VALUES (3, 3, 0.2);",
         "Field AttainedSkillId of table SkillCompatibilities, row 10: The RequiredSkillId 3 and AttainedSkillId 3 "
         "are already those of row 9"},
        {"plan_line_repeated", "UPDATE ResourcePlan SET LineId = 1 WHERE rowid = 2;",
         "Field LineId of table ResourcePlan, row 2: The LineId 1 is already that of row 1"},
        {"plan_line_text", "UPDATE ResourcePlan SET LineId = 'L3' WHERE rowid = 3;",
         "Field LineId of table ResourcePlan, row 3: The LineId 'L3' is not a number"},
        {"plan_worker_unknown", "UPDATE ResourcePlan SET ResourceName = 'Nobody Here' WHERE rowid = 3;",
         "Field ResourceName of table ResourcePlan, row 3: The worker 'Nobody Here' is not in the Workers table."},
        {"reference_repeated", "UPDATE \"References\" SET \"Key\" = 'Inbox' WHERE \"Key\" = 'WelcomeMemo';",
         "Field Key of table References, row 1: The Key Inbox is already that of row 2"},
        // The rule that adds the key is refused first: the conditions load before the references.
        {"reference_repeated_hides_one", "UPDATE \"References\" SET \"Key\" = 'WelcomeMemo' WHERE \"Key\" = 'SecurityMemo';",
         "Field ResponseAction1 of table Conditions, row 1: ADDREFERENCE names the reference SecurityMemo, which no "
         "row of table References has."},
        {"budget_collector_repeated", "UPDATE WBS SET Id = 2 WHERE rowid = 3;",
         "Field Id of table WBS, row 3: The Id 2 is already that of row 2"},
        {"task_id_case_repeated",
         "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, Refiner, "
         "Executor, Predecessors, Successors, Description, DeferLoad) VALUES "
         "('x', 'Extra', 1, 1, 'Code', 3, 1, 0.1, 0.2, 0.5, 0.2, '1', NULL, NULL, 0), "
         "('X', 'Extra', 1, 1, 'Code', 3, 2, 0.1, 0.2, 0.5, 0.2, '1', NULL, NULL, 1);",
         "Field Id of table Tasks, row 8: The Id x is already that of row 9; each task needs an Id of its own."},

        // Values no run survives.
        {"compatibility_huge", "UPDATE SkillCompatibilities SET Compatibility = 9.2e18 WHERE rowid = 2;",
         "Field Compatibility of table SkillCompatibilities, row 2: The value 9.2E+18 is out of range: it must lie "
         "from 0 to 10"},

        // Held-back tasks, checked with the loaded ones.
        {"held_back_path_too_long", "UPDATE Tasks SET Duration = 32767 WHERE Id = 7;",
         "Field Duration of table Tasks, row 7: Task 7 would finish on day 32802"},
        {"held_back_unknown_predecessor", "UPDATE Tasks SET Predecessors = '3, 99' WHERE Id = 7;",
         "Field Predecessors of table Tasks, row 7: Task 7 names the predecessor 99, which is not a task"},
        {"held_back_unknown_successor", "UPDATE Tasks SET Successors = '99' WHERE Id = 7;",
         "Field Successors of table Tasks, row 7: Task 7 names the successor 99, which is not a task of the scenario."},
        {"held_back_own_predecessor", "UPDATE Tasks SET Predecessors = '7' WHERE Id = 7;",
         "Field Predecessors of table Tasks, row 7: The tasks 7 -> 7 depend on each other in a cycle"},
        {"held_back_own_successor", "UPDATE Tasks SET Successors = '7' WHERE Id = 7;",
         "Field Successors of table Tasks, row 7: The tasks 7 -> 7 depend on each other in a cycle"},
        {"held_back_successor_before_it", "UPDATE Tasks SET Successors = '2' WHERE Id = 7;",
         "Field Successors of table Tasks, row 7: The tasks 2 -> 3 -> 7 -> 2 depend on each other in a cycle"},
        {"held_back_cycle", std::string(heldBackTask8) + "UPDATE Tasks SET Predecessors = '3, 8' WHERE Id = 7;",
         "of table Tasks, row 7: The tasks 7 -> 8 -> 7 depend on each other in a cycle"},
        // With the load's path check at ">" the last day a schedule holds is a day it holds: one
        // day more is refused. The path ending on it loads, and the first week its schedule would
        // pass the day ends the project, saying so.
        {"path_one_past_the_last_day", "UPDATE Tasks SET Duration = 32728 WHERE Id = 6;",
         "Field Duration of table Tasks, row 6: Task 6 would finish on day 32768"},
        {"path_ending_on_the_last_day", "UPDATE Tasks SET Duration = 32727 WHERE Id = 6;", nullptr,
         "The project stops here: Task 6 would finish on day 32768, past day 32767, the last day a schedule holds."},
        {"held_back_budget_of_no_task", "UPDATE WBS_DE SET TaskId = '99' WHERE rowid = 7;",
         "Field TaskId of table WBS_DE, row 7: No row of table Tasks has the Id 99, so the budget belongs to no task."},

        // Rules: a text that does not parse is shown at load and never runs; a literal naming no
        // row is refused.
        {"action_unclosed", "UPDATE Conditions SET ResponseAction1 = 'ADDTASK(7' WHERE Id = 1;", nullptr,
         "Syntax error found in Condition Id: 1 near character position"},
        {"action_unclosed_after_a_call",
         "UPDATE Conditions SET ResponseAction1 = 'ADDRESOURCE(''Mei Chen''); SETMORALE(ACTIVE, 0.5' WHERE Id = 2;",
         nullptr, "Syntax error found in Condition Id: 2 near character position"},
        {"trigger_unclosed", "UPDATE Conditions SET \"Trigger\" = 'WEEKNUMBER() = 3 AND (1 = 1' WHERE Id = 1;", nullptr,
         "Syntax error found in Condition Id: 1 near character position"},
        {"adds_no_task", "UPDATE Conditions SET ResponseAction1 = 'ADDTASK(99)' WHERE Id = 1;",
         "Field ResponseAction1 of table Conditions, row 1: ADDTASK names the task 99, which no row of table Tasks has."},
        {"adds_no_worker", "UPDATE Conditions SET ResponseAction1 = 'ADDRESOURCE(''Nobody Here'')' WHERE Id = 2;",
         "Field ResponseAction1 of table Conditions, row 2: ADDRESOURCE names the worker Nobody Here, which no row of "
         "table Workers has."},
        {"adds_no_reference", "UPDATE Conditions SET ResponseAction1 = 'ADDREFERENCE(''NoSuchKey'')' WHERE Id = 1;",
         "Field ResponseAction1 of table Conditions, row 1: ADDREFERENCE names the reference NoSuchKey"},
        {"asks_no_task", "UPDATE Conditions SET \"Trigger\" = 'TASKPERCENTCOMPLETE(99) > 50' WHERE Id = 2;",
         "Field Trigger of table Conditions, row 2: TASKPERCENTCOMPLETE names the task 99, which no row of table Tasks "
         "has."},
        {"worker_compatibility_of_nobody", "UPDATE Compatibilities SET Name = 'Nobody Here' WHERE rowid = 1;",
         "Field Name of table Compatibilities, row 1: The worker 'Nobody Here' is not in the Workers table."},
    };
    for (const DamagedScenario& c : cases) ExpectRefusedOrRun(c);
}

}  // namespace
}  // namespace qm
