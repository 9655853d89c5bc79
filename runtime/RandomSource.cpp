/*
 * Steps the shared 24-bit generator and folds seeds into its state; each method masks the state
 * back to its low 24 bits.
 */
#include "runtime/RandomSource.h"

#include <bit>
#include <cstring>

namespace qm {

namespace {
constexpr uint32_t Multiplier = 0x43FD43FD;
constexpr uint32_t Increment = 0xC39EC3;
constexpr uint32_t Mask = 0xFFFFFF;
}  // namespace

float RandomSource::Next() {
    state_ = (state_ * Multiplier + Increment) & Mask;
    // The state is at most 0xFFFFFF, so dividing by 2^24 stays below 1.
    return static_cast<float>(state_) / 16777216.0f;
}

void RandomSource::Randomize(double seed) {
    uint64_t bits = std::bit_cast<uint64_t>(seed);
    uint32_t high = static_cast<uint32_t>(bits >> 32);
    // Seed 1.0: high 0x3FF00000 folds to 0x3FF0, which replaces bits 8 to 23; the low byte stays.
    uint32_t mixed = ((high >> 16) ^ high) & 0xFFFF;
    state_ = (state_ & 0xFF0000FF) | (mixed << 8);
    state_ &= Mask;
}

void RandomSource::Seed(uint32_t state) { state_ = state & Mask; }

RandomSource& Random() {
    static RandomSource source;
    return source;
}

}  // namespace qm
