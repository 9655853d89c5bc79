#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace qm {

class Archive;
class Condition;
class Persistent;
class Project;
class ScenarioDatabase;

using ConditionList = Collection<std::shared_ptr<Condition>>;

// What a week can change of one rule: the worker its last evaluation bound, the day it fired,
// the response chosen, and which of its four expressions (trigger, actions 1 to 3) have shown
// their evaluation error. Its texts and parsed forms never change while the project runs.
struct RuleWeekState {
    std::string activeEntity;
    int16_t firedDay = 0;
    int16_t response = 0;
    uint8_t evaluationErrorsShown = 0;  // bit 0 the trigger, bits 1 to 3 the actions
};

// The scenario's rules as the run uses them. The rule language stands on the whole project, a
// layer above the run, so the run reaches it through this interface; the program, qm-simrun and
// the tests install the rule language's own (InstallConditionRules) at start-up, as they
// install the prompter.
class RuleEngine {
public:
    virtual ~RuleEngine() = default;

    // Appends one rule of `project` per row of table Conditions, in row order; a bad row raises
    // an error naming the row and field.
    virtual void LoadConditionRows(ScenarioDatabase& database, Project* project, ConditionList& into) = 0;
    // Visits the rules not fired yet in order; one whose trigger holds at `basis` moves to
    // `fired` and fires at once.
    virtual void EvaluateConditionPass(ConditionList& conditions, ConditionList& fired, int32_t basis) = 0;

    // The rules' records in a session file: the list as a collection record, and a new, empty
    // rule for the session-file reader to read one member into.
    virtual void WriteConditions(Archive& archive, const ConditionList& conditions) = 0;
    virtual void ReadConditions(Archive& archive, ConditionList& into) = 0;
    virtual std::shared_ptr<Persistent> CreateCondition() = 0;
    // Refuses, as a damaged session file, a fired rule of `fired` (just read) that no run fires.
    virtual void RefuseWhatNoRunWrites(const Archive& archive, const ConditionList& fired) = 0;
    // Makes every rule of the list a rule of `project` (after its records were read back).
    virtual void AttachConditions(ConditionList& conditions, Project* project) = 0;
    // The record of a week's start shares the rules themselves: these append what the week can
    // change of each rule of the list, in its order, and put it back from `states[next]` on.
    virtual void RecordWeekStates(const ConditionList& conditions, std::vector<RuleWeekState>& into) = 0;
    virtual void RestoreWeekStates(const ConditionList& conditions, const std::vector<RuleWeekState>& states,
                                   size_t& next) = 0;
};

// The installed rule engine; "object not set" when none is installed.
RuleEngine& Rules();
void InstallRuleEngine(RuleEngine* engine);

}  // namespace qm
