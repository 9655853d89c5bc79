/*
 * Builds a worker's daily motivation and project knowledge from stored attributes, overtime
 * losses, conference effects, window meeting time and course benefits. BestTrainingBenefit filters
 * the catalogue and lets TrainingBenefit raise a running maximum, which ProjectKnowledge uses as a
 * multiplier on base knowledge.
 */
#include "workforce/MotivationModel.h"

#include "runtime/Numeric.h"
#include "workforce/ModelInputs.h"
#include "workforce/Training.h"
#include "workforce/Worker.h"

namespace qm {

double Motivation(const Worker& worker, double productivityConferenceEffect, double recognitionEffect) {
    // Overtime impacts are fractions of the value lost: morale 0.8 with an impact of 0.1 becomes
    // 0.72.
    const double morale = worker.Morale() - worker.OTMoraleImpact() * worker.Morale();
    const double energy = worker.Energy() - worker.OTEnergyImpact() * worker.Energy();
    const double base = (morale + energy + worker.MutualTrust()) / 3;
    const double motivation = WithConferenceEffect(base, productivityConferenceEffect);
    return motivation + recognitionEffect * motivation;
}

double ProjectKnowledge(const Worker& worker, const Training& catalogue, const MeetingHistory& meetings,
                        int16_t today, double qualityConferenceEffect) {
    const double processBenefit = BestTrainingBenefit(worker, catalogue, today, 0.3, [](const TrainingClass& course) {
        return course.ProjectProcessFocused();
    });
    const double base = worker.ProjectKnowledge();
    double knowledge = base * processBenefit + base;
    // Process/Quality, Status/Productivity and Issues/Risks items teach the project.
    knowledge += MeetingTimeShare(meetings, today, {2, 5, 6});
    knowledge = WithConferenceEffect(knowledge, qualityConferenceEffect);
    // The cap comes after the conference effect, so a large sum never exceeds 1.
    return knowledge > 1 ? 1.0 : knowledge;
}

void TrainingBenefit(const Worker& worker, int16_t today, int16_t classId, double maxBenefit, double& benefit) {
    int16_t day = 0;
    if (!worker.AttendedTraining(classId, day)) return;
    // Weeks count five working days from the course day: 0 to 4 days after gives week 1, so
    // maxBenefit/4; 12 days after gives 12/5 = 2, plus 1, week 3, so maxBenefit/2.
    const int16_t week = AddInt16(DivInt16(SubInt16(today, day), 5), 1);
    double value = week >= 4 ? maxBenefit : maxBenefit / (5 - week);
    value *= worker.TrainingBenefit(classId);
    if (value > benefit) benefit = value;
}

double BestTrainingBenefit(const Worker& worker, const Training& catalogue, int16_t today, double maxBenefit,
                           const std::function<bool(const TrainingClass&)>& counts) {
    double best = 0;
    for (const auto& course : catalogue)
        if (counts(*course)) TrainingBenefit(worker, today, CheckedInt16(course->Id()), maxBenefit, best);
    return best;
}

}  // namespace qm
