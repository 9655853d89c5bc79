// Rule-history, response and chance built-ins.

#include <cmath>

#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "runtime/AppSettings.h"
#include "runtime/Numeric.h"
#include "runtime/RandomSource.h"
#include "simulation/CurrentSession.h"
#include "simulation/Project.h"

namespace qm {

namespace {

std::shared_ptr<Condition> FiredRule(const Project& project, const Token& id) {
    // Rule ids are matched by the numeric value of the token, read as a double.
    return FindFiredRule(project, id.Value().ToDouble());
}

bool HasFired(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    const Project& project = ProjectOf(call);
    std::shared_ptr<Condition> rule = FiredRule(project, *(*arguments)[0]);
    const double days = (*arguments)[1]->Value().ToDouble();
    // This is true only when the rule has fired and at least `days` days have passed since. For
    // example, today 12, fired on day 9 and days 3 gives 3 >= 3, which is true; with days 4 it is
    // false.
    PushNumber(call, rule != nullptr && SubInt16(project.CalendarTime(), rule->FiredDay()) >= days);
    return BuiltinSucceeded;
}

bool Response(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number});
    if (!arguments) return BuiltinFailed;
    std::shared_ptr<Condition> rule = FiredRule(ProjectOf(call), *(*arguments)[0]);
    // When no fired rule has the id, -1 is pushed so the rule can tell "never fired" from any
    // recorded response.
    PushNumber(call, rule ? rule->Response() : static_cast<int16_t>(-1));
    return BuiltinSucceeded;
}

bool Probability(BuiltinCall& call) {
    auto arguments = TakeArguments(call, {Token::Number});
    if (!arguments) return BuiltinFailed;
    // With randomising switched off, every Probability test passes, whatever percent it asks for.
    if (!CurrentSettings()->Randomize()) {
        PushNumber(call, true);
        return BuiltinSucceeded;
    }
    // The percent is rounded half to even and then clamped to 0 through 100. For example, 50.5
    // becomes 50 and 140 becomes 100.
    double percent = RoundHalfEven((*arguments)[0]->Value().ToDouble());
    if (percent > 100) percent = 100;
    else if (percent < 0) percent = 0;
    // The draw is floor(100 * r + 1). For example, Next() returning 0.25 gives 26, which passes
    // for a percent of 26 or more.
    const float draw = std::floor(100.0f * Random().Next() + 1.0f);
    PushNumber(call, static_cast<int16_t>(draw) <= percent);
    return BuiltinSucceeded;
}

}  // namespace

void RegisterRuleHistoryBuiltins() {
    ConditionFunctions::Register("HasFired", HasFired);
    ConditionFunctions::Register("Response", Response);
    ConditionFunctions::Register("Probability", Probability);
}

}  // namespace qm
