/*
 * Checks the simulated store: its page address, the opening of links, and the review flow. A
 * review goes in three steps: RequestReview hands out information, LaunchReview uses it to open
 * the dialog, and a driver command or AnswerReview answers it. Results are delivered by an engine
 * frame and not inside the call, so the tests run frames between acting and checking. The engine
 * is shared and is reset around each test, while the store is a fixture member and starts fresh.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/services/SimulatedStoreService.h"

namespace {

using eng::ReviewInfo;
using eng::StoreError;

class StoreServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        // Log lines outlive a test, so old ones are dropped before a test reads the recent ones.
        eng::Log::ClearRecent();
        eng::Engine::Instance().Reset();
    }
    void TearDown() override { eng::Engine::Instance().Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    // Requests a review flow and returns what it answered.
    std::pair<std::optional<ReviewInfo>, std::optional<StoreError>> Request() {
        std::pair<std::optional<ReviewInfo>, std::optional<StoreError>> answer;
        bool answered = false;
        // The callback writes to locals by reference, so the answer has to come within the single
        // frame run below.
        store.RequestReview([&](std::optional<ReviewInfo> info, std::optional<StoreError> error) {
            answered = true;
            answer = {info, error};
        });
        EXPECT_FALSE(answered) << "never from within the call";
        Frames(1);
        EXPECT_TRUE(answered);
        return answer;
    }
    eng::SimulatedStoreService store;
};

TEST_F(StoreServiceTest, TheStorePageComesFromThePackageAndLinksAreOnlyLoggedWhenNotOpening) {
    EXPECT_EQ(store.StorePageUrl(), "market://details?id=com.example.klondike");
    store.SetPackageId("org.test.cards");
    EXPECT_EQ(store.StorePageUrl(), "market://details?id=org.test.cards");

    EXPECT_TRUE(store.OpenUrl(store.StorePageUrl()));
    // An empty address is refused: the call returns false, nothing is added to openedUrls, and a
    // warning is logged.
    EXPECT_FALSE(store.OpenUrl(""));
    EXPECT_EQ(store.openedUrls(), (std::vector<std::string>{"market://details?id=org.test.cards"}));
    // The two lines come oldest first: the info line for the opened link, then the warning for the
    // empty one.
    const auto lines = eng::Log::Recent(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Info);
    EXPECT_NE(lines[0].text.find("market://details?id=org.test.cards"), std::string::npos);
    EXPECT_EQ(lines[1].level, eng::LogLevel::Warning);
}

TEST_F(StoreServiceTest, TheReviewFlowWaitsForTheDialogAndEitherAnswerCompletesIt) {
    for (const char* answer : {"rate 4", "later"}) {
        SCOPED_TRACE(answer);
        const auto [info, requestError] = Request();
        ASSERT_TRUE(info);
        EXPECT_FALSE(requestError);

        std::vector<std::optional<StoreError>> finished;
        store.LaunchReview(*info, [&](std::optional<StoreError> error) { finished.push_back(error); });
        // Sixty frames without an answer show that the dialog does not close or complete by
        // itself.
        Frames(60);
        EXPECT_TRUE(store.reviewDialogShowing());
        EXPECT_TRUE(finished.empty());

        EXPECT_EQ(store.HandleDriverCommand(answer)["ok"], true);
        EXPECT_TRUE(finished.empty()) << "the answer arrives in a frame";
        Frames(1);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_FALSE(finished[0]);
        EXPECT_FALSE(store.reviewDialogShowing());
    }
    // Both rounds use the same store, so launches is 2. The last answer was "later", and the 4
    // from the first round is no longer reported.
    EXPECT_EQ(store.State()["lastRating"], 0);
    EXPECT_EQ(store.State()["launches"], 2);
}

TEST_F(StoreServiceTest, ReviewFailuresComeBackAsErrors) {
    // A failed request.
    EXPECT_EQ(store.HandleDriverCommand("failnext")["ok"], true);
    const auto [none, error] = Request();
    EXPECT_FALSE(none);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, eng::StoreErrorCode::kStoreNotFound);
    EXPECT_TRUE(Request().first) << "only the next request fails";

    // Review information is good for one launch only.
    const std::optional<ReviewInfo> info = Request().first;
    std::vector<std::optional<StoreError>> finished;
    store.LaunchReview(*info, [&](std::optional<StoreError> e) { finished.push_back(e); });
    store.AnswerReview(5);
    // The first launch has used up this information, so a repeat is an invalid request, as is the
    // number 999, which no request gave out. Both errors arrive through the callback, in the order
    // of the launches.
    store.LaunchReview(*info, [&](std::optional<StoreError> e) { finished.push_back(e); });
    store.LaunchReview(ReviewInfo{999}, [&](std::optional<StoreError> e) { finished.push_back(e); });
    Frames(1);
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_FALSE(finished[0]);
    EXPECT_EQ(finished[1]->code, eng::StoreErrorCode::kInvalidRequest);
    EXPECT_EQ(finished[2]->code, eng::StoreErrorCode::kInvalidRequest);

    // No dialog is open by now, so even "later", accepted in the test above, is refused.
    for (const char* bad : {"rate", "rate 6", "rate x", "later", "sing", ""}) {
        EXPECT_EQ(store.HandleDriverCommand(bad)["ok"], false) << bad;
    }
}

}  // namespace
