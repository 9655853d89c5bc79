#pragma once

#include <set>
#include <string>

namespace qm {

class Condition;
class ScenarioDatabase;
class ScenarioFields;

// The names a scenario's rows give, which rules name in their texts: every task Id, worker name
// and reference key, held back or not, case folded.
struct ScenarioNames {
    explicit ScenarioNames(ScenarioDatabase& database);

    std::set<std::string> tasks;
    std::set<std::string> workers;
    std::set<std::string> references;
};

// Refuses a rule whose texts call a built-in with a literal naming a task, worker or reference
// that no row of the scenario has: the rule would fail every time it ran, and the change it
// stands for would never happen. The refusal names the row and the field of the text. A name
// computed while the rule runs is checked then, by the built-in.
void CheckRuleNames(Condition& condition, const ScenarioFields& fields, const ScenarioNames& names);

}  // namespace qm
