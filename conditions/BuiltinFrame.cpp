#include "conditions/BuiltinFrame.h"

#include "conditions/Condition.h"
#include "project/Task.h"
#include "runtime/RuntimeError.h"
#include "simulation/Project.h"

namespace qm {

namespace {

const char* KindName(int32_t kind) {
    switch (kind) {
    case Token::Number: return "a number";
    case Token::String: return "a text in quotes";
    default: return "a keyword";
    }
}

}  // namespace

std::optional<std::vector<TokenPtr>> TakeArguments(BuiltinCall& call, std::initializer_list<int32_t> kinds) {
    const auto count = static_cast<int16_t>(kinds.size());
    if (call.stack.Depth() < count) {
        Fail(call, std::string(call.function.name) + " takes " + std::to_string(count) + " arguments.");
        return std::nullopt;
    }
    std::vector<TokenPtr> arguments(kinds.size());
    for (auto slot = arguments.rbegin(); slot != arguments.rend(); ++slot) *slot = call.stack.Pop();
    size_t index = 0;
    for (int32_t kind : kinds) {
        if (arguments[index]->Kind() != kind) {
            Fail(call, "Argument " + std::to_string(index + 1) + " of " + std::string(call.function.name) +
                           " must be " + KindName(kind) + ".");
            return std::nullopt;
        }
        ++index;
    }
    return arguments;
}

bool Fail(BuiltinCall& call, std::string reason) {
    call.failure = std::move(reason);
    return BuiltinFailed;
}

void PushNumber(BuiltinCall& call, Variant value) {
    call.stack.Push(std::make_shared<Token>(Token::Number, std::move(value)));
}

void PushNull(BuiltinCall& call) { call.stack.Push(Token::NullToken()); }

Project& ProjectOf(const BuiltinCall& call) {
    Project* project = call.rule.GetProject();
    if (!project)
        Raise(ErrorNumber::ObjectNotSet, "ConditionFunctions",
              "Condition " + std::to_string(call.rule.Id()) + " belongs to no project.");
    return *project;
}

std::string TaskIdText(const Token& number) { return number.Value().ToString(); }

std::shared_ptr<Task> FindTask(const Project& project, const std::string& id) {
    for (const auto& task : project)
        if (task->Id() == id) return task;
    return nullptr;
}

}  // namespace qm
