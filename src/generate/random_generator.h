// The program's one pseudo-random generator: fixed start state, uniform draws, reseeding from the clock.
#pragma once
#include <cstdint>

// SplitMix64: the state advances by a fixed odd step and each output is a bit-mixed copy of the state.
class RandomGenerator {
public:
    RandomGenerator() = default; // state 0, as at program start
    explicit RandomGenerator(std::uint64_t state) : state_(state) {}

    // A uniform integer in 0..n - 1 for n >= 1 (rejection sampling, no modulo bias); 0 when n < 1.
    int draw(int n);
    void reseed(std::uint32_t msSinceMidnightUtc) { state_ = msSinceMidnightUtc; }
    std::uint64_t state() const { return state_; }

private:
    std::uint64_t next();
    std::uint64_t state_ = 0;
};

// Milliseconds elapsed since midnight of the current UTC time of day (0..86399999).
std::uint32_t millisecondsSinceMidnightUtc();
