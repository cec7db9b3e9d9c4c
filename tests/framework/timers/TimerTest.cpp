/*
 * Tests Timer, whose ticks are timed on a background thread but delivered on the main thread, when
 * a frame makes Core run its queue. Calls therefore arrive only while a test pumps frames, apart
 * from the immediate ones, which run on the calling thread. Stop handlers can run on the
 * background thread, ahead of ticks still queued, so tests usually pump a little longer after a
 * stop before they compare counts. Core must exist before a timer ticks, which SetUp ensures.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "framework/core/Core.h"
#include "framework/timers/Timer.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace {

using Framework::Timer;
using namespace std::chrono_literals;

// The background timer runs on real time: these tests pump frames until what they wait
// for has happened, with a generous limit.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
        Framework::Core::instance();
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override { eng::Engine::Instance().Reset(); }

    // Tests the condition before the clock, so a condition that already holds returns true without
    // pumping a frame; false means the limit ran out. The 1 ms sleep gives the background thread
    // time between frames.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 3000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    static void Pump(std::chrono::milliseconds span) {
        // The condition never holds, so this pumps for the whole span and its false result means
        // nothing.
        PumpUntil([] { return false; }, span);
    }
    Timer::Callback Counter() {
        return [this](std::any) {
            ++calls;
            if (std::this_thread::get_id() != mainThread) offMainThread = true;
        };
    }

    std::thread::id mainThread;
    std::atomic<int> calls = 0;
    std::atomic<bool> offMainThread = false;
};

TEST_F(TimerTest, CountedTimerDeliversCountTicksPlusTheImmediateOne) {
    std::atomic<int> stops = 0;
    Timer timer(Counter(), 0.002f, 3, {}, true);
    timer.onStopEvent.Add(Timer::StopHandler::Bind(this, "stop", [&] { ++stops; }));
    EXPECT_EQ(calls, 1);  // at once, on the calling thread
    ASSERT_TRUE(PumpUntil([&] { return stops == 1; }));
    // Delivers ticks still queued at the stop and would reveal any surplus: 1 immediate call plus
    // 3 counted ticks make 4.
    Pump(30ms);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(timer.count(), 0);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(offMainThread);
}

TEST_F(TimerTest, PeriodHasAFloor) {
    struct Case {
        float seconds;
        double milliseconds;
    };
    // 0, a negative period and 0.05 ms are all raised to 0.1 ms, while 0.25 s passes through as
    // 250 ms.
    const Case cases[] = {{0, 0.1}, {-3, 0.1}, {0.00005f, 0.1}, {0.25f, 250}};
    for (const Case& c : cases) {
        Timer timer(Counter(), c.seconds, 1, {}, false);
        EXPECT_NEAR(timer.IntervalMilliseconds(), c.milliseconds, 1e-6) << c.seconds;
        timer.Stop(false);
    }
    Timer fast(Counter(), 0, 200, {}, false);  // 200 ticks of 0.1 ms
    EXPECT_TRUE(PumpUntil([&] { return calls == 200; }, 2000ms));
}

TEST_F(TimerTest, UncountedTimerRunsUntilStopAndRestartTakesTheLastCount) {
    Timer timer(Counter(), 0.001f, 0, {}, false);
    ASSERT_TRUE(PumpUntil([&] { return calls >= 5; }));
    timer.Stop(false);
    Pump(10ms);  // drain ticks handed over before the stop
    const int atStop = calls;
    Pump(30ms);
    EXPECT_EQ(calls, atStop);

    // -1 keeps the stored period; the count of 2 replaces the endless 0, so the timer now stops by
    // itself.
    timer.Restart(-1, 2, false);
    ASSERT_TRUE(PumpUntil([&] { return !timer.IsRunning(); }));
    Pump(10ms);
    EXPECT_EQ(calls, atStop + 2);

    timer.Restart(-1, -1, true);  // the count given last, 2, plus the immediate call
    ASSERT_TRUE(PumpUntil([&] { return !timer.IsRunning(); }));
    Pump(10ms);
    // 2 calls from the first restart, then 1 immediate and 2 counted from the second, make 5.
    EXPECT_EQ(calls, atStop + 5);
}

TEST_F(TimerTest, StopWithInvokeCallsAtOnceAndTellsHandlersEachTime) {
    int stops = 0;
    // At a period of 10 s no tick comes due during the test, so the one call must come from
    // Stop(true).
    Timer timer(Counter(), 10, 0, {}, false);
    timer.onStopEvent.Add(Timer::StopHandler::Bind(this, "stop", [&] { ++stops; }));
    timer.Stop(true);
    EXPECT_EQ(calls, 1);
    timer.Stop(false);
    EXPECT_EQ(stops, 2);  // the handler list is kept
}

TEST_F(TimerTest, TickWithoutCoreStopsTheTimer) {
    // Removes the Core that SetUp made. No frames are pumped here: the tick finds no Core on the
    // background thread and stops the timer there, hence the atomic flag.
    eng::Engine::Instance().Reset();  // no Core any more
    std::atomic<bool> stopped = false;
    Timer timer(Counter(), 0.001f, 0, {}, false);
    timer.onStopEvent.Add(Timer::StopHandler::Bind(this, "stop", [&] { stopped = true; }));
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (!stopped && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(calls, 0);
}

TEST_F(TimerTest, HandlerMayRestartTheTimerItWasStoppedBy) {
    std::atomic<int> stops = 0;
    Timer timer(Counter(), 0.001f, 1, {}, false);
    timer.onStopEvent.Add(Timer::StopHandler::Bind(this, "again", [&] {
        // Restarts on the first stop only, or the timer would go on for ever. Two runs of one tick
        // each give the 2 calls.
        if (++stops == 1) timer.Restart(-1, 1, false);  // on the background thread
    }));
    ASSERT_TRUE(PumpUntil([&] { return stops == 2; }));
    Pump(10ms);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, TickCallbackMayStopOrDestroyItsTimerWithoutDeadlock) {
    // The tick runs inside Core's drain, which holds the queue's lock; the background
    // thread may be blocked handing over the next tick at that very moment.
    std::unique_ptr<Timer> stopped;
    // The callback uses the pointer it is being assigned to. That works because no immediate call
    // is asked for and ticks run in frames pumped by this thread, after the assignment.
    stopped = std::make_unique<Timer>(
        [&](std::any) {
            ++calls;
            stopped->Stop(false);
        },
        0.0001f, 0, std::any{}, false);
    ASSERT_TRUE(PumpUntil([&] { return calls >= 1 && !stopped->IsRunning(); }));

    std::atomic<int> destroyedCalls = 0;
    std::unique_ptr<Timer> destroyed;
    destroyed = std::make_unique<Timer>(
        [&](std::any) {
            ++destroyedCalls;
            // Destroys the timer from inside its own tick, so the callback touches nothing of it
            // afterwards.
            destroyed.reset();
        },
        0.0001f, 0, std::any{}, false);
    ASSERT_TRUE(PumpUntil([&] { return destroyed == nullptr; }));
    Pump(20ms);
    EXPECT_EQ(destroyedCalls, 1);  // ticks still queued when it was destroyed were dropped
}

TEST_F(TimerTest, DestroyingARunningTimerFromAnotherThreadIsClean) {
    for (int i = 0; i < 50; ++i) {
        auto timer = std::make_unique<Timer>(Counter(), 0.0001f, 0, std::any{}, false);
        // The wait grows from 200 to 690 microseconds, so destruction falls at varying points of
        // the 0.1 ms period.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + i * 10));
        // Joined at once, so destruction is complete before the next frame runs whatever the timer
        // had queued.
        std::thread([&timer] { timer.reset(); }).join();
        eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    const int afterDestruction = calls;
    Pump(20ms);
    EXPECT_EQ(calls, afterDestruction);
}

}  // namespace
