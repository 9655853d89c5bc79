#pragma once

namespace qm {

// Installs the rule language as the run's rule engine (simulation/RuleEngine.h): loading the
// Conditions table, the evaluation passes and the rules' session records. Call once at start-up.
void InstallConditionRules();

}  // namespace qm
