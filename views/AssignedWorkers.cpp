/*
 * Builds a task's worker label in one walk of the project's pool, stopping as soon as a fourth
 * name would be needed.
 */
#include "views/AssignedWorkers.h"

#include "core/Project.h"
#include "workforce/Resources.h"

namespace qm {

std::string AssignedWorkersText(const Project& project, const std::string& taskId) {
    std::string text;
    if (!project.Resources()) return text;
    int count = 0;
    for (const auto& worker : *project.Resources()) {
        if (!worker->IsAssignedToTask(taskId) || !worker->IsOnProject()) continue;
        // Tested before appending, so a fourth qualifying worker adds ", ..." and returns without
        // scanning the rest of the pool.
        if (count == 3) return text + ", ...";
        if (!text.empty()) text += ", ";
        text += worker->Name();
        ++count;
    }
    return text;
}

}  // namespace qm
