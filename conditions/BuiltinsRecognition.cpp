/*
 * Two built-ins ask the project's recognition history whether a reward of a given kind was given
 * within a window of weeks, and push the answer as a number. TeamRecognized asks about the team.
 * IndividualRecognized asks about one named worker, the rule's ACTIVE worker, or ANY worker on the
 * project. A worker who cannot be named gives false.
 */
#include <string>

#include "conditions/AnyScan.h"
#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "conditions/WorkerArguments.h"
#include "simulation/Project.h"
#include "workforce/RecognitionHistory.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

bool TeamRecognized(BuiltinCall& call) {
    const auto arguments = TakeArguments(call, {Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    const auto history = ProjectOf(call).RecognitionHistory();
    const int32_t kind = (*arguments)[0]->Value().ToInt32();
    // A window reaching before week 1 answers false: the history says so.
    PushNumber(call, history->TeamRecognized(kind, (*arguments)[1]->Value().ToInt16()));
    return BuiltinSucceeded;
}

bool IndividualRecognized(BuiltinCall& call) {
    if (call.stack.Depth() < 3) return BuiltinFailed;
    const auto arguments = PopArguments(call.stack, 3);
    const Token& argument = *arguments[0];
    // The two numbers are checked before the worker argument, so a call that is wrong in both ways
    // reports the numbers.
    if (!IsNumber(*arguments[1]) || !IsNumber(*arguments[2]))
        return Fail(call, "INDIVIDUALRECOGNIZED takes a reward kind and a number of weeks as numbers.");
    if (!IsNameOrActive(argument) && !IsKeyword(argument, "ANY"))
        return Fail(call, "INDIVIDUALRECOGNIZED takes a worker's name in quotes, ACTIVE or ANY.");
    const auto history = ProjectOf(call).RecognitionHistory();
    const Variant& kind = arguments[1]->Value();
    const Variant& weeks = arguments[2]->Value();
    // For ANY, the answer comes from AnyWorkerAnswersYes applied to the rule, testing each worker
    // with the same kind and window.
    if (IsKeyword(argument, "ANY")) {
        // On this path the kind is narrowed through ToInt16 before widening to int32. The
        // named-worker path below uses ToInt32 directly.
        const int32_t anyKind = kind.ToInt16();
        const int16_t window = weeks.ToInt16();
        PushNumber(call, AnyWorkerAnswersYes(call.rule, [&](Worker& worker) {
                       return history->IndividualRecognized(worker.Name(), anyKind, window);
                   }));
        return BuiltinSucceeded;
    }
    const auto worker = GetWorker(argument, call.rule);
    // An unknown name, or no active worker, pushes false and never reaches the history.
    PushNumber(call, worker && history->IndividualRecognized(worker->Name(), kind.ToInt32(), weeks.ToInt16()));
    return BuiltinSucceeded;
}

}  // namespace

void RegisterRecognitionBuiltins() {
    ConditionFunctions::Register("TeamRecognized", TeamRecognized);
    ConditionFunctions::Register("IndividualRecognized", IndividualRecognized);
}

}  // namespace qm
