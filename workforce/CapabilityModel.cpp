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
    const double loss = ((headCount - 1) * headCount - (plannedStaffing - 1) * plannedStaffing) * (0.05 / plannedStaffing);
    return std::min(loss, 0.95);
}

double CapabilityToTask(double effectiveness, double projectKnowledge, double headCount, double plannedStaffing) {
    double capability = effectiveness;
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
    const double radicand = squares + products * (2 * compatibilitySum / static_cast<double>(count));
    if (!(radicand > 0)) return 0;
    return std::pow(radicand, 0.5) / static_cast<double>(count);
}

double Compatibility(const Worker& worker1, const Worker& worker2, double base, const Training& catalogue,
                     const MeetingHistory& meetings, int16_t today, double teamworkConferenceEffect) {
    const auto softSkill = [](const TrainingClass& course) { return course.SoftSkillFocused(); };
    const double benefit1 = BestTrainingBenefit(worker1, catalogue, today, 0.3, softSkill);
    const double benefit2 = BestTrainingBenefit(worker2, catalogue, today, 0.3, softSkill);
    double compatibility = (benefit1 + benefit2) * base / 2 + base;
    compatibility += MeetingTimeShare(meetings, today, {8});  // Teamwork items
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
    return base * training + base;
}

}  // namespace qm
