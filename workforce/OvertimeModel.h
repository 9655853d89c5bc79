#pragma once

#include <cstdint>
#include <memory>

#include "runtime/Collection.h"
#include "runtime/KeyValueHolder.h"

namespace qm {

// Up to this many overtime hours in a week neither progress nor fairness weighs on the worker.
constexpr int16_t OvertimeStrainHours = 5;

// The share of an overtime hour's work that is lost, stepped by the week's overtime hours and
// scaled by the worker's intolerance (1 − tolerance).
double OvertimeImpact(int16_t hoursOvertime, double tolerance);

// Energy lost to a sustained load: the mean of the last four logged weeks, rounded half to
// even, stepped at 5, 10, 15 and 20 hours. Nothing until four weeks are logged.
double AverageOvertimeImpact(const Collection<std::shared_ptr<IntObject>>& overtimeHistory, double tolerance);

// Energy lost to overtime on work far from done: 0.1, 0.2 or 0.3 × intolerance as both the
// project's and the task's percent complete fall below 75, 50 and 25; nothing for a week of 5
// hours or less.
double ProgressOvertimeImpact(int16_t hoursOvertime, double tolerance, double projectPercent, double taskPercent);

// Morale lost to unfair overtime: 0.3 × intolerance when someone on the worker's task team
// (of more than one) worked less than three quarters of the worker's overtime; nothing for a
// week of 5 hours or less.
double FairnessOvertimeImpact(int16_t hoursOvertime, double tolerance, int16_t leastTeamOvertime, int32_t teamSize);

}  // namespace qm
