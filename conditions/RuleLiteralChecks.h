#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm {

class Condition;
class ScenarioDatabase;
class ScenarioFields;

// The rows of a scenario that rules name in their texts, case folded: every task Id, worker
// name, reference key and skill id, held back or not.
struct ScenarioNames {
    explicit ScenarioNames(ScenarioDatabase& database);

    std::set<std::string> tasks;
    std::set<std::string> workers;
    std::set<std::string> references;
    std::set<std::string> skills;
    // The rows the load holds back until a rule adds them.
    std::set<std::string> heldBackTasks;
    std::set<std::string> heldBackWorkers;
    std::set<std::string> heldBackReferences;
    // For each held-back task, the tasks its row names (predecessors and successor): all must
    // be in the project before it can be added.
    std::map<std::string, std::vector<std::string>> tasksNamedBy;
};

// One rule as the load read it, with its row's fields for a refusal.
struct LoadedRule {
    Condition& condition;
    const ScenarioFields& fields;
};

// Refuses a rule whose texts give a built-in a literal that makes the rule fail whenever that
// call runs: a task, worker, reference or skill that no row has; a held-back row that a call
// needs present while no other rule, nor this text before the call, adds it (a held-back task
// that ADDTASK adds counts as needing the held-back tasks its row names); a number, or a text a
// setter reads as one, outside what the built-in converts it to (16 or 32 bits, a stakeholder's
// number, the largest number), or a text that reads as no number there; a literal of another
// kind than the built-in reads (a number written as a text where only a setter of a worker's
// attribute reads one, a task list or a script name written as a number); a keyword where the
// built-in takes none (ANY, ACTIVE, TRUE or FALSE for a worker it must find, ACTIVE where a setter
// reads a number, anything but TRUE or FALSE for the autopilot, ACTIVE for the worker a setter
// or RESIGN changes in a rule whose trigger has no built-in that chooses a worker); a selector
// other than a number or ANY where TEAMMEMBEREXT finds its worker at every run (one the load
// keeps, not one held back until a rule adds him); an attribute code the built-in does not know,
// or a number of weeks, a QPI trend's count or a scaling factor of 0 or less.
// Every call of every text is checked, whatever stands before it. The refusal names the row and
// the field of the text.
// A value computed while the rule runs is checked then, by the built-in.
void CheckRuleLiterals(const std::vector<LoadedRule>& rules, const ScenarioNames& names);

}  // namespace qm
