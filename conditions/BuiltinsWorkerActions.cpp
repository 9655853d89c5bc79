#include <functional>
#include <string>

#include "conditions/AnyScan.h"
#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "conditions/WorkerArguments.h"
#include "runtime/RuntimeError.h"
#include "simulation/Project.h"
#include "workforce/Resources.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// Stores the value as the attribute of the code. A value the member cannot hold (a text that is
// no number, a status beyond 32 bits, overtime hours beyond 16 bits) raises its run-time error,
// which fails the rule like any other fault inside it.
void StoreAttribute(Worker& worker, int32_t code, const Variant& value) {
    switch (code) {
    case 1: worker.SetAttendanceProbability(value.ToDouble()); break;
    case 2: worker.SetEnergy(value.ToDouble()); break;
    case 3: worker.SetMorale(value.ToDouble()); break;
    case 4: worker.SetMtgAttendanceProbability(value.ToDouble()); break;
    case 5: worker.SetMutualTrust(value.ToDouble()); break;
    case 6: worker.SetProjectKnowledge(value.ToDouble()); break;
    case 7: worker.SetAvailability(value.ToDouble()); break;
    case 8: worker.SetStatus(value.ToInt32()); break;
    case 10: worker.SetHoursOvertime(value.ToInt16()); break;
    default:
        Raise(ErrorNumber::InvalidArgument, "SetWorkerAttribute",
              "No worker attribute has the code " + std::to_string(code));
    }
}

// Scales the attribute by the factor (availability takes the factor itself); false for a code
// outside 1 to 7, which changes nothing.
bool ApplyFactor(Worker& worker, double code, double factor) {
    if (code == 1)
        worker.SetAttendanceProbability(worker.AttendanceProbability() * factor);
    else if (code == 2)
        worker.SetEnergy(worker.Energy() * factor);
    else if (code == 3)
        worker.SetMorale(worker.Morale() * factor);
    else if (code == 4)
        worker.SetMtgAttendanceProbability(worker.MtgAttendanceProbability() * factor);
    else if (code == 5)
        worker.SetMutualTrust(worker.MutualTrust() * factor);
    else if (code == 6)
        worker.SetProjectKnowledge(worker.ProjectKnowledge() * factor);
    else if (code == 7)
        worker.SetAvailability(factor);
    else
        return false;
    return true;
}

bool FailAvailability(BuiltinCall& call, const Token& value) {
    return Fail(call, std::string(call.function.name) + " takes " + kAvailabilityWanted + ", not " +
                          value.Value().ToString() + ".");
}

// Applies the code and factor to every worker on the project that `selected` accepts; fails
// when the code fits none of them, after visiting them all.
bool ScaleWorkers(BuiltinCall& call, const Token& code, const Token& factor,
                  const std::function<bool(const Worker&)>& selected) {
    if (factor.Value().ToDouble() <= 0) return Fail(call, std::string(call.function.name) + " needs a factor above 0.");
    if (code.Value().ToDouble() == 7 && !IsAvailability(factor.Value().ToDouble())) return FailAvailability(call, factor);
    bool error = BuiltinSucceeded;
    for (const auto& worker : PoolWorkers(ProjectOf(call))) {
        if (!worker->IsOnProject() || !selected(*worker)) continue;
        if (!ApplyFactor(*worker, code.Value().ToDouble(), factor.Value().ToDouble()))
            error = Fail(call, std::string(call.function.name) + " can scale only the attributes 1 to 7.");
    }
    return error;
}

bool FailNoWorker(BuiltinCall& call) { return Fail(call, std::string(call.function.name) + " names no worker."); }

bool Resign(BuiltinCall& call) {
    if (call.stack.IsEmpty()) return BuiltinFailed;
    const auto worker = GetWorker(*call.stack.Pop(), call.rule);
    if (!worker) return FailNoWorker(call);
    if (worker->Status() == Worker::OnProject) worker->SetStatus(Worker::Resigned);
    return BuiltinSucceeded;
}

bool SetWorkerAttribute(BuiltinCall& call) {
    if (call.stack.Depth() < 2) return BuiltinFailed;
    const auto arguments = PopArguments(call.stack, 2);
    const auto worker = GetWorker(*arguments[0], call.rule);
    if (!worker) return FailNoWorker(call);
    if (call.function.code == 7 && !IsAvailability(arguments[1]->Value().ToDouble()))
        return FailAvailability(call, *arguments[1]);
    StoreAttribute(*worker, call.function.code, arguments[1]->Value());
    return BuiltinSucceeded;
}

bool SetAll(BuiltinCall& call) {
    const auto arguments = TakeArguments(call, {Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    return ScaleWorkers(call, *(*arguments)[0], *(*arguments)[1], [](const Worker&) { return true; });
}

bool SetAllTask(BuiltinCall& call) {
    const auto arguments = TakeArguments(call, {Token::Number, Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    const std::string taskId = TaskIdText(*(*arguments)[0]);
    return ScaleWorkers(call, *(*arguments)[1], *(*arguments)[2],
                        [&taskId](const Worker& worker) { return worker.IsAssignedToTask(taskId); });
}

}  // namespace

void RegisterWorkerActionBuiltins() {
    ConditionFunctions::Register("Resign", Resign);
    ConditionFunctions::Register("SetWorkerAttribute", SetWorkerAttribute);
    ConditionFunctions::Register("SetAll", SetAll);
    ConditionFunctions::Register("SetAllTask", SetAllTask);
}

}  // namespace qm
