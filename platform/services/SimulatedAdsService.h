#pragma once
// The advertising network of the desktop build: a simulation with the shape of a
// mobile advertising service (see AdsService), driven by the frame clock.
//
// How it behaves comes from AdsSimSettings (the driver's --ads): the consent scenario,
// the chance that a load fills, the time a load and initialisation take, the chance of
// a collapsible banner and how long a rewarded advert must run before it pays. Every
// random choice comes from the network's own generator, seeded from the run's random
// generator (eng::Random, seeded by --seed) at its first draw, so a seeded run repeats
// and the network's draws do not shift the game's own (SetSeed overrides it).
//
// Loads fail before initialisation has finished and after the player has refused
// consent; a failed consent update does not stop them (the game then goes on with ads).
//
// While a full-screen advert is up the application is paused, as on a phone: the
// engine's pause and focus notifications go out when it opens and when it closes
// (SetPausesApplication(false) turns that off).
//
// Under the automation driver the player's side is HandleDriverCommand ("consent
// accept", "watch", "close", ...); in the window a presenter draws the consent form,
// the banner and the test adverts and reports the player's taps.
//
// Made only by Create (it hands weak pointers of itself to its adverts) and registered
// with the engine's frame loop until destroyed. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/services/AdsPresenter.h"
#include "platform/services/AdsService.h"
#include "platform/services/AdsSimSettings.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/SimulatedAdObjects.h"

namespace eng {

class SimulatedAdsService final : public AdsService,
                                  public EngineModule,
                                  public std::enable_shared_from_this<SimulatedAdsService> {
public:
    static std::shared_ptr<SimulatedAdsService> Create();
    ~SimulatedAdsService() override;
    SimulatedAdsService(const SimulatedAdsService&) = delete;
    SimulatedAdsService& operator=(const SimulatedAdsService&) = delete;

    // --- set-up ---
    // Applies a --ads spec over the defaults; false (with the reason) changes nothing.
    bool Configure(std::string_view spec, std::string& error);
    void SetSettings(const AdsSimSettings& settings) { settings_ = settings; }
    const AdsSimSettings& settings() const { return settings_; }
    void SetSeed(std::uint64_t seed) { random_.emplace(seed); }
    void SetPresenter(std::unique_ptr<AdsPresenter> presenter) { presenter_ = std::move(presenter); }
    void SetPausesApplication(bool on) { pausesApplication_ = on; }

    // --- the automation driver ---
    // `args` is the command line after "ads": "state", "set KEY=VALUE",
    // "consent accept|decline", "watch", "close", "failshow". The answer carries "ok"
    // and, when false, "error"; "state" adds "ads" (see State).
    nlohmann::json HandleDriverCommand(std::string_view args);
    // Settings, consent, initialisation, per unit what is requested, loaded and
    // showing, per kind the counts of loads, load failures and shows, and the advert
    // on screen.
    nlohmann::json State() const;

    // --- the player's side (driver and presenter) ---
    // Answers the consent form on screen; false when none is shown.
    bool AnswerConsent(bool accepted);
    // Ends the full-screen advert on screen; watched to its end pays a rewarded
    // advert's reward if it has not paid yet. False when none is shown.
    bool CloseFullScreen(bool watchedToEnd);
    // The next full-screen show fails with onFailedToShow.
    void FailNextShow() { failNextShow_ = true; }
    bool consentFormShowing() const { return static_cast<bool>(consentForm_); }
    bool fullScreenShowing() const { return showing_.has_value(); }

    // --- AdsService ---
    void UpdateConsentInfo(const ConsentRequestParameters& parameters, ConsentCallback done) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback done) override;
    ConsentStatus consentStatus() const override { return consentStatus_; }
    bool CanRequestAds() const override { return canRequestAds_; }
    void Initialize(InitCallback done) override;
    bool isInitialized() const override { return initialized_; }
    AdSize AnchoredAdaptiveBannerSize(int width) const override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          AdLoadCallback<InterstitialAd> done) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      AdLoadCallback<RewardedAd> done) override;
    void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                     AdLoadCallback<AppOpenAd> done) override;

    // --- EngineModule: runs due answers, the advert on screen and the presenter ---
    void Tick(float deltaSeconds) override;

private:
    friend class SimulatedBannerView;
    template <class>
    friend class SimulatedFullScreenAd;

    SimulatedAdsService() = default;

    struct KindCounts {
        int loads = 0;
        int loadFailures = 0;
        int shows = 0;
        int failedShows = 0;
        int rewards = 0;
    };
    struct Showing {
        std::shared_ptr<FullScreenAd> ad;  // kept alive while on screen, as a phone's network does
        AdKind kind;
        std::string adUnitId;
        RewardedAd::RewardCallback onReward;
        double seconds = 0;
        bool rewardPaid = false;
    };

    // Consent and initialisation.
    void FinishConsentUpdate(const ConsentCallback& done);
    void ShowConsentFormIfRequired(ConsentCallback done);
    void FinishInitialization();

    // Loads: the outcome is decided when the result arrives.
    std::optional<AdError> DecideLoad();
    void StartLoad(AdKind kind, const std::string& adUnitId,
                   std::function<void(std::optional<AdError>)> finish);
    template <class Ad, class Concrete>
    void LoadFullScreen(AdKind kind, const std::string& adUnitId, AdLoadCallback<Ad> done);
    void LoadBanner(const std::weak_ptr<SimulatedBannerView>& view, const AdRequest& request);
    void FinishBannerLoad(const std::weak_ptr<SimulatedBannerView>& view, bool wantsCollapsible);

    // Showing.
    void ShowFullScreen(const std::weak_ptr<FullScreenAd>& ad, SimulatedAdState& state,
                        RewardedAd::RewardCallback onReward);
    void FailShow(const std::shared_ptr<FullScreenAd>& ad, AdKind kind, int code, std::string message);
    void OpenFullScreen(const std::weak_ptr<FullScreenAd>& ad);
    void PayReward(const std::weak_ptr<FullScreenAd>& ad, const RewardedAd::RewardCallback& onReward,
                   AdKind kind);
    void AdvanceShowing(double deltaSeconds);
    void RecordBannerImpressions();
    void SetApplicationPaused(bool paused);

    // The picture for the presenter.
    AdsScreen Screen() const;
    AdsPlayerActions MakePlayerActions();

    // Driver answers.
    nlohmann::json UnitsJson() const;
    nlohmann::json CountsJson() const;
    nlohmann::json ShowingJson() const;

    double Draw();  // uniform in [0, 1)
    KindCounts& Counts(AdKind kind) { return counts_[static_cast<std::size_t>(kind)]; }
    std::vector<std::shared_ptr<SimulatedBannerView>> LiveBanners() const;

    AdsSimSettings settings_;
    std::optional<std::mt19937_64> random_;  // seeded at the first draw
    CallbackQueue queue_;
    std::unique_ptr<AdsPresenter> presenter_;
    AdsPlayerActions playerActions_;
    bool pausesApplication_ = true;

    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    bool canRequestAds_ = false;
    bool consentInfoUpdated_ = false;
    bool consentRefused_ = false;              // the player said no: the network serves nothing
    std::optional<bool> consentAnswer_;        // the form's answer in this run
    ConsentCallback consentForm_;              // set while the form is on screen
    int consentUpdates_ = 0;

    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<InitCallback> initWaiters_;

    std::vector<std::weak_ptr<SimulatedBannerView>> banners_;
    std::vector<std::weak_ptr<FullScreenAd>> fullScreenAds_;
    std::map<std::string, std::pair<AdKind, int>> requestedByUnit_;  // unit -> kind, loads in flight
    std::array<KindCounts, 4> counts_{};
    std::optional<Showing> showing_;
    bool failNextShow_ = false;
    int nextSerial_ = 1;
};

}  // namespace eng
