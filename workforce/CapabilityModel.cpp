#include "workforce/CapabilityModel.h"

#include <algorithm>
#include <cmath>

#include "project/Skill.h"
#include "project/Task.h"
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include "simulation/Project.h"
#include "simulation/WorkerModels.h"
#include "workforce/ConferenceModel.h"
#include "workforce/ModelInputs.h"
#include "workforce/MotivationModel.h"
#include "workforce/Resources.h"
#include "workforce/TaskTeam.h"
#include "workforce/Training.h"
#include "workforce/Worker.h"

namespace qm {

namespace {

// In this defect mode a task's requirements stay open to work once its earned value has
// reached its effort (it is finishing off its defects).
constexpr int32_t DefectRemovalToRelease = 4;

}  // namespace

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

double WrkMdl_CapabilityToTask(Worker& worker, Task& task, TaskTeam& team, int16_t& skillId) {
    const bool onlyOpen = !(task.DefectMode() == DefectRemovalToRelease && task.EarnedValue() >= task.Effort());
    if (!worker.Skill()) Raise(ErrorNumber::ObjectNotSet, "WrkMdl_CapabilityToTask", "Worker " + worker.Name() + " has no skill.");
    const auto effectivenessOf = [&worker](int16_t required) { return worker.Skill()->Effectiveness(worker, required); };
    const double effectiveness = task.Skills()->Effectiveness(effectivenessOf, skillId, onlyOpen);
    return CapabilityToTask(effectiveness, worker.WrkMdlProjectKnowledge(), team.HeadCount(), task.PlannedStaffing());
}

double WrkMdl_Capability(Worker& worker, Task& task, TaskTeam& team, Resources& resources, int16_t& skillId) {
    const double own = WrkMdl_CapabilityToTask(worker, task, team, skillId);
    if (team.Count() <= 1) return own;
    // The team's figure is the same whichever member asks; members' skill choices stay theirs.
    std::vector<double> capabilities;
    for (const auto& member : team) {
        int16_t memberSkill = 0;
        capabilities.push_back(WrkMdl_CapabilityToTask(*member, task, team, memberSkill));
    }
    double compatibilitySum = 0;
    for (int32_t i = 1; i < team.Count(); ++i)
        for (int32_t j = i + 1; j <= team.Count(); ++j) compatibilitySum += resources.Compatibility(*team.Item(i), *team.Item(j));
    return TeamCapability(capabilities, compatibilitySum);
}

double WrkMdl_Compatibility(Worker& worker1, Worker& worker2, double base) {
    Project& project = ModelProject();
    return Compatibility(worker1, worker2, base, CourseCatalogue(project), *project.MeetingHistory(),
                         project.CalendarTime(), WrkMdl_ConferenceEffect(worker1, TopicTeamwork));
}

double WrkMdl_SkillEffectiveness(Worker& worker, int16_t skillId, double base) {
    Project& project = ModelProject();
    return SkillEffectiveness(worker, skillId, base, CourseCatalogue(project), project.CalendarTime());
}

}  // namespace qm
