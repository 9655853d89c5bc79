/*
 * Names a stakeholder row's group and stores the group code ahead of the row's weekly actions.
 */
#include "planning/StakeholderPlanLineItem.h"

namespace qm {

std::string StakeholderPlanLineItem::StakeholderName() const {
    switch (stakeholder_) {
    case 1: return "Customer";
    case 2: return "Sponsor";
    case 3: return "Users";
    case 4: return "Subcontractors";
    case 5: return "Executive Management";
    default: return {};
    }
}

void StakeholderPlanLineItem::WriteProperties(Archive& archive) const {
    archive.WriteProperty(stakeholder_);
    WriteMembers(archive);
}

void StakeholderPlanLineItem::ReadProperties(Archive& archive, float) {
    // The code is read before the members, matching the write order above.
    archive.ReadProperty(stakeholder_);
    ReadMembers(archive);
}

}  // namespace qm
