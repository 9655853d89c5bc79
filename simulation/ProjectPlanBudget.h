#pragma once

namespace qm {

class Project;

// Prices the plan budget of every unlocked leaf of the project's budget tree from the project's
// plans: the resource plan's labour by task, the education, stakeholder and contingency plans.
// A recognition leaf keeps the plan budget the learner entered; a leaf of any other kind takes
// its approved budget. Nothing without a budget tree.
void CalculateProjectPlanBudget(Project& project);

}  // namespace qm
