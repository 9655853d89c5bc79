/*
 * Maps a team reward's kind to its sentence, per-worker cost and morale benefit through the shared
 * RewardKindOf lookup. Only the kind itself is stored and persisted.
 */
#include "workforce/TeamReward.h"

#include <array>

#include "runtime/Archive.h"
#include "workforce/RewardKind.h"

namespace qm {

namespace {
// Position is kind minus 1: kind 1 is the getaway at 1000 per worker, and kind 7 is the pizza
// lunch at 10.
constexpr std::array<RewardKind, 7> TeamKinds{{
    {"The team was rewarded with a weekend getaway.", 1000, 0.1},
    {"The team was rewarded with tickets to an entertainment event.", 150, 0.05},
    {"The team was rewarded with a family picnic.", 100, 0.04},
    {"The team was rewarded with a party.", 35, 0.01},
    {"The team was rewarded with a recognition dinner.", 35, 0.01},
    {"The team was rewarded with company logo trinkets.", 25, 0.01},
    {"The team was rewarded with a pizza lunch.", 10, 0.005},
}};
}  // namespace

std::string TeamReward::Description() const { return RewardKindOf(TeamKinds, kind_).text; }

int16_t TeamReward::BudgetCost() const { return RewardKindOf(TeamKinds, kind_).cost; }

double TeamReward::Benefit() const { return RewardKindOf(TeamKinds, kind_).benefit; }

int32_t TeamReward::CostForTeam(int16_t headCount) const {
    // Widened before multiplying: 1000 × 40 workers is 40000, past the int16 maximum of 32767.
    return static_cast<int32_t>(BudgetCost()) * headCount;
}

void TeamReward::WriteProperties(Archive& archive) const { archive.WriteProperty(kind_); }

void TeamReward::ReadProperties(Archive& archive, float) { archive.ReadProperty(kind_); }

}  // namespace qm
