/*
 * Works out how capable workers are at a task and as a team. A worker's skill effectiveness grows
 * with technical training, is cut by low project knowledge and changes with staffing against plan.
 * Members' capabilities then combine, weighted by pair compatibility, which comes from soft-skill
 * training, teamwork meeting time and the conference effect.
 */
#include "workforce/CapabilityModel.h"

#include <algorithm>
#include <cmath>

#include "runtime/Numeric.h"
#include "workforce/ModelInputs.h"
#include "workforce/MotivationModel.h"
#include "workforce/Training.h"
#include "workforce/Worker.h"

namespace qm {

double StaffingLoss(double headCount, double plannedStaffing) {
    if (plannedStaffing <= 0) return 0;
    // The loss grows when more are assigned than planned and turns negative, a gain, when fewer
    // are. Three workers on a planned two lose (6 − 2) × 0.025 = 0.1. One worker on a planned two
    // gains 0.05. The loss is capped at 0.95.
    const double loss = ((headCount - 1) * headCount - (plannedStaffing - 1) * plannedStaffing) * (0.05 / plannedStaffing);
    return std::min(loss, 0.95);
}

double CapabilityToTask(double effectiveness, double projectKnowledge, double headCount, double plannedStaffing) {
    double capability = effectiveness;
    // Knowledge below one half cuts capability in proportion; knowledge of 0.3 keeps 80%.
    if (projectKnowledge < 0.5) capability = capability + (projectKnowledge - 0.5) * capability;
    return capability - capability * StaffingLoss(headCount, plannedStaffing);
}

double TeamCapability(const std::vector<double>& memberCapabilities, double compatibilitySum) {
    const size_t count = memberCapabilities.size();
    double squares = 0;
    for (double capability : memberCapabilities) squares += capability * capability;
    double products = 0;
    for (size_t i = 0; i + 1 < count; ++i)
        for (size_t j = i + 1; j < count; ++j) products += memberCapabilities[j] * memberCapabilities[i];
    // Two members at 1 with a compatibility sum of 1 give 2 + 1 × (2 × 1 / 2) = 3, and the result
    // is √3 / 2, about 0.87.
    const double radicand = squares + products * (2 * compatibilitySum / static_cast<double>(count));
    // An empty list yields NaN here, which this check turns into 0, as it does any radicand that
    // is not positive.
    if (!(radicand > 0)) return 0;
    return std::pow(radicand, 0.5) / static_cast<double>(count);
}

double Compatibility(const Worker& worker1, const Worker& worker2, double base, const Training& catalogue,
                     const MeetingHistory& meetings, int16_t today, double teamworkConferenceEffect) {
    const double benefit1 = SoftSkillBenefit(worker1, catalogue, today);
    const double benefit2 = SoftSkillBenefit(worker2, catalogue, today);
    return PairCompatibility(base, benefit1, benefit2, TeamworkMeetingShare(meetings, today), teamworkConferenceEffect);
}

double SoftSkillBenefit(const Worker& worker, const Training& catalogue, int16_t today) {
    const auto softSkill = [](const TrainingClass& course) { return course.SoftSkillFocused(); };
    return BestTrainingBenefit(worker, catalogue, today, 0.3, softSkill);
}

double TeamworkMeetingShare(const MeetingHistory& meetings, int16_t today) {
    return MeetingTimeShare(meetings, today, {8});  // Teamwork items
}

double PairCompatibility(double base, double softSkillBenefit1, double softSkillBenefit2, double teamworkMeetingShare,
                         double teamworkConferenceEffect) {
    // The two benefits are averaged and added as a share of the base. A base of 0.6 with benefits
    // of 0.3 and 0.1 gives 0.72, before the meeting share and the conference effect.
    double compatibility = (softSkillBenefit1 + softSkillBenefit2) * base / 2 + base;
    compatibility += teamworkMeetingShare;
    compatibility = WithConferenceEffect(compatibility, teamworkConferenceEffect);
    return compatibility > 1 ? 1.0 : compatibility;
}

double SkillEffectiveness(const Worker& worker, int16_t skillId, double base, const Training& catalogue, int16_t today) {
    double training = 0;
    for (const auto& course : catalogue) {
        if (course->SoftSkillFocused()) continue;
        // A technical course of skill 0 serves every skill.
        if (course->Skill() != 0 && course->Skill() != skillId && course->AltSkill() != skillId) continue;
        double benefit = 0;
        TrainingBenefit(worker, today, CheckedInt16(course->Id()), 0.2, benefit);
        training += benefit;
    }
    // The summed benefit of every matching technical course raises the base in proportion: a
    // training sum of 0.5 gives 1.5 times the base.
    return base * training + base;
}

}  // namespace qm
