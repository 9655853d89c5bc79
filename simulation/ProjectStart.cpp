/*
 * Starts the project: schedules it, fixes the baseline and cost plan, opens the first task at day
 * 0 with no float, and records the first weekly figures.
 */
#include "project/Task.h"
#include "runtime/Numeric.h"
#include "simulation/Project.h"

namespace qm {

void Project::Start() {
    CalcCritcalPath();
    SetBaseline();
    InitBudgetedCostPlan();
    const std::shared_ptr<Task>& first = GetFirstTask();
    first->SetState(Task::InProgress);
    first->SetEarlyStartDay(0);
    first->SetEarlyFinishDay(AddInt16(first->EarlyStartDay(), first->Duration()));
    first->SetFloat(0);
    RecordWeeklySeries();
}

}  // namespace qm
