#pragma once

#include <cstdint>
#include <string>

#include "planning/StakeholderPlanAction.h"
#include "planning/WeekActions.h"
#include "runtime/Persistent.h"

namespace qm {

// One stakeholder group's row of the stakeholder plan, with at most one action a week.
// Groups: 1 Customer, 2 Sponsor, 3 Users, 4 Subcontractors, 5 Executive Management.
class StakeholderPlanLineItem : public Persistent, public WeekActions<StakeholderPlanAction> {
public:
    int32_t Stakeholder() const { return stakeholder_; }
    // Stored unchecked.
    void SetStakeholder(int32_t stakeholder) { stakeholder_ = stakeholder; }
    // The group's name, or empty for a number outside 1 to 5.
    std::string StakeholderName() const;

    std::string ClassName() const override { return "StakeholderPlanLineItem"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int32_t stakeholder_ = 0;
};

}  // namespace qm
