#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

namespace {

using eng::Engine;
using eng::GameObject;

struct Host : eng::ComponentOf<Host> {
    static constexpr const char* kTypeName = "Host";
};

// Asks for its next frame from its Update, as a clock read-out does.
struct Waker : eng::ComponentOf<Waker> {
    static constexpr const char* kTypeName = "Waker";
    float within = -1;
    void Update() override {
        if (within >= 0) WakeWithin(within);
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        Engine::Instance().Reset();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override { Engine::Instance().Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    Host* host = nullptr;
};

TEST_F(SchedulerTest, DelayedCallsOnceRepeatingAndCancel) {
    int once = 0, repeated = 0;
    host->Invoke([&] { ++once; }, 0.5f);
    const int id = host->InvokeRepeating([&] { ++repeated; }, 0.0f, 0.25f);
    Frames(29);  // 0.483 s
    EXPECT_EQ(once, 0);
    Frames(1);  // 0.5 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);  // at 0, 0.25, 0.5
    host->CancelInvoke(id);
    Frames(60);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(host->IsInvoking());
}

// The window's loop sleeps until the earliest live call: cancelled ones and those of a
// dead component do not wake it.
TEST_F(SchedulerTest, TellsWhenTheNextCallIsDue) {
    eng::Scheduler& scheduler = Engine::Instance().scheduler();
    EXPECT_LT(scheduler.SecondsToNextCall(), 0);
    const int soon = host->Invoke([] {}, 0.25f);
    host->Invoke([] {}, 1.0f);
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    other->Invoke([] {}, 0.1f);
    eng::Destroy(other->gameObject());
    Frames(1);
    EXPECT_NEAR(scheduler.SecondsToNextCall(), 0.25 - eng::Time::kFixedFrame, 1e-6);
    host->CancelInvoke(soon);
    EXPECT_NEAR(scheduler.SecondsToNextCall(), 1.0 - eng::Time::kFixedFrame, 1e-6);
}

// A component whose Update counts time asks for its next frame; the request holds for
// one frame, the earliest of the frame's requests and calls wins, and calls are in game
// time, so a faster clock brings them sooner in real time.
TEST_F(SchedulerTest, TellsWhenTheNextFrameIsDueFromWakesAndCalls) {
    eng::Scheduler& scheduler = Engine::Instance().scheduler();
    Waker* waker = GameObject::Create("waker")->AddComponent<Waker>();
    Frames(1);
    EXPECT_LT(scheduler.SecondsToNextWake(), 0);  // nothing due: sleep until input

    waker->within = 0.4f;
    Frames(1);
    EXPECT_NEAR(scheduler.SecondsToNextWake(), 0.4, 1e-6);
    scheduler.WakeWithin(0.1);  // a second request in the same frame: the earlier wins
    EXPECT_NEAR(scheduler.SecondsToNextWake(), 0.1, 1e-6);

    host->Invoke([] {}, 0.3f);
    waker->within = -1;
    Frames(1);  // last frame's requests are spent
    const double call = 0.3 - eng::Time::kFixedFrame;
    EXPECT_NEAR(scheduler.SecondsToNextWake(), call, 1e-6);
    eng::Time::SetTimeScale(2.0f);
    EXPECT_NEAR(scheduler.SecondsToNextWake(), call / 2, 1e-6);
    eng::Time::SetTimeScale(0.0f);  // a stopped clock brings no call due
    EXPECT_LT(scheduler.SecondsToNextWake(), 0);
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(SchedulerTest, DelayedCallsDieWithTheirComponent) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.1f);
    eng::Destroy(host->gameObject());
    Frames(30);
    EXPECT_EQ(calls, 0);
}

eng::Routine CountSteps(std::vector<double>* stamps) {
    stamps->push_back(eng::Time::time());
    co_await eng::NextFrame{};
    stamps->push_back(eng::Time::time());
    co_await eng::WaitSeconds{0.5f};
    stamps->push_back(eng::Time::time());
}

TEST_F(SchedulerTest, RoutineWaitsFramesAndSeconds) {
    std::vector<double> stamps;
    host->StartRoutine(CountSteps(&stamps));
    ASSERT_EQ(stamps.size(), 1u);  // runs at once up to its first wait
    Frames(1);
    ASSERT_EQ(stamps.size(), 2u);
    Frames(29);
    EXPECT_EQ(stamps.size(), 2u);
    Frames(1);
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_NEAR(stamps[2] - stamps[1], 0.5, 1e-6);
    EXPECT_EQ(Engine::Instance().scheduler().RoutineCount(), 0u);
}

eng::Routine WaitForFlag(const bool* flag, int* done) {
    eng::WaitUntil flagSet{[flag] { return *flag; }};
    co_await flagSet;
    ++*done;
}

TEST_F(SchedulerTest, RoutineStopsWhenOwnerIsDisabledOrDestroyed) {
    bool flag = false;
    int done = 0;
    host->StartRoutine(WaitForFlag(&flag, &done));
    host->SetEnabled(false);
    flag = true;
    Frames(2);
    EXPECT_EQ(done, 0);

    host->SetEnabled(true);
    flag = false;
    host->StartRoutine(WaitForFlag(&flag, &done));
    eng::Destroy(host->gameObject());
    Frames(1);
    flag = true;
    Frames(2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Engine::Instance().scheduler().RoutineCount(), 0u);
}

eng::Routine DestroyOwner(Host* h, int* after) {
    co_await eng::NextFrame{};
    eng::Destroy(h->gameObject());
    ++*after;  // the frame keeps running to its next wait
    co_await eng::NextFrame{};
    ++*after;
}

TEST_F(SchedulerTest, RoutineCanDestroyItsOwner) {
    int after = 0;
    host->StartRoutine(DestroyOwner(host, &after));
    Frames(5);
    EXPECT_EQ(after, 1);
}

}  // namespace
