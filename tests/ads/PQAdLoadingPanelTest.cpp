// The rewarded-advert waiting dialog: its spinner, its two texts, its confirm button and
// what a second request after a failed wait looks like.
#include <gtest/gtest.h>

#include <cmath>

#include "screens/home/PQUIPanel.h"
#include "tests/ads/AdsWorld.h"

namespace {

using adstest::AdsWorld;
using adstest::RewardLog;

class AdLoadingPanelTest : public AdsWorld {
protected:
    // The spinner's angle in [0, 360).
    float SpinnerAngle() {
        const float angle = std::fmod(Dialog()->loadImg.Get()->gameObject()->localRotation(), 360.0f);
        return angle < 0 ? angle + 360.0f : angle;
    }
    bool SpinnerShown() { return Dialog()->loadImg.Get()->gameObject()->activeSelf(); }
    // A request that finds nothing loaded and a network that fills nothing.
    void AskWithNothingToLoad(RewardLog& rewards) {
        Set("fill=0,latency=0.5");
        Manager().ShowRewardVideoView(rewards.Callback());
    }
};

TEST_F(AdLoadingPanelTest, TheSpinnerTurnsBackwardsOneAndAHalfTurnsASecondWithoutEnd) {
    Ready("fill=0");
    RewardLog rewards;
    AskWithNothingToLoad(rewards);
    const float start = SpinnerAngle();
    struct Sample {
        float seconds;  // since the show
        float angle;    // expected, in [0, 360)
    };
    // -540 degrees a second: -270 at 0.5 s is 90; -810 at 1.5 s is 270; -1755 at 3.25 s is 45.
    float elapsed = 0;
    for (const Sample s : {Sample{0.5f, 90.0f}, Sample{1.5f, 270.0f}, Sample{3.25f, 45.0f}}) {
        Wait(s.seconds - elapsed);
        elapsed = s.seconds;
        EXPECT_NEAR(std::fmod(SpinnerAngle() - start + 360.0f, 360.0f), s.angle, 1.0f) << s.seconds << " s";
    }
    EXPECT_TRUE(SpinnerShown());
}

TEST_F(AdLoadingPanelTest, AFailedWaitEndsOnlyThroughTheConfirmButtonAndGrantsNothing) {
    Ready("fill=0");
    RewardLog rewards;
    AskWithNothingToLoad(rewards);
    EXPECT_EQ(DialogText(), PQAdLoadingPanel::kWaitingText);
    EXPECT_FALSE(ConfirmShown());
    Wait(4.1f);
    EXPECT_EQ(DialogText(), PQAdLoadingPanel::kNoVideoText);
    EXPECT_TRUE(ConfirmShown());
    EXPECT_FALSE(SpinnerShown());
    const float still = SpinnerAngle();
    Wait(0.5f);
    EXPECT_FLOAT_EQ(SpinnerAngle(), still) << "the spinner stopped";

    Tap(Dialog()->confirmBtn.Get()->gameObject());
    Wait(DialogPanel::kCloseSeconds + 0.1f);
    EXPECT_FALSE(DialogUp());
    EXPECT_EQ(rewards.count, 0);

    // Asking again starts a new wait: waiting text, no button, the spinner turning.
    const int loads = Loads("rewarded");
    AskWithNothingToLoad(rewards);
    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(Loads("rewarded"), loads + 1);
    EXPECT_EQ(DialogText(), PQAdLoadingPanel::kWaitingText);
    EXPECT_FALSE(ConfirmShown());
    EXPECT_TRUE(SpinnerShown());
    const float before = SpinnerAngle();
    Wait(0.25f);
    EXPECT_NE(SpinnerAngle(), before);
}

TEST_F(AdLoadingPanelTest, AHiddenDialogLeavesABackgroundLoadForTheNextRequest) {
    Ready("fill=0");
    RewardLog rewards;
    AskWithNothingToLoad(rewards);
    Wait(4.1f);
    Tap(Dialog()->confirmBtn.Get()->gameObject());
    Wait(1.0f);
    // A load that succeeds while the dialog is hidden shows nothing by itself.
    Set("");
    Framework::EventSystem::Broadcast(PQEventDefine::PQADMobe_LoadSuccess, false);
    Wait(0.5f);
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(DialogUp());
}

}  // namespace

namespace {

// The real root panel, made from its layout, in place of the stand-in handler.
class RootPanelAdTest : public screentest::ScreenFixture {
protected:
    void TearDown() override {
        eng::Services::Reset();
        ScreenFixture::TearDown();
    }
};

TEST_F(RootPanelAdTest, TheRootPanelMakesTheDialogAndTheBackKeyCannotCloseIt) {
    auto network = eng::SimulatedAdsService::Create();
    std::string error;
    ASSERT_TRUE(network->Configure("fill=0", error));
    eng::Services::SetAds(network);
    GoogleAdMobManager::Instance()->Init(nullptr);
    Wait(1.5f);
    PQUIPanel* root = LoadScreen<PQUIPanel>("Prefabs/UI/PQUIPanel");
    ASSERT_NE(root, nullptr);
    root->Show();
    Frames(2);
    adstest::RewardLog rewards;
    GoogleAdMobManager::Instance()->ShowRewardVideoView(rewards.Callback());
    auto* dialog = dynamic_cast<PQAdLoadingPanel*>(root->m_PQAdLoadingPanel.Get());
    ASSERT_NE(dialog, nullptr) << "made from its template";
    EXPECT_TRUE(root->IsVisible(&PQUIPanel::m_PQAdLoadingPanel));
    for (const float seconds : {1.0f, 3.5f}) {  // waiting, then failed
        Wait(seconds);
        PressBackKey();
        Wait(0.3f);
        EXPECT_TRUE(root->IsVisible(&PQUIPanel::m_PQAdLoadingPanel)) << seconds;
    }
    ASSERT_TRUE(dialog->confirmBtn.Get()->gameObject()->activeSelf());
    Tap(dialog->confirmBtn.Get()->gameObject());
    Wait(0.3f);
    EXPECT_FALSE(root->IsVisible(&PQUIPanel::m_PQAdLoadingPanel));
    EXPECT_EQ(rewards.count, 0);
}

}  // namespace
