/*
 * Two built-ins read the project's meeting history and sum hours over a window of days that ends
 * today. MetOnTopic adds up meeting hours on one topic. ConferencedOnTopic adds up one worker's
 * conference hours on a topic, keeping only days whose feedback matches. Both walk the days
 * through ForEachDay and push the total as one number. A worker who cannot be named gives 0 rather
 * than a failure.
 */
#include <algorithm>
#include <memory>

#include "conditions/AnyScan.h"
#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "conditions/WorkerArguments.h"
#include "runtime/Numeric.h"
#include "simulation/Project.h"
#include "workforce/MeetingHistory.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// Calls `visit` with each working day from `days` before today up to today, never before day 0.
template <typename Visit>
void ForEachDay(const Project& project, double days, Visit visit) {
    const int16_t today = project.CalendarTime();
    // The window start is clamped at day 0. For example, today 3 with days 10 gives first 0 and
    // visits days 0 to 3. Today 10 with days 2 gives first 8 and visits 8, 9 and 10, so the window
    // holds days + 1 days, counting both ends.
    const int16_t first = std::max<int16_t>(ToInt16(today - days), 0);
    // The counter is 32-bit so that incrementing past an int16 today of 32767 cannot wrap around
    // and loop forever.
    for (int32_t day = first; day <= today; ++day) visit(static_cast<int16_t>(day));
}

bool MetOnTopic(BuiltinCall& call) {
    const auto arguments = TakeArguments(call, {Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    Project& project = ProjectOf(call);
    const auto history = project.MeetingHistory();
    const int32_t topic = (*arguments)[0]->Value().ToInt32();
    double sum = 0;
    ForEachDay(project, (*arguments)[1]->Value().ToDouble(), [&](int16_t day) {
        double hours = 0;
        int32_t feedback = 0;
        // The hours out-value is added only when the history reports a meeting on that topic for
        // that day. The feedback out-value is not used.
        if (history->MetOnTopic(day, topic, hours, feedback)) sum += hours;
    });
    PushNumber(call, sum);
    return BuiltinSucceeded;
}

// Feedback 4 takes any feedback; otherwise a day counts when its last matching conference had
// the feedback asked for.
bool ConferencedOnTopic(BuiltinCall& call) {
    if (call.stack.Depth() < 4) return BuiltinFailed;
    // PopArguments returns the arguments in call order: worker, topic, feedback, then days.
    const auto arguments = PopArguments(call.stack, 4);
    if (!IsNameOrActive(*arguments[0]))
        return Fail(call, "CONFERENCEDONTOPIC takes a worker's name in quotes or ACTIVE.");
    if (!IsNumber(*arguments[1]) || !IsNumber(*arguments[2]) || !IsNumber(*arguments[3]))
        return Fail(call, "CONFERENCEDONTOPIC takes the topic, the feedback and the days as numbers.");
    const auto worker = GetWorker(*arguments[0], call.rule);
    // A name that matches no worker, or an ACTIVE with no active worker, pushes 0 and succeeds, so
    // the rule simply tests false.
    if (!worker) {
        PushNumber(call, int16_t{0});
        return BuiltinSucceeded;
    }
    Project& project = ProjectOf(call);
    const auto history = project.MeetingHistory();
    const int32_t topic = arguments[1]->Value().ToInt32();
    const double wanted = arguments[2]->Value().ToDouble();
    double sum = 0;
    ForEachDay(project, arguments[3]->Value().ToDouble(), [&](int16_t day) {
        double hours = 0;
        int32_t feedback = 0, appropriate = 0;
        // The wanted feedback is compared as a double. For example, wanted 2 counts a day only
        // when the history returns feedback 2, while wanted 4 counts every day that had a
        // conference.
        if (history->ConferencedOnTopic(worker->Name(), day, topic, hours, feedback, appropriate) &&
            (wanted == feedback || wanted == 4))
            sum += hours;
    });
    PushNumber(call, sum);
    return BuiltinSucceeded;
}

}  // namespace

void RegisterMeetingBuiltins() {
    ConditionFunctions::Register("MetOnTopic", MetOnTopic);
    ConditionFunctions::Register("ConferencedOnTopic", ConferencedOnTopic);
}

}  // namespace qm
