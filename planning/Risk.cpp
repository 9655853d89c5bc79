/*
 * Keeps one risk's figures and works out its net impacts from them each time they are asked for; a
 * schedule impact counts only while the risk is on the critical path.
 */
#include "planning/Risk.h"

#include "runtime/Archive.h"
#include "runtime/Numeric.h"

namespace qm {

void Risk::SetOnCriticalPath(bool onCriticalPath) {
    onCriticalPath_ = onCriticalPath;
    if (!onCriticalPath) scheduleImpact_ = 0.0;
}

// Probability 30 on a cost impact of 1250 gives 0.3 × 1250 = 375.
double Risk::NetCostImpact() const {
    return RoundHalfEven(probability_ / 100.0 * costImpact_, 2);
}

double Risk::NetScheduleImpact() const {
    return onCriticalPath_ ? RoundHalfEven(probability_ / 100.0 * scheduleImpact_, 2) : 0.0;
}

// The flag is stored last, after the action.
void Risk::WriteProperties(Archive& archive) const {
    // ReadProperties reads these back in exactly this order, so the two lists must change
    // together.
    archive.WriteProperty(eventId_);
    archive.WriteProperty(probability_);
    archive.WriteProperty(costImpact_);
    archive.WriteProperty(scheduleImpact_);
    archive.WriteProperty(action_);
    archive.WriteProperty(onCriticalPath_);
}

void Risk::ReadProperties(Archive& archive, float) {
    archive.ReadProperty(eventId_);
    archive.ReadProperty(probability_);
    archive.ReadProperty(costImpact_);
    archive.ReadProperty(scheduleImpact_);
    archive.ReadProperty(action_);
    archive.ReadProperty(onCriticalPath_);
}

}  // namespace qm
