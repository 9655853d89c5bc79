#pragma once

#include <memory>

#include "runtime/Collection.h"

namespace qm {

class DblObject;
class TaskNetwork;

// Appends to `plan` the planned cumulative cost at the end of every week of the schedule, and
// at its last day when that is not a week's end: each task's effort spread evenly over its early
// days (the day itself counting), as a share of the total effort, times the budget. The plan
// starts with 0 for day 0. The last day is the last task's late finish.
void AppendBudgetedCostPlan(Collection<std::shared_ptr<DblObject>>& plan, const TaskNetwork& network, double budget);

}  // namespace qm
