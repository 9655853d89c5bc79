#pragma once

#include <string>

namespace qm {

class Project;

// The workers shown under a task in both diagrams: those of the pool, in pool order, who are on
// the project and hold the task in one of their slots; the first three names joined by ", ",
// followed by ", ..." when a fourth counts. Empty when none counts or the project has no pool.
std::string AssignedWorkersText(const Project& project, const std::string& taskId);

}  // namespace qm
