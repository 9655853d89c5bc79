// Calendar, progress, difficulty and program-control built-ins.

#include <variant>

#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "conditions/ShellServices.h"
#include "runtime/AppSettings.h"
#include "runtime/Numeric.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"

namespace qm {

namespace {

bool WeekNumber(BuiltinCall& call) {
    // Calendar time is zero-based, so adding 1 gives a one-based day. The sum goes through
    // AddInt16 rather than a plain int16 add.
    int16_t day = AddInt16(ProjectOf(call).CalendarTime(), 1);
    // The week count rounds up over five-day weeks. For example, time 0 gives day 1 and week 1,
    // time 4 gives day 5 and week 1, and time 5 gives day 6 and week 2.
    PushNumber(call, static_cast<int16_t>(day / 5 + (day % 5 != 0 ? 1 : 0)));
    return BuiltinSucceeded;
}

bool DayNumber(BuiltinCall& call) {
    PushNumber(call, ProjectOf(call).CalendarTime());
    return BuiltinSucceeded;
}

bool DayOfWeek(BuiltinCall& call) {
    PushNumber(call, ProjectOf(call).CalendarTimeDayOfWeek());
    return BuiltinSucceeded;
}

bool PercentComplete(BuiltinCall& call) {
    PushNumber(call, ProjectOf(call).PercentComplete());
    return BuiltinSucceeded;
}

bool Difficulty(BuiltinCall& call) {
    PushNumber(call, CurrentSettings()->Difficulty());
    return BuiltinSucceeded;
}

bool Conclude(BuiltinCall& call) {
    // Conclude pushes no value, unlike the readers above it; it only tells the project to
    // conclude.
    ProjectOf(call).Conclude();
    return BuiltinSucceeded;
}

// A script is named by its file name in the scripts folder; a rule must not reach elsewhere.
bool IsPlainFileName(const std::string& name) {
    // This rejects an empty name, any "/", "\" or ":" (so no folder or drive can be named), any
    // "..", and an embedded NUL. For example, "intro.scr" passes, while "..\intro.scr" and
    // "c:intro.scr" fail.
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

bool PlayScript(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::String});
    if (!arguments) return BuiltinFailed;
    const std::string name = (*arguments)[0]->Value().ToString();
    if (!IsPlainFileName(name))
        return Fail(call, "PLAYSCRIPT takes the file name of a script in the scripts folder, not '" + name + "'.");
    // The shell is reached only after the name has passed IsPlainFileName.
    CurrentShellServices().PlayScript(name);
    return BuiltinSucceeded;
}

bool SetDifficulty(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number});
    if (!arguments) return BuiltinFailed;
    double level = (*arguments)[0]->Value().ToDouble();
    // The level is clamped to 1 through 10 before narrowing. For example, 12.7 becomes 10, and 0
    // or a negative value becomes 1.
    if (level < 1) level = 1;
    else if (level > 10) level = 10;
    CurrentSettings()->SetDifficulty(ToInt16(level));
    return BuiltinSucceeded;
}

bool SetAutopilot(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::KeywordTerm});
    if (!arguments) return BuiltinFailed;
    const Variant& value = (*arguments)[0]->Value();
    // A value that holds text is refused. Anything else is stored through ToBool.
    if (std::holds_alternative<std::string>(value.Raw()))
        return Fail(call, "SETAUTOPILOT takes TRUE or FALSE, not " + value.ToString() + ".");
    CurrentSettings()->SetAutopilot(value.ToBool());
    return BuiltinSucceeded;
}

}  // namespace

// Rules reach each built-in by the name registered here.
void RegisterCalendarBuiltins() {
    ConditionFunctions::Register("WeekNumber", WeekNumber);
    ConditionFunctions::Register("DayNumber", DayNumber);
    ConditionFunctions::Register("DayOfWeek", DayOfWeek);
    ConditionFunctions::Register("PercentComplete", PercentComplete);
    ConditionFunctions::Register("Difficulty", Difficulty);
    ConditionFunctions::Register("Conclude", Conclude);
    ConditionFunctions::Register("PlayScript", PlayScript);
    ConditionFunctions::Register("SetDifficulty", SetDifficulty);
    ConditionFunctions::Register("SetAutopilot", SetAutopilot);
}

}  // namespace qm
