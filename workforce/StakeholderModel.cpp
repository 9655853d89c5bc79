/*
 * Scores a stakeholder's recent contact from the stakeholder history. It uses that score to raise
 * or lower a stored attitude value.
 */
#include "workforce/StakeholderModel.h"

#include <algorithm>
#include <array>

#include "runtime/Numeric.h"
#include "workforce/StakeholderHistory.h"

namespace qm {

namespace {

// Pairs are kind and weight: status report (2), meeting (1) and visit (3), each weighing 1.
constexpr std::array<CountedInteraction, 3> TrustKinds = {{{2, 1}, {1, 1}, {3, 1}}};
constexpr std::array<CountedInteraction, 3> AwarenessKinds = {{{1, 1}, {3, 1}, {4, 3}}};

}  // namespace

const std::span<const CountedInteraction> TrustInteractions = TrustKinds;
const std::span<const CountedInteraction> AwarenessInteractions = AwarenessKinds;

double StakeholderContactScore(const StakeholderHistory& history, int32_t stakeholder,
                               std::span<const CountedInteraction> counted) {
    double score = 0;
    for (int16_t weeksBack = 0; weeksBack <= 7; ++weeksBack) {
        // Stops early at week 1 when fewer than eight weeks are recorded.
        const int16_t week = CheckedInt16(history.Count() - weeksBack);
        if (week < 1) break;
        int16_t contact = 0;
        for (const CountedInteraction& interaction : counted)
            if (history.Item(week)->Interacted(stakeholder, interaction.kind)) contact = AddInt16(contact, interaction.weight);
        // Example: a meeting and a visit three weeks back weigh 2, which adds 5/8 × 2 = 1.25.
        score += (8 - weeksBack) / 8.0 * contact;
    }
    return score;
}

double StakeholderAttitude(double stored, double contactScore, int16_t today) {
    // Day 12 gives week 12 / 5 + 1 = 3, still within the first three weeks, so the value rises
    // whatever the score.
    const int16_t week = AddInt16(DivInt16(today, 5), 1);
    const double value = contactScore >= 1 || week <= 3 ? stored + 0.25 * stored : stored - 0.25 * stored;
    return std::clamp(value, 0.0, 1.0);
}

}  // namespace qm
