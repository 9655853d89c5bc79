#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
// no number, a number outside the range a scenario row could give the attribute, a status beyond
// 32 bits, overtime hours beyond 16 bits) raises its run-time error before anything is stored,
// which fails the rule like any other fault inside it.
void StoreAttribute(Worker& worker, int32_t code, const Variant& value) {
    switch (code) {
    case 1: worker.SetAttendanceProbability(Settable(code, value.ToDouble())); break;
    case 2: worker.SetEnergy(Settable(code, value.ToDouble())); break;
    case 3: worker.SetMorale(Settable(code, value.ToDouble())); break;
    case 4: worker.SetMtgAttendanceProbability(Settable(code, value.ToDouble())); break;
    case 5: worker.SetMutualTrust(Settable(code, value.ToDouble())); break;
    case 6: worker.SetProjectKnowledge(Settable(code, value.ToDouble())); break;
    case 7: worker.SetAvailability(Settable(code, value.ToDouble())); break;
    case 8: worker.SetStatus(value.ToInt32()); break;
    case 10: worker.SetHoursOvertime(value.ToInt16()); break;
    default:
        Raise(ErrorNumber::InvalidArgument, "SetWorkerAttribute",
              "No worker attribute has the code " + std::to_string(code));
    }
}

// The attribute of the code scaled by the factor (availability takes the factor itself); nothing
// for a code outside 1 to 7.
std::optional<double> Scaled(const Worker& worker, double code, double factor) {
    if (code == 1) return worker.AttendanceProbability() * factor;
    if (code == 2) return worker.Energy() * factor;
    if (code == 3) return worker.Morale() * factor;
    if (code == 4) return worker.MtgAttendanceProbability() * factor;
    if (code == 5) return worker.MutualTrust() * factor;
    if (code == 6) return worker.ProjectKnowledge() * factor;
    if (code == 7) return factor;
    return std::nullopt;
}

bool FailAvailability(BuiltinCall& call, const Token& value) {
    return Fail(call, std::string(call.function.name) + " takes " + kAvailabilityWanted + ", not " +
                          value.Value().ToString() + ".");
}

// Applies the code and factor to every worker on the project that `selected` accepts; fails
// when the code fits none of them, after visiting them all. A value outside the attribute's
// range raises before any worker changes.
bool ScaleWorkers(BuiltinCall& call, const Token& code, const Token& factor,
                  const std::function<bool(const Worker&)>& selected) {
    if (factor.Value().ToDouble() <= 0) return Fail(call, std::string(call.function.name) + " needs a factor above 0.");
    if (code.Value().ToDouble() == 7 && !IsAvailability(factor.Value().ToDouble())) return FailAvailability(call, factor);
    bool error = BuiltinSucceeded;
    std::vector<std::pair<std::shared_ptr<Worker>, double>> changes;
    for (const auto& worker : PoolWorkers(ProjectOf(call))) {
        if (!worker->IsOnProject() || !selected(*worker)) continue;
        if (const auto value = Scaled(*worker, code.Value().ToDouble(), factor.Value().ToDouble()))
            changes.emplace_back(worker, Settable(code.Value().ToInt32(), *value));
        else
            error = Fail(call, std::string(call.function.name) + " can scale only the attributes 1 to 7.");
    }
    for (const auto& [worker, value] : changes) StoreAttribute(*worker, code.Value().ToInt32(), value);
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
