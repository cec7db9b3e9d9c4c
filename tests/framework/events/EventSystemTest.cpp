/*
 * Checks the event bus: registration, delivery order, holding and releasing broadcasts, logging
 * and observers. Subscribers write what they receive into one shared journal, so a single
 * comparison covers who was called, with which payload and in which order. A subscriber can also
 * run an extra action, which lets tests change the bus or broadcast again in the middle of a
 * delivery. The bus is static, so the fixture destroys its instance around each test and clears
 * the log before it.
 */
#include "framework/events/EventSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

using Framework::BroadcastObserver;
using Framework::EventHandler;
using Framework::EventSystem;

constexpr int kScore = 80001;
constexpr int kOther = 80002;

void FreeNoop(const std::any&) {}

// Only int payloads are turned into text. Anything else, including the empty payload of a
// broadcast without a message, becomes "-".
std::string PayloadText(const std::any& msg) {
    if (const int* number = std::any_cast<int>(&msg)) return std::to_string(*number);
    return "-";
}

// A subscriber that writes "<name>:<payload>" into a shared journal.
struct Subscriber {
    Subscriber(std::string subscriberName, std::vector<std::string>& sharedJournal)
        : name(std::move(subscriberName)), journal(sharedJournal) {}

    void OnEvent(const std::any& msg) {
        journal.push_back(name + ":" + PayloadText(msg));
        // Runs after the entry is written, so whatever a nested broadcast records comes behind
        // this subscriber's own entry.
        if (extra) extra(msg);
    }
    // Builds a new handler on each call. Cancelling with it still works, because handlers compare
    // by owner and method.
    EventHandler Handler() { return EventHandler::Of(this, &Subscriber::OnEvent); }

    std::string name;
    std::vector<std::string>& journal;
    std::function<void(const std::any&)> extra;  // what the handler does besides recording
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventSystem::DestroyInstance();
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
    }
    void TearDown() override { EventSystem::DestroyInstance(); }

    static std::vector<std::string> LogTexts() {
        std::vector<std::string> texts;
        for (const auto& line : eng::Log::Recent(100)) texts.push_back(line.text);
        return texts;
    }

    // Declared before the subscribers, which keep a reference to it, so it is built before them
    // and destroyed after them.
    std::vector<std::string> journal;
    Subscriber a{"A", journal};
    Subscriber b{"B", journal};
    Subscriber c{"C", journal};
};

TEST_F(EventSystemTest, BroadcastCallsHandlersInRegistrationOrderWithThePayload) {
    EventSystem::Register(kScore, a.Handler());
    EventSystem::Register(kScore, b.Handler());
    EventSystem::Register(kOther, c.Handler());
    EventSystem::Broadcast(kScore, 5);
    EventSystem::Broadcast(kOther);
    EXPECT_EQ(journal, std::vector<std::string>({"A:5", "B:5", "C:-"}));
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(EventSystemTest, RegisteringAgainMovesTheHandlerToTheEndOnce) {
    EventSystem::Register(kScore, a.Handler());
    EventSystem::Register(kScore, b.Handler());
    // Registering an equal handler again drops its old place and appends it, so the order becomes
    // B, A and A is still called once.
    EventSystem::Register(kScore, a.Handler());
    EventSystem::Broadcast(kScore, 1);
    EXPECT_EQ(journal, std::vector<std::string>({"B:1", "A:1"}));
}

TEST_F(EventSystemTest, AFreshHandlerForTheSameMethodCancelsTheRegisteredOne) {
    EventSystem::Register(kScore, EventHandler::Of(&a, &Subscriber::OnEvent));
    EventSystem::Register(kScore, EventHandler::Of(&b, &Subscriber::OnEvent));
    EventSystem::Cancel(kScore, EventHandler::Of(&a, &Subscriber::OnEvent));
    EventSystem::Cancel(kScore, c.Handler());  // never registered: changes nothing
    EventSystem::Cancel(kOther, a.Handler());  // no entry: changes nothing, makes none
    EventSystem::Broadcast(kScore, 2);
    EXPECT_EQ(journal, std::vector<std::string>({"B:2"}));
    EXPECT_FALSE(EventSystem::HasEvent(kOther));
}

// An entry that exists but has no handlers is silent; only an identifier the bus has never seen is
// logged. Cancelling the last handler, clearing, or merely switching the hold off leaves or makes
// such an entry.
TEST_F(EventSystemTest, WhatIsLoggedForEntriesWithoutHandlers) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"never registered", [] {}, {"Can't find out event callback:80001."}},
        {"every handler cancelled",
         [this] {
             EventSystem::Register(kScore, a.Handler());
             EventSystem::Cancel(kScore, a.Handler());
         },
         {}},
        {"cleared",
         [this] {
             EventSystem::Register(kScore, a.Handler());
             EventSystem::Clear(kScore);
         },
         {}},
        {"only held once", [] { EventSystem::SetCache(kScore, false); }, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        EventSystem::DestroyInstance();
        each.prepare();
        // Cleared after the preparation, so only lines caused by the broadcast are compared.
        eng::Log::ClearRecent();
        EventSystem::Broadcast(kScore, 3);
        EXPECT_EQ(LogTexts(), each.logged);
        EXPECT_TRUE(journal.empty());
        // The logged line and the entry exclude each other: a row expects a line exactly when the
        // identifier is unknown, and the broadcast itself must not create an entry.
        EXPECT_EQ(EventSystem::HasEvent(kScore), each.logged.empty());
    }
}

TEST_F(EventSystemTest, MissingHandlersAreRefusedWithAnError) {
    EventSystem::Register(kScore, EventHandler());
    EventSystem::Register(kOther, a.Handler());
    // Cancelling with a missing handler is reported in the same words as registering one, and
    // leaves the handler already registered in place.
    EventSystem::Cancel(kOther, EventHandler());
    EXPECT_EQ(LogTexts(), std::vector<std::string>({"Event callback 80001 is null.", "Event callback 80002 is null."}));
    EXPECT_EQ(eng::Log::Recent(1).at(0).level, eng::LogLevel::Error);
    EXPECT_FALSE(EventSystem::HasEvent(kScore));
    EventSystem::Broadcast(kOther, 4);
    EXPECT_EQ(journal, std::vector<std::string>({"A:4"}));
}

TEST_F(EventSystemTest, ChangesDuringABroadcastApplyFromTheNextOne) {
    // A delivery works on the handlers that were registered when it began. Payload 1 therefore
    // still reaches B after A has cancelled it, and C, registered meanwhile, first hears payload
    // 2.
    a.extra = [this](const std::any&) {
        EventSystem::Cancel(kScore, a.Handler());  // itself
        EventSystem::Cancel(kScore, b.Handler());  // one still to come
        EventSystem::Register(kScore, c.Handler());
    };
    EventSystem::Register(kScore, a.Handler());
    EventSystem::Register(kScore, b.Handler());
    EventSystem::Broadcast(kScore, 1);
    EventSystem::Broadcast(kScore, 2);
    EXPECT_EQ(journal, std::vector<std::string>({"A:1", "B:1", "C:2"}));
}

TEST_F(EventSystemTest, ANestedBroadcastCompletesBeforeTheOuterListGoesOn) {
    a.extra = [](const std::any& msg) {
        // The test for payload 1 ends the recursion, as the nested broadcast comes back to this
        // same handler with 2.
        if (std::any_cast<int>(msg) == 1) EventSystem::Broadcast(kScore, 2);
    };
    EventSystem::Register(kScore, a.Handler());
    EventSystem::Register(kScore, b.Handler());
    EventSystem::Register(kOther, c.Handler());
    b.extra = [](const std::any& msg) {
        if (std::any_cast<int>(msg) == 1) EventSystem::Broadcast(kOther, 9);
    };
    // A records 1 and broadcasts 2, which runs through A and B before the outer list goes on to B
    // with 1. B then broadcasts 9 to C, giving A:1, A:2, B:2, B:1, C:9.
    EventSystem::Broadcast(kScore, 1);
    EXPECT_EQ(journal, std::vector<std::string>({"A:1", "A:2", "B:2", "B:1", "C:9"}));
}

TEST_F(EventSystemTest, HeldBroadcastsAreReleasedInOrderOrDroppedWithoutHandlers) {
    for (const bool withHandler : {true, false}) {
        SCOPED_TRACE(withHandler ? "handler at release" : "no handler at release");
        EventSystem::DestroyInstance();
        journal.clear();
        EventSystem::Register(kScore, a.Handler());
        EventSystem::SetCache(kScore, true);
        for (int payload = 1; payload <= 3; ++payload) EventSystem::Broadcast(kScore, payload);
        EXPECT_TRUE(journal.empty());
        // Cancelling before the release means the three payloads find nobody. They are dropped
        // rather than kept, so registering again and releasing once more delivers nothing.
        if (!withHandler) EventSystem::Cancel(kScore, a.Handler());

        EventSystem::SetCache(kScore, false);
        EventSystem::Register(kScore, a.Handler());
        EventSystem::SetCache(kScore, false);  // nothing is left to release
        const std::vector<std::string> expected = withHandler ? std::vector<std::string>{"A:1", "A:2", "A:3"}
                                                              : std::vector<std::string>{};
        EXPECT_EQ(journal, expected);
    }
}

// Each released payload takes the handler list as it stands when its own turn comes. A registers B
// during payload 1, so B starts with 2; A cancels itself during payload 2, which B still receives,
// and payload 3 goes to B alone.
TEST_F(EventSystemTest, HandlersChangedDuringAReleaseAffectTheLaterPayloads) {
    a.extra = [this](const std::any& msg) {
        if (std::any_cast<int>(msg) == 1) {
            EventSystem::Register(kScore, b.Handler());
            // Enough new identifiers to make the bus's table grow while it is releasing.
            for (int id = 1; id <= 200; ++id) EventSystem::Register(id, EventHandler::Of(&FreeNoop));
        }
        if (std::any_cast<int>(msg) == 2) EventSystem::Cancel(kScore, a.Handler());
    };
    EventSystem::Register(kScore, a.Handler());
    EventSystem::SetCache(kScore, true);
    for (int payload = 1; payload <= 3; ++payload) EventSystem::Broadcast(kScore, payload);
    EventSystem::SetCache(kScore, false);
    EXPECT_EQ(journal, std::vector<std::string>({"A:1", "A:2", "B:2", "B:3"}));
}

TEST_F(EventSystemTest, HoldingAnUnknownIdentifierMakesItsEntry) {
    // The hold can be set before anyone registers. The entry it makes keeps payload 1 for a
    // handler that arrives later and also keeps the broadcast from being logged as unknown.
    EventSystem::SetCache(kScore, true);
    EXPECT_TRUE(EventSystem::HasEvent(kScore));
    EventSystem::Broadcast(kScore, 1);
    EventSystem::Register(kScore, a.Handler());
    EventSystem::Clear(kScore);  // handlers go, the hold and the held payload stay
    EventSystem::Broadcast(kScore, 2);
    EventSystem::Register(kScore, b.Handler());
    // B was registered after both broadcasts, yet gets 1 and 2, since the handlers are looked up
    // at the release and not when a payload is held.
    EventSystem::SetCache(kScore, false);
    EXPECT_TRUE(LogTexts().empty());
    EXPECT_EQ(journal, std::vector<std::string>({"B:1", "B:2"}));
}

TEST_F(EventSystemTest, AThrowingHandlerStopsThisDeliveryOnly) {
    a.extra = [](const std::any& msg) {
        if (std::any_cast<int>(msg) == 1) throw std::runtime_error("handler failed");
    };
    EventSystem::Register(kScore, a.Handler());
    EventSystem::Register(kScore, b.Handler());
    // The exception passes through to the broadcaster and B misses payload 1. The next broadcast
    // reaches both handlers, so the bus is not left in a half-delivered state.
    EXPECT_THROW(EventSystem::Broadcast(kScore, 1), std::runtime_error);
    EventSystem::Broadcast(kScore, 2);
    EXPECT_EQ(journal, std::vector<std::string>({"A:1", "A:2", "B:2"}));

    journal.clear();
    EventSystem::SetCache(kScore, true);
    for (int payload = 1; payload <= 3; ++payload) EventSystem::Broadcast(kScore, payload);
    // Payload 1 counts as used up when its handler throws. The second release goes on with 2 and
    // 3, and B:1 never appears.
    EXPECT_THROW(EventSystem::SetCache(kScore, false), std::runtime_error);
    EXPECT_EQ(journal, std::vector<std::string>({"A:1"}));
    EventSystem::SetCache(kScore, false);  // the payloads behind the failed one were kept
    EXPECT_EQ(journal, std::vector<std::string>({"A:1", "A:2", "B:2", "A:3", "B:3"}));
}

TEST_F(EventSystemTest, BroadcastObserversSeeEveryBroadcastBeforeDelivery) {
    std::vector<std::string> seen;
    int owner = 0;
    // Notes the journal size at the moment of the call. "80001:1 after 0" shows that the observer
    // ran before A wrote its entry. Identifiers without handlers and held broadcasts are seen as
    // well.
    const BroadcastObserver observer = BroadcastObserver::Bind(&owner, "watch", [&](int id, const std::any& msg) {
        seen.push_back(std::to_string(id) + ":" + PayloadText(msg) + " after " + std::to_string(journal.size()));
    });
    EventSystem::onBroadcastEvent.Add(observer);
    EventSystem::Register(kScore, a.Handler());
    EventSystem::Broadcast(kScore, 1);
    EventSystem::Broadcast(kOther, 2);  // nobody registered
    EventSystem::SetCache(kScore, true);
    EventSystem::Broadcast(kScore, 3);  // held
    // The observer captures local variables by reference while the event is static, so it must be
    // removed before the test returns. A new observer with the same owner and name is enough to
    // find it.
    EventSystem::onBroadcastEvent.Remove(BroadcastObserver::Bind(&owner, "watch", [](int, const std::any&) {}));
    EventSystem::Broadcast(kScore, 4);
    EXPECT_EQ(seen, std::vector<std::string>({"80001:1 after 0", "80002:2 after 1", "80001:3 after 1"}));
    EXPECT_FALSE(EventSystem::onBroadcastEvent.HasSubscribers());
}

}  // namespace
