#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conditions/ConditionFunctions.h"
#include "runtime/Variant.h"

namespace qm {

class Condition;
class Worker;

// The worker a worker argument names: for "ACTIVE" the pool's worker named exactly as the
// rule's active worker (none while that is empty); for a string the first pool worker whose
// upper-cased name equals it; nobody for any other token. Workers not on the project count.
std::shared_ptr<Worker> GetWorker(const Token& argument, const Condition& rule);

// Runs, for the worker whose value a twin has just pushed, the next step of the trigger: the
// terms after `position` and the operator or function after them. `result` is whether that
// step held (true too when nothing follows); a step that held leaves its value on the stack,
// one that did not is popped. Returns the error flag of the step; `failure`, when given,
// receives the failing built-in's reason.
bool EvalANY(Stack& stack, const std::vector<TokenPtr>& tokens, int16_t& position, Condition& rule, bool& result,
             std::string* failure = nullptr);

// Where a value twin puts the position back to its own function token, so that the next
// worker's turn (or the fallback after the scan) runs the following tokens again.
enum class AnyResume {
    AfterEachMiss,  // after every worker that does not qualify, on the project or not
    EachPoolTurn,   // at the start of every pool worker's turn, not after the last worker
    EachTrial,      // at the start of every trial of a worker on the project, not after the last
};

// The scan of a value twin (the call's worker argument was "ANY"): each worker on the project,
// in pool order, becomes the rule's active worker, `valueOf` that worker is pushed and EvalANY
// decides; the first worker for whom the step held stays active, with the step's value on the
// stack. When nobody qualifies, `fallback` is pushed where `resume` left the position and the
// active worker is the last one tried. Returns the error flag.
bool ScanAnyWorker(BuiltinCall& call, const std::function<Variant(Worker&)>& valueOf, AnyResume resume,
                   TokenPtr fallback);

// The scan of a yes/no twin: every pool worker in turn becomes the rule's active worker, and
// `question` is asked of those on the project until one answers yes. Returns whether one did;
// the active worker is that one, or the last worker of the pool. The position does not move.
bool AnyWorkerAnswersYes(Condition& rule, const std::function<bool(Worker&)>& question);

}  // namespace qm
