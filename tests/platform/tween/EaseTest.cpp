/*
 * Checks the easing curves at hand-computed points and at both ends, and the lookup of a curve by
 * its name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

namespace {

using eng::Ease;

struct EaseCase {
    Ease ease;
    double t;
    double expected;
};

// Values worked out by hand from the curves' definitions.
TEST(EaseTest, CurveValuesAtChosenPoints) {
    // For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InOutCubic at 0.75 is 1 - 4 *
    // 0.25^3 = 0.9375. The InOut curves are sampled on both sides of 0.5 where each half has its
    // own formula to check.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25, 0.25},
        {Ease::InQuad, 0.25, 0.0625},
        {Ease::OutQuad, 0.25, 0.4375},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InOutQuad, 0.75, 0.875},
        {Ease::InSine, 0.5, 1.0 - std::sqrt(0.5)},
        {Ease::OutSine, 0.5, std::sqrt(0.5)},
        {Ease::InOutSine, 0.25, (1.0 - std::sqrt(0.5)) / 2.0},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::InOutCubic, 0.25, 0.0625},
        {Ease::InOutCubic, 0.75, 0.9375},
        {Ease::InBack, 0.5, -0.0876975},   // dips below the start
        {Ease::OutBack, 0.5, 1.0876975},   // overshoots the end
        {Ease::OutElastic, 0.5, 1.015625},
        {Ease::OutBounce, 0.25, 0.47265625},
        {Ease::OutBounce, 0.5, 0.765625},
        {Ease::OutQuad, -1.0, 0.0},  // out-of-range progress is clamped
        {Ease::OutQuad, 2.0, 1.0},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(eng::EaseValue(c.ease, c.t), c.expected, 1e-6)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so the values must stay contiguous; a curve placed after
    // InOutBounce would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(eng::EaseValue(ease, 0.0), 0.0, 1e-9) << "ease " << e;
        EXPECT_NEAR(eng::EaseValue(ease, 1.0), 1.0, 1e-9) << "ease " << e;
    }
}

TEST(EaseTest, NamesReadBack) {
    Ease ease = Ease::Linear;
    EXPECT_TRUE(eng::EaseFromName("InOutElastic", ease));
    EXPECT_EQ(ease, Ease::InOutElastic);
    // An unknown name returns false and must leave the output at its earlier value.
    EXPECT_FALSE(eng::EaseFromName("Wobbly", ease));
    EXPECT_EQ(ease, Ease::InOutElastic);
}

}  // namespace
