/*
 * Sums staffing, effort and earned value over a task's skill members, credits earned hours to one
 * member, and finds the worker's best skill among them. The members are stored and archived as one
 * collection.
 */
#include "core/TaskSkillSet.h"

#include "core/Archive.h"

namespace qm {

double TaskSkillSet::PlannedStaffing() const {
    double total = 0;
    for (const auto& member : members_) total += member->PlannedStaffing();
    return total;
}

double TaskSkillSet::Effort() const {
    double total = 0;
    for (const auto& member : members_) total += member->Effort();
    return total;
}

double TaskSkillSet::EarnedValue() const {
    double total = 0;
    for (const auto& member : members_) total += member->EarnedValue();
    return total;
}

void TaskSkillSet::AccumulateEarnedValue(int16_t skillId, double hours) {
    for (const auto& member : members_) {
        // Only the first member with the id gets the hours; an id that matches no member changes
        // nothing.
        if (member->SkillId() == skillId) {
            member->SetEarnedValue(member->EarnedValue() + hours);
            return;
        }
    }
}

TaskSkillList TaskSkillSet::RemainingSkills() const {
    TaskSkillList remaining;
    for (const auto& member : members_)
        if (member->EarnedValue() < member->Effort()) remaining.Add(member);
    return remaining;
}

double TaskSkillSet::Effectiveness(const std::function<float(int16_t)>& effectivenessOf, int16_t& skillId,
                                   bool onlyOpenSkills) const {
    double best = 0;
    for (const auto& member : members_) {
        if (onlyOpenSkills && member->EarnedValue() >= member->Effort()) continue;
        double value = effectivenessOf(member->SkillId());
        // Because best starts at 0 and the test is >=, a member scoring exactly 0 still sets
        // skillId.
        if (value >= best) {
            skillId = member->SkillId();
            best = value;
        }
    }
    return best;
}

void TaskSkillSet::WriteProperties(Archive& archive) const { archive.WriteObject(members_); }

void TaskSkillSet::ReadProperties(Archive& archive, float) { archive.ReadObject(members_); }

}  // namespace qm
