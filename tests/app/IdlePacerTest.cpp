// When the window's loop may sleep between frames.
#include <gtest/gtest.h>

#include <optional>

#include "app/IdlePacer.h"

namespace {

using klondike::FrameActivity;
using klondike::IdlePacer;

constexpr double kFrame = 1.0 / 60;

FrameActivity Quiet(double secondsToNextWake = -1) {
    FrameActivity activity;
    activity.secondsToNextWake = secondsToNextWake;
    return activity;
}

// A pacer that has seen enough quiet frames to idle.
IdlePacer SettledPacer() {
    IdlePacer pacer;
    for (int i = 0; i < IdlePacer::kQuietFramesBeforeIdle; ++i) EXPECT_FALSE(pacer.IdleWait(Quiet(), kFrame));
    return pacer;
}

TEST(IdlePacerTest, SleepsOnlyAfterSomeQuietFrames) {
    IdlePacer pacer = SettledPacer();
    EXPECT_EQ(pacer.IdleWait(Quiet(), kFrame), IdlePacer::kUntilInput);
}

TEST(IdlePacerTest, AnythingMovingKeepsTheFullRateAndRestartsTheCount) {
    struct Case {
        const char* name;
        FrameActivity activity;
    };
    const Case cases[] = {
        {"input", {true, false, 0, 0, -1}},
        {"a drawn change", {false, true, 0, 0, -1}},
        {"a running tween", {false, false, 1, 0, -1}},
        {"a running routine", {false, false, 0, 2, -1}},
    };
    for (const Case& c : cases) {
        IdlePacer pacer = SettledPacer();
        EXPECT_FALSE(pacer.IdleWait(c.activity, kFrame)) << c.name;
        // After the activity the loop again waits a few frames before it sleeps.
        EXPECT_FALSE(pacer.IdleWait(Quiet(), kFrame)) << c.name;
    }
}

TEST(IdlePacerTest, SleepsUntilTheNextDueFrame) {
    struct Case {
        double secondsToNextWake;
        std::optional<double> wait;
    };
    const Case cases[] = {
        {-1, IdlePacer::kUntilInput},  // nothing due: only input wakes the loop
        {0.05, 0.05},
        {2.0, 2.0},            // however far off: no frame before it
        {0.01, std::nullopt},  // due within a frame: no sleep at all
        {0.0, std::nullopt},   // due now
    };
    for (const Case& c : cases) {
        IdlePacer pacer = SettledPacer();
        EXPECT_EQ(pacer.IdleWait(Quiet(c.secondsToNextWake), kFrame), c.wait) << c.secondsToNextWake;
    }
}

// Running frames keep to their cadence on a machine that wakes sleepers late.
TEST(IdlePacerTest, RunningFramesKeepTheirCadence) {
    struct Step {
        const char* what;
        double start;  // when the frame began
        double now;    // when it asked for its end
        double due;
    };
    constexpr double kLate = 0.002;  // every wake comes this much after its time
    const Step steps[] = {
        {"the first frame: a period after its start", 1.0, 1.001, 1.0 + kFrame},
        {"a wake that came late is made up", 1.0 + kFrame + kLate, 1.0 + kFrame + 0.004, 1.0 + 2 * kFrame},
        {"and again", 1.0 + 2 * kFrame + kLate, 1.0 + 2 * kFrame + 0.003, 1.0 + 3 * kFrame},
        {"a frame that ran long is due at once", 1.0 + 3 * kFrame + kLate, 1.0 + 4 * kFrame + 0.005,
         1.0 + 4 * kFrame},
        {"a stall of many periods starts afresh", 2.0, 2.001, 2.0 + kFrame},
        {"the cadence goes on from there", 2.0 + kFrame + kLate, 2.0 + kFrame + 0.003, 2.0 + 2 * kFrame},
    };
    IdlePacer pacer;
    for (const Step& step : steps) EXPECT_NEAR(pacer.FrameDue(step.start, step.now, kFrame), step.due, 1e-9) << step.what;
}

}  // namespace
