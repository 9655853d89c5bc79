/*
 * Keeps, for each task position, the workers actually working it, meaning they are on the project
 * and their working task is that position, with a TaskTeam built per position on first request.
 * Rebuild places every pool worker in pool order. Update needs the pool and task stamps unchanged;
 * it places again each worker whose slots version or on-project flag changed, and every slot
 * holder of the touched positions. It then refills the positions whose crew moved and returns
 * them, or returns nullopt after a full rebuild.
 */
#include "simulation/TaskCrews.h"

#include "simulation/Project.h"
#include "simulation/SlotHolders.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

TaskCrews::Placement TaskCrews::Place(const Project& project, const Worker& worker) {
    const bool onProject = worker.IsOnProject();
    // A worker off the project is placed at 0, so no crew lists it.
    return {&worker, worker.SlotsVersion(), onProject, onProject ? project.WorkingTaskPosition(worker) : 0};
}

void TaskCrews::Rebuild(const Project& project) {
    const auto& pool = project.Resources();
    poolStamp_ = pool ? pool->MembershipStamp() : 0;
    tasksStamp_ = project.Network().Tasks().MembershipStamp();
    placements_.clear();
    members_.assign(static_cast<size_t>(project.Count()), {});
    // Each team is left empty; Team builds it from the members when first asked.
    teams_.assign(static_cast<size_t>(project.Count()), std::nullopt);
    if (!pool) return;
    for (const auto& worker : *pool) {
        placements_.push_back(Place(project, *worker));
        if (const int32_t position = placements_.back().position) members_[static_cast<size_t>(position - 1)].push_back(worker);
    }
}

std::optional<std::vector<int32_t>> TaskCrews::Update(const Project& project, SlotHolders& holders,
                                                      const std::vector<int32_t>& touched) {
    const auto& pool = project.Resources();
    if (poolStamp_ != (pool ? pool->MembershipStamp() : 0) ||
        tasksStamp_ != project.Network().Tasks().MembershipStamp()) {
        Rebuild(project);
        // No list of positions here: after a rebuild every position may have changed.
        return std::nullopt;
    }
    std::vector<int32_t> changed;
    // Positions are numbered from 1, so position p uses index p - 1; marked keeps each position
    // out of changed more than once.
    std::vector<bool> marked(members_.size(), false);
    auto mark = [&](int32_t position) {
        if (position == 0 || marked[static_cast<size_t>(position - 1)]) return;
        marked[static_cast<size_t>(position - 1)] = true;
        changed.push_back(position);
    };
    auto placeAgain = [&](Placement& placement) {
        const Placement now = Place(project, *placement.worker);
        // Only a move marks a crew, and both the old and the new one are refilled; a move from 2
        // to 5 marks 2 and 5, while 0 is never marked.
        if (now.position != placement.position) {
            mark(placement.position);
            mark(now.position);
        }
        placement = now;
    };
    for (Placement& placement : placements_)
        if (placement.slotsVersion != placement.worker->SlotsVersion() ||
            placement.onProject != placement.worker->IsOnProject())
            placeAgain(placement);
    // The holders of a touched position are placed again even with unchanged slots, because their
    // working position depends on task states and the calendar, which the slots version does not
    // track.
    for (const int32_t position : touched)
        for (const int32_t holder : holders.At(project, position)) placeAgain(placements_[static_cast<size_t>(holder)]);
    for (const int32_t position : changed) Fill(project, holders, position);
    return changed;
}

void TaskCrews::Fill(const Project& project, SlotHolders& holders, int32_t position) {
    const auto index = static_cast<size_t>(position - 1);
    members_[index].clear();
    teams_[index].reset();
    // Only holders placed at this position join, taken in SlotHolders' pool order, so the list
    // matches the order Rebuild gives. The pool's Item is numbered from 1, hence holder + 1.
    for (const int32_t holder : holders.At(project, position))
        if (placements_[static_cast<size_t>(holder)].position == position)
            members_[index].push_back(project.Resources()->Item(holder + 1));
}

const std::vector<std::shared_ptr<Worker>>& TaskCrews::Members(int32_t position) const {
    static const std::vector<std::shared_ptr<Worker>> none;
    const auto index = static_cast<size_t>(position - 1);
    return index < members_.size() ? members_[index] : none;
}

TaskTeam& TaskCrews::Team(int32_t position) {
    static TaskTeam none;
    const auto index = static_cast<size_t>(position - 1);
    // Out of range, including position 0, returns a shared empty team.
    if (index >= teams_.size()) return none;
    // Once built, the team is kept until Fill or Rebuild resets it.
    if (!teams_[index]) {
        TaskTeam& team = teams_[index].emplace();
        for (const auto& worker : members_[index]) team.Add(worker, worker->Name());
    }
    return *teams_[index];
}

}  // namespace qm
