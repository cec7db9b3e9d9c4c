/*
 * Checks that recent lines come back oldest first with their levels, and that a line logged from
 * inside an observer is kept but not shown to observers again, so a mirroring observer cannot call
 * itself without end.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(LogTest, KeepsRecentLinesAndDoesNotFeedBackObserverLines) {
    eng::Log::SetEcho(false);
    eng::Log::ClearRecent();
    int seen = 0;
    const int id = eng::Log::AddObserver([&](eng::LogLevel, const std::string& text) {
        ++seen;
        eng::Log::Info("mirror: " + text);  // must not be observed again
    });
    eng::Log::Warning("first");
    eng::Log::RemoveObserver(id);
    eng::Log::Error("second");

    const auto lines = eng::Log::Recent(10);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "first");
    EXPECT_EQ(lines[0].level, eng::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "mirror: first");
    EXPECT_EQ(lines[2].text, "second");
    EXPECT_EQ(seen, 1);
}

}  // namespace
