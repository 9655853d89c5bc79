#include "workforce/AbsenceModel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/Numeric.h"
#include "runtime/RandomSource.h"
#include "simulation/Project.h"
#include "simulation/WorkerModels.h"
#include "workforce/AttendanceHistory.h"
#include "workforce/ConferenceModel.h"
#include "workforce/MeetingHistory.h"
#include "workforce/ModelInputs.h"
#include "workforce/Worker.h"

namespace qm {

double AttendanceProbability(double baseProbability, double attendanceConferenceEffect) {
    return std::min(WithConferenceEffect(baseProbability, attendanceConferenceEffect), 1.0);
}

double DrawProbability(double probability, double morale, double energy) {
    const double spirit = morale * energy;
    double p = probability;
    if (spirit >= 0.75)
        p = p + 0.1 * p;
    else if (spirit >= 0.5)
        p = p + 0.05 * p;
    else if (spirit >= 0.25)
        p = p - 0.1 * p;
    else
        p = p - 0.2 * p;
    return std::clamp(p, 0.0, 1.0);
}

int16_t AbsenceOutcomes(double drawProbability) { return ToInt16(100 - drawProbability * 100); }

bool DrawAbsence(double probability, double morale, double energy) {
    const int16_t absentOutcomes = AbsenceOutcomes(DrawProbability(probability, morale, energy));
    const float outcome = std::floor(100.0f * Random().Next() + 1.0f);
    return outcome <= absentOutcomes;
}

double WrkMdl_AttendanceProbability(Worker& worker) {
    return AttendanceProbability(worker.AttendanceProbability(), WrkMdl_ConferenceEffect(worker, TopicAttendance));
}

double WrkMdl_MtgAttendanceProbability(Worker& worker) {
    return AttendanceProbability(worker.MtgAttendanceProbability(), WrkMdl_ConferenceEffect(worker, TopicAttendance));
}

namespace {

bool MeetingHeldToday() {
    Project& project = ModelProject();
    std::shared_ptr<TeamMeeting> meeting;
    const int32_t weekday = project.CalendarTime() % 5 + 1;
    return project.MeetingHistory()->IsMeetingScheduled(weekday, meeting);
}

}  // namespace

void WrkMdl_CalcAbsenteeism(Worker& worker) {
    worker.SetIsAbsent(false);
    worker.SetIsAbsentMtg(false);
    worker.SetIsAbsent(DrawAbsence(WrkMdl_AttendanceProbability(worker), worker.Morale(), worker.Energy()));
    // The meeting draw is made whether or not a meeting is held, so the draws stay in step.
    if (worker.IsAbsent())
        worker.SetIsAbsentMtg(true);
    else
        worker.SetIsAbsentMtg(DrawAbsence(WrkMdl_MtgAttendanceProbability(worker), worker.Morale(), worker.Energy()));
    // A day's absence counts as an absent day only, never also as a missed meeting; a meeting
    // is missed only on a day that has one.
    if (worker.IsAbsent())
        worker.AttendanceHistory().AddAbsentDay();
    else if (worker.IsAbsentMtg() && MeetingHeldToday())
        worker.AttendanceHistory().AddAbsentMeeting();
}

}  // namespace qm
