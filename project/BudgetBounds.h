#pragma once

#include <cstdint>

namespace qm {

// The budget tree adds its totals in single precision, which holds at most about 3.4E+38. Every
// amount that reaches a total is bounded where it is typed or loaded, so that the largest plan a
// scenario and a learner can make totals at most kLargestBudgetTotal:
//   a contingency line: twenty risks at 80 % of a cost of at most 1E+37      1.6E+38
//   the recognition line the Budget tab takes an amount for: at most 1E+37    0.1E+38
//   any other recognition line                                                0
//   a labour, training or stakeholder line: a 32-bit sum of 16-bit costs    below 2.2E+9
//   a line of any other kind: its approved budget, as the scenario gives it
// The scenario's rows are checked at load, each as often as the run can add it to the tree: what
// their lines can plan, each counted as above, adds up to at most kLargestBudgetTotal, and so do
// their approved budgets above 0 (and below 0). Two contingency lines and the recognition line
// leave 0.0995E+38 for the approved budgets of planned items.
// What is left below the single's limit is the room rounding needs. A tree the Budget tab can list
// holds at most 32,767 lines (its 16-bit line count), so a total takes at most 32,767 additions,
// of amounts that each keep the total below the limit. Each adds in double
// precision, rounding by at most 2^75 below the limit, then rounds to a single by at most half a
// unit in its last place, 2^103 below the limit: 32,767 x (2^103 + 2^75) = 3.3230E+35. The
// limit a total is refused past, 3.402823466E+38, less that room is 3.39950050E+38; the bound
// is the shorter number just below it.
inline constexpr double kLargestBudgetTotal = 3.3995e38;
inline constexpr double kBudgetTotalRoundingRoom = 32767 * (0x1p103 + 0x1p75);
static_assert(kLargestBudgetTotal + kBudgetTotalRoundingRoom <= 3.402823466e38);
// The largest cost or schedule impact of a risk, and the largest recognition amount.
inline constexpr double kLargestRiskImpact = 1e37;
inline constexpr double kLargestRecognition = 1e37;
// What a contingency line plans at the most: the plan's twenty entries, each at 80 %.
inline constexpr double kLargestContingencyPlan = 20 * 0.8 * kLargestRiskImpact;
// What a labour, training or stakeholder line plans at the most: their sums are 32-bit.
inline constexpr double kLargestPricedLine = 2147483647.0;

// The most a budget line of this kind and approved budget can plan, as the bounds above allow.
double LargestPlanBudget(int32_t kind, double budget);

}  // namespace qm
