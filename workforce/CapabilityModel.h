#pragma once

#include <cstdint>
#include <vector>

namespace qm {

class MeetingHistory;
class Training;
class Worker;

// The share of capability lost to over-staffing (negative: gained by under-staffing), from
// the team's head count and the task's planned staffing, at most 0.95. A task planned for
// no one has no staffing plan to miss and loses nothing.
double StaffingLoss(double headCount, double plannedStaffing);

// One worker's capability on a task from the best effectiveness at its open requirements,
// scaled down for project knowledge below 0.5 and adjusted for the staffing loss.
double CapabilityToTask(double effectiveness, double projectKnowledge, double headCount, double plannedStaffing);

// The capability of a team of two or more from each member's capability on the task (in team
// order) and the sum of the pair compatibilities. A team whose negative compatibilities or
// capabilities leave nothing under the root has capability 0.
double TeamCapability(const std::vector<double>& memberCapabilities, double compatibilitySum);

// The effective compatibility of worker1 with worker2: the stored base raised by both workers'
// best soft-skill courses, by teamwork meetings in the window ending on `today` and by a tenth of
// worker1's teamwork conference effect; held at 1 at most.
double Compatibility(const Worker& worker1, const Worker& worker2, double base, const Training& catalogue,
                     const MeetingHistory& meetings, int16_t today, double teamworkConferenceEffect);
// Compatibility in parts, so a team's pairs can share what depends on one worker or on the day:
// a worker's best soft-skill course benefit, the day's share of teamwork meetings, and the pair.
double SoftSkillBenefit(const Worker& worker, const Training& catalogue, int16_t today);
double TeamworkMeetingShare(const MeetingHistory& meetings, int16_t today);
double PairCompatibility(double base, double softSkillBenefit1, double softSkillBenefit2, double teamworkMeetingShare,
                         double teamworkConferenceEffect);

// The worker's effectiveness in the skill: the base raised by the sum of the benefits of every
// technical course that serves the skill.
double SkillEffectiveness(const Worker& worker, int16_t skillId, double base, const Training& catalogue, int16_t today);

}  // namespace qm
