#pragma once

#include <cstdint>

namespace qm {

// A base probability of coming to work (or of attending the team meeting) raised by a tenth
// of the worker's attendance conference effect, and held at 1 at most.
double AttendanceProbability(double baseProbability, double attendanceConferenceEffect);

// The probability a draw works with: scaled by the band of morale × energy, then kept within 0 and 1.
double DrawProbability(double probability, double morale, double energy);

// How many of the draw's 100 equally likely outcomes mean absence.
int16_t AbsenceOutcomes(double drawProbability);

// One draw of the random source, whatever the randomize setting: true means absent.
bool DrawAbsence(double probability, double morale, double energy);

}  // namespace qm
