#include "simulation/TaskCrews.h"

#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

void TaskCrews::Rebuild(const Project& project) {
    members_.assign(static_cast<size_t>(project.Count()), {});
    teams_.assign(static_cast<size_t>(project.Count()), std::nullopt);
    if (!project.Resources()) return;
    for (const auto& worker : *project.Resources()) {
        if (!worker->IsOnProject()) continue;
        const int32_t position = project.WorkingTaskPosition(*worker);
        if (position != 0) members_[static_cast<size_t>(position - 1)].push_back(worker);
    }
}

const std::vector<std::shared_ptr<Worker>>& TaskCrews::Members(int32_t position) const {
    static const std::vector<std::shared_ptr<Worker>> none;
    const auto index = static_cast<size_t>(position - 1);
    return index < members_.size() ? members_[index] : none;
}

TaskTeam& TaskCrews::Team(int32_t position) {
    static TaskTeam none;
    const auto index = static_cast<size_t>(position - 1);
    if (index >= teams_.size()) return none;
    if (!teams_[index]) {
        TaskTeam& team = teams_[index].emplace();
        for (const auto& worker : members_[index]) team.Add(worker, worker->Name());
    }
    return *teams_[index];
}

}  // namespace qm
