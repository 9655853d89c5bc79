#include <memory>
#include <string>

#include "conditions/BuiltinFrame.h"
#include "conditions/Builtins.h"
#include "conditions/Condition.h"
#include "project/Stakeholders.h"
#include "runtime/Numeric.h"
#include "simulation/Project.h"
#include "simulation/ProjectModels.h"
#include "workforce/StakeholderHistory.h"
#include "workforce/StakeholderInteraction.h"

namespace qm {

namespace {

using Contact = std::shared_ptr<StakeholderInteraction>;
using ContactLookUp = Contact (StakeholderHistory::*)(int32_t, int32_t, int16_t) const;

// Pops stakeholder, interaction and weeks and visits, for each week from the current one back
// over weeks - 1 weeks, that week's contact of the kind (null when there is none). Fails for too
// few values, a value that is no number, or weeks not above 0.
template <typename Visit>
bool ForEachWeek(BuiltinCall& call, ContactLookUp lookUp, Visit visit) {
    const auto arguments = TakeArguments(call, {Token::Number, Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    const double weeks = (*arguments)[2]->Value().ToDouble();
    if (weeks <= 0) return Fail(call, std::string(call.function.name) + " needs a number of weeks above 0.");
    const int32_t stakeholder = (*arguments)[0]->Value().ToInt32();
    const int32_t interaction = (*arguments)[1]->Value().ToInt32();
    const int16_t earlierWeeks = ToInt16(weeks - 1);
    const auto history = ProjectOf(call).StakeholderHistory();
    for (int32_t weeksBack = 0; weeksBack <= earlierWeeks; ++weeksBack)
        visit((*history.*lookUp)(stakeholder, interaction, static_cast<int16_t>(weeksBack)));
    return BuiltinSucceeded;
}

bool CountWeeks(BuiltinCall& call, ContactLookUp lookUp) {
    int16_t weeks = 0;
    if (ForEachWeek(call, lookUp,
                    [&weeks](const Contact& contact) { weeks = static_cast<int16_t>(weeks + (contact ? 1 : 0)); }))
        return BuiltinFailed;
    PushNumber(call, weeks);
    return BuiltinSucceeded;
}

// Every week whose scheduled contact went to a worker binds that worker, so the oldest such
// week in the window decides the active worker.
bool InteractionResource(BuiltinCall& call) {
    bool result = false;
    const bool error = ForEachWeek(call, &StakeholderHistory::Scheduled, [&call, &result](const Contact& contact) {
        if (!contact || contact->ResourceName().empty()) return;
        call.rule.SetActiveEntity(contact->ResourceName());
        result = true;
    });
    if (error) return BuiltinFailed;
    PushNumber(call, result);
    return BuiltinSucceeded;
}

bool FailAttribute(BuiltinCall& call) {
    return Fail(call, std::string(call.function.name) +
                          " knows the attributes 1 (mutual trust) and 2 (scope-change awareness).");
}

// The modelled attitude; an attribute other than 1 or 2 fails and pushes nothing.
bool StakeholderAttribute(BuiltinCall& call) {
    const auto arguments = TakeArguments(call, {Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    const double attribute = (*arguments)[0]->Value().ToDouble();
    if (attribute != 1 && attribute != 2) return FailAttribute(call);
    Project& project = ProjectOf(call);
    const int32_t stakeholder = (*arguments)[1]->Value().ToInt32();
    PushNumber(call, attribute == 1 ? PrjMdl_StakeholderMutualTrust(project, stakeholder)
                                    : PrjMdl_StakeholderScopeChangeAwareness(project, stakeholder));
    return BuiltinSucceeded;
}

// Sets the stored attitude from which the models start.
bool SetStakeholderAttribute(BuiltinCall& call) {
    const auto arguments = TakeArguments(call, {Token::Number, Token::Number, Token::Number});
    if (!arguments) return BuiltinFailed;
    const double attribute = (*arguments)[0]->Value().ToDouble();
    if (attribute != 1 && attribute != 2) return FailAttribute(call);
    const int32_t stakeholder = (*arguments)[1]->Value().ToInt32();
    const double value = (*arguments)[2]->Value().ToDouble();
    Stakeholders& stakeholders = *ProjectOf(call).Stakeholders();
    if (attribute == 1)
        stakeholders.SetMutualTrust(stakeholder, value);
    else
        stakeholders.SetScopeChangeAwareness(stakeholder, value);
    return BuiltinSucceeded;
}

}  // namespace

void RegisterStakeholderBuiltins() {
    ConditionFunctions::Register("InteractionOccurred",
                                 [](BuiltinCall& call) { return CountWeeks(call, &StakeholderHistory::Interacted); });
    ConditionFunctions::Register("InteractionScheduled",
                                 [](BuiltinCall& call) { return CountWeeks(call, &StakeholderHistory::Scheduled); });
    ConditionFunctions::Register("InteractionResource", InteractionResource);
    ConditionFunctions::Register("StakeholderAttribute", StakeholderAttribute);
    ConditionFunctions::Register("SetStakeholderAttribute", SetStakeholderAttribute);
}

}  // namespace qm
