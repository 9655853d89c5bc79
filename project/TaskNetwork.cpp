/*
 * Keeps the project's tasks keyed by Id, alongside two per-task lists at index position minus 1:
 * the predecessor Ids declared and those still pending. When a task completes, UpdatePredecessors
 * strikes its Id from the pending lists of waiting tasks and makes those with none left Ready.
 * ReadyCandidates then returns the positions of ready tasks. A wait index, built lazily by Waits,
 * maps each pending Id to the tasks waiting on it; code that may change pending lists behind it
 * resets it. The resolved adjacency is likewise built only on first use.
 */
#include "project/TaskNetwork.h"

#include <algorithm>

#include "project/NetworkFaultTexts.h"
#include "project/Task.h"
#include "project/TaskAdjacency.h"
#include "runtime/Numeric.h"
#include "runtime/TextCompare.h"

namespace qm {

void TaskNetwork::AddTask(std::shared_ptr<Task> task, const std::vector<Variant>& predecessorIds) {
    if (!task) Raise(ErrorNumber::ObjectNotSet, "Project.AddTask");
    std::string id = task->Id();
    // tasks_, predecessors_ and pending_ grow together, so a task's lists sit at its position
    // minus 1. The Id is copied before the pointer is moved away.
    tasks_.Add(std::move(task), id);
    predecessors_.emplace_back();
    pending_.emplace_back();
    const auto index = static_cast<uint32_t>(pending_.size() - 1);
    // A new task has nothing pending, so a built wait index lists it there, and the task becomes a
    // ready candidate.
    if (waits_) waits_->nothingPending.push_back(index);
    mayBeReady_.push_back(index);
    ShapeChanged();  // the new Id may be one that some list names
    // Dependencies go in after the task is in the collection, since AddTaskDependency finds it by
    // Id.
    for (const Variant& predecessorId : predecessorIds) AddTaskDependency(id, predecessorId.ToString());
}

void TaskNetwork::AddTaskDependency(const std::string& taskId, const std::string& predecessorId) {
    // An unknown task raises even when the predecessor Id is empty.
    size_t index = IndexOf(taskId, "Project.AddTaskDependency");
    if (predecessorId.empty()) return;
    // A second mention would make the keyed query results refuse the task and leave an Id
    // pending that one completion cannot release.
    TaskIdList& predecessors = predecessors_[index];
    bool listed = std::any_of(predecessors.begin(), predecessors.end(),
                              [&](const std::string& id) { return EqualsNoCase(id, predecessorId); });
    if (listed) return;
    predecessors.push_back(predecessorId);
    pending_[index].push_back(predecessorId);
    // A built wait index is kept in step; an unbuilt one picks the Id up when Waits builds it.
    if (waits_) waits_->waitingOn[predecessorId].push_back(static_cast<uint32_t>(index));
    ShapeChanged();
}

void TaskNetwork::ClearDependencies(const std::string& taskId) {
    size_t index = IndexOf(taskId, "Project.SetTaskDependency");
    predecessors_[index].clear();
    pending_[index].clear();
    // The wait index is dropped rather than edited; the next Waits call rebuilds it from the
    // pending lists.
    waits_.reset();
    ShapeChanged();
}

TaskNetwork::WaitIndex& TaskNetwork::Waits() {
    if (waits_) return *waits_;
    WaitIndex& waits = waits_.emplace();
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Only waiting tasks are indexed, because SetState moves no other state to Ready.
        if (tasks_.Item(static_cast<int32_t>(i + 1))->State() != Task::Waiting) continue;
        if (pending_[i].empty()) waits.nothingPending.push_back(static_cast<uint32_t>(i));
        for (const std::string& id : pending_[i]) waits.waitingOn[id].push_back(static_cast<uint32_t>(i));
    }
    return waits;
}

// Only the tasks that list the Id, and those with nothing pending, can change; they are taken
// in task order, as a walk of every task would meet them.
void TaskNetwork::UpdatePredecessors(const std::string& completedId) {
    WaitIndex& waits = Waits();
    std::vector<uint32_t> visits = std::move(waits.nothingPending);
    // A moved-from vector is left in an unspecified state, so it is cleared before tasks are
    // listed in it again.
    waits.nothingPending.clear();
    const auto named = waits.waitingOn.find(completedId);
    if (named != waits.waitingOn.end()) visits.insert(visits.end(), named->second.begin(), named->second.end());
    // Sorting and dropping repeats visits each task once, in position order.
    std::sort(visits.begin(), visits.end());
    visits.erase(std::unique(visits.begin(), visits.end()), visits.end());
    for (const uint32_t i : visits) {
        Task& task = *tasks_.Item(static_cast<int32_t>(i + 1));
        if (task.State() != Task::Waiting) continue;
        TaskIdList& pending = pending_[i];
        auto found = std::find(pending.begin(), pending.end(), completedId);
        if (found != pending.end()) {
            pending.erase(found);
            // The waiting-on list for this Id is kept in step by removing the task's entry.
            if (named != waits.waitingOn.end()) {
                std::vector<uint32_t>& listing = named->second;
                const auto mention = std::find(listing.begin(), listing.end(), i);
                if (mention != listing.end()) listing.erase(mention);
            }
        }
        // Pending {A, B}: completing A leaves {B}, and the task waits on. Completing B then
        // empties the list, and the task turns Ready.
        if (pending.empty()) {
            task.SetState(Task::Ready);
            mayBeReady_.push_back(i);
        }
    }
}

std::vector<int32_t> TaskNetwork::ReadyCandidates() {
    std::sort(mayBeReady_.begin(), mayBeReady_.end());
    mayBeReady_.erase(std::unique(mayBeReady_.begin(), mayBeReady_.end()), mayBeReady_.end());
    std::vector<int32_t> positions;
    size_t kept = 0;
    for (const uint32_t i : mayBeReady_) {
        const int32_t state = tasks_.Item(static_cast<int32_t>(i + 1))->State();
        // A waiting task joins again when it is made ready; one past ready never returns.
        if (state == Task::Ready) {
            positions.push_back(static_cast<int32_t>(i + 1));
            // Ready entries are compacted to the front in place, dropping every task that is not
            // ready now.
            mayBeReady_[kept++] = i;
        }
    }
    mayBeReady_.resize(kept);
    return positions;
}

TaskList TaskNetwork::GetPredecessorTasks(const std::string& taskId) const {
    TaskList result;
    for (const std::string& predecessorId : PredecessorIds(taskId)) {
        if (predecessorId.empty()) continue;  // a stray comma in a list restored as stored
        int32_t position = tasks_.PositionOf(predecessorId);
        if (position == 0) RaiseMissingPredecessor(taskId, predecessorId);
        const auto& predecessor = tasks_.Item(position);
        // The result is keyed by the task's own Id, so a task reached through two list entries is
        // added once.
        if (!result.Contains(predecessor->Id())) result.Add(predecessor, predecessor->Id());
    }
    return result;
}

TaskList TaskNetwork::GetSuccessorTasks(const std::string& taskId) const {
    TaskList result;
    // Counted wider than the positions: a network of 32767 tasks would wrap a 16-bit count.
    const auto count = static_cast<int32_t>(predecessors_.size());
    for (int32_t i = 1; i <= count; ++i) {
        for (const std::string& predecessorId : predecessors_[i - 1]) {
            if (predecessorId != taskId) continue;
            const auto& successor = tasks_.Item(i);
            if (!result.Contains(successor->Id())) result.Add(successor, successor->Id());
        }
    }
    return result;
}

bool TaskNetwork::DependsOn(const std::string& taskId, const std::string& otherId) const {
    const int32_t target = tasks_.PositionOf(otherId);
    if (target == 0) return false;
    // seen is indexed by 1-based position. Slot 0 is never marked, because position 0 stands for
    // an Id that names no task and is skipped.
    std::vector<bool> seen(predecessors_.size() + 1, false);
    std::vector<int32_t> toVisit{tasks_.PositionOf(taskId)};
    while (!toVisit.empty()) {
        const int32_t position = toVisit.back();
        toVisit.pop_back();
        if (position == 0 || seen[static_cast<size_t>(position)]) continue;
        seen[static_cast<size_t>(position)] = true;
        for (const std::string& predecessorId : predecessors_[static_cast<size_t>(position) - 1]) {
            const int32_t predecessor = tasks_.PositionOf(predecessorId);
            // The target is found through predecessors at any depth: C after B after A gives
            // DependsOn(C, A) true. An unknown otherId returns false at once.
            if (predecessor == target) return true;
            toVisit.push_back(predecessor);
        }
    }
    return false;
}

const std::shared_ptr<Task>& TaskNetwork::GetLastTask() const {
    // The search starts from position 1, so it needs at least one task. On ties the earlier task
    // stays, since only a strictly later finish replaces it.
    const std::shared_ptr<Task>* last = &tasks_.Item(1);
    for (const auto& task : tasks_)
        if (task->EarlyFinishDay() > (*last)->EarlyFinishDay()) last = &task;
    return *last;
}

const TaskAdjacency& TaskNetwork::Adjacency() const {
    // Built on the first call and reused while adjacency_ holds it.
    if (!adjacency_) adjacency_ = std::make_shared<const TaskAdjacency>(*this);
    return *adjacency_;
}

const std::shared_ptr<Task>& TaskNetwork::Item(const Variant& index) const {
    // A text index looks the task up by Id; any other variant is read as a 1-based position.
    if (index.Type() == VarType::String) return tasks_.Item(index.ToString());
    return tasks_.Item(index.ToInt32());
}

const TaskIdList& TaskNetwork::PredecessorIds(const std::string& taskId) const {
    return predecessors_[IndexOf(taskId, "Project.GetPredecessorTasks")];
}

TaskIdList& TaskNetwork::PredecessorIds(const std::string& taskId) {
    TaskIdList& ids = predecessors_[IndexOf(taskId, "Project.PredecessorIds")];
    ShapeChanged();  // the caller may change the list through the reference
    return ids;
}

const TaskIdList& TaskNetwork::PendingPredecessorIds(const std::string& taskId) const {
    return pending_[IndexOf(taskId, "Project.PendingPredecessorIds")];
}

TaskIdList& TaskNetwork::PendingPredecessorIds(const std::string& taskId) {
    waits_.reset();  // the caller may change the list
    return pending_[IndexOf(taskId, "Project.PendingPredecessorIds")];
}

void TaskNetwork::RaiseMissingPredecessor(const std::string& taskId, const std::string& predecessorId) {
    Raise(ErrorNumber::InvalidArgument, "Project.GetPredecessorTasks", MissingPredecessorText(taskId, predecessorId));
}

size_t TaskNetwork::IndexOf(const std::string& taskId, const char* source) const {
    int32_t position = tasks_.PositionOf(taskId);
    // An empty Id is refused too. The result is 0-based, for indexing the parallel lists.
    if (position == 0 || taskId.empty())
        Raise(ErrorNumber::InvalidArgument, source, "The project has no task with the Id \"" + taskId + "\".");
    return static_cast<size_t>(position - 1);
}

}  // namespace qm
