#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qm {

class StakeholderPlan;
class StakeholderPlanAction;
class StakeholderPlanLineItem;

// The edits of the Stakeholder Relations tab and its week cell dialog, by plan row (from 1;
// grid row r shows plan row r).

// The grid offers 15 rows.
inline constexpr int32_t StakeholderPlanRows = 15;

// Gives plan row `row` the stakeholder (1 Customer .. 5 Executive Management); a row past the
// plan's end appends a new row. A row keeps its actions, even those the new stakeholder would
// not be offered.
void SetRowStakeholder(StakeholderPlan& plan, int32_t row, int32_t stakeholder);

// The row's action of the week: the one planned, or a new one with code 0 added to the row at once.
std::shared_ptr<StakeholderPlanAction> WeekActionToEdit(StakeholderPlanLineItem& row, int16_t week);

// Whether the week cell dialog offers the action (0 none .. 5 survey) for the stakeholder: none,
// meeting and status report to all; visits to the customer, users and subcontractors; training
// to the customer and subcontractors; surveys to the users.
bool ActionOffered(int32_t stakeholder, int32_t action);

// The week cell dialog's caption: "Customer: Week 5".
std::string StakeholderWeekCaption(const StakeholderPlanLineItem& row, int16_t week);

}  // namespace qm
