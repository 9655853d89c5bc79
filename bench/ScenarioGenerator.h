#pragma once

#include <string>

namespace qm::bench {

// The SQL rows (for the schema in data/) of a scenario of `tasks` tasks and `workers` workers,
// all on the project from the start. All tasks but the last form `workers` lanes: task i
// follows task i - workers, and worker w's resource plan works on lane w, a task every two
// weeks; the last task follows the end of every lane. Three skills, two defect pools, a labour
// budget entry per task and the non-labour entries; no conditions.
std::string GeneratedScenarioSql(int tasks, int workers);

// Builds that scenario into a database under the test temp folder, once per size; its path.
std::string GeneratedScenario(int tasks, int workers);

}  // namespace qm::bench
