/*
 * Sums, credits and picks among a task's skills by walking the members in order; Sum takes a
 * TaskSkill getter, so the three totals share one loop.
 */
#include "project/TaskSkillSet.h"

namespace qm {

double TaskSkillSet::Sum(double (TaskSkill::*amount)() const) const {
    double total = 0;
    for (const auto& member : *this) total += ((*member).*amount)();
    return total;
}

void TaskSkillSet::AccumulateEarnedValue(int16_t skillId, double hours) {
    for (const auto& member : *this) {
        // Only the first matching member is credited; a skill id that no member holds credits
        // nothing.
        if (member->SkillId() == skillId) {
            member->SetEarnedValue(member->EarnedValue() + hours);
            return;
        }
    }
}

TaskSkillList TaskSkillSet::RemainingSkills() const {
    TaskSkillList remaining;
    for (const auto& member : *this)
        if (member->EarnedValue() < member->Effort()) remaining.Add(member);
    return remaining;
}

double TaskSkillSet::Effectiveness(const std::function<float(int16_t)>& effectivenessOf, int16_t& skillId,
                                   bool onlyOpenSkills) const {
    double best = 0;
    for (const auto& member : *this) {
        if (onlyOpenSkills && member->EarnedValue() >= member->Effort()) continue;
        double value = effectivenessOf(member->SkillId());
        // With >=, a later member of equal value wins, and a value of 0 still sets skillId because
        // best starts at 0.
        if (value >= best) {
            skillId = member->SkillId();
            best = value;
        }
    }
    return best;
}

}  // namespace qm
