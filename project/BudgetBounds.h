#pragma once

#include <cstdint>

namespace qm {

// The budget tree adds its totals in single precision, which holds at most about 3.4E+38. Every
// amount that reaches a total is bounded where it is typed or loaded, so that the largest plan a
// scenario and a learner can make totals at most kLargestBudgetTotal:
//   a contingency line: twenty risks at 80 % of a cost of at most 1E+37      1.6E+38
//   the recognition line: at most 1E+37                                       0.1E+38
//   a labour, training or stakeholder line: a 32-bit sum of 16-bit costs    below 2.2E+9
//   a line of any other kind: its approved budget, as the scenario gives it
// The scenario's rows are checked at load: what their lines can plan, each counted as above, adds
// up to at most 3E+38, and so do their approved budgets above 0 (and below 0). The demo's tree,
// one contingency and one recognition line, leaves 1.3E+38 for its approved budgets. The 0.4E+38
// left below the single's limit is room for rounding: each of at most 32,767 additions rounds by
// half a unit in the last of 24 bits, 0.2 % of the total in all.
inline constexpr double kLargestBudgetTotal = 3e38;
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
