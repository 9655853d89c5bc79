/*
 * Resolves the worker arguments of condition built-ins and runs the ANY scans, which try a
 * trigger's next step once per worker. The pool is reached through the rule's project, and there
 * is no pool when the rule has none. ScanAnyWorker makes each on-project worker active, pushes one
 * shared token holding that worker's value, and lets EvalANY push the following terms and dispatch
 * the operator after them. Between workers, the position is put back as AnyResume says.
 * AnyWorkerAnswersYes asks a predicate instead and never moves the position.
 */
#include "conditions/AnyScan.h"

#include "conditions/Condition.h"
#include "runtime/RuntimeError.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// Null when the rule belongs to no project, which callers treat as having no workers.
std::shared_ptr<Resources> PoolOf(const Condition& rule) {
    Project* project = rule.GetProject();
    return project ? project->Resources() : nullptr;
}

// A step's value read as a condition: booleans as they are, the null token false, numbers
// true when not 0; other texts are a run-time type fault.
bool HeldFor(const Token& token) {
    // A boolean is read directly; anything else is false when null and otherwise converted by
    // ToBool.
    if (const auto* flag = std::get_if<bool>(&token.Value().Raw())) return *flag;
    return !token.IsNull() && token.Value().ToBool();
}

// Whether `upper` is `text` with its ASCII letters upper-cased, without making that copy:
// every look-up of a worker by name runs it on the whole pool.
bool IsUpperCaseOf(std::string_view upper, std::string_view text) {
    if (upper.size() != text.size()) return false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Only a to z are mapped, so "ANN" matches "Ann" but "ann" does not.
        if (upper[at] != (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c)) return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Worker> GetWorker(const Token& argument, const Condition& rule) {
    std::shared_ptr<Resources> pool = PoolOf(rule);
    if (!pool) return nullptr;
    if (IsKeyword(argument, "ACTIVE"))
        return rule.ActiveEntity().empty() ? nullptr : pool->Worker(rule.ActiveEntity());
    if (argument.Kind() == Token::String) {
        const auto* written = std::get_if<std::string>(&argument.Value().Raw());
        // A token whose value is not held as text is converted once here, not once per worker.
        const std::string name = written ? std::string() : argument.Value().ToString();
        for (const auto& worker : *pool)
            if (IsUpperCaseOf(written ? *written : name, worker->Name())) return worker;
    }
    return nullptr;
}

bool EvalANY(Stack& stack, const std::vector<TokenPtr>& tokens, int16_t& position, Condition& rule, bool& result,
             std::string* failure) {
    result = false;
    const auto last = static_cast<int16_t>(tokens.size());
    // Nothing follows the twin's function: the step counts as held, with no error.
    if (position >= last) {
        result = true;
        return false;
    }
    TokenPtr taken;
    do {
        ++position;
        // `position` ends one past the token taken; the loop pushes terms until it takes a
        // non-term or reaches the end.
        taken = tokens[static_cast<size_t>(position) - 1];
        if (taken->IsTerm()) stack.Push(taken);
    } while (taken->IsTerm() && position < last);
    // A list that ends in terms leaves a term here, which the dispatcher refuses.
    if (ConditionFunctions::FunctionDispatch(*taken, stack, tokens, position, rule, failure)) return true;
    TokenPtr top = stack.top();
    if (!top) {
        if (failure) *failure = "The step after ANY leaves no value to test each worker by.";
        return true;
    }
    result = HeldFor(*top);
    // A held step leaves its value on the stack for the caller.
    if (!result) stack.Pop();
    return false;
}

bool ScanAnyWorker(BuiltinCall& call, const std::function<Variant(Worker&)>& valueOf, AnyResume resume,
                   TokenPtr fallback) {
    if (!call.tokens || !call.position)
        Raise(ErrorNumber::InvalidArgument, "ScanAnyWorker",
              std::string(call.function.name) + " is not called with the postfix list it needs for ANY.");
    int16_t& position = *call.position;
    const int16_t remembered = position;
    // One result token, given each worker's value in turn.
    auto value = std::make_shared<Token>(Token::Number, Variant());
    bool found = false;
    bool error = false;
    if (std::shared_ptr<Resources> pool = PoolOf(call.rule)) {
        for (const auto& worker : *pool) {
            // With EachPoolTurn the position returns to `remembered` before each pool worker, so
            // after the last worker it stays wherever EvalANY stopped.
            if (resume == AnyResume::EachPoolTurn) position = remembered;
            if (!worker->IsOnProject()) {
                if (resume == AnyResume::AfterEachMiss) position = remembered;
                continue;
            }
            if (resume == AnyResume::EachTrial) position = remembered;
            // Set before the value is taken, so the step's own functions see this worker as
            // ACTIVE.
            call.rule.SetActiveEntity(worker->Name());
            value->SetValue(valueOf(*worker));
            call.stack.Push(value);
            error = EvalANY(call.stack, *call.tokens, position, call.rule, found, &call.failure);
            if (found || error) break;
            if (resume == AnyResume::AfterEachMiss) position = remembered;
        }
    }
    // After an error nothing is pushed, and the failure text is already in `call.failure`.
    if (!found && !error) call.stack.Push(std::move(fallback));
    return error;
}

bool AnyWorkerAnswersYes(Condition& rule, const std::function<bool(Worker&)>& question) {
    std::shared_ptr<Resources> pool = PoolOf(rule);
    if (!pool) return false;
    for (const auto& worker : *pool) {
        rule.SetActiveEntity(worker->Name());
        // The active worker is set before the on-project test, so a worker off the project can
        // stay active after the loop.
        if (worker->IsOnProject() && question(*worker)) return true;
    }
    return false;
}

}  // namespace qm
