#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "framework/timers/TimerSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace {

using Framework::TimerObject;
using Framework::TimerSystem;

class TimerSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
        eng::Engine::Instance().Reset();
    }
    void TearDown() override { eng::Engine::Instance().Reset(); }

    static void RunFor(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / eng::Time::kFixedFrame));
        for (int i = 0; i < frames; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    // A callback that notes the frame of each call.
    TimerObject::Callback Recorder() {
        return [this](std::any arg) {
            callFrames.push_back(eng::Time::frameCount());
            args.push_back(arg);
        };
    }
    static std::size_t HandedOut() { return TimerSystem::instance()->HandedOutCount(); }

    std::vector<std::int64_t> callFrames;
    std::vector<std::any> args;
};

TEST_F(TimerSystemTest, OneShotFiresOnceAtItsDelayAndTheTimerIsReused) {
    eng::Handle<TimerObject> first = TimerSystem::Start(Recorder(), false, 0.5f, 0, 0, {});
    RunFor(0.5f - eng::Time::kFixedFrame);
    EXPECT_TRUE(callFrames.empty());
    RunFor(2);
    ASSERT_EQ(callFrames, (std::vector<std::int64_t>{30}));
    EXPECT_FALSE(args[0].has_value());
    EXPECT_EQ(HandedOut(), 0u);
    EXPECT_FALSE(first->enabled());  // idle in the pool

    eng::Handle<TimerObject> second = TimerSystem::Start(Recorder(), false, 0.1f, 0, 0, {});
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->enabled());
}

TEST_F(TimerSystemTest, CallCountsFollowIntervalAndCount) {
    struct Case {
        float time, interval;
        std::int32_t count;
        std::vector<std::int64_t> frames;  // of the calls, within 12 s
        bool backInPool;
    };
    const Case cases[] = {
        {1, 2, 2, {60, 180, 300}, true},       // repeats count + 1 times
        {1, 2, -4, {60}, true},                // a negative count behaves like 0
        {0.5f, 0, 0, {30}, true},              // one-shot
        {0.5f, 0, 3, {30}, false},             // one-shot with a count: idle but still handed out
        {0.2f, -1, 0, {12}, true},             // a negative interval is a one-shot
    };
    for (const Case& c : cases) {
        eng::Engine::Instance().Reset();
        callFrames.clear();
        args.clear();
        TimerSystem::Start(Recorder(), false, c.time, c.interval, c.count, std::any(7));
        RunFor(12);
        EXPECT_EQ(callFrames, c.frames) << c.time << " " << c.interval << " " << c.count;
        EXPECT_EQ(HandedOut(), c.backInPool ? 0u : 1u) << c.time << " " << c.interval << " " << c.count;
        for (const std::any& arg : args) EXPECT_EQ(std::any_cast<int>(arg), 7);
    }
}

TEST_F(TimerSystemTest, PausedTimerWaitsForRestartWhichKeepsOrReplacesValues) {
    eng::Handle<TimerObject> paused = TimerSystem::Start(Recorder(), true, 1, 0, 2, {});
    RunFor(3);
    EXPECT_TRUE(callFrames.empty());

    // From frame 180: the stored 1 s delay, then every 5 s until the count (2) is spent.
    paused->Restart(-1, 5, -1);
    RunFor(20);
    EXPECT_EQ(callFrames, (std::vector<std::int64_t>{240, 540, 840}));
    EXPECT_EQ(HandedOut(), 0u);
}

TEST_F(TimerSystemTest, PauseCancelsAndRestartRunsTheFullDelayAgain) {
    eng::Handle<TimerObject> timer = TimerSystem::Start(Recorder(), false, 1, 0, 0, {});
    RunFor(0.5f);
    timer->Pause();
    RunFor(2);
    EXPECT_TRUE(callFrames.empty());
    timer->Restart(-1, -1, -1);  // at frame 150
    RunFor(2);
    EXPECT_EQ(callFrames, (std::vector<std::int64_t>{210}));
}

TEST_F(TimerSystemTest, CompleteCallsAtOnceAndKeepsTheTimer) {
    eng::Handle<TimerObject> timer = TimerSystem::Start(Recorder(), false, 1, 0, 0, std::any(3));
    timer->Complete();
    ASSERT_EQ(callFrames.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(args[0]), 3);
    RunFor(3);
    EXPECT_EQ(callFrames.size(), 1u);  // the pending call was cancelled
    EXPECT_EQ(HandedOut(), 1u);
}

TEST_F(TimerSystemTest, StopTellsHandlersOnceUnlessDestroying) {
    int told = 0;
    eng::Handle<TimerObject> kept = TimerSystem::Start(Recorder(), false, 1, 0, 0, {});
    kept->AddStopHandler([&](TimerObject&) { ++told; });
    kept->Stop(false);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(kept->timerCallback());
    EXPECT_FALSE(kept->HasStopHandlers());
    EXPECT_EQ(HandedOut(), 0u);

    eng::Handle<TimerObject> doomed = TimerSystem::Start(Recorder(), false, 1, 0, 0, {});
    EXPECT_EQ(doomed, kept);
    doomed->AddStopHandler([&](TimerObject&) { ++told; });
    doomed->Stop(true);
    RunFor(2);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(doomed);  // the component is gone
    EXPECT_TRUE(callFrames.empty());
    EXPECT_NE(TimerSystem::Start(Recorder(), false, 1, 0, 0, {}), doomed);  // a new one is made
}

TEST_F(TimerSystemTest, MissingCallbackIsRefused) {
    EXPECT_FALSE(TimerSystem::Start(nullptr, false, 1, 0, 0, {}));
    ASSERT_FALSE(eng::Log::Recent(1).empty());
    EXPECT_EQ(eng::Log::Recent(1)[0].text, "Timer callback is null.");
    EXPECT_EQ(eng::Log::Recent(1)[0].level, eng::LogLevel::Error);
    EXPECT_EQ(HandedOut(), 0u);
}

TEST_F(TimerSystemTest, CallbackMayStopItsTimerAndStartAnotherThatReusesIt) {
    // The repeating timer's callback stops it, which returns it to the pool, and starts a
    // one-shot that is handed the very same timer. The rest of the first call must leave
    // the new use alone.
    eng::Handle<TimerObject> first;
    eng::Handle<TimerObject> second;
    first = TimerSystem::Start(
        [&](std::any) {
            first->Stop(false);
            second = TimerSystem::Start(Recorder(), false, 1, 0, 0, {});
        },
        false, 0.5f, 0.5f, 5, {});
    RunFor(0.5f);
    EXPECT_EQ(second, first);
    EXPECT_EQ(HandedOut(), 1u);
    RunFor(2);
    EXPECT_EQ(callFrames, (std::vector<std::int64_t>{90}));
    EXPECT_EQ(HandedOut(), 0u);
}

TEST_F(TimerSystemTest, StopHandlerThatStartsATimerKeepsThePoolConsistent) {
    eng::Handle<TimerObject> first = TimerSystem::Start(Recorder(), false, 1, 0, 0, {});
    eng::Handle<TimerObject> reused;
    first->AddStopHandler([&](TimerObject&) { reused = TimerSystem::Start(Recorder(), false, 1, 0, 0, {}); });
    RunFor(1);
    ASSERT_EQ(reused, first);  // returned to the pool by the first handler, then handed out again
    RunFor(2);
    EXPECT_EQ(callFrames, (std::vector<std::int64_t>{60, 120}));
    EXPECT_EQ(HandedOut(), 0u);  // the second use found its stop handler in place
}

TEST_F(TimerSystemTest, ThrowingOneShotStaysHandedOut) {
    TimerSystem::Start([](std::any) { throw std::runtime_error("boom"); }, false, 0.1f, 0, 0, {});
    RunFor(1);
    EXPECT_EQ(HandedOut(), 1u);
}

TEST_F(TimerSystemTest, DestroyingTheSystemStopsEveryTimer) {
    TimerSystem::Start(Recorder(), false, 1, 0, 0, {});
    TimerSystem::Start(Recorder(), false, 1, 1, -1, {});
    EXPECT_TRUE(TimerSystem::instance()->gameObject()->persistent());
    eng::Destroy(TimerSystem::instance()->gameObject());
    RunFor(3);
    EXPECT_TRUE(callFrames.empty());
}

}  // namespace
