#pragma once

#include <string>

#include "simulation/Project.h"

namespace qm {

class Condition;

// Checks of how a rule's trigger uses ANY and ACTIVE, on its parsed tokens in evaluation order.
// Each finding is one line ending in CR LF that names the rule by its id.

// The report for every rule of the collection, in order.
std::string ValidateConditions(const ConditionList& conditions);
// The repeated-ANY line, then the ACTIVE line, of one rule.
std::string ValidateCondition(Condition& condition);
// The line on ANY used more than once, or nothing.
std::string VerifyAnyUsage(Condition& condition);
// The line on ACTIVE used before ANY or without it, or nothing.
std::string VerifyActiveUsage(Condition& condition);

}  // namespace qm
