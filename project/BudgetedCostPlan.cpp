/*
 * Builds the budgeted cost curve. Each day it sums the effort that started tasks have planned by
 * then. On every fifth day and on the last day it records that share of the total effort times the
 * budget.
 */
#include "project/BudgetedCostPlan.h"

#include "project/Task.h"
#include "project/TaskNetwork.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Numeric.h"

namespace qm {

namespace {
// Hours of the task's effort planned by the end of `day`.
double PlannedEffort(const Task& task, int16_t day) {
    if (day >= task.EarlyFinishDay() || task.Duration() == 0) return task.Effort();
    int16_t daysIn = AddInt16(SubInt16(day, task.EarlyStartDay()), 1);
    // For example, effort 40 with early start 3 and duration 4 is two days in at day 4, so it
    // counts 40 x 2 / 4 = 20 hours.
    return task.Effort() * daysIn / task.Duration();
}
}  // namespace

void AppendBudgetedCostPlan(Collection<std::shared_ptr<DblObject>>& plan, const TaskNetwork& network, double budget) {
    plan.Add(std::make_shared<DblObject>(0.0));
    double totalEffort = 0;
    for (const auto& task : network) totalEffort += task->Effort();
    int16_t lastDay = network.GetLastTask()->LateFinishDay();
    for (int32_t counter = 1; counter <= lastDay; ++counter) {
        auto day = static_cast<int16_t>(counter);
        double planned = 0;
        for (const auto& task : network)
            if (task->EarlyStartDay() <= day) planned += PlannedEffort(*task, day);
        // The effort is summed on every day, but only the week ends and the last day add an entry.
        if (day % 5 != 0 && day != lastDay) continue;
        // Without effort there is nothing to spread the budget by.
        double value = totalEffort == 0 ? 0.0 : planned / totalEffort * budget;
        plan.Add(std::make_shared<DblObject>(value));
    }
}

}  // namespace qm
