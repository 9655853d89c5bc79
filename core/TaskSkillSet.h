#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Collection.h"
#include "core/Persistent.h"
#include "core/TaskSkill.h"

namespace qm {

using TaskSkillList = Collection<std::shared_ptr<TaskSkill>>;

// The skills a task requires, in the order they were added (unkeyed; a skill id may repeat).
class TaskSkillSet : public Persistent {
public:
    void Add(std::shared_ptr<TaskSkill> skill) { members_.Add(std::move(skill)); }
    void Remove(int32_t position) { members_.Remove(position); }
    const std::shared_ptr<TaskSkill>& Item(int32_t position) const { return members_.Item(position); }
    int32_t Count() const { return members_.Count(); }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    double PlannedStaffing() const;
    double Effort() const;
    double EarnedValue() const;

    // Credits the hours to the first member with this skill id, capped at its effort.
    void AccumulateEarnedValue(int16_t skillId, double hours);
    // The members whose earned value is still below their effort (shared, not copied).
    TaskSkillList RemainingSkills() const;

    // The worker's best effectiveness over the task's skills: the best of `effectivenessOf`
    // (the worker's effectiveness at a required skill id) over the members (skipping done members when
    // `onlyOpenSkills`), never below 0; ties go to the later member. Writes the chosen member's
    // skill id into `skillId`, which stays as given when no member is considered.
    double Effectiveness(const std::function<float(int16_t)>& effectivenessOf, int16_t& skillId,
                         bool onlyOpenSkills) const;

    std::string ClassName() const override { return "TaskSkillSet"; }
    void WriteProperties(Archive& archive) const override;
    void ReadProperties(Archive& archive, float version) override;

private:
    TaskSkillList members_;
};

}  // namespace qm
