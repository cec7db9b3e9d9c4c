/*
 * Checks the timing, values and callbacks of single tweens against a clock of 60 frames a second,
 * where 0.5 s means 30 frames. A test usually builds a tween through Tweens, chains its settings
 * before the first frame runs, advances by whole frames and then reads the object and the handle.
 * The larger tests walk tables of cases that share one body. Linear easing is set where a halfway
 * value is compared, so that the share of time gone is also the share of the way gone.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/CanvasGroup.h"
#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::Tween;
using eng::Tweens;
using eng::Vec2;

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, HalfSecondMoveEndsOnFrameThirtyAtItsEndValue) {
    GameObject* card = Make("card", {0, 0});
    int completions = 0;
    Tween move = Tweens::LocalMove(card, {300, -120}, 0.5f).OnComplete([&] { ++completions; });

    // One frame short of 0.5 s x 60 = 30: the card must still be on its way, which rules out an
    // early snap to the end.
    Run(29);
    EXPECT_TRUE(move.IsActive());
    EXPECT_NE(card->localPosition(), (Vec2{300, -120}));
    EXPECT_EQ(completions, 0);

    Run(1);
    EXPECT_EQ(card->localPosition(), (Vec2{300, -120}));
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completions, 1);

    Run(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(eng::TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, WorldMoveUnderATransformedParentEndsAtTheWorldPoint) {
    GameObject* board = Make("board", {40, 25});
    board->SetLocalScale({2, 2});
    board->SetLocalRotation(30);
    GameObject* card = Make("card", {10, 10}, board);
    // The target is a world point, so the tween has to allow for the board's offset, scale and
    // rotation; written straight into the local position it would land elsewhere. The rotation
    // brings rounding, hence the tolerance below.
    Tweens::Move(card, {-200, 350}, 0.25f);
    Run(15);
    EXPECT_NEAR(card->position().x, -200, 1e-3);
    EXPECT_NEAR(card->position().y, 350, 1e-3);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    GameObject* card = Make("card", {0, 0});
    std::vector<long long> started;
    Tween move = Tweens::LocalMoveX(card, 100, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] {
        started.push_back(FrameNow());
    });
    // The delay of 0.25 s is 15 frames; the card is moved on frame 5, so a start value read when
    // the tween was made would still be 0.
    Run(5);
    card->SetLocalPosition({60, 7});  // moved by someone else during the delay
    Run(10);
    ASSERT_EQ(started, std::vector<long long>{15});
    EXPECT_EQ(card->localPosition(), (Vec2{60, 7}));  // first frame of play is its start

    Run(15);  // halfway: 60 -> 100
    EXPECT_NEAR(card->localPosition().x, 80, 1e-3);
    EXPECT_EQ(card->localPosition().y, 7);
    Run(14);
    EXPECT_TRUE(move.IsActive());
    Run(1);  // 0.25 s delay + 0.5 s = frame 45
    EXPECT_EQ(card->localPosition().x, 100);
    EXPECT_FALSE(move.IsActive());
}

// One row of the loop table. The position and the count of finished loops are compared after the
// given number of frames; the last loop of a finished tween counts as well.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int frames;
    float expectedX;
    bool stillActive;
    int stepCompletions;
};

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    // 0 -> 10 over 0.5 s (30 frames), linear.
    const LoopCase cases[] = {
        {"restart, inside the second loop", 2, LoopType::Restart, 45, 5, true, 1},
        {"restart, at the end", 2, LoopType::Restart, 60, 10, false, 2},
        {"yoyo, on the way back", 2, LoopType::Yoyo, 40, 20.0f / 3.0f, true, 1},
        {"yoyo of two ends at the start", 2, LoopType::Yoyo, 60, 0, false, 2},
        {"yoyo of three ends at the end", 3, LoopType::Yoyo, 90, 10, false, 3},
        {"yoyo of four, colour-hint style", 4, LoopType::Yoyo, 120, 0, false, 4},
        {"zero loops count as one", 0, LoopType::Restart, 30, 10, false, 1},
        {"forever keeps going", -1, LoopType::Restart, 615, 5, true, 20},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Instance().Reset();
        // Some rows end with their tween still running, so it is dropped here and can't be
        // advanced along with the next row's.
        eng::TweenManager::Instance().Clear();
        GameObject* o = Make("o");
        int steps = 0;
        Tween t = Tweens::LocalMoveX(o, 10, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; });
        Run(c.frames);
        // Yoyo at frame 40 is 10 of 30 frames into the way back: 10 - 10 / 3 = 20 / 3. The endless
        // row runs 615 = 20 x 30 + 15 frames, which gives 20 finished loops and x = 5.
        EXPECT_NEAR(o->localPosition().x, c.expectedX, 1e-3);
        EXPECT_EQ(t.IsActive(), c.stillActive);
        EXPECT_EQ(steps, c.stepCompletions);
    }
}

TEST_F(TweenTest, LoopsForeverReportTheirCount) {
    GameObject* o = Make("o");
    Tween t = Tweens::LocalMoveX(o, 10, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // 75 frames are 1.25 s: two loops of 0.5 s and 0.25 s of the third. Passing false asks about a
    // single loop; without it the length of an endless tween is infinite.
    Run(75);
    EXPECT_EQ(t.CompletedLoops(), 2);
    EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    EXPECT_TRUE(std::isinf(t.Duration()));
}

// One row for a kind of tween: how to make it and how to boil its effect down to a single float.
// Both functions get the same object, swatch and group and use whichever they need.
struct KindCase {
    const char* name;
    std::function<Tween(GameObject*, Swatch*, eng::CanvasGroup*)> make;
    std::function<float(GameObject*, Swatch*, eng::CanvasGroup*)> read;
    float halfway;
    float end;
};

TEST_F(TweenTest, EveryKindReachesHalfwayAndItsEnd) {
    // Object at local (10, 20), scale 1, rotation 0; swatch alpha 1; group alpha 1.
    const KindCase cases[] = {
        {"move", [](auto* o, auto*, auto*) { return Tweens::Move(o, {30, 60}, 1); },
         [](auto* o, auto*, auto*) { return o->position().y; }, 40, 60},
        {"move x keeps y", [](auto* o, auto*, auto*) { return Tweens::MoveX(o, 30, 1); },
         [](auto* o, auto*, auto*) { return o->position().x + o->position().y * 1000; }, 20020, 20030},
        {"move y", [](auto* o, auto*, auto*) { return Tweens::MoveY(o, 0, 1); },
         [](auto* o, auto*, auto*) { return o->position().y; }, 10, 0},
        {"local move x", [](auto* o, auto*, auto*) { return Tweens::LocalMoveX(o, -10, 1); },
         [](auto* o, auto*, auto*) { return o->localPosition().x; }, 0, -10},
        {"local move y", [](auto* o, auto*, auto*) { return Tweens::LocalMoveY(o, 40, 1); },
         [](auto* o, auto*, auto*) { return o->localPosition().y; }, 30, 40},
        {"relative local move", [](auto* o, auto*, auto*) { return Tweens::LocalMove(o, {0, 50}, 1).SetRelative(); },
         [](auto* o, auto*, auto*) { return o->localPosition().y; }, 45, 70},
        {"uniform scale", [](auto* o, auto*, auto*) { return Tweens::Scale(o, 3, 1); },
         [](auto* o, auto*, auto*) { return o->localScale().x + o->localScale().y; }, 4, 6},
        {"scale x alone", [](auto* o, auto*, auto*) { return Tweens::ScaleX(o, 0, 1); },
         [](auto* o, auto*, auto*) { return o->localScale().x + 10 * o->localScale().y; }, 10.5f, 10},
        {"scale y alone", [](auto* o, auto*, auto*) { return Tweens::ScaleY(o, 2, 1); },
         [](auto* o, auto*, auto*) { return o->localScale().y; }, 1.5f, 2},
        {"rotate", [](auto* o, auto*, auto*) { return Tweens::Rotate(o, 30, 1); },
         [](auto* o, auto*, auto*) { return o->rotation(); }, 15, 30},
        {"local rotate", [](auto* o, auto*, auto*) { return Tweens::LocalRotate(o, -30, 1); },
         [](auto* o, auto*, auto*) { return o->localRotation(); }, -15, -30},
        {"fade a graphic", [](auto*, auto* s, auto*) { return Tweens::Fade(s, 0, 1); },
         [](auto*, auto* s, auto*) { return s->alpha(); }, 0.5f, 0},
        {"fade a canvas group", [](auto*, auto*, auto* g) { return Tweens::Fade(g, 0.2f, 1); },
         [](auto*, auto*, auto* g) { return g->alpha(); }, 0.6f, 0.2f},
        {"colour of a graphic", [](auto*, auto* s, auto*) { return Tweens::ColorTo(s, {1, 0.5f, 0, 1}, 1); },
         [](auto*, auto* s, auto*) { return s->color().g + s->color().b; }, 1.25f, 0.5f},
        {"any float", [](auto* o, auto*, auto*) {
             // The getter and setter run on later frames, after this function has returned, so
             // they copy the pointer o; a reference to the parameter would dangle.
             return Tweens::To([o] { return o->localRotation(); }, [o](float v) { o->SetLocalRotation(v); }, 90.0f, 1);
         },
         [](auto* o, auto*, auto*) { return o->localRotation(); }, 45, 90},
        {"any vector", [](auto* o, auto*, auto*) {
             return Tweens::To([o] { return o->sizeSetting(); }, [o](Vec2 v) { o->SetSize(v); }, Vec2{300, 100}, 1);
         },
         [](auto* o, auto*, auto*) { return o->sizeSetting().x; }, 200, 300},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Instance().Reset();
        eng::TweenManager::Instance().Clear();
        GameObject* o = Make("o", {10, 20});
        auto* swatch = o->AddComponent<Swatch>();
        auto* group = o->AddComponent<eng::CanvasGroup>();
        c.make(o, swatch, group).SetEase(Ease::Linear);
        Run(30);
        // Some rows fold two values into one. For "move x keeps y", x + 1000 y is 20 + 20000 =
        // 20020 halfway, so a change in y would show in the thousands. For the colour, g + b goes
        // from 2 to 0.5 and is 1.25 halfway.
        EXPECT_NEAR(c.read(o, swatch, group), c.halfway, 1e-3);
        Run(30);
        EXPECT_NEAR(c.read(o, swatch, group), c.end, 1e-4);
        EXPECT_EQ(eng::TweenManager::Instance().ActiveCount(), 0u);
    }
}

struct RotateCase {
    const char* name;
    float from;
    float to;
    eng::RotateMode mode;
    float halfway;
};

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    const RotateCase cases[] = {
        {"short way over zero", 350, 10, eng::RotateMode::Shortest, 360},
        {"short way backwards", 10, 300, eng::RotateMode::Shortest, -25},
        {"full turns counted", 0, 720, eng::RotateMode::Beyond360, 360},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = Make("spinner");
        o->SetLocalRotation(c.from);
        Tweens::LocalRotate(o, c.to, 1, c.mode).SetEase(Ease::Linear);
        Run(30);
        // From 350 to 10 the short way is +20, aiming at 370 and passing 360. From 10 to 300 it is
        // -70, aiming at -60 and passing -25. The angle is compared as it stands, not folded into
        // 0 to 360.
        EXPECT_NEAR(o->localRotation(), c.halfway, 1e-3);
    }
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    GameObject* scaled = Make("scaled");
    GameObject* unscaled = Make("unscaled");
    Tweens::LocalMoveX(scaled, 10, 0.5f);
    Tweens::LocalMoveX(unscaled, 10, 0.5f).SetUpdate(true);
    eng::Time::SetTimeScale(0);
    Run(30);
    EXPECT_EQ(scaled->localPosition().x, 0);
    EXPECT_EQ(unscaled->localPosition().x, 10);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    GameObject* o = Make("o");
    // 60 units in 1 s is one unit a frame, so x equals the number of frames played; the 20 paused
    // frames add nothing.
    Tween t = Tweens::LocalMoveX(o, 60, 1).SetEase(Ease::Linear);
    Run(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Run(20);
    EXPECT_NEAR(o->localPosition().x, 15, 1e-3);
    t.Play();
    Run(15);
    EXPECT_NEAR(o->localPosition().x, 30, 1e-3);
    t.Restart();
    // Checked with no frame in between: Restart itself puts the object back to its start value.
    EXPECT_EQ(o->localPosition().x, 0);
    Run(60);
    EXPECT_EQ(o->localPosition().x, 60);
    EXPECT_FALSE(t.IsActive());
}

struct EndingCase {
    const char* name;
    std::function<void(Tween, GameObject*)> end;
    float expectedX;
    bool completed;
    bool killed;
    bool started;
};

TEST_F(TweenTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
    const EndingCase cases[] = {
        {"kill", [](Tween t, GameObject*) { t.Kill(); }, 5, false, true, true},
        {"kill with complete", [](Tween t, GameObject*) { t.Kill(true); }, 10, true, true, true},
        {"complete", [](Tween t, GameObject*) { t.Complete(); }, 10, true, true, true},
        {"kill the object's tweens", [](Tween, GameObject* o) { eng::TweenManager::Instance().KillTweensOf(o); }, 5,
         false, true, true},
        {"complete the object's tweens",
         [](Tween, GameObject* o) { eng::TweenManager::Instance().CompleteTweensOf(o); }, 10, true, true, true},
        {"kill by id", [](Tween, GameObject*) { eng::TweenManager::Instance().KillTweensById("slide"); }, 5, false,
         true, true},
        {"kill all with complete", [](Tween, GameObject*) { eng::TweenManager::Instance().KillAll(true); }, 10, true,
         true, true},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TweenManager::Instance().Clear();
        GameObject* o = Make("o");
        bool completed = false, killed = false;
        // Frame 30 of 60 puts x at 5, the value a plain kill must leave. The id is there for the
        // row that kills by id.
        Tween t = Tweens::LocalMoveX(o, 10, 1).SetEase(Ease::Linear).SetId("slide");
        t.OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
        Run(30);
        // Every row expects the kill callback, also where the tween is completed; the completion
        // callback and the jump to 10 go together.
        c.end(t, o);
        EXPECT_NEAR(o->localPosition().x, c.expectedX, 1e-3);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(killed, c.killed);
        EXPECT_FALSE(t.IsActive());
        Run(5);  // nothing moves any more
        EXPECT_NEAR(o->localPosition().x, c.expectedX, 1e-3);
    }
}

TEST_F(TweenTest, CompletingInTheDelayStartsFirstAndEndedTweensIgnoreCalls) {
    GameObject* o = Make("o", {4, 0});
    std::vector<std::string> events;
    Tween t = Tweens::LocalMoveX(o, 10, 1).SetDelay(2).SetLoops(3, LoopType::Yoyo);
    t.OnStart([&] { events.push_back("start"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Run(3);
    // Frame 3 lies deep in the 2 s delay, so OnStart hasn't run yet; Complete must run it ahead of
    // OnComplete and OnKill.
    t.Complete();
    EXPECT_EQ(o->localPosition().x, 10);  // three yoyo loops end at the end value
    t.Complete();
    t.Kill();
    t.Restart();
    // Calls on an ended handle are ignored, yet can still be chained; "late" must not turn up
    // among the events and the length reads as 0.
    t.SetLoops(5).OnComplete([&] { events.push_back("late"); });
    Run(10);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_EQ(t.Duration(), 0.0f);
    EXPECT_EQ(o->localPosition().x, 10);
}

TEST_F(TweenTest, CompletingAnEndlessTweenStopsAtTheEndOfItsLoop) {
    GameObject* o = Make("o");
    bool completed = false;
    Tween t = Tweens::LocalMoveX(o, 10, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Run(40);  // on the way back
    // Frame 40 is in the second loop, which runs back. An endless tween has no last loop to jump
    // to, so it finishes the current one, and a way back ends at 0.
    t.Complete();
    EXPECT_EQ(o->localPosition().x, 0);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace tweentest
