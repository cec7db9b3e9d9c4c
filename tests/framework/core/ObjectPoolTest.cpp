/*
 * Checks how a pool makes, hands out, takes back and destroys items, using plain integers as items
 * and a journal of callback lines as the evidence. An item moves between the handed-out collection
 * and an idle queue, where the one returned first is reused first. Comparing whole journals fixes
 * both the order of callbacks and the argument each receives. Tests clear the journal after their
 * preparation, so only the step under test is compared.
 */
#include "framework/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Framework::ObjectPool;
using Pool = ObjectPool<int>;

// Items are numbers 1, 2, 3, ... in the order they are made; every callback leaves a
// line such as "enable 1 a" in the journal, the last word being the string argument.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearRecent();
    }

    static std::string ArgText(const std::any& arg) {
        // The pointer form of any_cast gives null for an empty or differently typed argument,
        // which then shows as "-". A bare string literal would also show as "-", hence the
        // std::string arguments in the tests.
        const auto* text = std::any_cast<std::string>(&arg);
        return text ? *text : "-";
    }

    Pool::ItemCallback Recorder(const std::string& what) {
        // The word is copied into the callback, but the journal is reached through this, so a pool
        // must not outlive its fixture.
        return [this, what](const int& item, const std::any& arg) {
            journal.push_back(what + " " + std::to_string(item) + " " + ArgText(arg));
        };
    }

    Pool::ConstructCallback Constructor() {
        return [this](const std::any& arg) {
            journal.push_back("construct " + ArgText(arg));
            // Counting up before returning makes the first item 1, which leaves 0 free to mean
            // that nothing was handed out.
            return ++made;
        };
    }

    Pool MakePool(bool withDestroy = true) {
        return Pool(Constructor(), withDestroy ? Recorder("destroy") : nullptr, Recorder("enable"),
                    Recorder("disable"));
    }

    int made = 0;
    std::vector<std::string> journal;
};

TEST_F(ObjectPoolTest, GetMakesOneItemWhenIdleIsEmptyAndReusesTheOldestIdleOne) {
    Pool pool = MakePool();
    const std::string a = "a";
    EXPECT_EQ(pool.Get(a), 1);
    EXPECT_EQ(pool.Get(std::string("b")), 2);
    // Returned in the order 2, 1, so a pool that reused the latest return would hand out 1 below.
    pool.Remove(2, std::string("r"));
    pool.Remove(1, std::string("r"));
    EXPECT_EQ(pool.Get(std::string("c")), 2);  // given back first, so handed out first
    EXPECT_EQ(pool.GetAll(), std::vector<int>({2}));
    EXPECT_EQ(journal, std::vector<std::string>({"construct a", "enable 1 a", "construct b", "enable 2 b",
                                                 "disable 2 r", "disable 1 r", "enable 2 c"}));
}

TEST_F(ObjectPoolTest, RemovingAnItemThatIsNotHandedOutDoesNothing) {
    Pool pool = MakePool();
    pool.Get();
    pool.Remove(1);
    journal.clear();

    pool.Remove(1);   // the second return of the same item
    pool.Remove(42);  // never made
    EXPECT_TRUE(journal.empty());
    // If the second return had been queued, the next Get would give 1 again instead of making 2.
    EXPECT_EQ(pool.Get(), 1);  // and it sits in the idle queue once only
    EXPECT_EQ(pool.Get(), 2);
}

TEST_F(ObjectPoolTest, ClearWithoutDestroyReturnsHandedOutItemsInOrder) {
    Pool pool = MakePool();
    pool.Get();
    pool.Get();
    pool.Get();
    pool.Remove(2);
    journal.clear();

    // Items 1 and 3 are handed out and 2 is idle, so only 1 and 3 are disabled. They join the
    // queue behind 2, giving the reuse order 2, 1, 3.
    pool.Clear(false, std::string("x"));
    EXPECT_TRUE(pool.GetAll().empty());
    EXPECT_EQ(journal, std::vector<std::string>({"disable 1 x", "disable 3 x"}));

    journal.clear();
    EXPECT_EQ(pool.Get(), 2);  // idle before the clear
    EXPECT_EQ(pool.Get(), 1);  // then the handed-out ones, in hand-out order
    EXPECT_EQ(pool.Get(), 3);
    EXPECT_EQ(journal, std::vector<std::string>({"enable 2 -", "enable 1 -", "enable 3 -"}));
}

TEST_F(ObjectPoolTest, ClearWithDestroyEmptiesBothCollections) {
    struct Case {
        bool withDestroy;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, {"destroy 1 x", "destroy 3 x", "destroy 2 x"}},  // handed out first, then idle
        {false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withDestroy ? "with destroy callback" : "without destroy callback");
        // Numbering restarts for each case, so three items are made again and the next new one is
        // 4.
        made = 0;
        Pool pool = MakePool(c.withDestroy);
        pool.Get();
        pool.Get();
        pool.Get();
        pool.Remove(2);
        journal.clear();

        pool.Clear(true, std::string("x"));
        EXPECT_EQ(journal, c.expected);
        EXPECT_TRUE(pool.GetAll().empty());
        journal.clear();
        // A leftover idle item would come back as 1, 2 or 3; a 4 proves that the construct
        // callback ran. This must hold without a destroy callback too.
        EXPECT_EQ(pool.Get(), 4);  // nothing idle is left
    }
}

TEST_F(ObjectPoolTest, CallbacksMayCallBackIntoThePool) {
    Pool* self = nullptr;
    // The callback captures self by reference, so it sees the address assigned after the pool is
    // built; no item is returned before that.
    Pool pool(Constructor(), nullptr, nullptr, [&](const int& item, const std::any&) {
        journal.push_back("disable " + std::to_string(item));
        self->Remove(item);  // already given back: must not be queued twice
    });
    self = &pool;
    pool.Get();
    pool.Get();
    // Clearing disables 1 and 2, and each callback tries to return its item once more. Queued
    // twice, the items would come out as 1, 1, 2; the checks below want 1, 2 and then a new 3.
    pool.Clear(false);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(pool.Get(), 3);
}

TEST_F(ObjectPoolTest, MissingConstructCallbackLogsAndGetHandsOutNothing) {
    Pool pool(nullptr, nullptr, Recorder("enable"), nullptr);
    auto lines = eng::Log::Recent(10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Construct callback is null.");
    EXPECT_EQ(lines[0].level, eng::LogLevel::Error);

    // The result is the default int. It is not recorded as handed out, and the enable callback
    // does not run for it.
    EXPECT_EQ(pool.Get(), 0);
    EXPECT_TRUE(pool.GetAll().empty());
    EXPECT_TRUE(journal.empty());
    // One error came from building the pool and the second from Get.
    EXPECT_EQ(eng::Log::Recent(10).size(), 2u);
}

}  // namespace
