#pragma once
// The one part of the game that talks to the advertising network (eng::Services::Ads):
// the player's consent, the banner at the bottom of the screen, interstitials with
// their pacing, rewarded adverts whose reward goes to the asking screen, and app-open
// adverts at start-up and on a return from the background.
//
// Start-up: Init asks where consent stands, shows the consent form when the network
// wants one, starts the network, then preloads a collapsible banner, the start-up
// interstitial, a rewarded advert and an app-open advert. Until the network is ready
// every request does nothing (ShowOpeningView answers true).
//
// A player who declines consent keeps playing without adverts for the rest of the run:
// nothing is requested, every show does nothing, and a rewarded request opens the
// waiting panel straight on its "no video" answer. The same holds when the advertising
// set-up is unusable (a bad --ads setting or unit table; SetAdvertsDisabled).
//
// For each full-screen kind the manager keeps at most one loaded advert (next...) and
// the one shown last (cur...). Waits and retries run on the component's own delayed
// calls and routines, so they die with it; the network's callbacks reach the manager
// through a handle, so a late answer after it is gone does nothing.
//
// Events it broadcasts: PQ_UI_AdLoadingPanel (true) then PQAdLoadingInitEvent (the
// reward callback) when a rewarded advert is asked for and none is loaded;
// PQADMobe_LoadSuccess after every rewarded load in time; PQADMobe_LoadFailed when a
// rewarded wait runs out. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ads/AdUnitConfig.h"
#include "framework/core/SingletonAutoMono.h"
#include "platform/scene/Routine.h"
#include "platform/services/AdTypes.h"

namespace eng {
class AdsService;
class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace eng

enum class E_AdMobType { Banner = 0, InterFeature = 1, Reward = 2, Opening = 3 };

class GoogleAdMobManager : public SingletonAutoMono<GoogleAdMobManager> {
public:
    static constexpr const char* kTypeName = "GoogleAdMobManager";
    using RewardCallback = std::function<void(const eng::AdReward&)>;

    static constexpr float kRewardLoadTime = 4.0f;
    static constexpr float kBannerRetrySeconds = 1.5f;
    static constexpr int kBannerGiveUpCount = 20;       // a cycle makes at most 22 attempts
    static constexpr int kFullScreenGiveUpCount = 3;    // a cycle makes at most 5 attempts
    static constexpr float kRewardRetrySeconds = 0.25f;  // between reloads while a player waits
    static constexpr float kRewardReloadDelay = 0.5f;
    static constexpr float kResumeCheckDelay = 0.1f;
    static constexpr std::int64_t kMinBackgroundSeconds = 4;  // more than this shows an app-open advert

    // Turns adverts off for the run before the manager starts (a bad --ads setting,
    // reported already by whoever found it).
    static void SetAdvertsDisabled(bool disabled) { s_AdvertsDisabled = disabled; }
    // The live manager, or null; never makes one.
    static GoogleAdMobManager* Existing();

    std::string bannerId, intersFeatureId, intersFeaturEnterId, rewardVideoId, openingId;

    std::shared_ptr<eng::BannerView> curBannerView;
    std::shared_ptr<eng::InterstitialAd> curIntersFeatureView;
    std::shared_ptr<eng::RewardedAd> curRewardVideoView;
    std::shared_ptr<eng::AppOpenAd> curOpeningView;
    std::shared_ptr<eng::InterstitialAd> nextIntersFeatureView;
    std::shared_ptr<eng::RewardedAd> nextRewardVideoView;
    std::shared_ptr<eng::AppOpenAd> nextOpeningView;

    bool isInit = false;
    std::int64_t backgroundtime = 0;
    bool isbackin = false;
    bool isinterstitialAdback = false;
    bool adIsCompeleted = false;
    bool openAdFlag = false;
    bool isEnter = false;
    bool isinterstitialAdbackTest = false;
    bool isLoadCompleteBannerView = false;
    bool isReloadBannerView = false;
    std::map<E_AdMobType, int> adMobLoadCount;
    std::function<void()> completeAction;
    float rewardLoadTime = kRewardLoadTime;
    bool isLoadFailed = false;
    bool isLoadOver = true;

    // --- operations ---
    void Init(std::function<void()> cb);
    void ShowBannerView(bool isCollapsible);
    void HideBannerView();
    void CheckCanShowBanner();
    void ShowIntersFeatureView();
    void ShowRewardVideoView(RewardCallback cb);
    bool ShowOpeningView();
    // Whole seconds since 1970-01-01 00:00:00 UTC on the engine's clock.
    static std::int64_t GetTimestamp();

    // Whether adverts are off for this run (declined consent or an unusable set-up).
    bool advertsOff() const { return m_AdvertsOff; }

    void Awake() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override;

private:
    eng::AdsService& Ads() const;
    eng::Handle<GoogleAdMobManager> Self() { return eng::Handle<GoogleAdMobManager>(this); }

    // Consent and start-up.
    void OnConsentInfoUpdated(const std::optional<eng::AdError>& error);
    void OnConsentFormDone(const std::optional<eng::AdError>& error);
    void TurnAdvertsOff();
    void InitAdmob();
    void OnInitialized();

    // Banner.
    void LoadBannerView(bool isCollapsible);
    void ListenBannerEvents(eng::BannerView& view, bool isCollapsible);
    void OnBannerLoaded(const eng::BannerView* view);
    void OnBannerFailed(const eng::BannerView* view, bool isCollapsible, const eng::AdError& error);
    void RetryBanner(bool isCollapsible);
    void ShowBanner();
    void DestroyBanner();

    // Interstitial.
    void LoadIntersFeatureView();
    void OnInterstitialLoaded(std::shared_ptr<eng::InterstitialAd> ad, const std::optional<eng::AdError>& error);
    void ShowEnterInterstitial();
    void ListenInterstitialEvents(eng::InterstitialAd& ad);

    // Rewarded.
    void WaitForRewarded(const RewardCallback& cb);
    void LoadRewardVideoView(RewardCallback cb, int retry);
    void OnRewardedLoaded(std::shared_ptr<eng::RewardedAd> ad, const std::optional<eng::AdError>& error,
                          const RewardCallback& cb, int retry);
    void OnRewardEarned(const RewardCallback& cb, const eng::AdReward& reward);
    eng::Routine RewardWait(float seconds);
    void OnRewardWaitOver();
    void ListenRewardedEvents(eng::RewardedAd& ad);
    void AnswerNoVideo(const RewardCallback& cb);

    // App-open and the return from the background.
    void LoadOpeningView();
    void OnOpeningLoaded(std::shared_ptr<eng::AppOpenAd> ad, const std::optional<eng::AdError>& error);
    void ListenOpeningEvents(eng::AppOpenAd& ad);
    void EndOpeningShow();
    void CheckReturnFromBackground();

    // Counts a failed load of `kind`; true when another attempt is due.
    bool CountFailure(E_AdMobType kind);

    bool m_AdvertsOff = false;
    int m_RewardWait = 0;        // routine id of the running rewarded wait, 0 when none
    int m_RewardRetry = 0;       // delayed call of the next reload while a player waits
    bool m_ReloadStarted = false;  // the one-time background reload was started
    bool m_RewardedOnScreen = false;  // a rewarded advert was shown and has not closed yet
    static inline bool s_AdvertsDisabled = false;
};
