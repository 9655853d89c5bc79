#pragma once

#include <optional>

#include "interaction/Refusal.h"

namespace qm {

class Project;
class WeeklyStkhldrInteractions;

// The first reason to refuse the new week, checked against what the project has stored (the
// current week's team meetings and conferences, each worker's training), none when it passes:
// 1. a visit or survey without a worker on the project;
// 2. a weekday whose team meeting, conferences and 2 hours per new stakeholder meeting exceed 8;
// 3. a visit during the worker's conference, then during the worker's course, visit by visit;
// 4. one worker on two visits on one day.
// Status reports and education are not examined.
std::optional<Refusal> FindInteractionRefusal(Project& project, const WeeklyStkhldrInteractions& week);

// Runs the checks and tells the learner of a refusal (exclamation, one OK button); true when
// the week passed.
bool ValidateInteractions(Project& project, const WeeklyStkhldrInteractions& week);

}  // namespace qm
