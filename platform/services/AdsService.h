#pragma once
// The advertising service the game talks to: the consent flow, initialisation, banner
// views and full-screen advert loads. The desktop build runs SimulatedAdsService; a
// mobile build would put the platform's network behind the same interface.
//
// Contract: every callback and event arrives on the main loop inside an engine frame,
// never from within the call that started it, so a caller may start timers, touch
// panels and broadcast events from them. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AdTypes.h"
#include "platform/services/BannerView.h"
#include "platform/services/FullScreenAd.h"

namespace eng {

class AdsService {
public:
    using ConsentCallback = std::function<void(std::optional<AdError>)>;
    using InitCallback = std::function<void(const InitializationStatus&)>;

    virtual ~AdsService() = default;

    // --- consent ---
    // Asks the network where the player's consent stands; done(error) when it knows.
    virtual void UpdateConsentInfo(const ConsentRequestParameters& parameters, ConsentCallback done) = 0;
    // Loads the consent form and shows it when consent is required; done(error) once the
    // player has answered it, or at once (next frame) when no form is needed.
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback done) = 0;
    virtual ConsentStatus consentStatus() const = 0;
    // Whether the player's consent lets the game request adverts.
    virtual bool CanRequestAds() const = 0;

    // --- initialisation ---
    // Starts the service; done(status) when it is ready. Loads before that fail.
    virtual void Initialize(InitCallback done) = 0;
    virtual bool isInitialized() const = 0;

    // --- banners ---
    // The anchored adaptive banner size for the current orientation at `width` layout
    // units (AdSize::kFullWidth: the screen's width).
    virtual AdSize AnchoredAdaptiveBannerSize(int width) const = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;

    // --- full-screen adverts ---
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  AdLoadCallback<InterstitialAd> done) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              AdLoadCallback<RewardedAd> done) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                             AdLoadCallback<AppOpenAd> done) = 0;
};

}  // namespace eng
