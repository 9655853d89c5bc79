/*
 * Prices the stakeholder plan week by week over every row, letting each week's status reports cost
 * once.
 */
#include "planning/StakeholderPlan.h"

#include "workforce/StakeholderInteraction.h"

namespace qm {

namespace {

// Weeks after this one are planned but not priced.
constexpr int16_t LastPricedWeek = 24;

}  // namespace

int32_t StakeholderPlan::Cost() const {
    int32_t total = 0;
    for (int16_t week = 1; week <= LastPricedWeek; ++week) {
        bool reportPriced = false;
        // The first row holding a status report this week pays for it; later rows' reports that
        // week are skipped, while their other actions are still added.
        for (const auto& row : *this) {
            const auto action = row->WeekNumItem(week);
            if (!action) continue;
            if (action->Action() == StakeholderInteraction::StatusReport) {
                if (reportPriced) continue;
                reportPriced = true;
            }
            total += action->Cost();
        }
    }
    return total;
}

}  // namespace qm
