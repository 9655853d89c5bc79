#include "simulation/TaskCrews.h"

#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

void TaskCrews::Place(const Project& project, std::vector<Placement>& placements) {
    placements.clear();
    if (!project.Resources()) return;
    for (const auto& worker : *project.Resources())
        placements.push_back({worker.get(), worker->IsOnProject() ? project.WorkingTaskPosition(*worker) : 0});
}

void TaskCrews::Rebuild(const Project& project) {
    Place(project, placements_);
    members_.assign(static_cast<size_t>(project.Count()), {});
    teams_.assign(static_cast<size_t>(project.Count()), std::nullopt);
    Fill(project, std::vector<bool>(members_.size(), true));
}

std::optional<std::vector<int32_t>> TaskCrews::Update(const Project& project) {
    // Worked out into the spare list, which then changes places with the kept one.
    std::vector<Placement>& placements = spare_;
    Place(project, placements);
    bool samePool = placements.size() == placements_.size() && members_.size() == static_cast<size_t>(project.Count());
    for (size_t i = 0; samePool && i < placements.size(); ++i) samePool = placements[i].worker == placements_[i].worker;
    if (!samePool) {
        Rebuild(project);
        return std::nullopt;
    }
    std::vector<int32_t> changed;
    std::vector<bool> refill(members_.size(), false);
    auto mark = [&](int32_t position) {
        if (position == 0 || refill[static_cast<size_t>(position - 1)]) return;
        refill[static_cast<size_t>(position - 1)] = true;
        changed.push_back(position);
    };
    for (size_t i = 0; i < placements.size(); ++i)
        if (placements[i].position != placements_[i].position) {
            mark(placements_[i].position);
            mark(placements[i].position);
        }
    placements_.swap(placements);
    for (const int32_t position : changed) {
        members_[static_cast<size_t>(position - 1)].clear();
        teams_[static_cast<size_t>(position - 1)].reset();
    }
    if (!changed.empty()) Fill(project, refill);
    return changed;
}

void TaskCrews::Fill(const Project& project, const std::vector<bool>& refill) {
    if (!project.Resources()) return;
    size_t i = 0;
    for (const auto& worker : *project.Resources()) {
        const int32_t position = placements_[i++].position;
        if (position != 0 && refill[static_cast<size_t>(position - 1)])
            members_[static_cast<size_t>(position - 1)].push_back(worker);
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
