/*
 * Checks the shared random generator: the bounds of its integer and float ranges, and that a seed
 * fixes the whole sequence. The generator is static, so tests that depend on its values seed it
 * first.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/device/Random.h"

namespace {

using eng::Random;

TEST(RandomTest, IntegerRangesAreHalfOpen) {
    Random::Seed(7);
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{10, 11}, Case{0, 52}}) {
        std::set<int> seen;
        // With at most 52 values, 5000 draws leave practically no chance of missing one, and the
        // fixed seed makes the outcome the same on each run.
        for (int i = 0; i < 5000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << "every value turns up";
    }
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // This range is 2^32 - 1 wide, more than an int can hold, so the width must not be worked out
    // in int.
    const int wide = Random::Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(RandomTest, FloatRangesAreClosed) {
    Random::Seed(8);
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, OneSeedGivesOneSequence) {
    // Mixes integer and float draws, so both kinds must repeat in step from the same seed.
    auto draw = [] {
        std::vector<double> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(Random::Range(0, 1000));
            values.push_back(Random::value());
        }
        return values;
    };
    Random::Seed(12345);
    const auto first = draw();
    Random::Seed(12345);
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(Random::seed(), 12345u);
    Random::Seed(12346);
    EXPECT_NE(draw(), first);
    // Pinned: recorded runs replay only while the generator and the range arithmetic stay.
    Random::Seed(1);
    EXPECT_EQ(Random::Range(0, 100), 28);
    EXPECT_EQ(Random::Range(0, 100), 62);
    EXPECT_EQ(Random::Range(0, 100), 30);
    EXPECT_FLOAT_EQ(Random::value(), 0.021024229f);
}

TEST(RandomTest, EntropySeedsDiffer) {
    const auto a = Random::SeedFromEntropy();
    const auto b = Random::SeedFromEntropy();
    EXPECT_NE(a, b);
    // The seed drawn from entropy can be read back, so such a run can be repeated.
    EXPECT_EQ(Random::seed(), b);
}

}  // namespace
