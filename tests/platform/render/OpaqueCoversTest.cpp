/*
 * Checks that a store of rectangles gives back the covers reaching into a queried rectangle, each
 * cut to that rectangle. One store is filled once and asked about several rectangles in turn, then
 * reset and asked again. Expected and found lists are both sorted first, so the order in which
 * covers come back is not checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/render/OpaqueCovers.h"
#include "tests/platform/render/PixelRectPrinter.h"

namespace {

using eng::OpaqueCovers;
using eng::PixelRect;

constexpr int kBand = OpaqueCovers::kBand;

// Two rectangles sharing both top and left would land in no fixed order, so a case should not
// expect such a pair.
std::vector<PixelRect> Sorted(std::vector<PixelRect> rects) {
    std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return rects;
}

TEST(OpaqueCovers, FindEachCoverReachingIntoARectOnceCutToIt) {
    OpaqueCovers covers;
    covers.Reset(10 * kBand);
    covers.Add({0, 0, 100, 5 * kBand});              // tall: spans five bands
    covers.Add({200, kBand + 4, 300, kBand + 20});   // small, in the second band
    covers.Add({0, 8 * kBand, 50, 8 * kBand + 10});  // far below
    covers.Add({10, -40, 60, -10});                  // above the screen
    covers.Add({10, 20, 10, 40});                    // empty: never kept
    struct Case {
        const char* name;
        PixelRect rect;
        std::vector<PixelRect> over;
    };
    const std::vector<Case> cases = {
        {"across four bands, met once", {50, kBand / 2, 250, 4 * kBand},
         {{50, kBand / 2, 100, 4 * kBand}, {200, kBand + 4, 250, kBand + 20}}},
        {"in a band with covers but beside them", {120, kBand, 190, 2 * kBand}, {}},
        {"touching an edge is not reaching in", {100, 0, 150, kBand}, {}},
        {"a band of its own", {0, 8 * kBand + 5, 10, 9 * kBand}, {{0, 8 * kBand + 5, 10, 8 * kBand + 10}}},
        {"above the screen", {0, -100, 20, -20}, {{10, -40, 20, -20}}},
        {"empty", {30, 30, 30, 60}, {}},
    };
    std::vector<PixelRect> found;
    for (const Case& c : cases) {
        // The same vector serves every query without being cleared here, so results left from an
        // earlier case would fail the next comparison.
        covers.Over(c.rect, found);
        EXPECT_EQ(Sorted(found), Sorted(c.over)) << c.name;
    }
    // Five were added; the one with left and right both 10 is dropped, while the one above the
    // screen still counts.
    EXPECT_EQ(covers.all().size(), 4u);

    covers.Reset(10 * kBand);
    covers.Over({0, 0, 500, 10 * kBand}, found);
    EXPECT_TRUE(found.empty()) << "Reset forgets the covers";
    EXPECT_TRUE(covers.all().empty());
}

}  // namespace
