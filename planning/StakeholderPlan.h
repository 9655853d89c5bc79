#pragma once

#include <cstdint>

#include "planning/StakeholderPlanLineItem.h"
#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"

namespace qm {

// The learner's plan of contacts with the stakeholder groups: one row per group, in order.
class StakeholderPlan : public Persistent, public ObjectList<StakeholderPlanLineItem> {
public:
    // The priced plan, weeks 1 to 24: every action of every row, except that a week's status
    // reports are priced once however many groups receive them. Summed in 32 bits, so a plan
    // beyond 32,767 dollars still has its total.
    int32_t Cost() const;

    std::string ClassName() const override { return "StakeholderPlan"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }
};

}  // namespace qm
