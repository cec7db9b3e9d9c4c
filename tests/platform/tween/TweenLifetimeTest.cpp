/*
 * Checks how tweens end when something is pulled from under them: a destroyed target, a callback
 * that kills, completes or clears tweens while the manager is walking them, or a slot taken over
 * by a newer tween. The tests keep Tween handles beyond the life of the tween and ask them, and
 * the manager's count, what is left. Callbacks capture handles by reference, so a handle they use
 * is declared first and must be assigned before the frame that runs them.
 */
#include <functional>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

using eng::Ease;
using eng::GameObject;
using eng::Sequence;
using eng::Tween;
using eng::Tweens;
using eng::Vec2;

class TweenLifetimeTest : public TweenFixture {};

struct GoneCase {
    const char* name;
    // Makes the tween under test on `card` (a child of `pile`) and destroys something.
    std::function<Tween(GameObject* pile, GameObject* card)> make;
    std::function<void(GameObject* pile, GameObject* card)> destroy;
};

TEST_F(TweenLifetimeTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    const GoneCase cases[] = {
        {"the object", [](auto*, auto* card) { return Tweens::LocalMoveX(card, 100, 1); },
         [](auto*, auto* card) { eng::Destroy(card); }},
        {"its parent", [](auto*, auto* card) { return Tweens::Scale(card, 0, 1); },
         [](auto* pile, auto*) { eng::Destroy(pile); }},
        {"the graphic", [](auto*, auto* card) { return Tweens::Fade(card->template GetComponent<Swatch>(), 0, 1); },
         [](auto*, auto* card) { eng::Destroy(card->template GetComponent<Swatch>()); }},
        {"a tween inside a sequence",
         [](auto* pile, auto* card) {
             // The sequence also scales the pile, which stays alive; losing the target of one
             // nested tween is still expected to end the whole sequence.
             return Sequence::Create().Append(Tweens::Scale(pile, 2, 1)).Join(Tweens::LocalMoveX(card, 100, 1));
         },
         [](auto*, auto* card) { eng::Destroy(card); }},
        {"the object a value tween is tied to",
         [](auto*, auto* card) {
             // Neither function mentions the card, so SetTarget is the one link by which its
             // destruction can end this tween.
             return Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1).SetTarget(card);
         },
         [](auto*, auto* card) { eng::Destroy(card); }},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Instance().Reset();
        eng::TweenManager::Instance().Clear();
        GameObject* pile = Make("pile");
        GameObject* card = Make("card", {}, pile);
        card->AddComponent<Swatch>();
        int callbacks = 0;
        // Both callbacks raise the same counter, so a final zero means that neither ran.
        Tween t = c.make(pile, card).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
        Run(10);
        c.destroy(pile, card);
        Run(1);  // the target goes at the end of this frame; the tween must not touch it
        EXPECT_FALSE(t.IsActive());
        // With the 11 frames before, this passes the one-second length of the tweens, so a late
        // completion would show.
        Run(60);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(eng::TweenManager::Instance().ActiveCount(), 0u);
    }
}

TEST_F(TweenLifetimeTest, CompletingTheTweensOfAGoneTargetRunsNothing) {
    GameObject* card = Make("card");
    bool completed = false;
    Tweens::LocalMoveX(card, 100, 1).OnComplete([&] { completed = true; });
    Tween handle = Tweens::ScaleX(nullptr, 2, 1).OnComplete([&] { completed = true; });
    eng::Destroy(card);
    // No frame has run since Destroy, so the card's tween is still registered: it counts as one
    // ended although its callback stays silent.
    EXPECT_EQ(eng::TweenManager::Instance().CompleteTweensOf(card), 1);
    handle.Complete();
    EXPECT_FALSE(completed);
    EXPECT_EQ(eng::TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, CallbacksMayKillStartAndCompleteTweensMidWalk) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    GameObject* c = Make("c");
    Tween later;
    Tween started;
    int bKilled = 0, aCompleted = 0;
    // a's tween, walked first, kills b's (walked after it) and, on completing, starts one on c.
    Tween first = Tweens::LocalMoveX(a, 10, 0.5f).SetEase(Ease::Linear);
    // Made after a's tween so that it comes later in the walk; made first, it would take a step
    // before being killed.
    later = Tweens::LocalMoveX(b, 10, 0.5f).OnKill([&] { ++bKilled; });
    first.OnUpdate([&] { later.Kill(); })
        .OnComplete([&] {
            ++aCompleted;
            started = Tweens::LocalMoveX(c, 60, 1).SetEase(Ease::Linear);
            first.Complete();  // completing itself from its own completion does nothing more
        });
    Run(1);
    EXPECT_EQ(b->localPosition().x, 0);  // killed before its first step
    EXPECT_EQ(bKilled, 1);
    // Frame 30 is the end of a's 0.5 s. The tween started there moves 60 units in 1 s, so its
    // first step, a frame later, brings c to 1.
    Run(29);
    EXPECT_EQ(aCompleted, 1);
    EXPECT_EQ(c->localPosition().x, 0);  // made during the walk: first step next frame
    Run(1);
    EXPECT_NEAR(c->localPosition().x, 1, 1e-3);
    EXPECT_TRUE(started.IsActive());
}

TEST_F(TweenLifetimeTest, ATweenCanCompleteItselfFromItsUpdate) {
    GameObject* o = Make("o");
    int completions = 0, updates = 0;
    Tween self;
    self = Tweens::LocalMoveX(o, 10, 1).OnUpdate([&] {
        ++updates;
        self.Complete();
    });
    self.OnComplete([&] { ++completions; });
    Run(3);
    EXPECT_EQ(o->localPosition().x, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 1);  // a callback is not run again from inside itself
}

TEST_F(TweenLifetimeTest, CallbacksMayDestroyTargetsAndClearEverything) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    bool bCompleted = false;
    // Ends on frame 6, long before b's 30 frames are up, so b's tween loses its target midway.
    Tweens::LocalMoveX(a, 10, 0.1f).OnComplete([&] { eng::Destroy(b); });
    Tweens::LocalMoveX(b, 10, 0.5f).OnComplete([&] { bCompleted = true; });
    Run(30);
    EXPECT_FALSE(bCompleted);

    GameObject* c = Make("c");
    Tweens::LocalMoveX(c, 10, 0.1f).OnComplete([] { eng::TweenManager::Instance().Clear(); });
    Tween other = Tweens::LocalMoveY(c, 10, 1);
    Run(10);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(eng::TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, ANestedTweenMayEndItsSequence) {
    GameObject* o = Make("o");
    Sequence s;
    s = Sequence::Create();
    // Kills the sequence on frame 15, between its two halves; the step on y is then not played and
    // y stays 0 through frame 30.
    s.Append(Tweens::LocalMoveX(o, 10, 0.25f).OnComplete([&] { s.Kill(); }));
    s.Append(Tweens::LocalMoveY(o, 10, 0.25f));
    Run(30);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(o->localPosition(), (Vec2{10, 0}));
}

TEST_F(TweenLifetimeTest, OldReferencesStayDeadWhenSlotsAreReused) {
    GameObject* o = Make("o");
    Tween old = Tweens::LocalMoveX(o, 10, 0.1f);
    Run(10);
    Tween fresh = Tweens::LocalMoveY(o, 10, 1);
    old.Kill();
    // Reaching the new tween by mistake, this would hold it back for 5 s and y would miss 10 after
    // the 60 frames below.
    old.SetDelay(5);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Run(60);
    EXPECT_EQ(o->localPosition().y, 10);
}

}  // namespace
}  // namespace tweentest
