#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

namespace qm {

class Task;
class TaskAdjacency;

using TaskList = Collection<std::shared_ptr<Task>>;
// The texts of one task's predecessor Ids, in the order they were given.
using TaskIdList = std::vector<std::string>;

// The project's tasks keyed by Id, in the order they were added, with each task's predecessor
// list and pending-predecessor list (the predecessors not yet complete) at the same position.
// Nothing removes a task. Queries reflect the lists as they stand: what is kept from them (the
// adjacency, the wait index) is dropped or brought up to date whenever they may change.
class TaskNetwork {
public:
    // Appends the task under its Id (duplicate key error for an Id already present) with both
    // lists holding the given predecessor Ids as text, each added as AddTaskDependency adds it.
    void AddTask(std::shared_ptr<Task> task, const std::vector<Variant>& predecessorIds);
    // Appends the predecessor Id to both of the task's lists. An empty Id, or one the task
    // already lists, names no new dependency and is left out.
    void AddTaskDependency(const std::string& taskId, const std::string& predecessorId);
    // Empties both of the task's lists.
    void ClearDependencies(const std::string& taskId);
    // A task has completed: each waiting task drops the first pending entry equal to its Id
    // (exact text) and becomes ready once nothing is pending.
    void UpdatePredecessors(const std::string& completedId);
    // Positions, ascending, of the ready tasks among those that may be: a task is looked at from
    // its adding, or from UpdatePredecessors making it ready, until a call finds it not ready.
    std::vector<int32_t> ReadyCandidates();

    // The task's predecessors in list order; an Id that names no task raises invalid argument.
    TaskList GetPredecessorTasks(const std::string& taskId) const;
    // The tasks whose predecessor lists name this Id (exact text), in task-collection order.
    TaskList GetSuccessorTasks(const std::string& taskId) const;
    // Whether the predecessor lists lead from the task back to `otherId`, directly or through
    // other tasks (Ids compared without regard to case; an Id that names no task leads nowhere).
    bool DependsOn(const std::string& taskId, const std::string& otherId) const;
    const std::shared_ptr<Task>& GetFirstTask() const { return tasks_.Item(1); }
    // The task with the greatest early finish day; the earliest of equal ones.
    const std::shared_ptr<Task>& GetLastTask() const;

    const std::shared_ptr<Task>& Item(int32_t position) const { return tasks_.Item(position); }
    const std::shared_ptr<Task>& Item(const std::string& id) const { return tasks_.Item(id); }
    const std::shared_ptr<Task>& Item(const char* id) const { return tasks_.Item(std::string(id)); }
    // A text index is always an Id; any other value is a position.
    const std::shared_ptr<Task>& Item(const Variant& index) const;
    int32_t Count() const { return tasks_.Count(); }
    // Position from 1 of the task with this Id (compared without regard to case), 0 when none.
    int32_t PositionOf(const std::string& id) const { return tasks_.PositionOf(id); }
    // The task a typed id names, matched as ids are everywhere (without regard to case); none
    // when no task has it. Whoever stores the id stores the task's own Id.
    std::shared_ptr<Task> Find(const std::string& id) const {
        const int32_t position = PositionOf(id);
        return position ? Item(position) : nullptr;
    }
    const TaskList& Tasks() const { return tasks_; }
    auto begin() const { return tasks_.begin(); }
    auto end() const { return tasks_.end(); }

    // The lists of the task with this Id (invalid argument for an unknown Id).
    const TaskIdList& PredecessorIds(const std::string& taskId) const;
    TaskIdList& PredecessorIds(const std::string& taskId);
    const TaskIdList& PendingPredecessorIds(const std::string& taskId) const;
    TaskIdList& PendingPredecessorIds(const std::string& taskId);
    const TaskIdList& PredecessorIdsAt(int32_t position) const { return predecessors_.at(position - 1); }
    const TaskIdList& PendingPredecessorIdsAt(int32_t position) const { return pending_.at(position - 1); }

    // The predecessor lists resolved to positions, built on first use after a change of shape.
    // A list changed through the writable PredecessorIds reference counts as changed from the
    // moment the reference is taken: keep no such reference across a use of the adjacency.
    const TaskAdjacency& Adjacency() const;

    // The error for a predecessor Id that names no task of the project.
    [[noreturn]] static void RaiseMissingPredecessor(const std::string& taskId, const std::string& predecessorId);

private:
    size_t IndexOf(const std::string& taskId, const char* source) const;
    void ShapeChanged() { adjacency_.reset(); }

    TaskList tasks_;
    std::vector<TaskIdList> predecessors_;
    std::vector<TaskIdList> pending_;
    // Task states only move forward (waiting, ready, in progress, complete), so a task seen past
    // a state never needs looking at for it again.
    // Which waiting tasks list each Id as pending (exact text, an index from 0 once per mention)
    // and which may wait with nothing pending: made from the lists when first needed after they
    // were changed from outside, kept up to date by the network's own changes.
    struct WaitIndex {
        std::unordered_map<std::string, std::vector<uint32_t>> waitingOn;
        std::vector<uint32_t> nothingPending;
    };
    WaitIndex& Waits();
    std::optional<WaitIndex> waits_;
    // The indexes of tasks that may be ready: every added task, whatever its state then, and each
    // task UpdatePredecessors made ready.
    std::vector<uint32_t> mayBeReady_;
    // Shared by copies of the network until either changes shape; never changed once built.
    mutable std::shared_ptr<const TaskAdjacency> adjacency_;
};

}  // namespace qm
