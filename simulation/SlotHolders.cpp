/*
 * Keeps, for each task position, the ascending pool indexes of the workers whose slots name that
 * task, and answers At from that cache. At rebuilds everything when the pool's or the tasks'
 * membership stamp or the task count differs from what was recorded. Otherwise, when the global
 * latest slots version has moved, it places again only the workers whose own slots version
 * changed, unplacing their old positions first.
 */
#include "simulation/SlotHolders.h"

#include <algorithm>

#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

const std::vector<int32_t>& SlotHolders::At(const Project& project, int32_t position) {
    // Position 0 and positions past the task count both get this empty list: position - 1 as
    // size_t turns 0 into the largest value, so the one bounds test below covers both.
    static const std::vector<int32_t> none;
    const auto& pool = project.Resources();
    // A project without a pool counts as stamp 0, the same value Rebuild records for it.
    const uint64_t poolStamp = pool ? pool->MembershipStamp() : 0;
    const bool same = poolStamp_ == poolStamp && tasksStamp_ == project.Network().Tasks().MembershipStamp() &&
                      holders_.size() == static_cast<size_t>(project.Count());
    if (!same) {
        Rebuild(project);
    } else if (slotsSeen_ != Worker::LatestSlotsVersion()) {
        for (size_t i = 0; i < seen_.size(); ++i)
            if (seen_[i].slotsVersion != seen_[i].worker->SlotsVersion()) {
                // Unplace must come before Place, because it reads the positions Place is about to
                // overwrite.
                Unplace(static_cast<int32_t>(i));
                Place(project, static_cast<int32_t>(i));
            }
        slotsSeen_ = Worker::LatestSlotsVersion();
    }
    const auto index = static_cast<size_t>(position - 1);
    return index < holders_.size() ? holders_[index] : none;
}

void SlotHolders::Rebuild(const Project& project) {
    seen_.clear();
    slotsSeen_ = Worker::LatestSlotsVersion();
    // Every task starts with an empty list, so Place can index holders_ by any position the slots
    // resolve to.
    holders_.assign(static_cast<size_t>(project.Count()), {});
    tasksStamp_ = project.Network().Tasks().MembershipStamp();
    poolStamp_ = project.Resources() ? project.Resources()->MembershipStamp() : 0;
    if (!project.Resources()) return;
    for (const auto& worker : *project.Resources()) {
        // Version 0 and no positions are placeholders; Place fills both at once.
        seen_.push_back({worker.get(), 0, {}});
        Place(project, static_cast<int32_t>(seen_.size() - 1));
    }
}

// Adds the worker to the lists of the tasks its slots name, keeping each list in pool order.
void SlotHolders::Place(const Project& project, int32_t poolIndex) {
    Seen& seen = seen_[static_cast<size_t>(poolIndex)];
    seen.slotsVersion = seen.worker->SlotsVersion();
    seen.positions = {};
    size_t kept = 0;
    for (const int32_t position : seen.worker->SlotPositions(project.Network().Tasks())) {
        // A 0 is a slot naming no task; a repeat is skipped, so two slots naming task 4 add the
        // worker to list 4 once.
        if (position == 0 || std::find(seen.positions.begin(), seen.positions.end(), position) != seen.positions.end())
            continue;
        seen.positions[kept++] = position;
        auto& list = holders_[static_cast<size_t>(position - 1)];
        // Inserting at lower_bound keeps each list ascending, which is pool order, and lets
        // Unplace find the index by binary search.
        list.insert(std::lower_bound(list.begin(), list.end(), poolIndex), poolIndex);
    }
}

void SlotHolders::Unplace(int32_t poolIndex) {
    for (const int32_t position : seen_[static_cast<size_t>(poolIndex)].positions) {
        if (position == 0) continue;
        auto& list = holders_[static_cast<size_t>(position - 1)];
        list.erase(std::lower_bound(list.begin(), list.end(), poolIndex));
    }
}

}  // namespace qm
