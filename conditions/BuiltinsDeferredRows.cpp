// Deferred scenario-row built-ins: they bring rows the scenario load held back into the
// running project. Each adds exactly one item, succeeds without a change when the item is
// there already (a rule may ask twice), or fails with the project unchanged: a key without
// a row goes to the rule's error path.

#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "project/RunLimit.h"
#include "references/References.h"
#include "runtime/Common.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"

namespace qm {

namespace {

bool HasRow(ScenarioDatabase& database, const char* table, const char* field, const Variant& key) {
    return !database.ReadWhere(table, field, key).empty();
}

bool AddReference(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::String});
    if (!arguments) return BuiltinFailed;
    Project& project = ProjectOf(call);
    const std::string key = (*arguments)[0]->Value().ToString();
    if (project.References()->ItemByKey(key)) return BuiltinSucceeded;
    if (!HasRow(*OpenScenarioDatabase(), "References", "Key", Variant(key)))
        return Fail(call, "ADDREFERENCE: the scenario has no reference " + key + ".");
    project.LoadDeferredReference(key);
    return BuiltinSucceeded;
}

bool AddResource(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::String});
    if (!arguments) return BuiltinFailed;
    Project& project = ProjectOf(call);
    const std::string name = (*arguments)[0]->Value().ToString();
    const auto& pool = project.Resources();
    if (!pool) return Fail(call, "ADDRESOURCE: the project has no worker pool.");
    for (const auto& worker : *pool)
        if (EqualsNoCase(worker->Name(), name)) return BuiltinSucceeded;
    std::unique_ptr<ScenarioDatabase> database = OpenScenarioDatabase();
    if (!HasRow(*database, "Workers", "Name", Variant(name)))
        return Fail(call, "ADDRESOURCE: the scenario has no worker " + name + ".");
    pool->LoadDeferredResource(*database, project, name);
    return BuiltinSucceeded;
}

bool AddTask(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number});
    if (!arguments) return BuiltinFailed;
    const std::string id = TaskIdText(*(*arguments)[0]);
    try {
        // The loader refuses a row it cannot add (none, or naming tasks the project lacks)
        // before it changes anything, and leaves a task already there as it is.
        ProjectOf(call).LoadDeferredTask(id);
    } catch (const RunLimitReached&) {
        throw;  // not the rule's fault: the week is undone and the project stops
    } catch (const RuntimeError& error) {
        return Fail(call, "ADDTASK: " + error.Description());
    }
    return BuiltinSucceeded;
}

}  // namespace

void RegisterDeferredRowBuiltins() {
    ConditionFunctions::Register("AddReference", AddReference);
    ConditionFunctions::Register("AddResource", AddResource);
    ConditionFunctions::Register("AddTask", AddTask);
}

}  // namespace qm
