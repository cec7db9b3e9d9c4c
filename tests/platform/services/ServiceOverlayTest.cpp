// The simulated services on screen: their dialogs and adverts are real widgets on a
// layer above the game, answered by taps through the pointer dispatcher.
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/input/UiRaycaster.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/OverlayLayer.h"
#include "platform/services/SceneAdsPresenter.h"
#include "platform/services/SceneReviewPresenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/services/AdsTestSupport.h"

namespace {

using adstest::AdsFixture;
using eng::GameObject;

// Adds a screen size, clean pointer state and real presenters to the shared advert fixture, so
// that tests can find widgets by path and tap them.
class ServiceOverlayTest : public AdsFixture {
protected:
    void SetUp() override {
        // The base goes first because it resets the engine; the screen size is set on the fresh
        // one. TearDown undoes the steps in reverse.
        AdsFixture::SetUp();
        eng::Screen::SetSize(1080, 2340);
        eng::PointerDispatcher::Instance().Reset();
    }
    void TearDown() override {
        eng::PointerDispatcher::Instance().Reset();
        AdsFixture::TearDown();
    }
    void MakeDrawn(const std::string& spec) {
        // Make replaces the network object, so the presenter has to be set after it.
        Make(spec);
        ads->SetPresenter(std::make_unique<eng::SceneAdsPresenter>());
    }
    // Paths are relative to the overlay's root. The result may be null, which Shown treats as not
    // visible; other callers first make sure the widget is there.
    static GameObject* Find(const std::string& path) {
        GameObject* root = eng::OverlayLayer::Root();
        return root->FindPath(path);
    }
    static bool Shown(const std::string& path) {
        GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    // A press and release at the centre of the object, a frame apart, as a finger does.
    void Tap(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_TRUE(object) << path;
        // The 2340 is the window height set in SetUp; the two have to change together.
        const eng::Vec2 centre = eng::ScreenRectOf(*object, 2340).Center();
        eng::InputQueue::PushPointer({eng::PointerPhase::Down, centre});
        Frames(1);
        eng::InputQueue::PushPointer({eng::PointerPhase::Up, centre});
        Frames(1);
    }
};

// Uses the game's own order: the form is asked for inside the answer to the consent update.
TEST_F(ServiceOverlayTest, TheConsentFormIsAnsweredByTappingIt) {
    MakeDrawn("consent=required");
    bool answered = false;
    ads->UpdateConsentInfo({}, [&](std::optional<eng::AdError>) {
        ads->LoadAndShowConsentFormIfRequired([&](std::optional<eng::AdError>) { answered = true; });
    });
    Frames(3);
    ASSERT_TRUE(Shown("SimulatedAds/ConsentForm"));
    EXPECT_EQ(Find("SimulatedAds/ConsentForm/ConsentDialog/Title")->GetComponent<eng::Text>()->text(),
              "Test consent form");

    Tap("SimulatedAds/ConsentForm/ConsentDialog/ConsentDecline");
    // The tap only gives the answer; the callback gets a further frame to arrive in.
    Frames(1);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ads->CanRequestAds());
    EXPECT_FALSE(Shown("SimulatedAds/ConsentForm"));
}

TEST_F(ServiceOverlayTest, ATestAdvertCoversTheGameCountsDownAndClosesWithItsButton) {
    MakeDrawn("rewardafter=3");
    // The game's own screen, made after the overlay exists.
    Ready();
    GameObject* game = GameObject::Create("GameScreen");
    game->SetStretch(false);
    game->SetSize({1080, 2340});
    game->SetPosition({540, 1170});
    // An image filling the whole window competes with the advert for the hit at (540, 1500) below.
    game->AddComponent<eng::Image>();

    auto ad = LoadRewarded();
    std::vector<std::string> log;
    adstest::Record(*ad, log);
    ad->Show([&](const eng::AdReward&) { log.push_back("reward"); });
    Frames(1);
    ASSERT_TRUE(Shown("SimulatedAds/FullScreenAd"));
    EXPECT_EQ(Find("SimulatedAds/FullScreenAd/Title")->GetComponent<eng::Text>()->text(), "Test advert");
    // The countdown starts from the spec's rewardafter=3, and one second later must read 2.
    EXPECT_EQ(Find("SimulatedAds/FullScreenAd/Countdown")->GetComponent<eng::Text>()->text(), "Reward in 3 s");
    GameObject* hit = eng::UiRaycaster::Raycast({540, 1500});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->IsDescendantOf(Find("SimulatedAds/FullScreenAd")) || hit == Find("SimulatedAds/FullScreenAd"))
        << "the advert is on top of the game: " << hit->Path();
    Seconds(1);
    EXPECT_EQ(Find("SimulatedAds/FullScreenAd/Countdown")->GetComponent<eng::Text>()->text(), "Reward in 2 s");

    // About 64 of the 180 frames needed for the reward have passed when the advert closes, so the
    // log below must end without "reward".
    Tap("SimulatedAds/FullScreenAd/CloseAdvert");
    Frames(1);
    EXPECT_FALSE(ads->fullScreenShowing());
    EXPECT_FALSE(Shown("SimulatedAds/FullScreenAd"));
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid", "closed"})) << "closed early: no reward";
}

TEST_F(ServiceOverlayTest, ABannerStripSitsAtTheBottomWhileShown) {
    MakeDrawn("");
    Ready();
    auto banner = ads->CreateBannerView("banner-unit", {eng::AdSize::kFullWidth, 0, true}, eng::AdPosition::Bottom);
    banner->LoadAd(eng::AdRequest().AddExtra("collapsible", "bottom"));
    // Longer than the default load latency of 0.5 s, so the banner has loaded and is drawn.
    Seconds(1);
    ASSERT_TRUE(Shown("SimulatedAds/AdBanner"));
    const eng::Rect strip = eng::ScreenRectOf(*Find("SimulatedAds/AdBanner"), 2340);
    // Screen rectangles count y downwards from the top, so a strip at the bottom ends at the
    // window height of 2340.
    EXPECT_NEAR(strip.y + strip.h, 2340, 0.5);
    EXPECT_NEAR(strip.w, 1080, 0.5);
    EXPECT_EQ(Find("SimulatedAds/AdBanner/Label")->GetComponent<eng::Text>()->text(),
              "Test advert: collapsible banner");
    banner->Hide();
    Frames(1);
    EXPECT_FALSE(Shown("SimulatedAds/AdBanner"));
}

TEST_F(ServiceOverlayTest, TheReviewDialogIsAnsweredByTappingAStar) {
    // The store is separate from the advert network and needs no Make; it gets a presenter of its
    // own.
    eng::SimulatedStoreService store;
    store.SetPresenter(std::make_unique<eng::SceneReviewPresenter>());
    std::optional<eng::ReviewInfo> info;
    store.RequestReview([&](std::optional<eng::ReviewInfo> i, std::optional<eng::StoreError>) { info = i; });
    Frames(1);
    // Launching needs the info from the request, and the dereference below requires that it has
    // arrived.
    ASSERT_TRUE(info);
    bool done = false;
    // Stays false both when no answer comes and when the answer carries an error.
    store.LaunchReview(*info, [&](std::optional<eng::StoreError> error) { done = !error; });
    Frames(1);
    ASSERT_TRUE(Shown("SimulatedReview"));
    // The star's number is the rating: the fourth star must be stored as 4.
    Tap("SimulatedReview/ReviewDialog/ReviewStar4");
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(store.State()["lastRating"], 4);
    EXPECT_FALSE(Shown("SimulatedReview"));
}

}  // namespace
