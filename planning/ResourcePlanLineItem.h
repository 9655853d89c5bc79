#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "planning/ResourcePlanAction.h"
#include "planning/ResourcePlanContext.h"
#include "planning/WeekActions.h"
#include "runtime/Persistent.h"

namespace qm {

// One row of the resource plan: a skill (its id in the skill catalogue), optionally the worker
// planned, and at most one action a week.
class ResourcePlanLineItem : public Persistent, public WeekActions<ResourcePlanAction> {
public:
    int16_t SkillId() const { return skillId_; }
    void SetSkillId(int16_t id) { skillId_ = id; }
    const std::string& ResourceName() const { return resourceName_; }
    void SetResourceName(std::string name) { resourceName_ = std::move(name); }
    // The name of the skill at position SkillId of the project's skill catalogue.
    const std::string& SkillName(const ResourcePlanContext& project) const;

    // What one planned week of the row costs: the named worker's WeeklyCost x Availability,
    // rounded half to even (whatever the worker's status); the skill's DefaultCost when no
    // worker of that name is in the pool or the product rounds to 0. Held in 32 bits: a rule may
    // set an availability up to 3, and a dear worker's rate then passes 32,767. A rate past 32
    // bits (an availability made by hand) raises overflow naming the worker.
    int32_t WeeklyRate(const ResourcePlanContext& project) const;

    std::string ClassName() const override { return "ResourcePlanLineItem"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    int16_t skillId_ = 0;
    std::string resourceName_;
};

}  // namespace qm
