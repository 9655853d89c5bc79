#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm {

class TaskNetwork;

// The task network's dependencies resolved from their Id texts to positions from 0, kept in flat
// arrays (offsets into one index array per direction) so that a pass over the network reads them
// in order instead of looking Ids up again.
//
// Predecessors come in list order, empty Ids left out and an Id that resolves to a task already
// listed counted once; successors come in task-collection order. The first Id of a task's list
// that names no task is kept as text for the error its use raises.
class TaskAdjacency {
public:
    explicit TaskAdjacency(const TaskNetwork& network);

    size_t Count() const { return predecessorStart_.size() - 1; }
    std::span<const uint32_t> Predecessors(uint32_t task) const {
        return {predecessors_.data() + predecessorStart_[task], predecessors_.data() + predecessorStart_[task + 1]};
    }
    std::span<const uint32_t> Successors(uint32_t task) const {
        return {successors_.data() + successorStart_[task], successors_.data() + successorStart_[task + 1]};
    }
    // The first of the task's predecessor Ids that names no task; nullptr when all do.
    const std::string* MissingPredecessor(uint32_t task) const {
        return missing_[task] == kNone ? nullptr : &missingIds_[missing_[task]];
    }

    bool AllPredecessorsResolved() const { return missingIds_.empty(); }

    // Every task, each after all its predecessors; empty when a cycle leaves no such order.
    const std::vector<uint32_t>& DependencyOrder() const { return dependencyOrder_; }
    // A cycle anywhere in the network, whether the first task reaches it or not, read as
    // ForwardCycle is; empty without one.
    const std::vector<uint32_t>& Cycle() const { return cycle_; }

    // The tasks reached from the first task through successors, the first task first and every
    // other one after all its reached predecessors. Empty when the network is, or when a cycle
    // among the reached tasks leaves no such order.
    const std::vector<uint32_t>& ForwardOrder() const { return forwardOrder_; }
    // That cycle, read from predecessor to successor, its first task repeated at the end; empty
    // without one.
    const std::vector<uint32_t>& ForwardCycle() const { return forwardCycle_; }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    void Resolve(const TaskNetwork& network);
    void OrderAll();
    void OrderForward();
    std::vector<uint32_t> CycleAmong(const std::vector<int32_t>& pending, uint32_t start) const;

    std::vector<uint32_t> predecessorStart_;
    std::vector<uint32_t> predecessors_;
    std::vector<uint32_t> successorStart_;
    std::vector<uint32_t> successors_;
    std::vector<uint32_t> missing_;
    std::vector<std::string> missingIds_;
    std::vector<uint32_t> dependencyOrder_;
    std::vector<uint32_t> cycle_;
    std::vector<uint32_t> forwardOrder_;
    std::vector<uint32_t> forwardCycle_;
};

}  // namespace qm
