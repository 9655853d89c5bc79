#pragma once

#include <cstdint>
#include <span>

namespace qm {

// What one kind of reward means: its status text (a whole sentence for a team reward, the part
// after the worker's name for an individual one), its cost and its benefit to morale.
struct RewardKind {
    const char* text;
    int16_t cost;
    double benefit;
};

// The entry of kind 1 to kinds.size(); any other kind means no reward: empty text, no cost,
// no benefit.
const RewardKind& RewardKindOf(std::span<const RewardKind> kinds, int32_t kind);

}  // namespace qm
