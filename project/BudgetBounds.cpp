/*
 * Maps each budget line kind to the most it can plan, and bounds a budget total by its number of
 * lines.
 */
#include "project/BudgetBounds.h"

#include <algorithm>

#include "project/WBS_DataEntry.h"

namespace qm {

double LargestPlanBudget(int32_t kind, double budget) {
    switch (kind) {
    case WBS_DataEntry::Labor:
    case WBS_DataEntry::Training:
    case WBS_DataEntry::StakeholderRelations: return kLargestPricedLine;
    case WBS_DataEntry::Contingency: return kLargestContingencyPlan;
    case WBS_DataEntry::Recognition: return kLargestRecognition;
    // Other kinds plan their approved budget, and a negative budget counts as 0.
    default: return std::max(budget, 0.0);
    }
}

double LargestBudgetTotal(int64_t lines) {
    return std::min(kLargestBudgetTotal, kLargestSingle - static_cast<double>(lines) * kRoundingRoomPerLine);
}

}  // namespace qm
