/*
 * Walks the plan's rows for one week and stops at the first row whose Hire or Task action the
 * named worker's status or slots do not meet. Each row is judged alone, and a project without a
 * plan always matches.
 */
#include "shell/StaffingMatchesPlan.h"

#include "planning/ResourcePlan.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

namespace {


bool HoldsOneOf(const Worker& worker, const ResourcePlanAction& action) {
    // A slot counts as free here only when it is empty; the autopilot also treats a slot holding a
    // completed task as free.
    const bool slotFree = worker.TaskAssignment(1).empty() || worker.TaskAssignment(2).empty() ||
                          worker.TaskAssignment(3).empty();
    // Counted wider than the ids: a count of 32767 would wrap a 16-bit one.
    for (int i = 1; i <= action.TaskCount(); ++i) {
        const std::string id = action.TaskItem(static_cast<int16_t>(i));
        if (id.empty() ? slotFree : worker.IsAssignedToTask(id)) return true;
    }
    return false;
}

bool RowIsMet(const Project& project, const ResourcePlanLineItem& row, const ResourcePlanAction& action) {
    if (action.Action() != ResourcePlanAction::Hire && action.Action() != ResourcePlanAction::WorkOnTasks) return true;
    if (row.ResourceName().empty()) return false;
    const auto worker = project.Resources() ? project.Resources()->Worker(row.ResourceName()) : nullptr;
    if (!worker) return true;
    if (worker->Status() == Worker::InPool) return false;
    // A Hire is met by any status but InPool, and a Task action on a worker not on the project
    // passes as well.
    return action.Action() != ResourcePlanAction::WorkOnTasks || !worker->IsOnProject() || HoldsOneOf(*worker, action);
}

}  // namespace

bool StaffingMatchesPlan(const Project& project, int16_t week) {
    if (!project.ResourcePlan()) return true;
    for (const auto& row : *project.ResourcePlan()) {
        const auto action = row->WeekNumItem(week);
        if (action && !RowIsMet(project, *row, *action)) return false;
    }
    return true;
}

}  // namespace qm
