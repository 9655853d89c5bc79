#include "project/Task.h"
#include "runtime/TextCompare.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

// Which worker works on which task. Only the slots' task positions and who holds which task are
// kept (until a slot, the pool or the network's tasks change): every answer reflects the task
// states and calendar of the moment, so a completion or reassignment counts at once.

namespace qm {

bool Project::IsActiveTask(const std::string& taskId) const {
    // An Id that names no task of the project is no task to work on.
    return !taskId.empty() && IsActiveAt(network_.PositionOf(taskId));
}

bool Project::IsActiveAt(int32_t position) const {
    if (position == 0) return false;
    const Task& task = *network_.Item(position);
    return task.State() == Task::InProgress && !task.IsDelayed(calendarTime_);
}

bool Project::WorksAt(const Worker& worker, int32_t position) const {
    return worker.IsOnProject() && WorkingTaskPosition(worker) == position;
}

int32_t Project::WorkingTaskPosition(const Worker& worker) const {
    for (const int32_t position : worker.SlotPositions(network_.Tasks()))
        if (IsActiveAt(position)) return position;
    return 0;
}

// The task's own Id, whatever the case of the slot's text, so that every comparison and
// budget booking downstream sees one spelling.
std::string Project::WorkingTask(const Worker& worker) const {
    const int32_t position = WorkingTaskPosition(worker);
    return position == 0 ? std::string() : network_.Item(position)->Id();
}

bool Project::CanWorkTask(const Worker& worker, const Task& task) const {
    return worker.IsOnProject() && worker.HoursRemaining() >= 1 && WorkingTask(worker) == task.Id();
}

TaskTeam Project::WorkersOnTask(const std::string& taskId) const {
    TaskTeam team;
    // Task ids are keys without regard to case: the position stands for every spelling.
    VisitWorkersAt(network_.PositionOf(taskId), [&](int32_t holder, const Worker&) {
        const auto& worker = resources_->Item(holder + 1);
        team.Add(worker, worker->Name());
        return true;
    });
    return team;
}

// Whether the team has a member, without building it.
bool Project::HasWorkersOnTask(const std::string& taskId) const {
    bool found = false;
    VisitWorkersAt(network_.PositionOf(taskId), [&found](int32_t, const Worker&) {
        found = true;
        return false;
    });
    return found;
}

}  // namespace qm
