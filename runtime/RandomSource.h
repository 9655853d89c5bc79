#pragma once

#include <cstdint>

namespace qm {

// The simulation's random generator: a 24-bit linear congruential
// generator whose draws are single-precision fractions in [0, 1). Every draw of
// the simulation goes through the one process-wide instance, so a seeded run is
// reproducible on every machine.
class RandomSource {
public:
    static constexpr uint32_t InitialState = 0x50000;

    // The next draw, in [0, 1).
    float Next();
    // Mixes a number into the state, so that runs seeded differently draw differently.
    void Randomize(double seed);
    // Puts the generator in a known state (the low 24 bits of `state`); tests and the headless driver use it.
    void Seed(uint32_t state);
    uint32_t State() const { return state_; }

private:
    uint32_t state_ = InitialState;
};

// The process-wide random source.
RandomSource& Random();

}  // namespace qm
