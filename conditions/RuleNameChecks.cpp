#include "conditions/RuleNameChecks.h"

#include <optional>
#include <string_view>
#include <vector>

#include "conditions/BuiltinFrame.h"
#include "conditions/Condition.h"
#include "conditions/ConditionFunctions.h"
#include "project/ScenarioFields.h"
#include "project/ScenarioKeys.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScenarioDatabase.h"
#include "runtime/TextCompare.h"

namespace qm {

namespace {

enum class Named { Task, Worker, Reference };

// The built-ins whose first argument names a row of the scenario.
struct NamingBuiltin {
    std::string_view name;
    Named named;
};

constexpr NamingBuiltin kNamingBuiltins[] = {
    {"ADDTASK", Named::Task},           {"TASKPERCENTCOMPLETE", Named::Task}, {"DELAYTASK", Named::Task},
    {"MODIFYTASKSKILL", Named::Task},   {"SETTASKDEPENDENCY", Named::Task},   {"ADDRESOURCE", Named::Worker},
    {"ADDREFERENCE", Named::Reference},
};

std::set<std::string> KeysOf(ScenarioDatabase& database, const char* table, const char* field) {
    const std::vector<std::string> keys = FoldedKeys(database.ReadTable(table), table, field);
    return {keys.begin(), keys.end()};
}

// The text a refusal gives for a name that no row has.
std::string Unknown(std::string_view builtin, Named named, const std::string& name) {
    const char* what = named == Named::Task ? "the task " : named == Named::Worker ? "the worker " : "the reference ";
    const char* table = named == Named::Task ? "Tasks" : named == Named::Worker ? "Workers" : "References";
    return std::string(builtin) + " names " + what + name + ", which no row of table " + table + " has.";
}

// The literal as the text writes it: the lexer hands quoted texts over in capitals.
std::string AsWritten(const std::string& source, const std::string& value) {
    const size_t at = FoldCase(source).find(FoldCase(value));
    return at == std::string::npos ? value : source.substr(at, value.size());
}

// Checks one parsed text: its postfix list is run on a stack of the literals alone, so that each
// call's first argument is known when it is a literal. A calling form that reads the list itself
// ends the check of that text, which then stays with the built-ins.
void CheckExpression(RuleExpression& expression, const char* field, const ScenarioFields& fields,
                     const ScenarioNames& names) {
    if (expression.HasSyntaxError()) return;
    std::vector<const Token*> stack;  // nullptr for a value computed while the rule runs
    for (const TokenPtr& token : expression.Tokens()) {
        if (token->IsTerm()) {
            stack.push_back(token.get());
            continue;
        }
        size_t taken = token->IsBinaryOp() ? 2 : 1;
        bool result = true;
        if (token->Kind() == Token::Function) {
            const auto* name = std::get_if<std::string>(&token->Value().Raw());
            const BuiltinFunction* function = name ? ConditionFunctions::Find(*name) : nullptr;
            if (!function || function->form != CallingForm::Plain) return;
            taken = static_cast<size_t>(function->arguments);
            result = function->hasResult;
            if (stack.size() < taken) return;
            const Token* first = taken > 0 ? stack[stack.size() - taken] : nullptr;
            for (const NamingBuiltin& builtin : kNamingBuiltins) {
                if (builtin.name != *name || !first) continue;
                const std::string value = builtin.named == Named::Task ? TaskIdText(*first) : first->Value().ToString();
                const std::set<std::string>& known = builtin.named == Named::Task     ? names.tasks
                                                     : builtin.named == Named::Worker ? names.workers
                                                                                      : names.references;
                if (!known.count(FoldCase(value)))
                    fields.Refuse(field, ErrorNumber::InvalidArgument,
                                  Unknown(builtin.name, builtin.named, AsWritten(expression.Source(), value)));
            }
        }
        if (stack.size() < taken) return;
        stack.resize(stack.size() - taken);
        if (result) stack.push_back(nullptr);
    }
}

}  // namespace

ScenarioNames::ScenarioNames(ScenarioDatabase& database)
    : tasks(KeysOf(database, "Tasks", "Id")),
      workers(KeysOf(database, "Workers", "Name")),
      references(KeysOf(database, "References", "Key")) {}

void CheckRuleNames(Condition& condition, const ScenarioFields& fields, const ScenarioNames& names) {
    CheckExpression(condition.TriggerObject(), "Trigger", fields, names);
    CheckExpression(condition.ActionObject(1), "ResponseAction1", fields, names);
    CheckExpression(condition.ActionObject(2), "ResponseAction2", fields, names);
    CheckExpression(condition.ActionObject(3), "ResponseAction3", fields, names);
}

}  // namespace qm
