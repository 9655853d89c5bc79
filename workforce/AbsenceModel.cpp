/*
 * Turns a worker's chance of coming to work into one random absence draw. The chance is scaled by
 * the band of morale times energy, the remainder is counted as absent outcomes out of 100, and a
 * draw from 1 to 100 at or below that count means absent.
 */
#include "workforce/AbsenceModel.h"

#include <algorithm>
#include <cmath>

#include "runtime/Numeric.h"
#include "runtime/RandomSource.h"
#include "workforce/ModelInputs.h"

namespace qm {

double AttendanceProbability(double baseProbability, double attendanceConferenceEffect) {
    return std::min(WithConferenceEffect(baseProbability, attendanceConferenceEffect), 1.0);
}

double DrawProbability(double probability, double morale, double energy) {
    const double spirit = morale * energy;
    double p = probability;
    // With morale 0.9 and energy 0.9, spirit is 0.81, so a probability of 0.8 becomes 0.88. With
    // spirit below 0.25 it drops to 0.64.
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

// A draw probability of 0.75 leaves 25 absent outcomes.
int16_t AbsenceOutcomes(double drawProbability) { return ToInt16(100 - drawProbability * 100); }

bool DrawAbsence(double probability, double morale, double energy) {
    const int16_t absentOutcomes = AbsenceOutcomes(DrawProbability(probability, morale, energy));
    // For a value of Next in [0, 1), the outcome runs from 1 to 100.
    const float outcome = std::floor(100.0f * Random().Next() + 1.0f);
    return outcome <= absentOutcomes;
}

}  // namespace qm
