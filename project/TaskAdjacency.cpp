/*
 * Resolves the network's predecessor Id lists into flat 0-based index arrays for both directions
 * and derives two orderings from them. The constructor runs Resolve first because OrderAll and
 * OrderForward read Predecessors and Successors. Each ordering is a queue-based topological sort
 * that appends into its own result vector. When tasks are left over, the result is cleared, and
 * CycleAmong walks back from the first leftover task to report a cycle.
 */
#include "project/TaskAdjacency.h"

#include <algorithm>

#include "project/TaskNetwork.h"

namespace qm {

TaskAdjacency::TaskAdjacency(const TaskNetwork& network) {
    Resolve(network);
    OrderAll();
    OrderForward();
}

void TaskAdjacency::Resolve(const TaskNetwork& network) {
    const auto count = static_cast<uint32_t>(network.Count());
    predecessorStart_.reserve(count + 1);
    predecessorStart_.push_back(0);
    missing_.assign(count, kNone);
    std::vector<uint32_t> successorCount(count, 0);
    for (uint32_t i = 0; i < count; ++i) {
        const auto listStart = static_cast<std::ptrdiff_t>(predecessors_.size());
        for (const std::string& id : network.PredecessorIdsAt(static_cast<int32_t>(i + 1))) {
            if (id.empty()) continue;
            const int32_t position = network.PositionOf(id);
            // Position 0 means the Id names no task. Only the first such Id per task is recorded,
            // and it adds no edge.
            if (position == 0) {
                if (missing_[i] == kNone) {
                    missing_[i] = static_cast<uint32_t>(missingIds_.size());
                    missingIds_.push_back(id);
                }
                continue;
            }
            const auto predecessor = static_cast<uint32_t>(position - 1);
            // Searching only this task's own list so far keeps each predecessor once, so
            // successorCount counts every edge once.
            if (std::find(predecessors_.begin() + listStart, predecessors_.end(), predecessor) != predecessors_.end())
                continue;
            predecessors_.push_back(predecessor);
            ++successorCount[predecessor];
        }
        predecessorStart_.push_back(static_cast<uint32_t>(predecessors_.size()));
    }

    successorStart_.assign(count + 1, 0);
    // Prefix sums give each task its slice: successor counts 2, 0, 1 yield starts 0, 2, 2, 3.
    for (uint32_t i = 0; i < count; ++i) successorStart_[i + 1] = successorStart_[i] + successorCount[i];
    successors_.resize(predecessors_.size());
    std::vector<uint32_t> filled(successorStart_.begin(), successorStart_.end() - 1);
    // Tasks are visited in ascending position, so each successor list keeps collection order.
    for (uint32_t i = 0; i < count; ++i)
        for (uint32_t predecessor : Predecessors(i)) successors_[filled[predecessor]++] = i;
}

void TaskAdjacency::OrderAll() {
    const size_t count = Count();
    std::vector<int32_t> pending(count);
    for (uint32_t i = 0; i < count; ++i) {
        pending[i] = static_cast<int32_t>(Predecessors(i).size());
        if (pending[i] == 0) dependencyOrder_.push_back(i);
    }
    // dependencyOrder_ doubles as the queue: a task joins it when its last predecessor is placed.
    for (size_t next = 0; next < dependencyOrder_.size(); ++next)
        for (uint32_t successor : Successors(dependencyOrder_[next]))
            if (--pending[successor] == 0) dependencyOrder_.push_back(successor);
    if (dependencyOrder_.size() == count) return;
    dependencyOrder_.clear();
    const auto start = static_cast<uint32_t>(
        std::find_if(pending.begin(), pending.end(), [](int32_t left) { return left > 0; }) - pending.begin());
    cycle_ = CycleAmong(pending, start);
}

void TaskAdjacency::OrderForward() {
    const size_t count = Count();
    if (count == 0) return;
    // The depth-first pass marks the tasks reachable from task 0. For each, it counts only the
    // edges from reached predecessors, since a task's successors are visited once, when that task
    // is popped.
    std::vector<char> reached(count, 0);
    std::vector<uint32_t> stack{0};
    reached[0] = 1;
    size_t reachedCount = 1;
    std::vector<int32_t> pending(count, 0);
    while (!stack.empty()) {
        const uint32_t task = stack.back();
        stack.pop_back();
        for (uint32_t successor : Successors(task)) {
            ++pending[successor];
            if (!reached[successor]) {
                reached[successor] = 1;
                ++reachedCount;
                stack.push_back(successor);
            }
        }
    }
    // Every reached task except the first has a reached predecessor, so in a network without
    // cycles the first task is where the order starts.
    if (pending[0] == 0) forwardOrder_.push_back(0);
    for (size_t next = 0; next < forwardOrder_.size(); ++next)
        for (uint32_t successor : Successors(forwardOrder_[next]))
            if (--pending[successor] == 0) forwardOrder_.push_back(successor);
    // Reached tasks left unplaced lie on or after a cycle among the reached tasks. Unreached tasks
    // keep pending at 0, so the search below skips them.
    if (forwardOrder_.size() == reachedCount) return;
    forwardOrder_.clear();
    const auto start = static_cast<uint32_t>(
        std::find_if(pending.begin(), pending.end(), [](int32_t left) { return left > 0; }) - pending.begin());
    forwardCycle_ = CycleAmong(pending, start);
}

std::vector<uint32_t> TaskAdjacency::CycleAmong(const std::vector<int32_t>& pending, uint32_t start) const {
    // Walk back through predecessors that are still waiting for one of their own: the walk
    // must come round to a task it has met.
    std::vector<uint32_t> walk{start};
    std::vector<char> met(Count(), 0);
    met[start] = 1;
    while (true) {
        const std::span<const uint32_t> predecessors = Predecessors(walk.back());
        // Some predecessor is always still pending here. A task left with pending above zero has
        // an unplaced predecessor, and unplaced tasks keep pending above zero.
        const uint32_t predecessor =
            *std::find_if(predecessors.begin(), predecessors.end(), [&](uint32_t candidate) { return pending[candidate] > 0; });
        if (met[predecessor]) {
            std::vector<uint32_t> cycle{predecessor};
            // The cycle is the tail of the walk from the task met again. A walk of 5, 3, 7 whose
            // next pending predecessor is 3 gives 3, 7, 3; task 5 only led there.
            for (auto step = walk.rbegin(); *step != predecessor; ++step) cycle.push_back(*step);
            cycle.push_back(predecessor);
            return cycle;
        }
        met[predecessor] = 1;
        walk.push_back(predecessor);
    }
}

}  // namespace qm
