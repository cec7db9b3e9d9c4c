/*
 * Checks three kinds of scene-bound singleton and the queue through which any thread hands work to
 * Core. The singletons differ in where the instance comes from: found or made on access, made as a
 * persistent object, or only taken from a component already placed. Invoke accepts work once Core
 * exists, and Core runs it during a frame, so tests queue work, call Frame and then look at the
 * results. The engine is reset around each test because scene and Core are shared by the process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/core/Core.h"
#include "framework/core/MonoSingleton.h"
#include "framework/core/SingletonAutoMono.h"
#include "framework/core/SingletonMono.h"
#include "platform/device/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace {

// The singleton object is named after kTypeName, so the name checks below depend on this text.
class SampleManager : public Framework::MonoSingleton<SampleManager> {
public:
    static constexpr const char* kTypeName = "SampleManager";
};

class AutoManager : public SingletonAutoMono<AutoManager> {
public:
    static constexpr const char* kTypeName = "AutoManager";
};

class PlacedManager : public SingletonMono<PlacedManager> {
public:
    static constexpr const char* kTypeName = "PlacedManager";
};

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
    }
    void TearDown() override { eng::Engine::Instance().Reset(); }
    static void Frame() { eng::Engine::Instance().Frame(eng::Time::kFixedFrame); }
};

TEST_F(SceneSingletonTest, MonoSingletonFindsMakesAndReplacesDestroyedInstance) {
    eng::GameObject* placed = eng::GameObject::Create("Placed");
    SampleManager* existing = placed->AddComponent<SampleManager>();
    // The component was added by hand before any access, so the lookup must return it and not make
    // a second one.
    EXPECT_EQ(SampleManager::instance(), existing);  // found among loaded objects
    EXPECT_EQ(placed->name(), "SampleManager");       // the creation hook names it

    eng::Destroy(placed);
    Frame();
    SampleManager* fresh = SampleManager::instance();
    ASSERT_NE(fresh, nullptr);
    // A new component may land at the address of the destroyed one, so comparing with the old
    // pointer would prove nothing. Comparing with an empty handle shows that the new instance is
    // alive.
    EXPECT_NE(eng::Handle<SampleManager>(fresh), eng::Handle<SampleManager>());
    EXPECT_EQ(fresh->gameObject()->name(), "SampleManager");
    EXPECT_EQ(SampleManager::instance(), fresh);
}

TEST_F(SceneSingletonTest, AutoMonoMakesPersistentObjectNamedAfterClass) {
    AutoManager* made = AutoManager::Instance();
    EXPECT_EQ(made->gameObject()->name(), "AutoManager");
    EXPECT_TRUE(made->gameObject()->persistent());
    EXPECT_EQ(AutoManager::Instance(), made);
}

TEST_F(SceneSingletonTest, SecondSingletonMonoDestroysOnlyItself) {
    // Access alone makes nothing for this kind; it stays null until a component is placed.
    EXPECT_EQ(PlacedManager::Instance(), nullptr);
    eng::GameObject* first = eng::GameObject::Create("First");
    PlacedManager* kept = first->AddComponent<PlacedManager>();
    eng::GameObject* second = eng::GameObject::Create("Second");
    // The first component already holds the place, so this one removes itself, and the frame below
    // lets that finish.
    second->AddComponent<PlacedManager>();
    Frame();
    EXPECT_EQ(PlacedManager::Instance(), kept);
    EXPECT_EQ(second->GetComponent<PlacedManager>(), nullptr);
    EXPECT_FALSE(eng::Scene::Current().FindAll("Second").empty());  // its object stays
}

TEST_F(SceneSingletonTest, CoreRunsInvokedWorkOnMainThreadInOrder) {
    EXPECT_FALSE(Framework::Core::Invoke([](std::any) {}));  // no Core yet
    Framework::Core::instance();
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // The number travels as a std::any holding an int, so the callback has to cast to
            // exactly int. The vector needs no lock, because the callbacks run in Frame, after the
            // worker has been joined.
            EXPECT_TRUE(Framework::Core::Invoke([&order](std::any arg) { order.push_back(std::any_cast<int>(arg)); }, i));
        }
    });
    worker.join();
    EXPECT_TRUE(order.empty());  // nothing runs outside the frame
    Frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// A main loop asleep until its next input is woken for every piece of work queued.
std::atomic<int> g_wakes{0};
// Wakes can come from the worker thread, so the counter is atomic.
void CountWake() { ++g_wakes; }

TEST_F(SceneSingletonTest, InvokedWorkWakesTheMainLoop) {
    g_wakes = 0;
    eng::Application::SetLoopWaker(&CountWake);
    EXPECT_FALSE(Framework::Core::Invoke([](std::any) {}));
    EXPECT_EQ(g_wakes.load(), 0) << "work that was dropped wakes no one";
    Framework::Core::instance();
    std::thread worker([] {
        for (int i = 0; i < 2; ++i) Framework::Core::Invoke([](std::any) {});
    });
    worker.join();
    // Both wakes arrive before any frame has run, one for each queued piece of work.
    EXPECT_EQ(g_wakes.load(), 2);
    // Removes the process-wide waker. Work queued after that goes in without a wake, so the count
    // stays at 2.
    eng::Application::SetLoopWaker(nullptr);
    Framework::Core::Invoke([](std::any) {});
    EXPECT_EQ(g_wakes.load(), 2);
}

TEST_F(SceneSingletonTest, CoreDrainIsReentrantAndSurvivesThrowingCallback) {
    Framework::Core::instance();
    std::vector<std::string> order;
    // The nested call comes while the queue is being drained. Its work goes behind "second" yet
    // still runs in the same frame, giving first, second, nested.
    Framework::Core::Invoke([&](std::any) {
        order.push_back("first");
        Framework::Core::Invoke([&](std::any) { order.push_back("nested"); });
    });
    Framework::Core::Invoke([&](std::any) { order.push_back("second"); });
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "nested"}));

    order.clear();
    // The exception must not escape Frame. It ends the drain for that frame, so "after" stays
    // queued and runs in the next one.
    Framework::Core::Invoke([](std::any) { throw std::runtime_error("boom"); });
    Framework::Core::Invoke([&](std::any) { order.push_back("after"); });
    Frame();
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"after"}));
}

TEST_F(SceneSingletonTest, InvokeAfterCoreIsDestroyedReturnsFalse) {
    Framework::Core* core = Framework::Core::instance();
    eng::Destroy(core->gameObject());
    // Once the frame has carried out the destruction, Invoke has no Core to queue for and reports
    // false, as it does before Core is made.
    Frame();
    EXPECT_FALSE(Framework::Core::Invoke([](std::any) {}));
}

}  // namespace
