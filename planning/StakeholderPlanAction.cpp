/*
 * Prices and labels one week's stakeholder contact by its action code, and stores the code and
 * week.
 */
#include "planning/StakeholderPlanAction.h"

#include "runtime/Archive.h"
#include "workforce/StakeholderInteraction.h"

namespace qm {

int16_t StakeholderPlanAction::Cost() const {
    // The price comes from a fresh interaction given only this code, so it depends on the code
    // alone and not on any stored figure.
    StakeholderInteraction priced;
    priced.SetInteraction(action_);
    return priced.Budget();
}

std::string StakeholderPlanAction::AsText() const {
    switch (action_) {
    case 1: return "Meeting";
    case 2: return "Report";
    case 3: return "Visit";
    case 4: return "Train";
    case 5: return "Survey";
    default: return {};
    }
}

void StakeholderPlanAction::WriteProperties(Archive& archive) const {
    archive.WriteProperty(action_);
    archive.WriteProperty(weekNum_);
}

void StakeholderPlanAction::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(action_);
    archive.ReadProperty(weekNum_, "WeekNum");
}

}  // namespace qm
