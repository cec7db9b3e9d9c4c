/*
 * Plays position shakes and point paths on the virtual clock and compares the local positions they
 * leave behind. The shake tests record a position after each frame and judge the whole list: its
 * bounds, its repeatability and its last entry. The path test jumps between chosen frames instead
 * and compares the object with points worked out from a constant speed. Expected values are in the
 * object's local space, also where the path is given in world points.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

using eng::Ease;
using eng::GameObject;
using eng::Tween;
using eng::Tweens;
using eng::Vec2;

class ShakeAndPathTest : public TweenFixture {
protected:
    static std::vector<Vec2> Trace(GameObject* o, int frames) {
        std::vector<Vec2> seen;
        for (int i = 0; i < frames; ++i) {
            Run(1);
            seen.push_back(o->localPosition());
        }
        return seen;
    }
};

TEST_F(ShakeAndPathTest, ShakeSwingsAndEndsBackAtTheStart) {
    // The shake of a refused move (strength (5, 0), vibrato 10, randomness 90, fading),
    // made longer so that it swings several times.
    GameObject* card = Make("card", {40, -70});
    // 0.3 s is 18 frames, the same number Trace records below, so the last entry is the position
    // the shake leaves behind.
    Tween shake = Tweens::ShakePosition(card, 0.3f, {5, 0}, 10, 90, false, true).SetEase(Ease::InOutQuad);
    const std::vector<Vec2> seen = Trace(card, 18);
    float widest = 0;
    for (Vec2 p : seen) {
        EXPECT_EQ(p.y, -70);  // no strength on y, no movement on y
        widest = std::max(widest, std::abs(p.x - 40));
        EXPECT_LE(std::abs(p.x - 40), 5.0f + 1e-4f);
    }
    EXPECT_GT(widest, 2.0f);
    EXPECT_EQ(seen.back(), (Vec2{40, -70}));
    EXPECT_FALSE(shake.IsActive());
}

TEST_F(ShakeAndPathTest, TheSameSeedGivesTheSameShake) {
    std::vector<Vec2> runs[2];
    for (auto& run : runs) {
        // Seeded again for each run, since the second shake would otherwise draw on from where the
        // first left the random sequence.
        eng::TweenManager::Instance().SetRandomSeed(7);
        GameObject* o = Make("o");
        Tweens::ShakePosition(o, 0.5f, 10.0f, 20, 120, true, false);
        run = Trace(o, 30);
        for (Vec2 p : run) EXPECT_EQ(p, (Vec2{std::round(p.x), std::round(p.y)}));  // snapped
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0].back(), (Vec2{0, 0}));
}

struct PathCase {
    const char* name;
    bool closed;
    bool local;
    bool relative;
    std::vector<Vec2> points;
    float duration;
    std::vector<std::pair<int, Vec2>> samples;  // frame, expected local position
};

TEST_F(ShakeAndPathTest, PathPassesThroughItsPointsAtConstantSpeed) {
    // The object starts at local (0, 0) under a parent at world (500, 500).
    const PathCase cases[] = {
        {"open, world points", false, false, false, {{600, 500}, {600, 700}}, 3,
         {{20, {33.333f, 0}}, {60, {100, 0}}, {90, {100, 50}}, {180, {100, 200}}}},
        {"closed square, local points", true, true, false, {{100, 0}, {100, 100}, {0, 100}}, 4,
         {{60, {100, 0}}, {120, {100, 100}}, {150, {50, 100}}, {180, {0, 100}}, {240, {0, 0}}}},
        {"relative points", false, true, true, {{0, -50}, {50, -50}}, 1,
         {{30, {0, -50}}, {45, {25, -50}}, {60, {50, -50}}}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Instance().Reset();
        eng::TweenManager::Instance().Clear();
        GameObject* parent = Make("parent", {500, 500});
        GameObject* o = Make("o", {0, 0}, parent);
        eng::PathOptions options;
        options.closed = c.closed;
        options.local = c.local;
        Tween path = Tweens::Path(o, c.points, c.duration, options).SetEase(Ease::Linear).SetRelative(c.relative);
        int frame = 0;
        for (const auto& [at, expected] : c.samples) {
            // Sample frames count from the start of the case and must ascend, as Run gets the
            // difference: 20, 40, 30 and 90 in the first case.
            Run(at - frame);
            frame = at;
            // The first route is 100 + 200 units in 3 s, so frame 90 is 150 units along: past the
            // corner at (100, 0) and 50 up, at (100, 50). The closed square adds the side back to
            // the start, 400 units in 4 s. Relative points are each counted from the start, not
            // from the point before.
            EXPECT_NEAR(o->localPosition().x, expected.x, 1e-2) << "frame " << at;
            EXPECT_NEAR(o->localPosition().y, expected.y, 1e-2) << "frame " << at;
        }
        EXPECT_FALSE(path.IsActive());
    }
}

}  // namespace
}  // namespace tweentest
