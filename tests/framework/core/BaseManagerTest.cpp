/*
 * Checks that a manager type gets one shared instance on first access, even when eight threads ask
 * at once, and that a type whose parameterless constructor the base cannot call yields null and a
 * logged error. The failure test counts lines in the process-wide log, so it clears that log
 * before its first access.
 */
#include "framework/core/BaseManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Compared with whole log lines in CountLines, so it has to match the logged text exactly.
constexpr const char* kNoConstructor = "没有得到对应的无参构造函数";

class PrivateManager : public BaseManager<PrivateManager> {
public:
    static inline std::atomic<int> made = 0;

private:
    friend class BaseManager<PrivateManager>;
    PrivateManager() { ++made; }
};

class ArgumentManager : public BaseManager<ArgumentManager> {
public:
    explicit ArgumentManager(int) {}
};

// A private constructor the base was not let in to is not a usable constructor.
class UnfriendlyManager : public BaseManager<UnfriendlyManager> {
    UnfriendlyManager() = default;
};

int CountLines(const std::string& text) {
    int count = 0;
    for (const auto& line : eng::Log::Recent(100)) count += line.text == text ? 1 : 0;
    return count;
}

TEST(BaseManagerTest, ConcurrentFirstAccessMakesExactlyOneInstance) {
    std::vector<PrivateManager*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot and the vector is not resized, so no lock is needed;
    // the slots are read after the joins.
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = PrivateManager::Instance(); });
    for (auto& thread : threads) thread.join();

    ASSERT_NE(seen[0], nullptr);
    for (PrivateManager* manager : seen) EXPECT_EQ(manager, seen[0]);
    EXPECT_EQ(PrivateManager::made.load(), 1);
    EXPECT_FALSE(seen[0]->InstanceisNull());
}

TEST(BaseManagerTest, WithoutAReachableParameterlessConstructorLogsAndReturnsNull) {
    eng::Log::SetEcho(false);
    eng::Log::ClearRecent();
    EXPECT_EQ(ArgumentManager::Instance(), nullptr);
    EXPECT_EQ(UnfriendlyManager::Instance(), nullptr);
    // One line for each of the two failing types.
    EXPECT_EQ(CountLines(kNoConstructor), 2);
    EXPECT_EQ(eng::Log::Recent(1).at(0).level, eng::LogLevel::Error);

    // Nothing is stored, so the next access tries (and complains) again.
    EXPECT_EQ(ArgumentManager::Instance(), nullptr);
    EXPECT_EQ(CountLines(kNoConstructor), 3);
}

}  // namespace
