/*
 * Checks the text spec that sets up the simulated adverts and the queue that delays callbacks.
 * Parse builds settings from a comma-separated list on top of the defaults, while Apply changes
 * one assignment on existing settings; both report a refusal through the error string. The queue
 * tests drive time by hand through Advance, so nothing here depends on a real clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/AdsSimSettings.h"
#include "platform/services/CallbackQueue.h"

namespace {

using eng::AdsSimSettings;
using eng::ConsentScenario;

TEST(AdsSimSettingsTest, EmptySpecGivesTheDefaults) {
    std::string error;
    const auto settings = AdsSimSettings::Parse("", error);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->consent, ConsentScenario::NotRequired);
    EXPECT_EQ(settings->fill, 1.0);
    EXPECT_EQ(settings->latency, 0.5);
    EXPECT_EQ(settings->init, 0.2);
    EXPECT_EQ(settings->collapsible, 1.0);
    EXPECT_EQ(settings->rewardAfter, 5.0);
}

TEST(AdsSimSettingsTest, EveryKeyIsReadAndOthersKeepTheirDefaults) {
    std::string error;
    // The space after the first comma is deliberate input: the key behind it must still be
    // recognised as fill.
    const auto settings =
        AdsSimSettings::Parse("consent=required, fill=0.25,latency=2,init=0,collapsible=0,rewardafter=1.5", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->consent, ConsentScenario::Required);
    EXPECT_EQ(settings->fill, 0.25);
    EXPECT_EQ(settings->latency, 2.0);
    EXPECT_EQ(settings->init, 0.0);
    EXPECT_EQ(settings->collapsible, 0.0);
    EXPECT_EQ(settings->rewardAfter, 1.5);

    // A second parse starts from the defaults again: latency is 0.5, not the 2 read above.
    const auto one = AdsSimSettings::Parse("consent=denied", error);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->consent, ConsentScenario::Denied);
    EXPECT_EQ(one->latency, 0.5);
}

// Covers values out of range on both sides, words where numbers belong, unknown keys and
// scenarios, a missing "=", and trailing characters after a valid number, as in "0.5x".
TEST(AdsSimSettingsTest, BadSpecsAreRefusedWithTheReason) {
    struct Case {
        const char* spec;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"fill=1.5", "fill"},          {"fill=-0.1", "fill"},        {"collapsible=2", "collapsible"},
        {"latency=-1", "latency"},     {"latency=soon", "latency"},  {"consent=maybe", "consent"},
        {"colour=red", "colour"},      {"fill", "key=value"},        {"fill=0.5x", "fill"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(AdsSimSettings::Parse(c.spec, error)) << c.spec;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.spec << ": " << error;
    }
}

// The first value, 0, differs from the default of 1, so the check shows that the refused 3 was
// neither stored nor replaced by a reset.
TEST(AdsSimSettingsTest, ARefusedAssignmentLeavesTheSettingsAsTheyWere) {
    AdsSimSettings settings;
    std::string error;
    EXPECT_TRUE(settings.Apply("fill=0", error));
    EXPECT_FALSE(settings.Apply("fill=3", error));
    EXPECT_EQ(settings.fill, 0.0);
    EXPECT_EQ(settings.ToJson()["fill"], 0.0);
    EXPECT_EQ(settings.ToJson()["consent"], "notrequired");
}

// "b" and "c" share a due time and must run in the order they were posted, although "a", posted
// between them, runs first.
TEST(CallbackQueueTest, NothingRunsFromPostAndDueCallsRunInDueThenPostingOrder) {
    eng::CallbackQueue queue;
    std::string order;
    queue.Post(0.5, [&] { order += "b"; });
    queue.Post(0, [&] { order += "a"; });
    queue.Post(0.5, [&] { order += "c"; });
    EXPECT_EQ(order, "");
    queue.Advance(1.0 / 60);
    EXPECT_EQ(order, "a");
    for (int i = 0; i < 28; ++i) queue.Advance(1.0 / 60);  // 29 frames: 0.483 s
    EXPECT_EQ(order, "a");
    queue.Advance(1.0 / 60);  // 30 frames make 0.5 s despite rounding
    EXPECT_EQ(order, "abc");
}

TEST(CallbackQueueTest, ACallbackPostedWhileRunningWaitsForTheNextAdvance) {
    eng::CallbackQueue queue;
    int inner = 0;
    // The inner call is already due when posted, yet it must wait; otherwise a callback that
    // reposts itself with no delay could keep one Advance running for ever.
    queue.Post(0, [&] { queue.Post(0, [&] { ++inner; }); });
    queue.Advance(0.1);
    EXPECT_EQ(inner, 0);
    queue.Advance(0.1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace
