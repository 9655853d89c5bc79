/*
 * Records each script request in a single shared log, then reports it in the current project's
 * status when one exists.
 */
#include "conditions/ScriptRequestLog.h"

#include "simulation/CurrentSession.h"
#include "simulation/Project.h"

namespace qm {

ScriptRequestLog& ScriptRequestLog::Instance() {
    static ScriptRequestLog log;
    return log;
}

void ScriptRequestLog::PlayScript(const std::string& name) {
    requests_.push_back(name);
    if (std::shared_ptr<Project> project = CurrentProject())
        project->Status("Assistant script requested: " + name);
}

}  // namespace qm
