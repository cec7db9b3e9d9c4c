/*
 * Holds one shared 64-bit generator and derives integer and float ranges from its raw draws. The
 * generator seeds itself from entropy on first use unless Seed replaces that state, and seed_
 * records the seed in force.
 */
#include "platform/device/Random.h"

#include <chrono>

namespace eng {

namespace {

std::uint64_t EntropySeed() {
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const std::uint64_t entropy = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return ticks ^ entropy;
}

}  // namespace

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator = [] {
        seed_ = EntropySeed();
        return std::mt19937_64(seed_);
    }();
    return generator;
}

void Random::Seed(std::uint64_t seed) {
    // Generator() has to run first: its first call writes an entropy seed to seed_, which would
    // overwrite the value stored below.
    Generator().seed(seed);
    seed_ = seed;
}

std::uint64_t Random::SeedFromEntropy() {
    Seed(EntropySeed());
    return seed_;
}

std::uint64_t Random::Next() { return Generator()(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can exceed the range of int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely: drop draws from the incomplete last block.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % span);
    std::uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    // Range(5, 8) has span 3, so a draw of 10 leaves 1 and gives 6.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    // The shift keeps the top 24 bits, 0 to 2^24 - 1, so unit runs from 0 to 1 inclusive.
    const double unit = static_cast<double>(Next() >> 40) / static_cast<double>(kSteps);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace eng
