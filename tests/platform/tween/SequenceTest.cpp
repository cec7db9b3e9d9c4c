/*
 * Checks how a sequence places its steps in time and how it loops, completes, dies and refuses
 * steps. The tests build a sequence, run a counted number of frames, and compare object values or
 * a log of named events stamped with frame numbers. Sixty frames make a second, so a step at 0.5 s
 * is expected at frame 30. Steps have to be added before the sequence starts, and an added tween
 * is from then on controlled through the sequence.
 */
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::Sequence;
using eng::Tween;
using eng::Tweens;
using eng::Vec2;

class SequenceTest : public TweenFixture {
protected:
    using Log = std::vector<std::pair<std::string, long long>>;
    Log events;
    // Returns a callback that stamps the frame in which it runs, not the one in which it was made.
    // It owns its text but points to the fixture, so it must not outlive the test.
    auto Note(std::string what) {
        return [this, what = std::move(what)] { events.emplace_back(what, FrameNow()); };
    }
    Tween Watched(Tween t, const std::string& name) {
        return t.OnStart(Note(name + " start")).OnComplete(Note(name + " end"));
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirTimes) {
    GameObject* o = Make("o");
    Sequence s = Sequence::Create();
    s.Append(Watched(Tweens::LocalMoveX(o, 10, 0.5f), "a"));   // 0.0 - 0.5
    s.Join(Watched(Tweens::ScaleY(o, 2, 0.25f), "b"));         // 0.0 - 0.25
    s.AppendInterval(0.25f);                                    // up to 0.75
    s.AppendCallback(Note("callback"));                         // at 0.75
    // Insert takes a time from the start of the sequence instead of its end. Both inserted steps
    // finish before 0.75, so they do not lengthen it.
    s.Insert(0.1f, Watched(Tweens::LocalMoveY(o, 5, 0.1f), "c"));  // 0.1 - 0.2
    s.InsertCallback(0.3f, Note("inserted"));
    s.PrependInterval(0.5f);                                    // everything half a second later
    s.OnComplete(Note("sequence end"));
    // 0.5 for the longer of the two joined tweens, 0.25 for the interval and 0.5 put in front.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

    Run(90);
    // Every time is shifted by the leading 0.5 s: "c" starts at 0.1 + 0.5 = 0.6 s, frame 36, and
    // the inserted callback runs at 0.8 s, frame 48.
    const Log expected = {
        {"a start", 30}, {"b start", 30}, {"c start", 36}, {"c end", 42}, {"b end", 45},
        {"inserted", 48}, {"a end", 60}, {"callback", 75}, {"sequence end", 75},
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(o->localPosition(), (Vec2{10, 5}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ATweenThatFollowsAnotherStartsFromWhereThatOneLeft) {
    // A card flip: squash to nothing, then slide while growing back.
    GameObject* card = Make("card");
    Sequence s = Sequence::Create();
    s.Append(Tweens::ScaleX(card, 0, 0.05f));
    s.Append(Tweens::LocalMove(card, {-158, 0}, 0.1f));
    // The start value is read when this tween's turn comes, not when it is built. At building time
    // the scale is still 1, and growing from 1 to 1 would show nothing.
    s.Join(Tweens::ScaleX(card, 1, 0.05f).SetEase(Ease::Linear));
    Run(3);  // 0.05 s: fully squashed
    EXPECT_NEAR(card->localScale().x, 0, 1e-6);
    Run(2);  // 0.0833 s: growing from 0, not from 1
    EXPECT_NEAR(card->localScale().x, 2.0f / 3.0f, 1e-3);
    Run(4);
    EXPECT_EQ(card->localScale().x, 1);
    EXPECT_EQ(card->localPosition(), (Vec2{-158, 0}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessRestartingSequenceRewindsEveryLoop) {
    // The travel-map marker: up, down, back, for ever.
    GameObject* icon = Make("icon", {0, -30});
    Sequence s = Sequence::Create();
    s.Append(Tweens::LocalMoveY(icon, -20, 0.5f).SetEase(Ease::Linear));
    s.Append(Tweens::LocalMoveY(icon, -40, 1).SetEase(Ease::Linear));
    s.Append(Tweens::LocalMoveY(icon, -30, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(-1);
    // One loop lasts 2 s, or 120 frames. Frame 135 is 15 frames into the second loop, halfway from
    // -30 to -20, hence -25; frame 600 ends the fifth loop.
    const std::pair<int, float> samples[] = {{30, -20}, {90, -40}, {120, -30}, {135, -25}, {150, -20}, {600, -30}};
    int frame = 0;
    for (auto [at, y] : samples) {
        // The samples hold absolute frames while Run takes a number of further frames, so the
        // difference is passed.
        Run(at - frame);
        frame = at;
        EXPECT_NEAR(icon->localPosition().y, y, 1e-3) << "frame " << at;
    }
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(s.CompletedLoops(), 5);
}

TEST_F(SequenceTest, RestartingSequenceShowsItsFirstStartDuringALeadingInterval) {
    GameObject* o = Make("o");
    Sequence s = Sequence::Create();
    s.AppendInterval(0.25f);
    s.Append(Tweens::LocalMoveX(o, 10, 0.25f).SetEase(Ease::Linear));
    s.Append(Tweens::LocalMoveX(o, 20, 0.25f).SetEase(Ease::Linear));
    s.SetLoops(2);
    // A loop is 45 frames, so frame 54 is 9 frames into the second one, whose interval lasts 15.
    // The object must already be back at 0 instead of waiting at 20 until the first move starts.
    Run(54);  // 0.9 s: the second loop, still in its interval
    EXPECT_EQ(o->localPosition().x, 0);
    Run(36);
    EXPECT_EQ(o->localPosition().x, 20);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackAndCallbacksRunOncePerForwardPass) {
    GameObject* o = Make("o");
    int calls = 0;
    Sequence s = Sequence::Create();
    s.Append(Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear));
    s.AppendCallback([&] { ++calls; });
    s.Append(Tweens::LocalMoveX(o, 20, 0.5f).SetEase(Ease::Linear));
    // Three passes of 60 frames each: forward, back, forward. Frame 105 is 45 frames into the way
    // back, so x has gone from 20 down to 5.
    s.SetLoops(3, LoopType::Yoyo);
    Run(45);
    EXPECT_NEAR(o->localPosition().x, 15, 1e-3);
    Run(45);  // 1.5 s: halfway back
    EXPECT_NEAR(o->localPosition().x, 10, 1e-3);
    Run(15);
    EXPECT_NEAR(o->localPosition().x, 5, 1e-3);
    Run(75);  // third pass, forward again, to the end
    EXPECT_EQ(o->localPosition().x, 20);
    // The callback runs in the first and third pass; the backward pass crosses it without calling
    // it.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndDelayedCalls) {
    GameObject* o = Make("o");
    Sequence inner = Sequence::Create();
    inner.Append(Tweens::LocalMoveX(o, 10, 0.25f));
    inner.AppendCallback(Note("inner callback"));
    Sequence outer = Sequence::Create();
    // The inner sequence takes the time from 0.25 to 0.5 s as a single step, so the outer one ends
    // at 0.75 s, frame 45.
    outer.AppendInterval(0.25f).Append(inner).Append(Tweens::LocalMoveY(o, 10, 0.25f));
    outer.OnComplete(Note("outer end"));
    Tweens::DelayedCall(0.5f, Note("delayed"));
    Tweens::DelayedCall(0.25f, Note("repeating")).SetLoops(2);
    Run(60);
    // Three events fall on frame 30. They are expected in the order in which the outer sequence
    // and the two delayed calls were created.
    const Log expected = {{"repeating", 15}, {"inner callback", 30}, {"delayed", 30}, {"repeating", 30},
                          {"outer end", 45}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(o->localPosition(), (Vec2{10, 10}));
    EXPECT_EQ(eng::TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(SequenceTest, CompletingASequenceRunsWhatIsLeftAndKillingItDoesNot) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        // Both rounds share one SetUp, so the engine, the tween manager and the log are cleared by
        // hand to give each round the same start.
        eng::Engine::Instance().Reset();
        eng::TweenManager::Instance().Clear();
        events.clear();
        GameObject* o = Make("o");
        Sequence s = Sequence::Create();
        s.Append(Watched(Tweens::LocalMoveX(o, 10, 0.5f), "a"));
        s.AppendCallback(Note("callback"));
        s.Append(Watched(Tweens::LocalMoveX(o, 20, 0.5f), "b"));
        s.OnComplete(Note("sequence end"));
        Run(15);
        s.Kill(complete);
        if (complete) {
            // Completing at frame 15 runs the remaining steps in order within that frame,
            // including the start of "b", which had not begun. A plain kill raises nothing more
            // and leaves the object where it was.
            const Log expected = {{"a start", 1}, {"a end", 15}, {"callback", 15}, {"b start", 15},
                                  {"b end", 15}, {"sequence end", 15}};
            EXPECT_EQ(events, expected);
            EXPECT_EQ(o->localPosition().x, 20);
        } else {
            EXPECT_EQ(events, (Log{{"a start", 1}}));
            EXPECT_LT(o->localPosition().x, 10);
        }
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
    GameObject* o = Make("o");
    Tween move = Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear);
    Sequence s = Sequence::Create().Append(move);
    // The added tween no longer counts by itself; only the sequence does.
    EXPECT_EQ(eng::TweenManager::Instance().ActiveCount(), 1u);
    // Both calls must have no effect: after 15 of 30 frames the tween is still active and x is at
    // 5, neither stopped nor jumped to 10.
    move.Kill();      // controlled through the sequence only
    move.Complete();
    Run(15);
    EXPECT_TRUE(move.IsActive());
    EXPECT_NEAR(o->localPosition().x, 5, 1e-3);
    EXPECT_EQ(eng::TweenManager::Instance().KillTweensOf(o), 0);  // the sequence has no target of its own
    s.Kill();
    EXPECT_FALSE(move.IsActive());
}

TEST_F(SequenceTest, RefusesWhatCannotBeAdded) {
    GameObject* o = Make("o");
    Tween running = Tweens::LocalMoveX(o, 10, 1);
    Run(1);
    Sequence s = Sequence::Create();
    s.Append(running);  // already playing
    // The count adds up over the test, so each refusal must log exactly one error.
    EXPECT_EQ(ErrorCount(), 1);
    Tween free = Tweens::LocalMoveY(o, 10, 1);
    s.Append(free);
    Sequence other = Sequence::Create();
    other.Append(free);  // already in a sequence
    EXPECT_EQ(ErrorCount(), 2);
    s.Append(s);  // itself
    EXPECT_EQ(ErrorCount(), 3);
    Run(1);
    s.Append(Tweens::Scale(o, 2, 1));  // the sequence has started
    EXPECT_EQ(ErrorCount(), 4);
    // Only the accepted one second tween counts; none of the refused steps changed the duration.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // A refused tween is not harmed by the attempt and goes on playing alone.
    EXPECT_TRUE(running.IsActive());
}

}  // namespace
}  // namespace tweentest
