#pragma once

#include <string>

namespace qm::bench {

// The SQL rows (for the schema in data/) of a scenario of `tasks` tasks and `workers` workers,
// all on the project from the start. All tasks but the last form `workers` lanes: task i
// follows task i - workers, and worker w's resource plan works on lane w, a task every two
// weeks; the last task follows the end of every lane. Three skills, two defect pools, a labour
// budget entry per task and the non-labour entries. `rules` silent rules of the kinds a course
// holds, each watching a task of its own, taken in turn: clocks (a week number, and the clock
// before it fired five days ago), task-member watches (a task under way that nobody works on,
// once the clock of the same round has run ten days), percent-complete watches (a task and the
// one after it finished) and setters (someone on a task more than half done gets more morale).
std::string GeneratedScenarioSql(int tasks, int workers, int rules = 0);

// Builds that scenario into a database under the test temp folder, once per size; its path.
std::string GeneratedScenario(int tasks, int workers, int rules = 0);

}  // namespace qm::bench
