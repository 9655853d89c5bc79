#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "platform/headless/ScriptedPrompter.h"
#include "project/Task.h"
#include "runtime/Platform.h"
#include "runtime/RuntimeError.h"
#include "shell/WeekToRun.h"
#include "simulation/Project.h"
#include "tests/simrun/FixtureRunOptions.h"
#include "tests/simrun/SimRun.h"
#include "tests/simrun/SimRunErrors.h"
#include "tests/support/FixtureDatabase.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {
namespace {

using simrun::SimRunOptions;

// Well past the fixture's few weeks, however the staffing goes.
constexpr int kMostWeeks = 300;

// A copy of the fixture scenario, with the plan that staffs it to its end, changed by `sql`:
// refused at load with a message holding `refusal`, or (refusal null) run on autopilot to its
// end. A run may show one kind of error box only, the one holding `box`; with `box` set, a box
// holding it must have been shown.
struct DamagedScenario {
    const char* name;
    std::string sql;
    const char* refusal;
    const char* box = nullptr;
};


// Runs week after week until the project completes or stops, at most kMostWeeks; a failed week
// is a fault of the case.
void RunToTheEnd(simrun::SimRun& run, const std::string& name) {
    int weeks = 0;
    try {
        while (!run.IsComplete() && !run.IsStopped() && weeks < kMostWeeks) {
            run.RunOneWeek();
            ++weeks;
        }
    } catch (const RuntimeError& error) {
        ADD_FAILURE() << name << ": week " << weeks + 1 << " failed: " << error.Description();
    }
}

bool BoxShown(const std::string& text) {
    for (const auto& question : static_cast<const ScriptedPrompter*>(Platform().prompter)->Questions())
        if (question.text.find(text) != std::string::npos) return true;
    return false;
}

void ExpectRefusedOrRun(const DamagedScenario& c) {
    simrun::SimRun run(simrun::FixtureRunOptions(c.name, c.sql));
    try {
        run.Start();
    } catch (const simrun::InputError& error) {
        if (!c.refusal) {
            ADD_FAILURE() << c.name << " was refused: " << error.what();
        } else {
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << c.name << ": " << error.what();
        }
        return;
    }
    ASSERT_EQ(c.refusal, nullptr) << c.name << " loaded; expected the refusal " << c.refusal;
    RunToTheEnd(run, c.name);
    EXPECT_TRUE(run.IsComplete()) << c.name << " is not complete: " << run.CurrentProject().StopReason();
    for (const simrun::RunError& error : run.Errors())
        EXPECT_TRUE(c.box && error.text.find(c.box) != std::string::npos)
            << c.name << ": " << error.title << ": " << error.text;
    if (c.box) {
        EXPECT_TRUE(BoxShown(c.box)) << c.name << ": no box said " << c.box;
    }
}

// The rule for a scenario: refused at load, naming table, row and field, or run to its end. No
// row that was there at load may fail a week, once or for good. Each case damages the fixture
// as an author's slip or a hostile edit could; SQLite takes every one of them.
TEST(DamagedScenario, IsRefusedAtLoadNamingTheRowOrRunsToItsEnd) {
    const char* const heldBackTask8 =
        "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, Refiner, "
        "Executor, Predecessors, Successors, Description, DeferLoad) VALUES "
        "(8, 'Audit', 3, 1, 'Code', 3, 4, 0.1, 0.2, 0.5, 0.2, '7', NULL, NULL, 1);";
    const char* const lettered =
        "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, Refiner, "
        "Executor, Predecessors, Successors, Description, DeferLoad) VALUES "
        "('QA', 'Quality Audit', 3, 1, 'Project', 3, 2, 0.1, 0.2, 0.4, 0.3, '1', NULL, NULL, 0);";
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
        // Keys compared as the load reads them: numbers rounded to their width, names without
        // regard to case.
        {"task_skill_repeated_once_rounded", "INSERT INTO TaskSkills VALUES (5, 2.4, 1.0);",
         "Field SkillId of table TaskSkills, row 10: The TaskId 5 and SkillId 2.4 (read as 2) are already those of row 6"},
        {"compatibility_repeated_once_rounded", "INSERT INTO SkillCompatibilities VALUES (1, 1.4, 0.2);",
         "Field AttainedSkillId of table SkillCompatibilities, row 10: The RequiredSkillId 1 and AttainedSkillId 1.4 "
         "(read as 1) are already those of row 1"},
        {"skill_repeated", "UPDATE Skills SET SkillId = 2 WHERE rowid = 3;",
         "Field SkillId of table Skills, row 3: The SkillId 2 is already that of row 2"},
        {"defect_pool_repeated_in_other_case", "INSERT INTO DefectPools VALUES ('code', 3);",
         "Field Name of table DefectPools, row 3: The Name code is already that of row 2"},
        {"worker_repeated", "INSERT INTO Workers SELECT * FROM Workers WHERE Name = 'Raj Patel';",
         "The Name Raj Patel is already that of row"},
        {"pair_compatibility_repeated_in_other_case", "INSERT INTO Compatibilities VALUES ('dana o''neil', 'RAJ PATEL', 0.5);",
         "Field Pairing of table Compatibilities, row 4: The Name dana o'neil and Pairing RAJ PATEL are already those of "
         "row 1"},
        {"tertiary_skill_repeated", "INSERT INTO TertiarySkills VALUES ('Raj Patel', 3, 0.9);",
         "Field SkillId of table TertiarySkills, row 4: The Name Raj Patel and SkillId 3 are already those of row 2"},
        {"training_benefit_repeated_once_rounded", "INSERT INTO TrainingBenefit VALUES ('Raj Patel', 101.4, 1.0);",
         "Field ClassId of table TrainingBenefit, row 5: The Name Raj Patel and ClassId 101.4 (read as 101) are already "
         "those of row 2"},
        {"course_repeated", "UPDATE Training SET ClassId = 101 WHERE rowid = 2;",
         "Field ClassId of table Training, row 2: The ClassId 101 is already that of row 1"},
        {"rule_id_repeated", "UPDATE Conditions SET Id = 1 WHERE Id = 2;",
         "Field Id of table Conditions, row 2: The Id 1 is already that of row 1"},
        {"plan_action_week_repeated_once_rounded", "INSERT INTO ResourceActions VALUES (1, 2.4, 1, NULL);",
         "Field WeekNum of table ResourceActions, row 12: The LineId 1 and WeekNum 2.4 (read as 2) are already those of "
         "row 2"},
        {"plan_line_id_fraction_leaves_its_actions", "UPDATE ResourcePlan SET LineId = 2.4 WHERE rowid = 2;",
         "Field LineId of table ResourceActions, row 4: No row of table ResourcePlan has the LineId 2, so the action "
         "belongs to no line of the plan."},
        {"task_id_case_repeated",
         "INSERT INTO Tasks (Id, Name, Duration, DefectMode, DefectPool, NetRow, NetCol, Creator, Advancer, Refiner, "
         "Executor, Predecessors, Successors, Description, DeferLoad) VALUES "
         "('x', 'Extra', 1, 1, 'Code', 3, 1, 0.1, 0.2, 0.5, 0.2, '1', NULL, NULL, 0), "
         "('X', 'Extra', 1, 1, 'Code', 3, 2, 0.1, 0.2, 0.5, 0.2, '1', NULL, NULL, 1);",
         "Field Id of table Tasks, row 8: The Id x is already that of row 9; each task needs an Id of its own."},

        // Values outside what a field is defined to hold, or than a run survives, just past each
        // bound (the values at the bounds are in the table of scenarios that run). Each row says
        // what holds the bound. A real number past a single: the models multiply the scenario's
        // values together, and within a single's range their products stay finite.
        {"compatibility_past_a_single", "UPDATE SkillCompatibilities SET Compatibility = 3.5e38 WHERE rowid = 2;",
         "Field Compatibility of table SkillCompatibilities, row 2: The value 3.5E+38 is out of range"},
        {"trust_past_a_single", "UPDATE Workers SET MutualTrust = -3.5e38 WHERE Name = 'Raj Patel';",
         "Field MutualTrust of table Workers, row 1: The value -3.5E+38 is out of range"},
        // The availability is the fraction of full time the worker gives the project.
        {"availability_past_full_time", "UPDATE Workers SET Availability = 1.01 WHERE Name = 'Raj Patel';",
         "Field Availability of table Workers, row 1: The value 1.01 is out of range: it must lie from 0 to 1"},
        // The base probabilities that the worker is present on a day and attends the meeting.
        {"attendance_probability_past_one", "UPDATE Workers SET AttendanceProb = 1.01 WHERE Name = 'Raj Patel';",
         "Field AttendanceProb of table Workers, row 1: The value 1.01 is out of range: it must lie from 0 to 1"},
        {"meeting_probability_past_one", "UPDATE Workers SET MtgAttendanceProb = 1.01 WHERE Name = 'Raj Patel';",
         "Field MtgAttendanceProb of table Workers, row 1: The value 1.01 is out of range: it must lie from 0 to 1"},
        // The overtime tolerance and the base project knowledge are defined from 0 to 1.
        {"overtime_tolerance_past_one", "UPDATE Workers SET OvertimeTolerance = 1.01 WHERE Name = 'Raj Patel';",
         "Field OvertimeTolerance of table Workers, row 1: The value 1.01 is out of range: it must lie from 0 to 1"},
        {"project_knowledge_past_one", "UPDATE Workers SET ProjectKnowledge = 1.01 WHERE Name = 'Raj Patel';",
         "Field ProjectKnowledge of table Workers, row 1: The value 1.01 is out of range: it must lie from 0 to 1"},
        // Morale and energy below zero load as 0, as their setters store them.
        {"morale_negative", "UPDATE Workers SET Morale = -0.01 WHERE Name = 'Raj Patel';", nullptr},
        {"energy_negative", "UPDATE Workers SET Energy = -3.4e38 WHERE Name = 'Mei Chen';", nullptr},
        // A negative response would make the learning curve grow without bound.
        {"response_negative", "UPDATE Workers SET Response = -0.01 WHERE Name = 'Raj Patel';",
         "Field Response of table Workers, row 1: The value -0.01 cannot be negative"},
        // A role mix holds the weights of the four roles; a group's weight of a role starts from 0
        // and takes the largest of its workers', so a negative one would never count.
        {"worker_role_weight_negative", "UPDATE Workers SET Refiner = -0.01 WHERE Name = 'Raj Patel';",
         "Field Refiner of table Workers, row 1: The value -0.01 cannot be negative"},
        {"task_role_weight_negative", "UPDATE Tasks SET Creator = -0.01 WHERE Id = 2;",
         "Field Creator of table Tasks, row 2: The value -0.01 cannot be negative"},
        // The staffing is the planned number of people on the skill.
        {"staffing_negative", "UPDATE TaskSkills SET Staffing = -0.01 WHERE rowid = 3;",
         "Field Staffing of table TaskSkills, row 3: The value -0.01 cannot be negative"},
        // A negative pair compatibility puts a negative value under the capability's square root.
        {"pair_compatibility_negative", "UPDATE Compatibilities SET Value = -0.01 WHERE rowid = 2;",
         "Field Value of table Compatibilities, row 2: The value -0.01 cannot be negative"},
        // A worker's attended course is recorded by its ClassId in 16 bits.
        {"course_id_past_sixteen_bits", "UPDATE Training SET ClassId = 32768 WHERE ClassId = 101;",
         "Field ClassId of table Training, row 1: The value 32768 is out of range: it must lie from -32768 to 32767"},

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
        // day more is refused. The path ending on it loads (see the counters' table).
        {"path_one_past_the_last_day", "UPDATE Tasks SET Duration = 32728 WHERE Id = 6;",
         "Field Duration of table Tasks, row 6: Task 6 would finish on day 32768"},
        {"budget_collector_under_a_later_one", "INSERT INTO WBS VALUES (5, 4, 'Child'), (4, 1, 'Parent');",
         "Field Parent of table WBS, row 4: Budget row \"Child\" names parent 4, which is not in the budget tree "
         "before it"},
        {"held_back_budget_of_no_task", "UPDATE WBS_DE SET TaskId = '99' WHERE rowid = 7;",
         "Field TaskId of table WBS_DE, row 7: No row of table Tasks has the Id 99, so the budget belongs to no task."},
        // A task's rows are found by its Id as written: in other letter case they would be lost.
        {"task_skill_of_a_task_in_other_case",
         std::string(lettered) + "INSERT INTO TaskSkills VALUES ('qa', 3, 1.0);",
         "Field TaskId of table TaskSkills, row 10: No row of table Tasks has the Id qa, so no task requires this skill. "
         "Task QA differs from it in letter case only"},
        {"budget_of_a_task_in_other_case",
         std::string(lettered) + "INSERT INTO TaskSkills VALUES ('QA', 3, 1.0);"
         "INSERT INTO WBS_DE VALUES (0, 'Quality Audit', 720, 'Qa', 2, 0);",
         "Field TaskId of table WBS_DE, row 12: No row of table Tasks has the Id Qa, so the budget belongs to no task. "
         "Task QA differs from it in letter case only"},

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
        // A delay is held in 16 bits: "on hold" written as a length past them is refused, not run.
        {"delay_length_past_sixteen_bits",
         "UPDATE Conditions SET ResponseAction1 = 'DELAYTASK(3, 99999, ''on hold'')' WHERE Id = 1;",
         "Field ResponseAction1 of table Conditions, row 1: DELAYTASK takes a whole number from -32768 to 32767 as "
         "argument 2, not 99999."},
        {"asks_no_task", "UPDATE Conditions SET \"Trigger\" = 'TASKPERCENTCOMPLETE(99) > 50' WHERE Id = 2;",
         "Field Trigger of table Conditions, row 2: TASKPERCENTCOMPLETE names the task 99, which no row of table Tasks "
         "has."},
        {"worker_compatibility_of_nobody", "UPDATE Compatibilities SET Name = 'Nobody Here' WHERE rowid = 1;",
         "Field Name of table Compatibilities, row 1: The worker 'Nobody Here' is not in the Workers table."},
    };
    for (const DamagedScenario& c : cases) ExpectRefusedOrRun(c);
}


// Scenarios the fields' definitions allow, at and past the bounds they set, load and run to their
// end: budget entries other than labour without a task, Null or empty alike; role weights of 0
// or more, relative ones included; morale, energy and response from 0 up to the largest single;
// trust of any sign;
// compatibilities, skill values and course benefits of any size; shares and probabilities up to 1.
TEST(AllowedScenario, LoadsAndRunsToItsEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"budget_entries_of_no_task",
         "UPDATE WBS_DE SET TaskId = '' WHERE Kind <> 0;"
         "INSERT INTO WBS_DE VALUES (4, 'Licences', 500, '', 3, 0), (4, 'Office', 200, NULL, 3, 0),"
         " (0, 'Labour of no task', 100, '', 2, 0), (0, 'More labour', 100, NULL, 2, 0);"},
        {"relative_role_weights",
         "UPDATE Tasks SET Creator = 25, Advancer = 25, Refiner = 25, Executor = 25;"
         "UPDATE Workers SET Creator = 2, Advancer = 0, Refiner = 1, Executor = 3.5;"},
        {"worker_levels_past_one",
         "UPDATE Workers SET Morale = 1.5, Energy = 2, MutualTrust = 1.8, Response = 12 WHERE Name = 'Raj Patel';"
         "UPDATE Workers SET MutualTrust = -0.05 WHERE Name = 'Dana O''Neil';"},
        {"worker_levels_at_their_bounds",
         "UPDATE Workers SET Availability = 1, AttendanceProb = 1, MtgAttendanceProb = 1, OvertimeTolerance = 1,"
         " ProjectKnowledge = 1;"
         "UPDATE Workers SET Morale = 0, OvertimeTolerance = 0, ProjectKnowledge = 0 WHERE Name = 'Mei Chen';"},
        {"skill_values_of_any_size",
         "UPDATE SkillCompatibilities SET Compatibility = 20 WHERE rowid = 2;"
         "UPDATE SkillCompatibilities SET Compatibility = -1 WHERE rowid = 3;"
         "UPDATE TertiarySkills SET Value = 15 WHERE Name = 'Raj Patel';"
         "UPDATE TrainingBenefit SET Value = 12 WHERE Name = 'Dana O''Neil';"},
        {"pair_compatibilities_at_zero_and_past_one",
         "UPDATE Compatibilities SET Value = 0 WHERE rowid = 1; UPDATE Compatibilities SET Value = 5 WHERE rowid = 2;"},
        {"staffing_at_zero", "UPDATE TaskSkills SET Staffing = 0 WHERE rowid = 3;"},
        {"worker_levels_at_the_largest_single",
         "UPDATE Workers SET Morale = 3.4e38, Energy = 3.4e38, MutualTrust = 3.4e38, Response = 3.4e38;"},
        // An approved budget is any amount, as a rule's budget change may make it; a release
        // criterion any 16-bit number, as a rule may set it.
        {"budget_negative", "UPDATE WBS_DE SET Budget = -2500 WHERE Descriptor IN ('Design', 'Training');"},
        {"release_criteria_negative", "UPDATE DefectPools SET ReleaseCriteria = -32768 WHERE Name = 'Project';"},
        // A negative budget lowers the totals: the largest either way in two parts of the tree.
        {"budgets_largest_either_way",
         "UPDATE WBS_DE SET Budget = 3.3995e38 WHERE rowid = 1; UPDATE WBS_DE SET Budget = -3.3995e38 WHERE rowid = 8;"},
        // A delay on a task that is complete holds nothing, however long it is.
        {"delay_past_the_last_day_of_a_complete_task",
         "UPDATE Conditions SET ResponseAction1 = 'ADDRESOURCE(''Mei Chen''); DELAYTASK(1, 32767, ''archived'')' "
         "WHERE Id = 2;"},
        // A hold to the last day on a task not yet started, lifted by a later rule before it starts.
        {"hold_past_the_last_day_released_before_the_task_starts",
         "UPDATE Conditions SET ResponseAction1 = 'ADDTASK(7); DELAYTASK(6, 32767, ''on hold'')' WHERE Id = 1;"
         "UPDATE Conditions SET ResponseAction1 = 'ADDRESOURCE(''Mei Chen''); DELAYTASK(6, 0, ''released'')' "
         "WHERE Id = 2;"},
        // A criterion below zero on the pool of a task that waits for its defects (task 6): the
        // task stays at 0 % until the pool is empty, never below.
        {"release_criterion_minus_one_on_a_waiting_pool", "UPDATE DefectPools SET ReleaseCriteria = -1 WHERE Name = 'Code';"},
        {"release_criterion_least_on_a_waiting_pool",
         "UPDATE DefectPools SET ReleaseCriteria = -32768 WHERE Name = 'Code';"},
        {"release_criterion_least_set_by_a_rule",
         "UPDATE Conditions SET ResponseAction1 = 'ADDTASK(7); SETRELEASECRITERIA(''code'', 0 - 32768)' WHERE Id = 1;"},
    };
    for (const auto& [name, sql] : cases) ExpectRefusedOrRun({name, sql, nullptr});
}

// A value a rule's setter stores, past the range a scenario row may give the attribute, is stored
// and the weeks run without a box: probabilities and knowledge past 1 or below 0, the largest
// morale, energy and trust, negative trust, a day's whole availability, a status or overtime
// beyond the staffing window's. Rule 2 runs the action once the project is half done; Raj Patel
// works the last task, so a scaling reaches him. Where the value leaves him unable to work
// (always away) or makes his work go backwards (trust or knowledge far below zero), his task stays
// at 0 % at the most and the project runs on without ending.
TEST(RuleStoredValue, IsKeptAndTheWeeksRun) {
    const std::string largest = "34" + std::string(37, '0');  // 3.4E+38, a little below the largest single
    enum Outcome { Completes, RunsOn };
    struct Case {
        const char* name;
        std::string action;
        std::function<bool(const Worker&)> stored;
        Outcome outcome = Completes;
    };
    const Case cases[] = {
        {"past_one_and_largest",
         "SETATTENDPROB('Raj Patel', 1.5); SETMTGATTENDPROB('Raj Patel', " + largest +
             "); SETPROJECTKNOWLEDGE('Raj Patel', " + largest + "); SETMORALE('Raj Patel', " + largest +
             "); SETENERGY('Raj Patel', " + largest + "); SETMUTUALTRUST('Raj Patel', " + largest +
             "); SETAVAILABILITY('Raj Patel', 3); SETOVERTIMEHOURS('Raj Patel', 32767); "
             "SETWORKERSTATUS('Raj Patel', 6.5)",
         [](const Worker& w) {
             return w.AttendanceProbability() == 1.5 && w.MtgAttendanceProbability() == 3.4e38 &&
                    w.ProjectKnowledge() == 3.4e38 && w.Morale() == 3.4e38 && w.Energy() == 3.4e38 &&
                    w.MutualTrust() == 3.4e38 && w.Availability() == 3 && w.Status() == Worker::OnProject;
         }},
        {"past_one_moderately",
         "SETMTGATTENDPROB('Raj Patel', 1.05); SETPROJECTKNOWLEDGE('Raj Patel', 2); SETOVERTIMEHOURS('Raj Patel', 25)",
         [](const Worker& w) { return w.MtgAttendanceProbability() == 1.05 && w.ProjectKnowledge() == 2; }},
        {"scaled_past_one_and_large",
         "SETALL(1, 1.5); SETALL(4, 1.5); SETALL(6, 10); SETALL(3, " + largest + "); SETALL(2, " + largest +
             "); SETALL(5, " + largest + "); SETALL(7, 3)",
         [](const Worker& w) {
             return w.AttendanceProbability() > 1 && w.MtgAttendanceProbability() > 1 && w.ProjectKnowledge() > 1 &&
                    w.Morale() > 1e38 && w.Energy() > 1e38 && w.MutualTrust() > 1e38 && w.Availability() == 3;
         }},
        {"scaled_by_task_past_one_and_large",
         "SETALLTASK(6, 1, 1.5); SETALLTASK(6, 4, 1.5); SETALLTASK(6, 6, 10); SETALLTASK(6, 3, 10000); "
         "SETALLTASK(6, 2, 10000); SETALLTASK(6, 5, 10000); SETALLTASK(6, 7, 3)",
         [](const Worker& w) {
             return w.AttendanceProbability() > 1 && w.MtgAttendanceProbability() > 1 && w.ProjectKnowledge() > 1 &&
                    w.Morale() > 1000 && w.Energy() > 1000 && w.MutualTrust() > 1000 && w.Availability() == 3;
         }},
        {"always_away_and_mistrusting",
         "SETATTENDPROB('Raj Patel', 0 - 0.5); SETMTGATTENDPROB('Raj Patel', 0 - " + largest +
             "); SETMUTUALTRUST('Raj Patel', 0 - 5)",
         [](const Worker& w) {
             return w.AttendanceProbability() == -0.5 && w.MtgAttendanceProbability() == -3.4e38 &&
                    w.MutualTrust() == -5;
         },
         RunsOn},
        // Work that goes backwards leaves his task at 0 %, to finish its whole duration from today.
        {"knowledge_far_below_zero", "SETPROJECTKNOWLEDGE('Raj Patel', 0 - " + largest + ")",
         [](const Worker& w) { return w.ProjectKnowledge() == -3.4e38; }, RunsOn},
        {"trust_a_million_below_zero", "SETMUTUALTRUST('Raj Patel', 0 - 1000000)",
         [](const Worker& w) { return w.MutualTrust() == -1e6; }, RunsOn},
        {"trust_far_below_zero", "SETMUTUALTRUST('Raj Patel', 0 - " + largest + ")",
         [](const Worker& w) { return w.MutualTrust() == -3.4e38; }, RunsOn},
    };
    for (const Case& c : cases) {
        std::string action;
        for (char ch : c.action) action += ch == '\'' ? std::string("''") : std::string(1, ch);
        simrun::SimRun run(simrun::FixtureRunOptions(
            c.name, "UPDATE Conditions SET ResponseAction1 = 'ADDRESOURCE(''Mei Chen''); " + action + "' WHERE Id = 2;"));
        run.Start();
        // The fixture ends in about twenty weeks; a project that cannot end is watched as long.
        int weeks = 0;
        try {
            while (!run.IsComplete() && !run.IsStopped() && weeks < (c.outcome == RunsOn ? 30 : kMostWeeks)) {
                run.RunOneWeek();
                ++weeks;
            }
        } catch (const RuntimeError& error) {
            ADD_FAILURE() << c.name << ": week " << weeks + 1 << " failed: " << error.Description();
        }
        for (const simrun::RunError& error : run.Errors()) ADD_FAILURE() << c.name << ": " << error.title << ": " << error.text;
        EXPECT_TRUE(c.stored(*run.CurrentProject().Resources()->Worker("Raj Patel"))) << c.name;
        EXPECT_EQ(run.IsComplete(), c.outcome == Completes) << c.name << ": " << run.CurrentProject().StopReason();
        EXPECT_FALSE(run.IsStopped()) << c.name << ": " << run.CurrentProject().StopReason();
    }
}

// The hours counted on a task pass 32767, the most the session file's fields hold, and the
// project runs to its end: the task's counts show as they are; a worker's own count on the task
// stays at 32767.
// The largest figure the hours table shows for the task, in either column.
int32_t MostHoursShown(const std::string& history, const std::string& taskId) {
    int32_t most = 0;
    const std::regex row("\\r\\n     " + taskId + "\\t(\\d+)\\t(\\d+)\\t");
    for (std::sregex_iterator it(history.begin(), history.end(), row), end; it != end; ++it)
        most = std::max({most, std::stoi((*it)[1].str()), std::stoi((*it)[2].str())});
    return most;
}

TEST(HoursPastSixteenBits, RunToTheEnd) {
    const struct {
        const char* name;
        std::string sql;
        std::function<void(Project&)> prepare;
    } cases[] = {
        {"task_total", "", [](Project& p) { p.Item("1")->SetTotalHoursWorked(32760); }},
        {"worker_on_task", "",
         [](Project& p) { p.Resources()->Worker("Dana O'Neil")->SetHoursOnTask("1", 32760); }},
    };
    for (const auto& c : cases) {
        simrun::SimRun run(simrun::FixtureRunOptions(c.name, c.sql));
        run.Start();
        if (c.prepare) c.prepare(run.CurrentProject());
        RunToTheEnd(run, c.name);
        EXPECT_TRUE(run.IsComplete()) << c.name << ": " << run.CurrentProject().StopReason();
        EXPECT_TRUE(run.Errors().empty()) << c.name << ": " << run.Errors().front().text;
        if (std::string(c.name) == "worker_on_task") {
            EXPECT_EQ(run.CurrentProject().Resources()->Worker("Dana O'Neil")->HoursOnTask("1"), 32767);
        } else {
            EXPECT_GT(MostHoursShown(run.History(), "1"), 32767) << c.name;
        }
    }
}

// Twenty analysts on a task planned for 10 people over 120 days pass 32767 hours on it in week
// 44. The project runs on with the hours table showing the count as it is, and a session saved
// past that point opens and runs to the end. The release criteria are eased so that the system
// test does not drag the run out.
TEST(HoursPastSixteenBits, TwentyWorkersOnALargeTaskRunOnThroughASavedSession) {
    const std::string name = "twenty_on_a_large_task";
    SimRunOptions options = simrun::FixtureRunOptions(
        name,
        "UPDATE Tasks SET Duration = 120 WHERE Id = 2; DELETE FROM TaskSkills WHERE TaskId = 2; "
        "INSERT INTO TaskSkills VALUES (2, 1, 10); UPDATE DefectPools SET ReleaseCriteria = 32767; "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 19) "
        "INSERT INTO Workers SELECT 'Analyst ' || i, 'Analyst', 1.0, 1.0, 0.8, 0.8, 0.7, 0.97, 0.95, 0.4, 0.5, 1600, "
        "0, 0.4, 0.3, 0.2, 0.1, 1, 0 FROM n;");
    std::string staff = "{\"Dana O'Neil\": {\"tasks\": [\"1\", \"2\"], \"overtime\": 0}";
    for (int i = 1; i <= 19; ++i) staff += ", \"Analyst " + std::to_string(i) + "\": {\"tasks\": [\"2\"], \"overtime\": 0}";
    options.staffFile = test::TestTempDir() + "/" + name + ".json";
    std::ofstream(*options.staffFile) << staff << "}\n";
    const std::string session = test::TestTempDir() + "/" + name + ".qlf";
    {
        simrun::SimRun run(options);
        run.Start();
        for (int week = 1; week <= 50 && !run.IsStopped(); ++week) run.RunOneWeek();
        ASSERT_FALSE(run.IsStopped()) << run.CurrentProject().StopReason();
        EXPECT_GT(run.CurrentProject().Item("2")->TotalHoursWorked(), 32767);
        EXPECT_EQ(MostHoursShown(run.History(), "2"), run.CurrentProject().Item("2")->TotalHoursWorked());
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front().text;
        run.Save(session);
    }
    options.staffFile.reset();
    options.openSession = session;
    simrun::SimRun reopened(options);
    reopened.Start();
    RunToTheEnd(reopened, name);
    EXPECT_TRUE(reopened.IsComplete()) << reopened.CurrentProject().StopReason();
    EXPECT_TRUE(reopened.Errors().empty()) << reopened.Errors().front().text;
}

// One row per count the weeks add to that a scenario can carry past its width: the week that
// would pass it is undone and the project stops there, saying why, rather than failing again at
// every try. A stopped project is not complete.
TEST(CountAtItsLimit, StopsTheProjectWithItsReason) {
    struct Case {
        const char* name;
        std::string sql;
        const char* reason;
        std::function<void(Project&)> prepare = nullptr;
    };
    const Case cases[] = {
        {"schedule_finish_day", "UPDATE Tasks SET Duration = 32727 WHERE Id = 6;",
         "Task 6 would finish on day 32768, past day 32767, the last day a schedule holds."},
        // A hold past the last day on the task under way.
        {"delay_end_day",
         "UPDATE Conditions SET \"Trigger\" = 'WEEKNUMBER() >= 1', ResponseAction1 = 'DELAYTASK(1, 32767, ''on hold'')' "
         "WHERE Id = 1;",
         "Task 1 would be delayed until day 32"},
        {"calendar_day", "", "The project would run on day 32768, past day 32767, the last day a schedule holds.",
         [](Project& project) { project.SetCalendarTime(32767); }},
    };
    for (const Case& c : cases) {
        simrun::SimRun run(simrun::FixtureRunOptions(c.name, c.sql));
        run.Start();
        if (c.prepare) c.prepare(run.CurrentProject());
        RunToTheEnd(run, c.name);
        const std::string& reason = run.CurrentProject().StopReason();
        if (!run.IsStopped()) {
            ADD_FAILURE() << c.name << " did not stop";
            continue;
        }
        EXPECT_FALSE(run.IsComplete()) << c.name;
        EXPECT_EQ(reason.find(std::string("The project stops here: ") + c.reason), 0u) << c.name << ": " << reason;
        EXPECT_TRUE(BoxShown(reason)) << c.name;
        // The week undone leaves only the reason in the history.
        const std::string& history = run.History();
        EXPECT_EQ(history.substr(history.size() - std::min(history.size(), reason.size() + 2)), reason + "\r\n");
        EXPECT_EQ(history.find("Results of Week " + std::to_string(WeekToRun(run.CurrentProject()))), std::string::npos)
            << c.name;
        EXPECT_TRUE(run.Errors().empty()) << c.name << ": " << run.Errors().front().text;
    }
}

}  // namespace
}  // namespace qm
