#pragma once

#include <cstdint>
#include <memory>

#include "runtime/Collection.h"

namespace qm {

class Condition;
class Project;
class ScenarioDatabase;

// What the project does with its rules: load them from the scenario and run an evaluation pass.

// Appends one rule per row of table Conditions, in row order, each set up in the order the
// parser relies on (project and Id before the expressions). A missing or unreadable value
// (Id, EvalBasis, Silent and Trigger must be there) raises an error naming the row and field.
void LoadConditionRows(ScenarioDatabase& database, Project* project, Collection<std::shared_ptr<Condition>>& into);

// Visits the rules not fired yet in order. A rule the settings enable whose trigger holds at
// `basis` joins `fired` and fires at once, before the next rule is visited, so a rule fires
// at most once and its action's changes are seen by the rules visited after it. The rules that
// fired leave `conditions` when the pass ends (also when it ends in an error).
void EvaluateConditionPass(Collection<std::shared_ptr<Condition>>& conditions,
                           Collection<std::shared_ptr<Condition>>& fired, int32_t basis);

}  // namespace qm
