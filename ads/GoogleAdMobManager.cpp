// The ad manager's start-up (consent, then the network) and the banner.
#include "ads/GoogleAdMobManager.h"

#include <chrono>

#include "ads/FirebaseAnalyticsManager.h"
#include "game/manager/PQGameManager.h"
#include "game/manager/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/device/LocalClock.h"
#include "platform/services/AdsService.h"
#include "platform/services/BannerView.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/Services.h"

using eng::Log;

namespace {

// GameState::None is taken to mean that no game is running; a collapsible banner may be seen only
// then.
bool OnTheMenus() { return PQGameManager::CurrentState() == GameState::None; }

}  // namespace

// A manager already being torn down counts as gone, so callers must be ready for null during
// shutdown too.
GoogleAdMobManager* GoogleAdMobManager::Existing() {
    GoogleAdMobManager* stored = instance.Get();
    return stored && !stored->isDestroying() ? stored : nullptr;
}

eng::AdsService& GoogleAdMobManager::Ads() const { return eng::Services::Ads(); }

std::int64_t GoogleAdMobManager::GetTimestamp() {
    using namespace std::chrono;
    // The engine's clock is local wall time (it follows --clock and the frames under the
    // driver); the machine's present offset from UTC turns it into UTC.
    const auto offset = duration_cast<minutes>(eng::LocalClock::SystemNow().time_since_epoch() -
                                               duration_cast<milliseconds>(system_clock::now().time_since_epoch()) +
                                               seconds(30));
    // Local time minus the offset is UTC: with an offset of 120 minutes, a local reading of 10:00
    // gives 08:00. The engine's clock supplies the reading and the machine supplies only the
    // offset, so a driven clock still moves the result.
    const auto utc = eng::LocalClock::Now().time_since_epoch() - offset;
    return duration_cast<seconds>(utc).count();
}

void GoogleAdMobManager::Awake() {
    std::string error;
    // Parse hands back all five identifiers or none, so the members are never left half filled. On
    // failure they stay empty and m_AdvertsOff keeps them from being used.
    if (std::optional<AdUnitConfig> units = AdUnitConfig::Load(error)) {
        bannerId = units->bannerId;
        intersFeatureId = units->intersFeatureId;
        intersFeaturEnterId = units->intersFeaturEnterId;
        rewardVideoId = units->rewardVideoId;
        openingId = units->openingId;
    } else {
        Log::Error("The advert units are unusable, the game runs without adverts: " + error);
        m_AdvertsOff = true;
    }
    // The static switch is read only here, so SetAdvertsDisabled has no effect on a manager that
    // is already awake.
    if (s_AdvertsDisabled) m_AdvertsOff = true;
}

void GoogleAdMobManager::OnDestroy() {
    DestroyBanner();
    // The casts give the three advert kinds one common pointer type for the list. Slots may be
    // empty, hence the null test.
    for (eng::FullScreenAd* ad : {static_cast<eng::FullScreenAd*>(curIntersFeatureView.get()),
                                  static_cast<eng::FullScreenAd*>(nextIntersFeatureView.get()),
                                  static_cast<eng::FullScreenAd*>(curRewardVideoView.get()),
                                  static_cast<eng::FullScreenAd*>(nextRewardVideoView.get()),
                                  static_cast<eng::FullScreenAd*>(curOpeningView.get()),
                                  static_cast<eng::FullScreenAd*>(nextOpeningView.get())}) {
        if (ad) ad->Destroy();
    }
}

// --- consent and start-up ----------------------------------------------------------------

void GoogleAdMobManager::Init(std::function<void()> cb) {
    // A repeated call runs its own callback at once, even if the first start-up is still waiting
    // for consent. It must not reach the lines below, which would replace completeAction and reset
    // the banner flags.
    if (isInit) {
        if (cb) cb();
        return;
    }
    // Stored because the consent answers arrive later. Every way through the start-up ends in
    // InitAdmob or TurnAdvertsOff, and each of them runs it.
    completeAction = std::move(cb);
    isInit = true;
    adIsCompeleted = false;
    isLoadCompleteBannerView = false;
    isReloadBannerView = false;
    if (m_AdvertsOff) {
        TurnAdvertsOff();
        return;
    }
    Log::Info("--------------init ConsentRequestParameters");
    eng::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    Log::Info("--------------init ConsentRequestParameters22");
    eng::Handle<GoogleAdMobManager> self = Self();
    Ads().UpdateConsentInfo(parameters, [self](std::optional<eng::AdError> error) {
        if (GoogleAdMobManager* manager = self.Get()) manager->OnConsentInfoUpdated(error);
    });
}

// If the consent state cannot be fetched, no form is shown and the network is started anyway;
// otherwise the form step decides.
void GoogleAdMobManager::OnConsentInfoUpdated(const std::optional<eng::AdError>& error) {
    if (error) {
        Log::Error(error->ToString());
        // Adverts go on without an answer; analytics does not, as nobody agreed to it.
        FirebaseAnalyticsManager::Instance()->OnAdConsent(Ads().CanRequestAds());
        InitAdmob();
        return;
    }
    eng::Handle<GoogleAdMobManager> self = Self();
    Ads().LoadAndShowConsentFormIfRequired([self](std::optional<eng::AdError> formError) {
        if (GoogleAdMobManager* manager = self.Get()) manager->OnConsentFormDone(formError);
    });
}

void GoogleAdMobManager::OnConsentFormDone(const std::optional<eng::AdError>& error) {
    // Read once, after the form is done, so that analytics and adverts act on the same answer.
    // Analytics is told before either branch, since a refusal has to reach it as well. A form
    // error still starts the network; only an error-free refusal turns adverts off.
    const bool allowed = Ads().CanRequestAds();
    FirebaseAnalyticsManager::Instance()->OnAdConsent(allowed);
    if (error) {
        Log::Error(error->ToString());
        InitAdmob();
        return;
    }
    if (allowed) {
        Log::Info("Request Success");
        InitAdmob();
        return;
    }
    // A player who says no goes on playing, without adverts.
    Log::Info("Request Failed");
    TurnAdvertsOff();
}

void GoogleAdMobManager::TurnAdvertsOff() {
    m_AdvertsOff = true;
    Log::Info("Adverts are off for this run");
    if (completeAction) completeAction();
}

void GoogleAdMobManager::InitAdmob() {
    adMobLoadCount.clear();
    isbackin = false;
    // Must be set before OnInitialized loads the first interstitial, because LoadIntersFeatureView
    // picks the start-up unit by this flag.
    isEnter = true;
    eng::Handle<GoogleAdMobManager> self = Self();
    Ads().Initialize([self](const eng::InitializationStatus&) {
        if (GoogleAdMobManager* manager = self.Get()) manager->OnInitialized();
    });
    // The game does not wait for the network.
    if (completeAction) completeAction();
}

void GoogleAdMobManager::OnInitialized() {
    adIsCompeleted = true;
    // Marks the banner load as under way before it starts, so a ShowBannerView call in the
    // meantime does not begin a second one.
    isReloadBannerView = true;
    LoadBannerView(true);
    LoadIntersFeatureView();
    // Claims the single rewarded load in the same way: a player who asks during the preload waits
    // for it instead of starting another. The 0 passed below marks a background load, which is not
    // retried when it fails.
    isLoadOver = false;
    LoadRewardVideoView(nullptr, 0);
    LoadOpeningView();
}

// --- banner -------------------------------------------------------------------------------

void GoogleAdMobManager::ShowBannerView(bool isCollapsible) {
    if (m_AdvertsOff || !adIsCompeleted) return;
    if (isLoadCompleteBannerView) {
        Log::Info("-----------------Banner Complete Show-------------------");
        ShowBanner();
        return;
    }
    // A load or a retry pause is under way, and OnBannerLoaded will show the result itself. The
    // kind asked for here is then ignored, and the load keeps the kind it began with.
    if (isReloadBannerView) return;
    Log::Info("-----------------Banner Not Reload, LoadBanner-------------------");
    isReloadBannerView = true;
    if (curBannerView) curBannerView->Destroy();
    curBannerView = nullptr;
    LoadBannerView(isCollapsible);
}

void GoogleAdMobManager::LoadBannerView(bool isCollapsible) {
    Log::Info("-----------------LoadBannerView-------------------");
    const eng::AdSize size = Ads().AnchoredAdaptiveBannerSize(eng::AdSize::kFullWidth);
    curBannerView = Ads().CreateBannerView(bannerId, size, eng::AdPosition::Bottom);
    if (!curBannerView) return;
    // The handlers are attached before LoadAd, so an answer cannot arrive with nobody listening.
    ListenBannerEvents(*curBannerView, isCollapsible);
    eng::AdRequest request;
    if (isCollapsible) request.AddExtra("collapsible", "bottom");
    curBannerView->LoadAd(request);
}

// Only the loaded and failed events change the manager's state; the others just write log lines.
// The failure handler also carries isCollapsible, so that a retry asks for the same kind of
// banner.
void GoogleAdMobManager::ListenBannerEvents(eng::BannerView& view, bool isCollapsible) {
    eng::Handle<GoogleAdMobManager> self = Self();
    const eng::BannerView* source = &view;  // only compared: answers of a replaced view are ignored
    try {
        view.events.onLoaded = [self, source] {
            if (GoogleAdMobManager* manager = self.Get()) manager->OnBannerLoaded(source);
        };
        view.events.onLoadFailed = [self, source, isCollapsible](const eng::AdError& error) {
            if (GoogleAdMobManager* manager = self.Get()) manager->OnBannerFailed(source, isCollapsible, error);
        };
        view.events.onPaid = [](const eng::AdValue& value) {
            Log::Info("Banner view paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
        };
        view.events.onImpression = [] { Log::Info("Banner view recorded an impression."); };
        view.events.onClicked = [] { Log::Info("Banner view was clicked."); };
        view.events.onFullScreenOpened = [] { Log::Info("Banner view full screen content opened."); };
        view.events.onFullScreenClosed = [] { Log::Info("Banner view full screen content closed."); };
    } catch (const std::exception&) {
        eng::CrashReporter::Log("ListenBannerEvents");
    }
}

void GoogleAdMobManager::OnBannerLoaded(const eng::BannerView* view) {
    if (view != curBannerView.get()) return;
    isLoadCompleteBannerView = true;
    isReloadBannerView = false;
    if (curBannerView) {
        // This happens when the banner was requested on the menus and a game began before it
        // arrived, or when CheckCanShowBanner, which always asks for a collapsible one, ran during
        // a game.
        if (curBannerView->IsCollapsible() && !OnTheMenus()) {
            // A game shows only a plain banner: this one makes way for one next frame.
            DestroyBanner();
            // The manager is passed as a parameter, not captured: a coroutine copies its
            // parameters into its own frame, whereas captures live in the lambda object, which is
            // gone after this statement while the routine still waits.
            StartRoutine([](GoogleAdMobManager* manager) -> eng::Routine {
                co_await eng::NextFrame{};
                // DestroyBanner has cleared both banner flags, so this call gets past the early
                // returns and starts a fresh, plain load.
                manager->ShowBannerView(false);
            }(this));
        } else {
            ShowBanner();
        }
    }
    adMobLoadCount[E_AdMobType::Banner] = 0;
    // Tested again because the swap above leaves no current view.
    if (curBannerView) {
        Log::Info(curBannerView->IsCollapsible() ? "-----------------Banner is collapsible."
                                                 : "-----------------Banner is not collapsible.");
    }
}

// Retries until the count passes kBannerGiveUpCount. The first failure finds no entry and its
// delayed call stores 1, the second raises that to 2, and the twenty-second finds 21, which is
// over 20, and gives up. The count is raised when the delayed call runs, not at the failure
// itself.
void GoogleAdMobManager::OnBannerFailed(const eng::BannerView* view, bool isCollapsible, const eng::AdError& error) {
    if (view != curBannerView.get()) return;
    // Copied now, since the branch below may destroy the view while the last log line still needs
    // the text.
    const std::string response = curBannerView ? curBannerView->responseInfo() : error.responseInfo;
    // Stays true through the pause between attempts, which keeps ShowBannerView from loading
    // alongside the retry and HideBannerView from dropping the view.
    isReloadBannerView = true;
    const auto count = adMobLoadCount.find(E_AdMobType::Banner);
    if (count != adMobLoadCount.end() && count->second > kBannerGiveUpCount) {
        Log::Info("-----------------Banner view failed to load error 20 count : " + response);
        count->second = 0;
        curBannerView->Destroy();
        curBannerView = nullptr;
        // With the flag down and no view left, the next ShowBannerView starts a new cycle from a
        // count of 0.
        isReloadBannerView = false;
    } else {
        const bool counted = count != adMobLoadCount.end();
        const int countAtFailure = counted ? count->second : 0;
        Invoke(
            [this, isCollapsible, counted, countAtFailure] {
                // A banner that loaded, or one dropped meanwhile, ends the cycle.
                if (isLoadCompleteBannerView || !isReloadBannerView) return;
                if (counted) {
                    ++adMobLoadCount[E_AdMobType::Banner];
                    Log::Info("-----------------Banner view reload: " + std::to_string(countAtFailure));
                } else {
                    adMobLoadCount[E_AdMobType::Banner] = 1;
                }
                RetryBanner(isCollapsible);
            },
            kBannerRetrySeconds);
    }
    Log::Info("-----------------Banner view failed to load an ad with error : " + response);
}

void GoogleAdMobManager::RetryBanner(bool isCollapsible) {
    // Each attempt gets a fresh view in place of the one that failed.
    if (curBannerView) curBannerView->Destroy();
    curBannerView = nullptr;
    LoadBannerView(isCollapsible);
}

// Decides at the moment of showing, since a load may end in circumstances other than those it
// began in. A banner is held back during the loading panel, under an app-open advert, or when it
// is collapsible and a game is running. It is only hidden, so a later call can show it without a
// new load.
void GoogleAdMobManager::ShowBanner() {
    if (!curBannerView) return;
    const bool hidden = PlayerInfoData::instance().isInLoadingPanel || openAdFlag ||
                        (curBannerView->IsCollapsible() && !OnTheMenus());
    if (hidden) {
        curBannerView->Hide();
        return;
    }
    curBannerView->Show();
    curBannerView->SetPosition(eng::AdPosition::Bottom);
}

void GoogleAdMobManager::HideBannerView() {
    Log::Info("-----------------Hide Banner View");
    // A load under way finishes first; ShowBanner then decides.
    if (!isReloadBannerView) DestroyBanner();
}

void GoogleAdMobManager::CheckCanShowBanner() {
    if (PlayerInfoData::instance().isInLoadingPanel) {
        HideBannerView();
    } else {
        ShowBannerView(true);
    }
}

// Leaves the banner state as if nothing had been requested. Clearing isReloadBannerView also stops
// a pending retry, which checks that flag before it loads.
void GoogleAdMobManager::DestroyBanner() {
    if (curBannerView) {
        curBannerView->Hide();
        curBannerView->Destroy();
    }
    curBannerView = nullptr;
    isLoadCompleteBannerView = false;
    isReloadBannerView = false;
}
