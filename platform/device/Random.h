#pragma once
// The one random generator of the run: shuffles, rewards, task picks and the simulated
// services all draw from it, so --seed N makes a whole run reproducible. Without a seed
// it is seeded from the clock and std::random_device.
//
// The generator is a 64-bit Mersenne Twister and the ranges are computed here (not by
// the standard distributions, whose results differ between libraries), so a seed gives
// the same numbers on every platform. Main thread only.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // A seed from the clock and the random device; returns it (for the log).
    static std::uint64_t SeedFromEntropy();
    static std::uint64_t seed() { return seed_; }

    // An integer from the half-open range [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float from the closed range [min, max].
    static float Range(float min, float max);
    // A float from [0, 1].
    static float value() { return Range(0.0f, 1.0f); }
    // 64 raw bits (for seeding generators of one's own).
    static std::uint64_t Next();

private:
    static std::mt19937_64& Generator();
    static inline std::uint64_t seed_ = 0;
};

}  // namespace eng
