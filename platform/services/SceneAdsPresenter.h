#pragma once
// Draws the simulated advertising network with the engine's widgets, on the service
// overlay: a consent form with two answers, a banner strip at the bottom (or top) of
// the screen and a full-screen test advert with its countdown and close button. Every
// advert is plainly marked "Test advert". Object names (for the driver's taps):
//   ServiceOverlay/SimulatedAds/ConsentForm/ConsentAccept, .../ConsentDecline
//   ServiceOverlay/SimulatedAds/AdBanner
//   ServiceOverlay/SimulatedAds/FullScreenAd/CloseAdvert, .../LearnMore
#include <optional>

#include "platform/core/Handle.h"
#include "platform/services/AdsPresenter.h"

namespace eng {

class GameObject;
class Text;

class SceneAdsPresenter final : public AdsPresenter {
public:
    static constexpr const char* kGroupName = "SimulatedAds";

    SceneAdsPresenter() = default;
    ~SceneAdsPresenter() override;
    SceneAdsPresenter(const SceneAdsPresenter&) = delete;
    SceneAdsPresenter& operator=(const SceneAdsPresenter&) = delete;

    void Present(const AdsScreen& screen, const AdsPlayerActions& actions) override;

private:
    void Build(const AdsPlayerActions& actions);
    void BuildConsentForm(GameObject* group, const AdsPlayerActions& actions);
    void BuildBanner(GameObject* group, const AdsPlayerActions& actions);
    void BuildFullScreen(GameObject* group, const AdsPlayerActions& actions);
    void ShowBanner(const AdsScreen::Banner& banner);
    void ShowFullScreen(const AdsScreen::FullScreen& fullScreen);

    Handle<GameObject> group_;
    Handle<GameObject> consentForm_;
    Handle<GameObject> banner_;
    Handle<Text> bannerLabel_;
    Handle<GameObject> fullScreen_;
    Handle<Text> kindLabel_;
    Handle<Text> countdownLabel_;
    std::optional<AdsScreen> shown_;
};

}  // namespace eng
