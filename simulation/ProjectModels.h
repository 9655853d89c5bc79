#pragma once

#include <cstdint>

#include "runtime/Variant.h"

namespace qm {

class Project;
class Task;
class Worker;

// The project behaviour models: the hourly work, defect and urgency formulas and the
// stakeholders' attitudes. They store none of their results; the caller does.

// The worker's work output on the task for the hours; skillId receives the task skill the
// hour counts for.
double PrjMdl_Work(Project& project, Worker& worker, Task& task, int16_t hours, int16_t& skillId);
// The same from the capability the worker works the task with (WrkMdl_Capability) and the
// hours the worker has spent on it.
double PrjMdl_WorkWith(Worker& worker, double capability, int16_t hoursOnTask, int16_t hours);
// Defects the hour's (adjusted) work injects (positive) or removes (negative): the 16-bit
// integer 0 for a task in defect mode 2, a double otherwise.
Variant PrjMdl_Defects(Project& project, Task& task, Worker& worker, double work, double urgency);
// How much of the last 20 working days went into schedule, cost and status agenda items: 0 to 1.
double PrjMdl_Urgency(Project& project);

// A stakeholder's (1 to 5) current mutual trust and scope-change awareness, 0 to 1.
double PrjMdl_StakeholderMutualTrust(Project& project, int32_t stakeholder);
double PrjMdl_StakeholderScopeChangeAwareness(Project& project, int32_t stakeholder);

}  // namespace qm
