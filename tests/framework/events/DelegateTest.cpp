/*
 * Checks how delegates compare, when they count as missing, and what they do once their owner has
 * been destroyed. A handler is identified by its owner and method, or by owner and name when it
 * wraps a callable, so one built later can stand for one built earlier. The small types at the top
 * supply the awkward cases: a const method, a second base class and an override. The component
 * test works on the shared engine and resets it at both ends.
 */
#include "framework/events/Delegate.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <any>
#include <string>

namespace {

using Handler = Framework::Delegate<void(const std::any&)>;

struct Panel {
    void OnScore(const std::any&) { ++scores; }
    void OnCoins(const std::any&) {}
    void OnConst(const std::any&) const {}
    int scores = 0;
};

struct Listener {
    virtual ~Listener() = default;
    virtual void OnEvent(const std::any&) {}
};
struct Base {
    virtual ~Base() = default;
    int padding = 0;
};
// Base comes first and holds data, so the Listener part lies at another address than the whole
// object. Comparing raw owner pointers without converting them to one class would tell the two
// apart.
struct Screen : Base, Listener {
    void OnEvent(const std::any&) override {}
};

void FreeHandler(const std::any&) {}
void OtherFreeHandler(const std::any&) {}

TEST(DelegateTest, EqualityFollowsOwnerAndMethodNotTheCallable) {
    Panel panel;
    Panel otherPanel;
    Screen screen;
    int owner = 0;
    struct Case {
        const char* what;
        Handler left;
        Handler right;
        bool equal;
    };
    // Each row compares two separately built handlers. In the bound rows the two lambdas have
    // different types, yet "tick" equals "tick" on the same owner, while "tock" differs. A method
    // bound through Listener and one bound through Screen differ even though both calls would
    // reach the same override.
    const Case cases[] = {
        {"same object, same method, made twice", Handler::Of(&panel, &Panel::OnScore),
         Handler::Of(&panel, &Panel::OnScore), true},
        {"same object, another method", Handler::Of(&panel, &Panel::OnScore), Handler::Of(&panel, &Panel::OnCoins),
         false},
        {"another object, same method", Handler::Of(&panel, &Panel::OnScore),
         Handler::Of(&otherPanel, &Panel::OnScore), false},
        {"const method", Handler::Of(&panel, &Panel::OnConst), Handler::Of(&panel, &Panel::OnConst), true},
        {"one object through a second-base pointer and its own pointer",
         Handler::Of(static_cast<Listener*>(&screen), &Listener::OnEvent), Handler::Of(&screen, &Listener::OnEvent),
         true},
        {"one method named through two classes", Handler::Of(&screen, &Listener::OnEvent),
         Handler::Of(&screen, &Screen::OnEvent), false},
        {"same free function", Handler::Of(&FreeHandler), Handler::Of(&FreeHandler), true},
        {"another free function", Handler::Of(&FreeHandler), Handler::Of(&OtherFreeHandler), false},
        {"bound lambdas, same owner and name", Handler::Bind(&owner, "tick", [](const std::any&) {}),
         Handler::Bind(&owner, "tick", [](const std::any&) {}), true},
        {"bound lambdas, another name", Handler::Bind(&owner, "tick", [](const std::any&) {}),
         Handler::Bind(&owner, "tock", [](const std::any&) {}), false},
        {"bound lambda against a method of the same object",
         Handler::Bind(&panel, "OnScore", [](const std::any&) {}), Handler::Of(&panel, &Panel::OnScore), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.left == c.right, c.equal);
        // Equality has to hold in both directions, so the operands are swapped as well.
        EXPECT_EQ(c.right == c.left, c.equal);
    }
}

TEST(DelegateTest, MissingHandlersAreFalseAndRealOnesCallTheirTarget) {
    Panel panel;
    // Typed nulls, because a bare nullptr carries no class or signature from which the template
    // arguments could be deduced.
    Panel* nobody = nullptr;
    void (Panel::*noMethod)(const std::any&) = nullptr;
    void (*noFunction)(const std::any&) = nullptr;
    EXPECT_FALSE(Handler());
    EXPECT_FALSE(Handler::Of(nobody, &Panel::OnScore));
    EXPECT_FALSE(Handler::Of(&panel, noMethod));
    EXPECT_FALSE(Handler::Of(noFunction));
    EXPECT_FALSE(Handler::Bind(&panel, "empty", nullptr));

    const Handler handler = Handler::Of(&panel, &Panel::OnScore);
    ASSERT_TRUE(handler);
    handler(std::any());
    EXPECT_EQ(panel.scores, 1);
}

}  // namespace

namespace {

struct DyingListener : eng::ComponentOf<DyingListener> {
    static constexpr const char* kTypeName = "TestDyingListener";
    int calls = 0;
    void OnEvent(const std::any&) { ++calls; }
};

TEST(DelegateTest, HandlerOfADestroyedComponentDoesNothing) {
    eng::Engine::Instance().Reset();
    DyingListener* listener = eng::GameObject::Create("L")->AddComponent<DyingListener>();
    auto handler = Handler::Of(listener, &DyingListener::OnEvent);
    handler(std::any{});
    EXPECT_EQ(listener->calls, 1);
    // After the frame below, listener must not be read any more. The last call therefore has no
    // count to check and passes by simply returning.
    eng::Destroy(listener->gameObject());
    eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    handler(std::any{});  // the owner is gone: no call into freed memory
    eng::Engine::Instance().Reset();
}

}  // namespace
