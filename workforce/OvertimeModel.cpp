/*
 * Turns a week's overtime hours and the worker's tolerance into fractional losses of work, energy
 * and morale. Each function steps its load through fixed thresholds and scales the chosen step by
 * intolerance (1 − tolerance), so a worker with tolerance 1 loses nothing.
 */
#include "workforce/OvertimeModel.h"

#include "runtime/Numeric.h"

namespace qm {

namespace {

// Both percentages below this bound make the heaviest progress term.
constexpr double FarBehindPercent = 25;

}  // namespace

double OvertimeImpact(int16_t hoursOvertime, double tolerance) {
    const double intolerance = 1 - tolerance;
    // The steps are checked from the top down: 10 hours with tolerance 0.5 falls to the 9-hour
    // step, giving 0.5 × 0.2 = 0.1.
    if (hoursOvertime >= 17) return intolerance * 0.4;
    if (hoursOvertime >= 13) return intolerance * 0.3;
    if (hoursOvertime >= 9) return intolerance * 0.2;
    if (hoursOvertime >= 5) return intolerance * 0.1;
    return 0;
}

double AverageOvertimeImpact(const Collection<std::shared_ptr<IntObject>>& overtimeHistory, double tolerance) {
    const int32_t weeks = overtimeHistory.Count();
    if (weeks < 4) return 0;
    int16_t sum = 0;
    // Positions run from 1, so weeks - 3 through weeks are the last four entries.
    for (int32_t week = weeks - 3; week <= weeks; ++week) sum = AddInt16(sum, overtimeHistory.Item(week)->Value());
    const double average = RoundHalfEven(sum / 4.0);
    const double intolerance = 1 - tolerance;
    if (average <= 5) return 0;
    if (average <= 10) return 0.05 * intolerance;
    if (average <= 15) return 0.1 * intolerance;
    if (average <= 20) return 0.2 * intolerance;
    return 0.3 * intolerance;
}

double ProgressOvertimeImpact(int16_t hoursOvertime, double tolerance, double projectPercent, double taskPercent) {
    if (hoursOvertime <= OvertimeStrainHours) return 0;
    const auto bothBelow = [&](double bound) { return projectPercent < bound && taskPercent < bound; };
    const double intolerance = 1 - tolerance;
    if (bothBelow(FarBehindPercent)) return 0.3 * intolerance;
    if (bothBelow(50)) return 0.2 * intolerance;
    if (bothBelow(75)) return 0.1 * intolerance;
    return 0;
}

double FairnessOvertimeImpact(int16_t hoursOvertime, double tolerance, int16_t leastTeamOvertime, int32_t teamSize) {
    if (hoursOvertime <= OvertimeStrainHours || teamSize <= 1) return 0;
    // Example: 12 hours against a team minimum of 8 gives 0.67, which is below 0.75, so the
    // fairness loss applies.
    if (static_cast<double>(leastTeamOvertime) / hoursOvertime < 0.75) return 0.3 * (1 - tolerance);
    return 0;
}

}  // namespace qm
