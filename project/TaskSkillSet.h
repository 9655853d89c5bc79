#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "project/TaskSkill.h"
#include "runtime/Collection.h"
#include "runtime/ObjectList.h"
#include "runtime/Persistent.h"

namespace qm {

using TaskSkillList = Collection<std::shared_ptr<TaskSkill>>;

// The skills a task requires, in the order they were added (unkeyed; a skill id may repeat).
class TaskSkillSet : public Persistent, public ObjectList<TaskSkill> {
public:
    double PlannedStaffing() const { return Sum(&TaskSkill::PlannedStaffing); }
    double Effort() const { return Sum(&TaskSkill::Effort); }
    double EarnedValue() const { return Sum(&TaskSkill::EarnedValue); }

    // Credits the hours to the first member with this skill id, capped at its effort.
    void AccumulateEarnedValue(int16_t skillId, double hours);
    // The members whose earned value is still below their effort (shared, not copied).
    TaskSkillList RemainingSkills() const;

    // A worker's best effectiveness over the task's skills: the best of `effectivenessOf` (the
    // worker's effectiveness at a required skill id) over the members, skipping done members when
    // `onlyOpenSkills`, never below 0; ties go to the later member. Writes the chosen member's
    // skill id into `skillId`, which stays as given when no member is considered.
    double Effectiveness(const std::function<float(int16_t)>& effectivenessOf, int16_t& skillId,
                         bool onlyOpenSkills) const;

    std::string ClassName() const override { return "TaskSkillSet"; }
    void WriteProperties(Archive& archive) const override { WriteMembers(archive); }
    void ReadProperties(Archive& archive, float) override { ReadMembers(archive); }

private:
    // A plain sum over the members in order; 0 for an empty set.
    double Sum(double (TaskSkill::*amount)() const) const;
};

}  // namespace qm
