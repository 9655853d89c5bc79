/*
 * Runs the twelve group registrations one after another, calendar first and meetings last, so that
 * each group adds its procedures to ConditionFunctions.
 */
#include "conditions/Builtins.h"

namespace qm {

void RegisterAllBuiltins() {
    RegisterCalendarBuiltins();
    RegisterRuleHistoryBuiltins();
    RegisterBudgetBuiltins();
    RegisterTaskBuiltins();
    RegisterDeferredRowBuiltins();
    RegisterWorkerQueryBuiltins();
    RegisterWorkerActionBuiltins();
    RegisterHistoryWindowBuiltins();
    RegisterTeamMemberBuiltins();
    RegisterRecognitionBuiltins();
    RegisterStakeholderBuiltins();
    RegisterMeetingBuiltins();
}

}  // namespace qm
