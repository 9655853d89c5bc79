#pragma once

#include <string>
#include <vector>

namespace qm {

class Project;

// Prices the plan budget of every unlocked leaf of the project's budget tree from the project's
// plans: the resource plan's labour by task, the education, stakeholder and contingency plans.
// A recognition leaf keeps the plan budget the learner entered; a leaf of any other kind takes
// its approved budget. Nothing without a budget tree.
void CalculateProjectPlanBudget(Project& project);

// What the week that locks the plan budgets tells of the unlocked lines the project's plans
// cannot price (each keeps the figure it holds, $0 where the Budget tab priced it): one text a
// line, naming it and why. Sets nothing.
std::vector<std::string> UnpricedPlanLines(Project& project);

// What to tell the learner of a session whose budget holds a total that single precision cannot
// (one saved before the amounts were bounded, or made by hand): which total of which line, once
// the plan budgets are priced as the Budget tab prices them. Empty when every total holds.
std::string UnheldBudgetTotal(Project& project);

}  // namespace qm
