/*
 * Fits the rule language to the run's RuleEngine interface. Loading and evaluation passes go to
 * the free functions of ConditionPass, and conditions are written and read as whole objects
 * through the archive. Before the rules are used, FiredDay is checked on each fired rule and each
 * rule gets its project back. Week states are recorded and restored in list order.
 * InstallConditionRules hands one instance to InstallRuleEngine.
 */
#include "conditions/ConditionRules.h"

#include <string>

#include "conditions/Condition.h"
#include "conditions/ConditionPass.h"
#include "runtime/Archive.h"
#include "simulation/RuleEngine.h"

namespace qm {

namespace {

class ConditionRules final : public RuleEngine {
public:
    void LoadConditionRows(ScenarioDatabase& database, Project* project, ConditionList& into) override {
        qm::LoadConditionRows(database, project, into);
    }
    void EvaluateConditionPass(ConditionList& conditions, ConditionList& fired, int32_t basis) override {
        qm::EvaluateConditionPass(conditions, fired, basis);
    }
    void WriteConditions(Archive& archive, const ConditionList& conditions) override { archive.WriteObject(conditions); }
    void ReadConditions(Archive& archive, ConditionList& into) override { archive.ReadObject(into); }
    std::shared_ptr<Persistent> CreateCondition() override { return std::make_shared<Condition>(); }
    // A rule fires on the project's day, which starts at 0 and only grows: HASFIRED's 16-bit
    // difference of the days could overflow only for a day before it.
    void RefuseWhatNoRunWrites(const Archive& archive, const ConditionList& fired) override {
        for (const auto& rule : fired)
            if (rule->FiredDay() < 0)
                archive.RaiseDamaged("its fired rule " + std::to_string(rule->Id()) + " has the FiredDay " +
                                         std::to_string(rule->FiredDay()) + ", before the day 0 a run starts on",
                                     *rule, "FiredDay");
    }
    void AttachConditions(ConditionList& conditions, Project* project) override {
        for (const auto& rule : conditions) rule->SetProject(project);
    }
    void RecordWeekStates(const ConditionList& conditions, std::vector<RuleWeekState>& into) override {
        // Appends one state per rule, in list order, so RestoreWeekStates can read them back by
        // position.
        for (const auto& rule : conditions) into.push_back(rule->WeekState());
    }
    void RestoreWeekStates(const ConditionList& conditions, const std::vector<RuleWeekState>& states,
                           size_t& next) override {
        // Reads from `next` onward, one state per rule in list order, and advances `next` so calls
        // for several lists can share one vector; once the states run out, the remaining rules
        // keep their current state.
        for (const auto& rule : conditions)
            if (next < states.size()) rule->PutBackWeekState(states[next++]);
    }
};

}  // namespace

void InstallConditionRules() {
    // It lives as long as the program.
    static ConditionRules rules;
    // The static instance outlives this call, so the pointer handed over stays valid; a second
    // call installs the same instance again.
    InstallRuleEngine(&rules);
}

}  // namespace qm
