#pragma once

#include "core/ObjectList.h"
#include "core/Persistent.h"
#include "planning/StakeholderPlanLineItem.h"

namespace qm {

// The learner's plan of contacts with the stakeholder groups: one row per group, in order.
class StakeholderPlan : public Persistent, public ObjectList<StakeholderPlanLineItem> {
public:
    std::string ClassName() const override { return "StakeholderPlan"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }
};

}  // namespace qm
