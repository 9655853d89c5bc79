#include "conditions/Builtins.h"

namespace qm {

void RegisterAllBuiltins() {
    RegisterCalendarBuiltins();
    RegisterRuleHistoryBuiltins();
    RegisterBudgetBuiltins();
    RegisterTaskBuiltins();
    RegisterDeferredRowBuiltins();
}

}  // namespace qm
