/*
 * Builds each project behaviour result by gathering the project state a formula needs and passing
 * it on, storing nothing. PrjMdl_Work finds the team on the task and the worker's capability, then
 * hands off to PrjMdl_WorkWith, which adds the worker's motivation and response and the current
 * settings' difficulty. The defect, urgency and stakeholder results read the task's defect mode,
 * the meeting or stakeholder history and the project's calendar time.
 */
#include "simulation/ProjectModels.h"

#include "project/Stakeholders.h"
#include "project/Task.h"
#include "runtime/AppSettings.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"
#include "simulation/WorkerModels.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderModel.h"
#include "workforce/TaskTeam.h"
#include "workforce/WorkModel.h"
#include "workforce/Worker.h"

namespace qm {

double PrjMdl_Work(Project& project, Worker& worker, Task& task, int16_t hours, int16_t& skillId) {
    TaskTeam team = project.WorkersOnTask(task.Id());
    const double capability = WrkMdl_Capability(worker, task, team, *project.Resources(), skillId);
    // hoursOnTask is the worker's running total on this task; hours is the span being worked in
    // this call.
    return PrjMdl_WorkWith(worker, capability, worker.HoursOnTask(task.Id()), hours);
}

double PrjMdl_WorkWith(Worker& worker, double capability, int16_t hoursOnTask, int16_t hours) {
    return WorkOutput(worker.WrkMdlMotivation(), capability, CurrentSettings()->Difficulty(), worker.Response(), hoursOnTask,
                      hours);
}

Variant PrjMdl_Defects(Project& project, Task& task, Worker& worker, double work, double urgency) {
    // Returns before DefectChange is called, so an untouched task yields an integer Variant rather
    // than a double, and callers must accept both types.
    if (task.DefectMode() == DefectsUntouched) return Variant(int16_t{0});
    return Variant(DefectChange(task.DefectMode(), worker.WrkMdlProjectKnowledge(), worker.WrkMdlMotivation(), work, urgency));
}

double PrjMdl_Urgency(Project& project) { return Urgency(*project.MeetingHistory(), project.CalendarTime()); }

double PrjMdl_StakeholderMutualTrust(Project& project, int32_t stakeholder) {
    // The stored trust is adjusted by the contact score of the trust interactions in the
    // stakeholder history as of the current calendar time; nothing is written back.
    const double stored = project.Stakeholders()->MutualTrust(stakeholder);
    return StakeholderAttitude(stored, StakeholderContactScore(*project.StakeholderHistory(), stakeholder, TrustInteractions),
                               project.CalendarTime());
}

double PrjMdl_StakeholderScopeChangeAwareness(Project& project, int32_t stakeholder) {
    // Same shape as mutual trust, but scored over the awareness interactions.
    const double stored = project.Stakeholders()->ScopeChangeAwareness(stakeholder);
    return StakeholderAttitude(stored,
                               StakeholderContactScore(*project.StakeholderHistory(), stakeholder, AwarenessInteractions),
                               project.CalendarTime());
}

}  // namespace qm
