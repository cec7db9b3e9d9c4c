/*
 * Checks the helper through which an object registers handlers on the event bus and later cancels
 * them together. Each test listens through an EventListeners object, broadcasts on the static
 * EventSystem and counts what arrives in the fixture. The bus outlives a single test, so the
 * fixture destroys its instance before and after each one.
 */
#include "framework/events/EventListeners.h"

#include <gtest/gtest.h>

namespace {

using Framework::EventListeners;
using Framework::EventSystem;

constexpr int kScore = 80001;
constexpr int kOther = 80002;

class EventListenersTest : public ::testing::Test {
protected:
    void SetUp() override { EventSystem::DestroyInstance(); }
    void TearDown() override { EventSystem::DestroyInstance(); }
    int heard = 0;
};

TEST_F(EventListenersTest, ASetUpThatRunsTwiceListensOnce) {
    EventListeners listeners;
    for (int setUp = 0; setUp < 2; ++setUp) {
        // Both passes use the same identifier, owner and name, so the second replaces the first
        // although its lambda is a new object. One broadcast then counts 1, not 2.
        listeners.Listen(kScore, this, "Score", [this](const std::any&) { ++heard; });
    }
    EventSystem::Broadcast(kScore);
    EXPECT_EQ(heard, 1);
}

TEST_F(EventListenersTest, CancelAllStopsEveryHandlerAndCanListenAgain) {
    EventListeners listeners;
    listeners.Listen(kScore, this, "Score", [this](const std::any&) { ++heard; });
    // Adds 10 rather than 1, so a wrong total would show which handler was still registered.
    listeners.Listen(kOther, this, "Other", [this](const std::any&) { heard += 10; });
    listeners.CancelAll();
    EXPECT_TRUE(listeners.empty());
    EventSystem::Broadcast(kScore);
    EventSystem::Broadcast(kOther);
    EXPECT_EQ(heard, 0);
    listeners.Listen(kScore, this, "Score", [this](const std::any&) { ++heard; });
    EventSystem::Broadcast(kScore);
    EXPECT_EQ(heard, 1);
}

// A component copied from its template has registered nothing: cancelling the copy's
// listeners must not cancel the original's.
TEST_F(EventListenersTest, ACopyStartsEmpty) {
    EventListeners original;
    original.Listen(kScore, this, "Score", [this](const std::any&) { ++heard; });
    EventListeners copy(original);
    EXPECT_TRUE(copy.empty());
    copy.CancelAll();
    EventSystem::Broadcast(kScore);
    EXPECT_EQ(heard, 1);
}

}  // namespace
