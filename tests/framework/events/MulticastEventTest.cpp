/*
 * Checks the subscriber list behind multicast events: order, duplicates, changes during a call and
 * use from several threads. The observers are bound delegates, so removal works with a newly built
 * one that has the same owner and name. What an invoke calls is fixed when it starts, and later
 * changes count from the next one.
 */
#include "framework/events/MulticastEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/events/Delegate.h"

namespace {

using Observer = Framework::Delegate<void(int)>;
using Framework::MulticastEvent;

TEST(MulticastEventTest, AddAppendsAndRemoveDropsTheLastOccurrence) {
    MulticastEvent<Observer> event;
    std::vector<std::string> calls;
    int first = 0;
    int second = 0;
    // The label is captured only to tell the calls apart and takes no part in equality. An
    // observer made with an empty label therefore matches both "x" and "z", which share owner and
    // name.
    auto make = [&](int* owner, std::string label) {
        return Observer::Bind(owner, "on", [&calls, label](int value) { calls.push_back(label + std::to_string(value)); });
    };
    event.Add(make(&first, "x"));
    event.Add(make(&second, "y"));
    event.Add(make(&first, "z"));  // equal to the first one: listed twice
    event.Add(Observer());         // missing: ignored
    event.Invoke(1);
    // Removal searches from the end, so it takes z and leaves x; the second invoke gives x2, y2.
    // The next removal takes x, and the one after that finds nothing.
    event.Remove(make(&first, ""));
    event.Invoke(2);
    event.Remove(make(&first, ""));
    event.Remove(make(&first, ""));  // no longer there
    event.Invoke(3);
    EXPECT_EQ(calls, std::vector<std::string>({"x1", "y1", "z1", "x2", "y2", "y3"}));
}

TEST(MulticastEventTest, SubscribersChangedDuringInvokeCountFromTheNextInvoke) {
    MulticastEvent<Observer> event;
    int owner = 0;
    int lateCalls = 0;
    const Observer late = Observer::Bind(&owner, "late", [&](int) { ++lateCalls; });
    event.Add(Observer::Bind(&owner, "adder", [&](int) { event.Add(late); }));
    event.Invoke(1);
    EXPECT_EQ(lateCalls, 0);
    // Adds late a second time, but only the copy from the first invoke is called, so the count is
    // 1 and not 2.
    event.Invoke(2);
    EXPECT_EQ(lateCalls, 1);
}

TEST(MulticastEventTest, ConcurrentAddsAndRemovesLoseNothing) {
    MulticastEvent<Observer> event;
    constexpr int kThreads = 8;
    constexpr int kPerThread = 200;
    std::atomic<int> keptCalls = 0;
    std::atomic<int> droppedCalls = 0;
    // Sized once up front, so the element addresses that serve as owners stay valid and differ for
    // each of the 8 * 200 = 1600 observers.
    std::vector<int> owners(kThreads * kPerThread);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                int* owner = &owners[t * kPerThread + i];
                event.Add(Observer::Bind(owner, "kept", [&](int) { ++keptCalls; }));
                event.Add(Observer::Bind(owner, "dropped", [&](int) { ++droppedCalls; }));
                event.Remove(Observer::Bind(owner, "dropped", [](int) {}));
            }
        });
    }
    for (auto& thread : threads) thread.join();

    event.Invoke(0);
    EXPECT_EQ(keptCalls.load(), kThreads * kPerThread);
    EXPECT_EQ(droppedCalls.load(), 0);
    for (int& owner : owners) event.Remove(Observer::Bind(&owner, "kept", [](int) {}));
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
