/*
 * Looks up a reward kind's entry in a table numbered from 1.
 */
#include "workforce/RewardKind.h"

namespace qm {

const RewardKind& RewardKindOf(std::span<const RewardKind> kinds, int32_t kind) {
    static const RewardKind none{"", 0, 0.0};
    // Kind 0 and negative kinds land here, as do kinds past the table.
    if (kind < 1 || static_cast<size_t>(kind) > kinds.size()) return none;
    return kinds[static_cast<size_t>(kind - 1)];
}

}  // namespace qm
