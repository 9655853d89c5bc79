#include "shell/Autopilot.h"

#include <string_view>
#include <unordered_map>

#include "planning/ResourcePlan.h"
#include "planning/ResourcePlanNames.h"
#include "project/Task.h"
#include "runtime/AppSettings.h"
#include "runtime/Numeric.h"
#include "runtime/TextCompare.h"
#include "shell/WeekToRun.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

constexpr int16_t LookAheadWeeks = 6;
constexpr int16_t Slots = 3;

// A slot holding an id that names no task of the project counts as holding an unfinished task:
// it is kept, not overwritten.
bool HoldsCompletedTask(const Project& project, const std::string& taskId) {
    const int32_t position = project.Network().PositionOf(taskId);
    return position != 0 && project.Item(position)->State() == Task::Complete;
}

bool SlotIsFree(const Project& project, const Worker& worker, int16_t slot) {
    const std::string held = worker.TaskAssignment(slot);
    return held.empty() || HoldsCompletedTask(project, held);
}

void ReleaseWhenDone(const Project& project, Worker& worker) {
    if (worker.IsOnProject() && SlotIsFree(project, worker, 1)) worker.SetStatus(Worker::InPool);
}

void PlaceOneTask(const Project& project, Worker& worker, const ResourcePlanAction& action) {
    // A task text the plan may not hold (from a session saved before the plan was checked) is
    // carried out as it would be read: not at all, rather than by its empty ids.
    if (!worker.IsOnProject() || !TaskTextFormProblem(action.Task()).empty()) return;
    const int16_t ids = action.TaskCount();
    for (int16_t slot = 1; slot <= Slots; ++slot) {
        const std::string held = worker.TaskAssignment(slot);
        // Counted wider than the ids: a count of 32767 would wrap a 16-bit one.
        for (int i = 1; i <= ids; ++i) {
            std::string id = action.TaskItem(static_cast<int16_t>(i));
            if (EqualsNoCase(held, id) || SlotIsFree(project, worker, slot)) {
                worker.SetTaskAssignment(slot, std::move(id));
                return;
            }
        }
    }
}

// The pool by exact name, as Resources::Worker finds them (the last of a name wins): the plan's
// rows are looked up once for each of the weeks ahead.
std::unordered_map<std::string_view, Worker*> WorkersByName(const Resources& pool) {
    std::unordered_map<std::string_view, Worker*> byName;
    byName.reserve(static_cast<size_t>(pool.Count()));
    for (const auto& worker : pool) byName[worker->Name()] = worker.get();
    return byName;
}

}  // namespace

void Autopilot(const AppSettings& settings, Project& project) {
    if (!settings.Autopilot() || !project.ResourcePlan() || !project.Resources()) return;
    const int16_t thisWeek = WeekToRun(project);
    const int16_t lastWeek = AddInt16(thisWeek, LookAheadWeeks);
    const auto workers = WorkersByName(*project.Resources());
    for (int32_t w = thisWeek; w <= lastWeek; ++w) {
        const auto week = static_cast<int16_t>(w);
        for (const auto& row : *project.ResourcePlan()) {
            const auto action = row->WeekNumItem(week);
            if (!action || row->ResourceName().empty()) continue;
            const auto found = workers.find(row->ResourceName());
            if (found == workers.end()) continue;
            Worker* const worker = found->second;
            switch (action->Action()) {
            case ResourcePlanAction::Hire:
                if (week == thisWeek && worker->Status() == Worker::InPool) worker->SetStatus(Worker::Requested);
                break;
            case ResourcePlanAction::Release: ReleaseWhenDone(project, *worker); break;
            case ResourcePlanAction::WorkOnTasks: PlaceOneTask(project, *worker, *action); break;
            default: break;
            }
        }
    }
}

}  // namespace qm
