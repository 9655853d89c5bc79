/*
 * Applies the Stakeholder Relations grid's edits to the plan rows, and decides what the week cell
 * dialog offers each group and how that dialog is titled.
 */
#include "planning/StakeholderPlanEdits.h"

#include "planning/StakeholderPlan.h"
#include "workforce/StakeholderInteraction.h"

namespace qm {

namespace {

// These are the group codes the line items store, 1 to 5 in this order.
enum Stakeholder : int32_t { Customer = 1, Sponsor, Users, Subcontractors, ExecutiveManagement };

}  // namespace

void SetRowStakeholder(StakeholderPlan& plan, int32_t row, int32_t stakeholder) {
    // Rows count from 1: with 3 rows, row 4 (or row 9) appends one row as the fourth, never
    // leaving a gap.
    if (row > plan.Count()) {
        auto line = std::make_shared<StakeholderPlanLineItem>();
        line->SetStakeholder(stakeholder);
        plan.Add(std::move(line));
    } else {
        plan.Item(row)->SetStakeholder(stakeholder);
    }
}

std::shared_ptr<StakeholderPlanAction> WeekActionToEdit(StakeholderPlanLineItem& row, int16_t week) {
    if (auto planned = row.WeekNumItem(week)) return planned;
    auto action = std::make_shared<StakeholderPlanAction>();
    // The week is set before Add because Add keys the action by its week number at that moment.
    action->SetWeekNum(week);
    row.Add(action);
    return action;
}

bool ActionOffered(int32_t stakeholder, int32_t action) {
    switch (action) {
    case StakeholderInteraction::Visit:
        return stakeholder == Customer || stakeholder == Users || stakeholder == Subcontractors;
    case StakeholderInteraction::Education: return stakeholder == Customer || stakeholder == Subcontractors;
    case StakeholderInteraction::Survey: return stakeholder == Users;
    // Code 0, which clears the week, is offered to every group, as meetings and reports are.
    case 0:
    case StakeholderInteraction::Meeting:
    case StakeholderInteraction::StatusReport: return true;
    default: return false;
    }
}

std::string StakeholderWeekCaption(const StakeholderPlanLineItem& row, int16_t week) {
    return row.StakeholderName() + ": Week " + std::to_string(week);
}

}  // namespace qm
