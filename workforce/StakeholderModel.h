#pragma once

#include <cstdint>
#include <span>

namespace qm {

class StakeholderHistory;

// An interaction kind a stakeholder attitude counts, and how much one such contact in a week weighs.
struct CountedInteraction {
    int32_t kind;
    int16_t weight;
};

// The contact kinds behind mutual trust (status report, meeting, visit) and behind scope-change
// awareness (meeting, visit, education, which weighs 3).
extern const std::span<const CountedInteraction> TrustInteractions;
extern const std::span<const CountedInteraction> AwarenessInteractions;

// The recent contact with the stakeholder: over the current week and the seven before, each
// counted kind that took place in a week adds its weight, times 8/8 for the current week down
// to 1/8 for the eighth.
double StakeholderContactScore(const StakeholderHistory& history, int32_t stakeholder,
                               std::span<const CountedInteraction> counted);

// The stored attribute raised by a quarter during the first three weeks or when the contact
// score reaches 1, lowered by a quarter otherwise; within 0 and 1.
double StakeholderAttitude(double stored, double contactScore, int16_t today);

}  // namespace qm
