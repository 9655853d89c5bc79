#pragma once

#include <vector>

namespace qm {

class ScenarioDatabase;
class ScenarioRow;
class Skills;
class TaskNetwork;

// Checks of the task rows that no single value shows, made while the scenario loads so that a
// network that could never be scheduled or completed is refused then, not left waiting for ever
// or failing weeks later. Each refusal names the table, the row and the field at fault.

// Refuses a TaskSkills row whose TaskId names no row of Tasks (no task would ever require the
// skill, and the row would be dropped without a word), whose SkillId names no skill of the
// catalogue, or that repeats a task's skill.
void CheckTaskSkillRows(ScenarioDatabase& database, const std::vector<ScenarioRow>& tasks, const Skills& skills);

// Refuses a WBS_DE labour row (kind 0) whose TaskId is not empty and names no row of Tasks: its
// budget would belong to no task. The other kinds name no task.
void CheckBudgetRowsNameTasks(ScenarioDatabase& database, const std::vector<ScenarioRow>& tasks);

// Refuses a loaded network that cannot run to its end: a predecessor that is not a task of the
// project or a dependency cycle, wherever it lies (reached from the first task or not), and
// durations that add up along a path past the last day a schedule holds. `rows` holds the row
// each task was loaded from, at the task's position.
void CheckNetworkCompletes(const TaskNetwork& network, const std::vector<const ScenarioRow*>& rows);

// Refuses rows of Tasks that would fail when rules add the held-back ones: the network of every
// row, loaded or held back, with each held-back task's successor waiting for it, is checked as a
// loaded network is. A task that any order of additions can make joins that network, and its
// paths are at most that network's, so what passes here never fails to be added or scheduled
// for a fault of the rows.
void CheckEveryTaskCanJoin(const std::vector<ScenarioRow>& tasks);

}  // namespace qm
