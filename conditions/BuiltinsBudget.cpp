// Budget, QPI and schedule-status built-ins.

#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "project/Task.h"
#include "project/WBS_Collector.h"
#include "project/WBS_DataEntry.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "simulation/Project.h"

namespace qm {

namespace {

// A budget entry as rules name it: a kind and, for kind 0 (a task's labour), the task.
struct BudgetKey {
    int32_t kind;
    std::string taskId;
};

BudgetKey BudgetKeyOf(const Token& kind, const Token& task) {
    const double kindValue = kind.Value().ToDouble();
    return {ToInt32(kindValue), kindValue == 0 ? TaskIdText(task) : std::string()};
}

WBS_DataEntry* FindEntry(const Project& project, const BudgetKey& key) {
    return project.WBS() ? project.WBS()->FindDataEntry(key.kind, key.taskId) : nullptr;
}

// kind, task, amount: all numbers.
std::optional<TokenGroup> TakeBooking(BuiltinCall& call) {
    return TakeArguments(call, {Token::Number, Token::Number, Token::Number});
}

bool ChargeBudget(BuiltinCall& call) {
    auto arguments = TakeBooking(call);
    if (!arguments) return BuiltinFailed;
    Project& project = ProjectOf(call);
    const BudgetKey key = BudgetKeyOf(*(*arguments)[0], *(*arguments)[1]);
    const double amount = (*arguments)[2]->Value().ToDouble();
    const int32_t booked = ToInt32(amount);  // an amount the budget cannot book changes nothing
    project.SetCost(project.Cost() + amount);
    project.AddToBudgetSpent(key.kind, key.taskId, booked);
    return BuiltinSucceeded;
}

bool ModifyBudget(BuiltinCall& call) {
    auto arguments = TakeBooking(call);
    if (!arguments) return BuiltinFailed;
    const BudgetKey key = BudgetKeyOf(*(*arguments)[0], *(*arguments)[1]);
    ProjectOf(call).ModifyBudget(key.kind, key.taskId, ToInt32((*arguments)[2]->Value().ToDouble()));
    return BuiltinSucceeded;
}

bool BudgetCategorySpent(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    const WBS_DataEntry* entry = FindEntry(ProjectOf(call), BudgetKeyOf(*(*arguments)[0], *(*arguments)[1]));
    if (entry && entry->Budget() != 0) PushNumber(call, entry->SpentBudget() / entry->Budget() * 100);
    else PushNumber(call, static_cast<int16_t>(0));
    return BuiltinSucceeded;
}

bool BudgetStatus(BuiltinCall& call) {
    Project& project = ProjectOf(call);
    const auto costs = project.WeeklyCumulativeCosts();
    const auto plan = project.BudgetedCostPlan();
    const int32_t c = costs->Count();
    const int32_t p = plan->Count();
    // Past the planned finish the cost is compared with the plan's last week.
    const double actual = costs->Item(c)->Value();
    const double planned = plan->Item(c <= p ? c : p)->Value();
    if (actual == 0 || planned == 0) PushNumber(call, static_cast<int16_t>(0));
    else PushNumber(call, (actual - planned) / planned * 100);
    return BuiltinSucceeded;
}

bool QPI(BuiltinCall& call) {
    PushNumber(call, ProjectOf(call).QPI());
    return BuiltinSucceeded;
}

// The least-squares slope of the last n QPI records over their index; n is not rounded in
// the means.
bool QPITrend(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number});
    if (!arguments) return BuiltinFailed;
    double n = (*arguments)[0]->Value().ToDouble();
    if (n <= 0) return Fail(call, "QPITREND takes a number of weeks greater than 0.");
    const auto records = ProjectOf(call).QPIs();
    const int32_t c = records->Count();
    if (n > c) n = c;
    // No records at all: there is no trend yet.
    if (n == 0) {
        PushNumber(call, 0.0);
        return BuiltinSucceeded;
    }
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (int32_t i = ToInt16(c - n + 1); i <= c; ++i) {
        const double y = records->Item(i)->Value();
        sumX += i;
        sumY += y;
        sumXY += i * y;
        sumXX += static_cast<double>(i) * i;
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    const double denominator = sumXX - n * meanX * meanX;
    PushNumber(call, denominator == 0 ? 0.0 : (sumXY - meanY * meanX * n) / denominator);
    return BuiltinSucceeded;
}

bool ScheduleStatus(BuiltinCall& call) {
    const auto estimates = ProjectOf(call).ProjectFinishEstimates();
    const int16_t first = estimates->Item(1)->Value();
    const int16_t last = estimates->Item(estimates->Count())->Value();
    // A first estimate of day 0 gives nothing to measure the change against: report no change
    // rather than stopping the week with a division by zero.
    PushNumber(call, first == 0 ? 0.0 : static_cast<double>(SubInt16(last, first)) / first * 100);
    return BuiltinSucceeded;
}

bool TaskScheduleStatus(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number});
    if (!arguments) return BuiltinFailed;
    const std::string id = TaskIdText(*(*arguments)[0]);
    std::shared_ptr<Task> task = FindTask(ProjectOf(call), id);
    if (!task) return Fail(call, "TASKSCHEDULESTATUS: there is no task " + id + ".");
    // A milestone (duration 0) is measured as a one-day task, so a critical milestone reads
    // -100 like any critical task instead of dividing by zero.
    const int16_t duration = task->Duration() == 0 ? int16_t{1} : task->Duration();
    const int16_t slack = SubInt16(task->LateFinishDay(), task->EarlyFinishDay());
    PushNumber(call, (static_cast<double>(slack) - duration) / duration * 100);
    return BuiltinSucceeded;
}

}  // namespace

void RegisterBudgetBuiltins() {
    ConditionFunctions::Register("ChargeBudget", ChargeBudget);
    ConditionFunctions::Register("ModifyBudget", ModifyBudget);
    ConditionFunctions::Register("BudgetCategorySpent", BudgetCategorySpent);
    ConditionFunctions::Register("BudgetStatus", BudgetStatus);
    ConditionFunctions::Register("QPI", QPI);
    ConditionFunctions::Register("QPITrend", QPITrend);
    ConditionFunctions::Register("ScheduleStatus", ScheduleStatus);
    ConditionFunctions::Register("TaskScheduleStatus", TaskScheduleStatus);
}

}  // namespace qm
