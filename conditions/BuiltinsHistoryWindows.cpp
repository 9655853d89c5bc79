#include <algorithm>
#include <string>

#include "conditions/AnyScan.h"
#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/WorkerArguments.h"
#include "runtime/KeyValueHolder.h"
#include "runtime/Numeric.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// This week's planned overtime averaged with up to weeks - 1 ended weeks. A window shorter than
// half a week still holds the current week, so the divisor is never 0; the sum is kept wide so
// hours set beyond the staffing window by a rule cannot overflow it.
Variant AverageOvertime(Worker& worker, double weeks) {
    auto& history = worker.OvertimeHistory();
    const int32_t earlier = std::clamp<int32_t>(ToInt16(weeks - 1), 0, history.Count());
    int32_t sum = worker.HoursOvertime();
    for (int32_t position = history.Count() - earlier + 1; position <= history.Count(); ++position)
        sum += history.Item(position)->Value();
    return static_cast<double>(sum) / (earlier + 1);
}

Variant DaysAbsent(Worker& worker, double weeks) { return worker.AttendanceHistory().NumDaysAbsent(ToInt16(weeks)); }

Variant MeetingsAbsent(Worker& worker, double weeks) {
    return worker.AttendanceHistory().NumMeetingsAbsent(ToInt16(weeks));
}

// The frame the three windows share: a worker (a name, "ACTIVE" or "ANY") and a number of
// weeks above 0; a worker who cannot be named yields 0. With "ANY", when nobody on the project
// passes the rest of the trigger, the null token makes the test false.
bool HistoryWindow(BuiltinCall& call, Variant (*valueOf)(Worker&, double)) {
    if (call.stack.Depth() < 2) return BuiltinFailed;
    const auto arguments = PopArguments(call.stack, 2);
    const Token& weeksToken = *arguments[1];
    if (!IsNumber(weeksToken) || weeksToken.Value().ToDouble() <= 0)
        return Fail(call, std::string(call.function.name) + " needs a number of weeks above 0.");
    const double weeks = weeksToken.Value().ToDouble();
    if (IsKeyword(*arguments[0], "ANY"))
        return ScanAnyWorker(
            call, [valueOf, weeks](Worker& worker) { return valueOf(worker, weeks); }, AnyResume::AfterEachMiss,
            Token::NullToken());
    const auto worker = GetWorker(*arguments[0], call.rule);
    PushNumber(call, worker ? valueOf(*worker, weeks) : Variant(int16_t{0}));
    return BuiltinSucceeded;
}

}  // namespace

void RegisterHistoryWindowBuiltins() {
    ConditionFunctions::Register("AvgOTAssigned",
                                 [](BuiltinCall& call) { return HistoryWindow(call, AverageOvertime); });
    ConditionFunctions::Register("NumDaysAbsent", [](BuiltinCall& call) { return HistoryWindow(call, DaysAbsent); });
    ConditionFunctions::Register("NumMeetingsAbsent",
                                 [](BuiltinCall& call) { return HistoryWindow(call, MeetingsAbsent); });
}

}  // namespace qm
