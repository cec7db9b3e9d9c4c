/*
 * Tests the steps that find which part of a frame has changed. DrawList records draw calls with
 * their pixel bounds, DrawListDiff compares two lists and marks the places that differ, and
 * DamageRegion gathers the marks on a grid of tiles and returns them as rectangles that do not
 * overlap. The region tests are checked against a count made pixel by pixel. The diff tests mark
 * their expected rectangles in a second region, so that both sides are widened to tiles in the
 * same way.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "platform/render/DamageRegion.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListDiff.h"
#include "platform/render/Texture.h"
#include "tests/platform/render/PixelRectPrinter.h"

namespace {

using eng::DamageRegion;
using eng::DrawList;
using eng::PixelRect;

constexpr int kTile = DamageRegion::kTileSize;

// Checks what Rects() promises: inside the screen, no pixel twice, and exactly the
// pixels of the tiles that some added rectangle touches (worked out here pixel by pixel).
::testing::AssertionResult CoversExactlyTheTouchedTiles(DamageRegion& region, int width, int height,
                                                       const std::vector<PixelRect>& added) {
    const PixelRect screen{0, 0, width, height};
    // One counter per screen pixel, row after row: pixel (x, y) is at y * width + x.
    std::vector<int> count(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (const PixelRect& r : region.Rects()) {
        // A rectangle equal to its own cut with the screen lies inside it. Besides being part of
        // the promise, this keeps the counting below within the vector.
        if (r.empty() || !(r.Intersect(screen) == r)) {
            return ::testing::AssertionFailure() << r << " is empty or off the screen";
        }
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) ++count[static_cast<std::size_t>(y * width + x)];
        }
    }
    long long covered = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division drops the remainder, so x from kTile to 2 * kTile - 1 gives kTile,
            // the left edge of its tile.
            const int tileLeft = x / kTile * kTile, tileTop = y / kTile * kTile;
            const PixelRect tile{tileLeft, tileTop, tileLeft + kTile, tileTop + kTile};
            bool touched = false;
            for (const PixelRect& a : added) {
                // Cut to the screen before the tile test. The last tile reaches past the screen
                // when the size is no multiple of kTile, so a rectangle lying just off the edge
                // would otherwise seem to touch it.
                const PixelRect cut = a.Intersect(screen);
                touched = touched || (!cut.empty() && cut.Overlaps(tile));
            }
            const int n = count[static_cast<std::size_t>(y * width + x)];
            if (n > 1) return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is in " << n << " rects";
            // n is 0 or 1 by now, so a difference is either a touched pixel left out or an
            // untouched one included.
            if ((n == 1) != touched) {
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << (touched ? " is missing" : " is extra");
            }
            covered += n;
        }
    }
    // Overlaps have already returned, so covered counts each pixel once and must equal the
    // region's own area.
    if (region.area() != covered) return ::testing::AssertionFailure() << "area " << region.area() << " != " << covered;
    if (region.empty() != (covered == 0)) return ::testing::AssertionFailure() << "empty() disagrees with the rects";
    return ::testing::AssertionSuccess();
}

TEST(DamageRegion, MarksTouchedTilesAsFewRectsThatNeverOverlap) {
    // Three whole columns and a last one 4 px wide; two whole rows and a last one 6 px tall.
    constexpr int T = kTile, kW = 3 * T + 4, kH = 2 * T + 6;
    struct Case {
        const char* name;
        std::vector<PixelRect> added;
        // Compared as a list, so the order counts: by top, then by left. Neighbouring marked tiles
        // in a row form one run, and a rectangle grows downwards only while the next row has a run
        // with the same left and right.
        std::vector<PixelRect> expected;
    };
    // The last column and row are narrower than a tile, so rectangles there end at kW and kH and
    // not on a tile edge. The ring shows the merging: a full top row, then two single tiles either
    // side of the gap, then a full bottom row, which makes four rectangles.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one pixel marks its tile", {{T + 8, T + 8, T + 9, T + 9}}, {{T, T, 2 * T, 2 * T}}},
        {"a rect across a tile edge marks both", {{T - 2, 5, T + 2, 6}}, {{0, 0, 2 * T, T}}},
        {"right and bottom are exclusive", {{T, 0, 2 * T, T}}, {{T, 0, 2 * T, T}}},
        {"empty rects mark nothing", {{10, 10, 10, 20}, {10, 10, 20, 5}}, {}},
        {"a rect off the screen marks nothing", {{-50, -50, 0, 0}, {kW, 0, kW + 50, kH}}, {}},
        {"a rect past the edges is cut to the screen", {{3 * T - 6, 2 * T - 4, 500, 500}}, {{2 * T, T, kW, kH}}},
        {"rows with the same span merge", {{0, 0, 2 * T, kH}}, {{0, 0, 2 * T, kH}}},
        {"an L is a row and a narrower row",
         {{0, 0, 2 * T, T}, {0, T, T, 2 * T}},
         {{0, 0, 2 * T, T}, {0, T, T, 2 * T}}},
        {"two runs in a row, one continued below",
         {{0, 0, 1, 1}, {2 * T + 6, 0, 2 * T + 7, 1}, {0, T + 8, 1, T + 9}},
         {{0, 0, T, 2 * T}, {2 * T, 0, 3 * T, T}}},
        {"a wider row below starts a new rect",
         {{T + 8, 0, T + 9, 1}, {0, T + 8, kW, T + 9}},
         {{T, 0, 2 * T, T}, {0, T, kW, 2 * T}}},
        {"marking a tile twice counts it once", {{1, 1, 2, 2}, {3, 3, 4, 4}, {0, 0, T, T}}, {{0, 0, T, T}}},
        {"a ring leaves its middle out",
         {{0, 0, kW, 1}, {0, kH - 1, kW, kH}, {0, T + 8, 1, T + 9}, {kW - 1, T + 8, kW, T + 9}},
         {{0, 0, kW, T}, {0, T, T, 2 * T}, {3 * T, T, kW, 2 * T}, {0, 2 * T, kW, kH}}},
    };
    for (const Case& c : cases) {
        DamageRegion region;
        region.Reset(kW, kH);
        std::vector<PixelRect> sofar;
        for (const PixelRect& r : c.added) {
            region.Add(r);
            sofar.push_back(r);
            // Asked between additions, so a stale answer would show in the end.
            EXPECT_TRUE(CoversExactlyTheTouchedTiles(region, kW, kH, sofar)) << c.name;
        }
        // The check above accepts any exact, disjoint cover; this one also fixes how the tiles are
        // joined, and with it the number of rectangles.
        EXPECT_EQ(region.Rects(), c.expected) << c.name;
        EXPECT_TRUE(CoversExactlyTheTouchedTiles(region, kW, kH, c.added)) << c.name;
        // None of the cases marks all of the 4 by 3 tiles.
        EXPECT_FALSE(region.whole()) << c.name;
    }
}

TEST(DamageRegion, ScatteredMarksStayExactAndDisjoint) {
    constexpr int kW = 250, kH = 190;
    // A fixed seed makes every run draw the same rectangles, so a failing round can be repeated.
    unsigned seed = 12345;
    const auto next = [&seed](int range) {
        // Unsigned arithmetic wraps without undefined behaviour. The result is taken from the
        // upper bits, because the low bits of such a generator repeat after a short cycle.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    for (int round = 0; round < 40; ++round) {
        DamageRegion region;
        region.Reset(kW, kH);
        std::vector<PixelRect> added;
        const int count = 1 + next(12);
        for (int i = 0; i < count; ++i) {
            // Gives a left edge from -20 to kW + 19, so rectangles also hang over the edges or lie
            // wholly outside.
            const int left = next(kW + 40) - 20, top = next(kH + 40) - 20;
            // Sizes run from 0 to 89, so empty rectangles come up as well. Values in braces are
            // evaluated left to right, which keeps the sequence the same with every compiler.
            added.push_back({left, top, left + next(90), top + next(90)});
            region.Add(added.back());
        }
        ASSERT_TRUE(CoversExactlyTheTouchedTiles(region, kW, kH, added)) << "round " << round;
    }
}

TEST(DamageRegion, WholeAndReset) {
    constexpr int T = kTile;
    DamageRegion region;
    region.Reset(3 * T + 4, 2 * T + 6);
    region.AddAll();
    EXPECT_TRUE(region.whole());
    EXPECT_EQ(region.Rects(), (std::vector<PixelRect>{{0, 0, 3 * T + 4, 2 * T + 6}}));
    // The narrow last column and row count with their real size, not as full tiles.
    EXPECT_EQ(region.area(), (3 * T + 4) * (2 * T + 6));

    // Marking every tile one by one is whole too.
    region.Reset(2 * T, 2 * T);
    EXPECT_TRUE(region.empty());
    EXPECT_TRUE(region.Rects().empty()) << "Reset forgets the old marks";
    region.Add({0, 0, 1, 1});
    // With the tile before it this completes the top row, and the next call touches both tiles of
    // the bottom row: three additions for four tiles.
    region.Add({2 * T - 1, 0, 2 * T, 1});
    region.Add({0, 2 * T - 1, 2 * T, 2 * T});
    EXPECT_TRUE(region.whole());
    EXPECT_EQ(region.Rects(), (std::vector<PixelRect>{{0, 0, 2 * T, 2 * T}}));

    region.Reset(0, 0);
    region.AddAll();
    EXPECT_TRUE(region.empty());
    EXPECT_FALSE(region.whole()) << "a screen without pixels is never whole";
}

TEST(DamageRegion, TellsHowMuchOfARectIsMarked) {
    DamageRegion region;
    region.Reset(8 * kTile, 8 * kTile);
    region.Add({kTile, kTile, 3 * kTile, 2 * kTile});  // two tiles side by side
    using Share = DamageRegion::Share;
    struct Case {
        const char* name;
        PixelRect rect;
        Share share;
    };
    // Part begins with a single pixel outside the marks: a right edge at 3 * kTile + 1 is enough.
    // A rectangle that starts at 3 * kTile only touches them, since right edges are exclusive, and
    // shares nothing. The empty rectangle gives None although it lies in a marked tile.
    const Case cases[] = {
        {"inside the marked tiles", {kTile + 3, kTile + 1, 3 * kTile - 1, 2 * kTile - 2}, Share::All},
        {"exactly the marked tiles", {kTile, kTile, 3 * kTile, 2 * kTile}, Share::All},
        {"reaching a pixel past them", {kTile, kTile, 3 * kTile + 1, 2 * kTile}, Share::Part},
        {"beside them, touching", {3 * kTile, kTile, 4 * kTile, 2 * kTile}, Share::None},
        {"far off", {5 * kTile, 5 * kTile, 7 * kTile, 7 * kTile}, Share::None},
        {"marked tiles reaching off the screen", {kTile, -4, 2 * kTile, 2 * kTile}, Share::Part},
        {"wholly off the screen", {-20, -20, -1, -1}, Share::None},
        {"empty", {kTile + 2, kTile + 2, kTile + 2, kTile + 9}, Share::None},
    };
    for (const Case& c : cases) EXPECT_EQ(region.ShareOf(c.rect), c.share) << c.name;
    region.AddAll();
    EXPECT_EQ(region.ShareOf({0, 0, 8 * kTile, 8 * kTile}), Share::All) << "all marked";
}

// --- drawing lists ---

constexpr int kScreen = 256;

// A flat quad over screen pixels (x, y, w, h), origin top-left; the list takes world
// coordinates, y up.
struct Quad {
    // With part, this is what a call is recorded under. The address serves as a name and is not
    // read through here.
    const void* source;
    int part;
    float x, y, w, h;
    eng::Color color{1, 1, 1, 1};
    std::optional<eng::Rect> clip{};
    const eng::Texture* texture = nullptr;  // drawn whole
};

void AddQuad(DrawList& list, const Quad& q) {
    // Turns y over: a quad at y 20 with height 40 runs from 196 to 236 in world coordinates on the
    // 256 px screen.
    const float bottom = kScreen - (q.y + q.h), top = kScreen - q.y;
    // Starts at the bottom left and goes round by the right. The second texture coordinate is 0 at
    // the top, so row 0 of a picture ends up at the top of the quad.
    const eng::Vertex v[4] = {{{q.x, bottom}, {0, 1}, q.color},
                              {{q.x + q.w, bottom}, {1, 1}, q.color},
                              {{q.x + q.w, top}, {1, 0}, q.color},
                              {{q.x, top}, {0, 0}, q.color}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    list.Add(q.source, q.part, q.texture, v, 4, indices, 6, q.clip ? &*q.clip : nullptr, kScreen, kScreen);
}

// The order of the quads is the drawing order, later ones over earlier ones. Two lists made from
// equal quads hold separate vertices, so they match only when compared by content.
DrawList ListOf(const std::vector<Quad>& quads) {
    DrawList list;
    for (const Quad& q : quads) AddQuad(list, q);
    return list;
}

TEST(DrawList, BoundsCoverTheCallPlusAPixel) {
    // Only its address matters: it stands for the object that drew the quad.
    static const char source = 0;
    struct Case {
        const char* name;
        Quad quad;
        PixelRect bounds;
    };
    // The extra pixel is added after rounding outwards: a quad from 10.5 to 40.5 across becomes 10
    // to 41, then 9 to 42. The clip is given in screen pixels with y down, and the pixel goes
    // round it too: 20 to 25 becomes 19 to 26. The screen cuts last, hence 0 and not -1 on the
    // left.
    const Case cases[] = {
        {"whole pixels, y turned down", {&source, 0, 10, 20, 30, 40}, {9, 19, 41, 61}},
        {"fractions round outwards", {&source, 0, 10.5f, 20.25f, 30, 40}, {9, 19, 42, 62}},
        {"cut to the screen", {&source, 0, -20, 240, 40, 40}, {0, 239, 21, kScreen}},
        {"cut to the clip", {&source, 0, 10, 20, 30, 40, {1, 1, 1, 1}, eng::Rect{20, 30, 5, 5}}, {19, 29, 26, 36}},
    };
    for (const Case& c : cases) {
        const DrawList list = ListOf({c.quad});
        ASSERT_EQ(list.commands().size(), 1u) << c.name;
        EXPECT_EQ(list.commands()[0].bounds, c.bounds) << c.name;
    }
}

// The cover keeps a texel and a pixel clear of the opaque rectangle's edges, where
// filtering blends in the see-through texels beside them; a picture copied texel for
// pixel at whole pixels is not filtered, and its cover is exact.
TEST(DrawList, OpaqueCoverKeepsClearOfFilteredEdges) {
    static const char source = 0;
    const eng::Texture picture(eng::PixelImage(20, 30), "Test/card");
    // Two texels off the left and right, three off the top and bottom. The picture of 20 by 30
    // drawn at (10, 20) thus has a cover from 12 to 28 across and from 23 to 47 down.
    const eng::PictureInset inset{2, 3};
    struct Case {
        const char* name;
        Quad quad;
        eng::PictureInset opaque;
        PixelRect cover;
    };
    // At a fraction the opaque part runs from 12.5 to 28.5 across; two pixels in from each side,
    // rounded inwards, leave 15 to 26. At half size it runs from 11 to 19 and from 21.5 to 33.5
    // down, which leaves 13 to 17 and 24 to 31 in the same way. An inset of {0, 0} means opaque
    // throughout, while a default one means nothing is opaque.
    const Case cases[] = {
        {"texel for pixel at whole pixels", {&source, 0, 10, 20, 20, 30, {1, 1, 1, 1}, {}, &picture}, inset,
         {12, 23, 28, 47}},
        {"texel for pixel at a fraction", {&source, 0, 10.5f, 20, 20, 30, {1, 1, 1, 1}, {}, &picture}, inset,
         {15, 25, 26, 45}},
        {"at half size", {&source, 0, 10, 20, 10, 15, {1, 1, 1, 1}, {}, &picture}, inset, {13, 24, 17, 31}},
        {"opaque throughout, at whole pixels", {&source, 0, 10, 20, 20, 30, {1, 1, 1, 1}, {}, &picture},
         {0, 0}, {10, 20, 30, 50}},
        {"cut to the screen", {&source, 0, -5, 20, 20, 30, {1, 1, 1, 1}, {}, &picture}, {0, 0}, {0, 20, 15, 50}},
        {"nothing opaque", {&source, 0, 10, 20, 20, 30, {1, 1, 1, 1}, {}, &picture}, {}, {}},
        {"see-through colour", {&source, 0, 10, 20, 20, 30, {1, 1, 1, 0.9f}, {}, &picture}, inset, {}},
        {"no picture", {&source, 0, 10, 20, 20, 30}, inset, {}},
    };
    for (const Case& c : cases) {
        const DrawList list = ListOf({c.quad});
        ASSERT_EQ(list.commands().size(), 1u) << c.name;
        // A cover that is too large would claim pixels that still show what lies behind, so
        // see-through colours and calls without a picture must give an empty one.
        EXPECT_EQ(list.OpaqueCover(list.commands()[0], c.opaque), c.cover) << c.name;
    }
}

TEST(DrawList, KeepsOnlyWholeTrianglesWithValidCorners) {
    static const char source = 0;
    const eng::Vertex v[3] = {{{0, 0}, {0, 0}, {}}, {{10, 0}, {0, 0}, {}}, {{0, 10}, {0, 0}, {}}};
    // There are three vertices, so index 3 is one past the end and -1 lies before the start. Each
    // spoils one of the two triangles, and nothing is left to record.
    const int bad[6] = {0, 1, 3, 0, -1, 2};
    // One whole triangle and two indices over; the incomplete rest is dropped, which leaves an
    // indexCount of 3.
    const int partly[5] = {0, 1, 2, 0, 1};
    DrawList list;
    list.Add(&source, 0, nullptr, v, 3, bad, 6, nullptr, kScreen, kScreen);
    EXPECT_TRUE(list.commands().empty()) << "no triangle left: no call";
    list.Add(&source, 1, nullptr, v, 3, partly, 5, nullptr, kScreen, kScreen);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].indexCount, 3);
}

// Sources are compared by address only.
const char kSources[6] = {};
const void* const A = &kSources[0];
const void* const B = &kSources[1];
const void* const C = &kSources[2];
const void* const D = &kSources[3];
const void* const E = &kSources[4];

// Four quads 64 px apart along the top row, so each marks tiles of its own.
const Quad qA{A, 0, 8, 8, 16, 16};
const Quad qB{B, 0, 72, 8, 16, 16};
const Quad qC{C, 0, 136, 8, 16, 16};
const Quad qD{D, 0, 200, 8, 16, 16};

// Works on a copy, as the helpers after it do, so the shared quads stay unchanged for the other
// cases.
Quad Moved(Quad q, float x, float y) {
    q.x = x;
    q.y = y;
    return q;
}
Quad Coloured(Quad q, eng::Color c) {
    q.color = c;
    return q;
}
Quad Clipped(Quad q, eng::Rect clip) {
    q.clip = clip;
    return q;
}
Quad Part(Quad q, int part) {
    q.part = part;
    return q;
}
// What a quad can touch: its pixels and a pixel round them (whole pixels here).
PixelRect Around(const Quad& q) {
    // Agrees with the bounds DrawList computes as long as the quad lies on whole pixels: qA, from
    // 8 to 24, gives 7 to 25.
    return {static_cast<int>(q.x) - 1, static_cast<int>(q.y) - 1, static_cast<int>(q.x + q.w) + 1,
            static_cast<int>(q.y + q.h) + 1};
}

TEST(DrawListDiff, MarksWhatChangedAndNothingElse) {
    // In the same column as A but 64 px lower, clear of the four quads in the top row.
    const Quad aLow = Moved(qA, 8, 72);
    const Quad eOverA{E, 0, 12, 12, 16, 16};  // same tile as A, overlapping it
    struct Case {
        const char* name;
        std::vector<Quad> before, after;
        // An unchanged call listed here, or a changed one left out, fails the case, since the
        // regions must match exactly.
        std::vector<PixelRect> damaged;  // marked tile by tile, as the diff marks them
    };
    // When only the order changes, the call that moved is marked and the ones it passed are not.
    // In the renumbering case (A, 0) now has the content (A, 1) had. It differs from the old (A,
    // 0), so both places are marked, although the lower one looks the same as before.
    const Case cases[] = {
        {"the same drawing (two lists built apart, as a new graphic at a freed one's address gives)",
         {qA, qB, qC, qD},
         {qA, qB, qC, qD},
         {}},
        {"a call moved: its old and new place", {qA, qB, qC, qD}, {aLow, qB, qC, qD}, {Around(qA), Around(aLow)}},
        {"a call added last", {qA, qB, qC}, {qA, qB, qC, qD}, {Around(qD)}},
        {"a call added first: only it, though the others' vertices are stored elsewhere now",
         {qB, qC, qD},
         {qA, qB, qC, qD},
         {Around(qA)}},
        {"a call removed", {qA, qB, qC, qD}, {qA, qC, qD}, {Around(qB)}},
        {"a colour changed", {qA, qB, qC, qD}, {qA, qB, Coloured(qC, {1, 0, 0, 1}), qD}, {Around(qC)}},
        {"only the alpha changed", {qA, qB}, {qA, Coloured(qB, {1, 1, 1, 0.5f})}, {Around(qB)}},
        {"a clip changed", {qA, qB}, {Clipped(qA, {0, 0, 16, 256}), qB}, {Around(qA)}},
        {"raised to the top: only that call, not the ones it passed", {qA, qB, qC, qD}, {qB, qC, qD, qA}, {Around(qA)}},
        {"lowered to the bottom", {qA, qB, qC, qD}, {qD, qA, qB, qC}, {Around(qD)}},
        {"two overlapping calls swapped", {qA, eOverA, qC}, {eOverA, qA, qC}, {Around(qA)}},
        {"a source's first part went: the rest renumber and are compared by content",
         {qA, Part(aLow, 1), qC},
         {Part(aLow, 0), qC},
         {Around(qA), Around(aLow)}},
        {"everything went", {qA, qB}, {}, {Around(qA), Around(qB)}},
    };
    for (const Case& c : cases) {
        const DrawList before = ListOf(c.before), after = ListOf(c.after);
        // Both regions need the same Reset, or their tiles and cut edges would not be comparable.
        DamageRegion damage, expected;
        damage.Reset(kScreen, kScreen);
        expected.Reset(kScreen, kScreen);
        for (const PixelRect& r : c.damaged) expected.Add(r);
        // A fresh diff for each case, so that no case depends on the one before; reuse is tested
        // separately below.
        eng::DrawListDiff().AddChanges(before, after, damage);
        EXPECT_EQ(damage.Rects(), expected.Rects()) << c.name;
    }
}

// Calls drawn some other way than into the kept frame (floating ones) are left out:
// one that joins the kept frame marks where it is, one that leaves marks where it was.
TEST(DrawListDiff, LeftOutCallsCountAsAbsent) {
    struct Case {
        const char* name;
        // One flag per call in the order of its list, 1 for left out: {0, 1, 0} takes out the
        // second call, which is qB before and bMoved after.
        std::vector<unsigned char> leftOutBefore, leftOutAfter;
        std::vector<PixelRect> damaged;
    };
    const Quad bMoved = Moved(qB, 90, 40);
    const std::vector<Case> cases = {
        {"left out in both", {0, 1, 0}, {0, 1, 0}, {}},
        {"joins the kept frame", {0, 1, 0}, {0, 0, 0}, {Around(bMoved)}},
        {"leaves it", {0, 0, 0}, {0, 1, 0}, {Around(qB)}},
        {"none left out", {}, {}, {Around(qB), Around(bMoved)}},
    };
    // The same two lists serve every case and B has moved in all of them, so the flags alone
    // decide what is marked. Left out in both, even the move leaves no mark.
    const DrawList before = ListOf({qA, qB, qC}), after = ListOf({qA, bMoved, qC});
    for (const Case& c : cases) {
        DamageRegion damage, expected;
        damage.Reset(kScreen, kScreen);
        expected.Reset(kScreen, kScreen);
        for (const PixelRect& r : c.damaged) expected.Add(r);
        eng::DrawListDiff().AddChanges(before, after, damage, &c.leftOutBefore, &c.leftOutAfter);
        EXPECT_EQ(damage.Rects(), expected.Rects()) << c.name;
    }
}

TEST(DrawListDiff, FindsTheCallsThatChanged) {
    const DrawList before = ListOf({qA, qB, qC}), after = ListOf({qA, Moved(qB, 90, 40), qC, qD});
    std::vector<unsigned char> changed;
    eng::DrawListDiff().FindChanged(before, after, changed);
    // The flags follow the list after the change, one for each of its four calls. A call that was
    // removed has no place in it and so could not be reported this way.
    EXPECT_EQ(changed, (std::vector<unsigned char>{0, 1, 0, 1})) << "the same, moved, the same, new";
}

TEST(DrawListDiff, OneDiffServesFrameAfterFrame) {
    // The diff keeps its scratch between calls; an earlier comparison must not leak.
    eng::DrawListDiff diff;
    // The same four calls, with A raised to the top, so the first comparison has a change to find
    // and fills the scratch.
    const DrawList first = ListOf({qA, qB, qC, qD}), raised = ListOf({qB, qC, qD, qA});
    DamageRegion damage;
    damage.Reset(kScreen, kScreen);
    diff.AddChanges(first, raised, damage);
    EXPECT_FALSE(damage.empty());
    // Clears the marks of the first comparison, so whatever is marked afterwards comes from the
    // second.
    damage.Reset(kScreen, kScreen);
    // A list compared with itself must mark nothing; a mark here would be left over from the
    // comparison before.
    diff.AddChanges(raised, raised, damage);
    EXPECT_TRUE(damage.empty());
}

}  // namespace
