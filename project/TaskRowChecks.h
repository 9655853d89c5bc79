#pragma once

#include <vector>

namespace qm {

class ScenarioDatabase;
class ScenarioRow;
class TaskNetwork;

// Checks of the task rows that no single value shows, made while the scenario loads so that a
// network that could never be scheduled or completed is refused then, not left waiting for ever
// or failing weeks later. Each refusal names the table, the row and the field at fault.

// Refuses a row of Tasks (held back or not) whose Id an earlier row already has: the project keys
// its tasks by Id.
void CheckTaskIdsDiffer(const std::vector<ScenarioRow>& tasks);

// Refuses a TaskSkills row whose TaskId names no row of Tasks: no task would ever require the
// skill, and the row would be dropped without a word.
void CheckTaskSkillsNameTasks(ScenarioDatabase& database, const std::vector<ScenarioRow>& tasks);

// Refuses a loaded network that cannot run to its end: a predecessor that is not a task of the
// project or a dependency cycle, wherever it lies (reached from the first task or not), and
// durations that add up along a path past the last day a schedule holds. `rows` holds the row
// each task was loaded from, at the task's position.
void CheckNetworkCompletes(const TaskNetwork& network, const std::vector<const ScenarioRow*>& rows);

}  // namespace qm
