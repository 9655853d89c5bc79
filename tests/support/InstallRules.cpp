#include "conditions/ConditionRules.h"

namespace {

// Every test program runs with the rule language installed, as the program is after start-up.
// Compiled into each test program (not the support library) so the linker keeps it.
const bool rulesInstalled = (qm::InstallConditionRules(), true);

}  // namespace
