/*
 * Keeps, per task, the team capability last worked out for it, together with the open and closed
 * state of the task's requirements at that moment and the requirement chosen for each worker. Of
 * answers from that figure while the asking worker is recorded in it and the requirements still
 * stand as they did. Otherwise it recomputes the figure through the worker models, first for the
 * asking worker and then, for a team of several, for the whole team, and replaces the stored
 * figure.
 */
#include "simulation/TeamCapabilities.h"

#include "project/Task.h"
#include "project/TaskSkill.h"
#include "project/TaskSkillSet.h"
#include "simulation/WorkerModels.h"
#include "workforce/TaskTeam.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// A requirement is closed once its earned value reaches its effort; for example, 8 earned of 8
// effort is closed.
bool IsClosed(const TaskSkill& requirement) { return requirement.EarnedValue() >= requirement.Effort(); }

}  // namespace

TeamCapabilities::Figure TeamCapabilities::Requirements(const Task& task) {
    Figure figure;
    for (const auto& requirement : *task.Skills()) figure.closed.push_back(IsClosed(*requirement));
    figure.onlyOpen = WrkMdl_OnlyOpenRequirements(task);
    return figure;
}

bool TeamCapabilities::Figure::HoldsFor(const Task& task) const {
    // The flag and the count are compared first, so the loop's closed[i++] never reads past the
    // stored vector.
    if (onlyOpen != WrkMdl_OnlyOpenRequirements(task) || closed.size() != static_cast<size_t>(task.Skills()->Count()))
        return false;
    size_t i = 0;
    for (const auto& requirement : *task.Skills())
        if (closed[i++] != IsClosed(*requirement)) return false;
    return true;
}

double TeamCapabilities::Of(Worker& worker, Task& task, TaskTeam& team, Resources& resources, int16_t& skillId) {
    const auto known = figures_.find(&task);
    if (known != figures_.end()) {
        const auto skill = known->second.skills.find(&worker);
        // Both conditions must hold: a worker missing from the map (a new member) or a change in
        // closed requirements forces a recompute.
        if (skill != known->second.skills.end() && known->second.HoldsFor(task)) {
            skillId = skill->second;
            return known->second.capability;
        }
    }
    Figure now = Requirements(task);
    Figure& kept = figures_[&task];
    // The asking worker first, as the model does, so that a fault names the same worker.
    now.capability = WrkMdl_CapabilityToTask(worker, task, team, skillId);
    now.skills[&worker] = skillId;
    // A team of several replaces the asker's own capability with the team figure; the asker's
    // skillId stays as WrkMdl_CapabilityToTask set it.
    if (team.Count() > 1) {
        std::vector<int16_t> memberSkills;
        now.capability = WrkMdl_TeamCapability(task, team, resources, &memberSkills);
        // memberSkills is filled in team order, so entry i-1 belongs to the 1-based Item(i).
        for (int32_t i = 1; i <= team.Count(); ++i) now.skills[team.Item(i).get()] = memberSkills[static_cast<size_t>(i - 1)];
    }
    kept = std::move(now);
    return kept.capability;
}

}  // namespace qm
