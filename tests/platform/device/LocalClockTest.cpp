/*
 * Checks how local date-times are read and written, and how the clock moves. A clock set to a
 * fixed start advances with the engine's frames, while the system clock advances by itself; both
 * can be jumped ahead. Clock and engine are static, so each test resets them when it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/LocalClock.h"
#include "tests/platform/resources/TestContent.h"

namespace {

using eng::LocalClock;
using namespace std::chrono_literals;

class LocalClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
    }
    void TearDown() override {
        LocalClock::Reset();
        eng::Engine::Instance().Reset();
    }
};

TEST_F(LocalClockTest, ParsesLocalDateTimesAndRefusesTheRest) {
    struct Case {
        const char* text;
        const char* formatted;  // null: refused
    };
    // Seconds and the time of day may be left out, and a fraction is cut off when formatted, not
    // rounded. 2023 was no leap year, so its 29 February is refused, and so is a zone suffix,
    // since the times are local.
    const Case cases[] = {
        {"2024-03-01T09:30:15", "2024-03-01T09:30:15"},
        {"2024-03-01 09:30:15", "2024-03-01T09:30:15"},
        {"2024-03-01T09:30", "2024-03-01T09:30:00"},
        {"2024-03-01", "2024-03-01T00:00:00"},
        {"2024-02-29T23:59:59.999", "2024-02-29T23:59:59"},
        {"2023-02-29T10:00:00", nullptr},
        {"2024-13-01T10:00:00", nullptr},
        {"2024-03-01T24:00:00", nullptr},
        {"2024-03-01T09:30:15Z", nullptr},
        {"2024-3-1", nullptr},
        {"yesterday", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto parsed = LocalClock::Parse(c.text);
        const std::string formatted = parsed ? LocalClock::Format(*parsed) : "(refused)";
        EXPECT_EQ(formatted, c.formatted ? c.formatted : "(refused)") << c.text;
    }
    // The fraction that Format leaves out is still kept in the parsed time.
    EXPECT_EQ(LocalClock::Split(*LocalClock::Parse("2024-02-29T23:59:59.250")).millisecond, 250);
}

TEST_F(LocalClockTest, InjectedClockRunsWithTheFramesAndJumps) {
    ASSERT_TRUE(LocalClock::Configure(std::string("2024-03-01T23:59:30"), true));
    EXPECT_EQ(LocalClock::Format(LocalClock::Now()), "2024-03-01T23:59:30");
    // 2700 frames at 60 a second are 45 s, which carries 23:59:30 over midnight to 00:00:15 on the
    // next day.
    services_test::Frames(60 * 45);
    EXPECT_EQ(LocalClock::Format(LocalClock::Now()), "2024-03-02T00:00:15") << "45 s of frames later";
    LocalClock::Jump(48h);
    // 48 hours after 2 March is 4 March, with the seconds unchanged.
    const auto later = LocalClock::Split(LocalClock::Now());
    EXPECT_EQ(later.day, 4);
    EXPECT_EQ(later.month, 3);
    EXPECT_EQ(later.second, 15);
}

TEST_F(LocalClockTest, BadClockOptionFallsBackToTheSystemTimeWithAnError) {
    eng::Log::ClearRecent();
    EXPECT_FALSE(LocalClock::Configure(std::string("soon"), true));
    ASSERT_EQ(eng::Log::Recent(5).size(), 1u);
    EXPECT_NE(eng::Log::Recent(1)[0].text.find("soon"), std::string::npos);
    const auto drift = LocalClock::Now() - LocalClock::SystemNow();
    // The two clocks are read one after the other, so a small difference is allowed.
    EXPECT_LT(std::chrono::abs(drift), 5s);
}

TEST_F(LocalClockTest, SystemClockCanBeJumpedToo) {
    const auto before = LocalClock::Now();
    LocalClock::Jump(48h);
    const auto gap = LocalClock::Now() - before;
    EXPECT_GE(gap, 48h);
    EXPECT_LT(gap, 48h + 5s);
}

}  // namespace
