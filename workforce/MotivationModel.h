#pragma once

#include <cstdint>
#include <functional>

namespace qm {

class MeetingHistory;
class Training;
class TrainingClass;
class Worker;

// Today's motivation: the mean of morale and energy, each less its overtime loss, and mutual
// trust, raised by a tenth of the productivity conference effect (at most 1) and then by the
// recognition effect. Not held at 1.
double Motivation(const Worker& worker, double productivityConferenceEffect, double recognitionEffect);

// Today's project knowledge: the base knowledge raised by the best project-process course, by
// process, status and issue meetings in the window ending on `today` and by a tenth of the
// quality conference effect; held at 1 at most.
double ProjectKnowledge(const Worker& worker, const Training& catalogue, const MeetingHistory& meetings,
                        int16_t today, double qualityConferenceEffect);

// Raises `benefit` to what the worker draws on `today` from course classId, when that is more:
// a quarter, a third, a half of maxBenefit in the first, second and third five working days
// from the course day, all of it after, times the worker's benefit factor for the course.
// Nothing when the worker has not attended the course.
void TrainingBenefit(const Worker& worker, int16_t today, int16_t classId, double maxBenefit, double& benefit);

// The largest benefit the worker draws from the catalogue's courses that `counts` accepts
// (0 when none was attended); benefits of several courses are not summed.
double BestTrainingBenefit(const Worker& worker, const Training& catalogue, int16_t today, double maxBenefit,
                           const std::function<bool(const TrainingClass&)>& counts);

}  // namespace qm
