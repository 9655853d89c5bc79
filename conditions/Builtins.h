#pragma once

namespace qm {

// Each group of built-in functions registers its procedures with ConditionFunctions.
void RegisterCalendarBuiltins();     // calendar, progress, difficulty and program control
void RegisterRuleHistoryBuiltins();  // rule history, responses and chance
void RegisterBudgetBuiltins();       // budget, QPI and schedule status
void RegisterTaskBuiltins();         // tasks and defect pools
void RegisterDeferredRowBuiltins();  // deferred scenario rows

// Registers every group. The registry calls it itself the first time it is used, so neither
// the program nor a test has to; calling it again re-installs the built-in procedures.
void RegisterAllBuiltins();

}  // namespace qm
