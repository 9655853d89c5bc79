/*
 * Holds the one installed rule engine in a function-local static pointer; Rules raises "object not
 * set" until one is installed.
 */
#include "simulation/RuleEngine.h"

#include "runtime/RuntimeError.h"

namespace qm {

namespace {
RuleEngine*& InstalledEngine() {
    static RuleEngine* engine = nullptr;
    return engine;
}
}  // namespace

RuleEngine& Rules() {
    if (!InstalledEngine()) Raise(ErrorNumber::ObjectNotSet, "Project", "The rule language is not installed.");
    return *InstalledEngine();
}

// Installing null puts Rules back to raising.
void InstallRuleEngine(RuleEngine* engine) { InstalledEngine() = engine; }

}  // namespace qm
