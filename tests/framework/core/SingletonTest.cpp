/*
 * Checks that the instance is made on first access, shared by later accesses, and replaced by a
 * fresh one after it is destroyed. A static counter records constructor runs.
 */
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

namespace {

class CountedManager : public Framework::Singleton<CountedManager> {
public:
    static inline int made = 0;
    int value = 0;

private:
    // Lets the base reach the private constructor below.
    friend class Framework::Singleton<CountedManager>;
    CountedManager() { ++made; }
};

TEST(SingletonTest, MakesOneInstanceOnFirstAccessThroughAPrivateConstructor) {
    // Another test in this process may have left an instance behind, so each test starts by
    // removing or making one itself.
    CountedManager::DestroyInstance();
    CountedManager::made = 0;
    EXPECT_FALSE(CountedManager::HasInstance());
    EXPECT_EQ(CountedManager::made, 0);

    CountedManager& first = CountedManager::instance();
    first.value = 7;
    EXPECT_EQ(&CountedManager::instance(), &first);
    EXPECT_EQ(CountedManager::instance().value, 7);
    EXPECT_EQ(CountedManager::made, 1);
}

TEST(SingletonTest, DestroyInstanceLetsTheNextAccessMakeAFreshOne) {
    CountedManager::instance().value = 7;
    CountedManager::made = 0;
    CountedManager::DestroyInstance();
    EXPECT_FALSE(CountedManager::HasInstance());
    // A 0 instead of the earlier 7 shows a new object.
    EXPECT_EQ(CountedManager::instance().value, 0);
    EXPECT_EQ(CountedManager::made, 1);
}

}  // namespace
