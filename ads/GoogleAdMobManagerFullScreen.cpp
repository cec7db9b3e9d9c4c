// The ad manager's full-screen adverts: interstitials and their pacing, rewarded
// adverts with the wait for a load, app-open adverts, and the return from the background.
#include <any>

#include "ads/GoogleAdMobManager.h"
#include "framework/events/EventSystem.h"
#include "framework/timers/TimerSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/services/AdsService.h"
#include "platform/services/FullScreenAd.h"

using eng::Log;
using Framework::EventSystem;

namespace {

// A load can come back with neither an advert nor an error, so the log needs a text for that case.
std::string ErrorText(const std::optional<eng::AdError>& error) {
    return error ? error->ToString() : std::string("no advert");
}

// The value is in millionths of the currency unit and is printed unscaled: 12500 with USD, which
// is 0.0125 dollars, reads "12500 USD."
std::string PaidText(const eng::AdValue& value) {
    return std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}

// The log lines every full-screen advert writes for its paid, impression and click events.
void LogCommonEvents(eng::FullScreenAd& ad, const std::string& prefix) {
    // The prefix is captured by value because the handlers outlive this call. The opened, closed
    // and failed events are left to each kind's own listener.
    ad.events.onPaid = [prefix](const eng::AdValue& value) { Log::Info(prefix + " paid " + PaidText(value)); };
    ad.events.onImpression = [prefix] { Log::Info(prefix + " recorded an impression."); };
    ad.events.onClicked = [prefix] { Log::Info(prefix + " was clicked."); };
}

}  // namespace

// Allows four further attempts after the first. Failures one to four leave the count at 1, 2, 3
// and 4 and return true; the fifth finds 4, which is over 3, and returns false. A successful load
// sets the count to 0, which gives the same run as a missing entry.
bool GoogleAdMobManager::CountFailure(E_AdMobType kind) {
    const auto count = adMobLoadCount.find(kind);
    if (count == adMobLoadCount.end()) {
        adMobLoadCount[kind] = 1;
        return true;
    }
    if (count->second > kFullScreenGiveUpCount) {
        // Reset on giving up, so that the next request gets a full cycle of its own.
        count->second = 0;
        return false;
    }
    ++count->second;
    return true;
}

// --- interstitials -------------------------------------------------------------------------

void GoogleAdMobManager::LoadIntersFeatureView() {
    if (m_AdvertsOff) return;
    eng::Handle<GoogleAdMobManager> self = Self();
    // The unit is chosen when the load starts, so isEnter must already have its new value before
    // this is called.
    Ads().LoadInterstitial(isEnter ? intersFeaturEnterId : intersFeatureId, {},
                           [self](std::shared_ptr<eng::InterstitialAd> ad, std::optional<eng::AdError> error) {
                               if (GoogleAdMobManager* manager = self.Get()) manager->OnInterstitialLoaded(ad, error);
                           });
}

void GoogleAdMobManager::OnInterstitialLoaded(std::shared_ptr<eng::InterstitialAd> ad,
                                              const std::optional<eng::AdError>& error) {
    if (ad && !error) {
        ListenInterstitialEvents(*ad);
        // Two loads can overlap, because ShowIntersFeatureView starts one each time it finds
        // nothing. The later arrival wins and the earlier advert is destroyed, which keeps one at
        // most; the comparison protects an advert that is handed over twice.
        if (nextIntersFeatureView && nextIntersFeatureView != ad) nextIntersFeatureView->Destroy();
        nextIntersFeatureView = std::move(ad);
        adMobLoadCount[E_AdMobType::InterFeature] = 0;
        if (!nextIntersFeatureView->CanShowAd()) Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    Log::Info("interstitial ad failed to load an ad with error : " + ErrorText(error));
    if (CountFailure(E_AdMobType::InterFeature)) {
        // Retried at once, without the pause that banners and awaited rewarded adverts have;
        // CountFailure is what ends the chain.
        LoadIntersFeatureView();
    } else {
        nextIntersFeatureView = nullptr;
    }
}

void GoogleAdMobManager::ListenInterstitialEvents(eng::InterstitialAd& ad) {
    eng::Handle<GoogleAdMobManager> self = Self();
    LogCommonEvents(ad, "Interstitial ad");
    ad.events.onFullScreenOpened = [self] {
        // Remembered until CheckReturnFromBackground reads it, so that coming back from this
        // advert does not bring up an app-open one.
        if (GoogleAdMobManager* manager = self.Get()) manager->isinterstitialAdback = true;
        Log::Info("Interstitial ad full screen content opened.");
    };
    ad.events.onFullScreenClosed = [] { Log::Info("Interstitial ad full screen content closed."); };
    ad.events.onFailedToShow = [self](const eng::AdError& error) {
        // An advert that never opened pauses nothing, so there is no pause to ignore.
        if (GoogleAdMobManager* manager = self.Get()) manager->isinterstitialAdbackTest = false;
        Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    };
}

void GoogleAdMobManager::ShowIntersFeatureView() {
    if (m_AdvertsOff || !adIsCompeleted) return;
    if (isEnter) {
        ShowEnterInterstitial();
        return;
    }
    if (curIntersFeatureView) curIntersFeatureView->Destroy();
    curIntersFeatureView = nullptr;
    // A request that finds nothing loaded shows nothing, even once the load succeeds, and does not
    // count towards the pacing below.
    if (!nextIntersFeatureView) {
        LoadIntersFeatureView();
        return;
    }
    PlayerInfoData& info = PlayerInfoData::instance();
    // Only every second request that finds an advert shows it.
    if (info.welcomeAdCount % 2 == 0) {
        curIntersFeatureView = std::move(nextIntersFeatureView);
        nextIntersFeatureView = nullptr;
        // Raised before Show, so that a pause arriving during the call is already recognised as
        // the advert's own.
        isinterstitialAdbackTest = true;
        curIntersFeatureView->Show();
        LoadIntersFeatureView();
    }
    ++info.welcomeAdCount;
}

void GoogleAdMobManager::ShowEnterInterstitial() {
    // The start-up advert shows only over the loading screen.
    if (PlayerInfoData::instance().isInLoadingPanel && nextIntersFeatureView) {
        curIntersFeatureView = nextIntersFeatureView;
        curIntersFeatureView->Show();
    } else if (nextIntersFeatureView) {
        // A start-up advert that missed the loading screen is discarded, not saved for later,
        // since the regular interstitials use another unit.
        nextIntersFeatureView->Destroy();
    }
    // Cleared whether or not anything was shown, so the start-up case is tried once. It has to
    // come before the load below, which would otherwise ask for the start-up unit again.
    isEnter = false;
    isinterstitialAdbackTest = true;
    nextIntersFeatureView = nullptr;
    LoadIntersFeatureView();
}

// --- rewarded adverts ----------------------------------------------------------------------

void GoogleAdMobManager::ShowRewardVideoView(RewardCallback cb) {
    if (m_AdvertsOff) {
        AnswerNoVideo(cb);
        return;
    }
    if (!adIsCompeleted) return;
    // A second tap that lands before the advert covers the screen would destroy the
    // advert being watched, and with it the reward the player is watching for.
    if (m_RewardedOnScreen) {
        Log::Info("A rewarded advert is on screen already; the request is dropped.");
        return;
    }
    if (curRewardVideoView) curRewardVideoView->Destroy();
    curRewardVideoView = nullptr;
    if (!nextRewardVideoView) {
        WaitForRewarded(cb);
        return;
    }
    curRewardVideoView = std::move(nextRewardVideoView);
    nextRewardVideoView = nullptr;
    isinterstitialAdback = true;
    isinterstitialAdbackTest = true;
    // Set before Show, so that if showing fails at once, the failure handler's reset is the last
    // write and later requests are not blocked.
    m_RewardedOnScreen = true;
    eng::Handle<GoogleAdMobManager> self = Self();
    curRewardVideoView->Show([self, cb](const eng::AdReward& reward) {
        if (GoogleAdMobManager* manager = self.Get()) {
            manager->OnRewardEarned(cb, reward);
        } else if (cb) {
            cb(reward);
        }
    });
}

// Starts or restarts the countdown and makes sure one load is running. Neither this nor the load
// shows an advert or calls cb: a load in time only broadcasts PQADMobe_LoadSuccess, and showing
// takes another ShowRewardVideoView call.
void GoogleAdMobManager::WaitForRewarded(const RewardCallback& cb) {
    isLoadFailed = false;
    // An earlier wait is replaced, so the newest request gets the full rewardLoadTime and the old
    // countdown cannot report a failure in the middle of it.
    if (m_RewardWait) StopRoutine(m_RewardWait);
    m_RewardWait = StartRoutine(RewardWait(rewardLoadTime));
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_AdLoadingPanel, true);
    EventSystem::Broadcast(PQEventDefine::PQAdLoadingInitEvent, cb);
    // A load already under way (the preload or the reload) serves this wait.
    if (isLoadOver) {
        isLoadOver = false;
        LoadRewardVideoView(cb, -1);
    }
}

// Sends the events of a wait that runs out, in the same order but without the wait, so the panel
// needs no special case for adverts being off.
void GoogleAdMobManager::AnswerNoVideo(const RewardCallback& cb) {
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_AdLoadingPanel, true);
    EventSystem::Broadcast(PQEventDefine::PQAdLoadingInitEvent, cb);
    EventSystem::Broadcast(PQEventDefine::PQADMobe_LoadFailed, false);
}

eng::Routine GoogleAdMobManager::RewardWait(float seconds) {
    eng::WaitRealSeconds wait{seconds};
    co_await wait;
    // Cleared first, since a listener of the failure event may ask for another advert, and
    // WaitForRewarded would otherwise try to stop this routine while it is still running.
    m_RewardWait = 0;
    OnRewardWaitOver();
}

void GoogleAdMobManager::OnRewardWaitOver() {
    // Set before the broadcast: a listener that asks again resets it to false, and setting it
    // afterwards would undo that. While it is true, a pending retry stops and an advert that still
    // arrives is destroyed.
    isLoadFailed = true;
    EventSystem::Broadcast(PQEventDefine::PQADMobe_LoadFailed, false);
    nextRewardVideoView = nullptr;
}

// A retry of -1 marks a load made for a waiting player, the only kind repeated after a failure; 0
// marks a background load. The callback is merely carried from one attempt to the next and is
// never called from here.
void GoogleAdMobManager::LoadRewardVideoView(RewardCallback cb, int retry) {
    if (m_AdvertsOff) return;
    eng::Handle<GoogleAdMobManager> self = Self();
    Ads().LoadRewarded(rewardVideoId, {},
                       [self, cb, retry](std::shared_ptr<eng::RewardedAd> ad, std::optional<eng::AdError> error) {
                           if (GoogleAdMobManager* manager = self.Get()) manager->OnRewardedLoaded(ad, error, cb, retry);
                       });
}

void GoogleAdMobManager::OnRewardedLoaded(std::shared_ptr<eng::RewardedAd> ad, const std::optional<eng::AdError>& error,
                                          const RewardCallback& cb, int retry) {
    if (!ad || error) {
        Log::Info("Rewarded ad failed to load an ad with error : " + ErrorText(error));
        // The wait limits these attempts, not CountFailure: with 4 seconds and a pause of 0.25
        // there is room for about 16 at most, fewer when answers are slow. isLoadOver stays false
        // during the pause, so a new request joins this chain instead of starting another.
        if (retry == -1 && !isLoadFailed) {
            // A player is waiting: try again, but not every frame.
            m_RewardRetry = Invoke(
                [this, cb] {
                    m_RewardRetry = 0;
                    // The wait ran out during the pause. The chain ends here, and isLoadOver must
                    // be released or no later request could start a load.
                    if (isLoadFailed) {
                        isLoadOver = true;
                        return;
                    }
                    LoadRewardVideoView(cb, -1);
                },
                kRewardRetrySeconds);
            return;
        }
        nextRewardVideoView = nullptr;
        isLoadOver = true;
        return;
    }
    if (isLoadFailed) {
        // Too late for the player who waited; the next request loads afresh.
        ad->Destroy();
        nextRewardVideoView = nullptr;
        isLoadOver = true;
        return;
    }
    ListenRewardedEvents(*ad);
    // Stops the countdown, so that success is not followed by a failure event. For a preload with
    // nobody waiting there is nothing to stop.
    if (m_RewardWait) StopRoutine(m_RewardWait);
    m_RewardWait = 0;
    // Stored before the broadcast, so a listener that calls ShowRewardVideoView straight away
    // finds the advert.
    nextRewardVideoView = std::move(ad);
    isLoadOver = true;
    EventSystem::Broadcast(PQEventDefine::PQADMobe_LoadSuccess, false);
}

void GoogleAdMobManager::OnRewardEarned(const RewardCallback& cb, const eng::AdReward& reward) {
    if (cb) cb(reward);
    // One background reload per run, after the first reward.
    if (isLoadOver && !m_ReloadStarted) {
        m_ReloadStarted = true;
        // Claimed now, not when the delayed call runs, so that a request in the half second
        // between waits for this load instead of starting a second one.
        isLoadOver = false;
        Invoke([this] { LoadRewardVideoView(nullptr, 0); }, kRewardReloadDelay);
    }
}

void GoogleAdMobManager::ListenRewardedEvents(eng::RewardedAd& ad) {
    eng::Handle<GoogleAdMobManager> self = Self();
    LogCommonEvents(ad, "RewardedAd ad");
    ad.events.onFullScreenOpened = [self] {
        if (GoogleAdMobManager* manager = self.Get()) manager->isinterstitialAdback = true;
        Log::Info("RewardedAd ad full screen content opened.");
    };
    ad.events.onFullScreenClosed = [self] {
        // Closing and failing to show must both clear this flag; if either did not,
        // ShowRewardVideoView would drop every later request.
        if (GoogleAdMobManager* manager = self.Get()) manager->m_RewardedOnScreen = false;
        Log::Info("RewardedAd ad full screen content closed.");
    };
    ad.events.onFailedToShow = [self](const eng::AdError& error) {
        if (GoogleAdMobManager* manager = self.Get()) {
            manager->isinterstitialAdbackTest = false;
            manager->m_RewardedOnScreen = false;
        }
        Log::Error("RewardedAd ad failed to open full screen content with error : " + error.ToString());
    };
}

// --- app-open adverts --------------------------------------------------------------------

void GoogleAdMobManager::LoadOpeningView() {
    if (m_AdvertsOff) return;
    eng::Handle<GoogleAdMobManager> self = Self();
    Ads().LoadAppOpen(openingId, {}, [self](std::shared_ptr<eng::AppOpenAd> ad, std::optional<eng::AdError> error) {
        if (GoogleAdMobManager* manager = self.Get()) manager->OnOpeningLoaded(ad, error);
    });
}

void GoogleAdMobManager::OnOpeningLoaded(std::shared_ptr<eng::AppOpenAd> ad, const std::optional<eng::AdError>& error) {
    if (ad && !error) {
        ListenOpeningEvents(*ad);
        // Loads can overlap here too, as ShowOpeningView starts one whenever it finds nothing, so
        // a spare advert is destroyed before it is replaced.
        if (nextOpeningView && nextOpeningView != ad) nextOpeningView->Destroy();
        nextOpeningView = std::move(ad);
        adMobLoadCount[E_AdMobType::Opening] = 0;
        return;
    }
    Log::Info("AppOpenAd ad failed to load an ad with error : " + ErrorText(error));
    if (CountFailure(E_AdMobType::Opening)) {
        LoadOpeningView();
    } else {
        nextOpeningView = nullptr;
    }
}

void GoogleAdMobManager::ListenOpeningEvents(eng::AppOpenAd& ad) {
    eng::Handle<GoogleAdMobManager> self = Self();
    LogCommonEvents(ad, "openAd ad");
    ad.events.onFullScreenOpened = [self] {
        // App-open adverts do not raise isinterstitialAdbackTest, so their pause is recorded like
        // a real one; this flag is what makes CheckReturnFromBackground disregard it.
        if (GoogleAdMobManager* manager = self.Get()) manager->isinterstitialAdback = true;
        Log::Info("openAd ad full screen content opened.");
    };
    ad.events.onFullScreenClosed = [self] {
        // Both ways a show can end go through EndOpeningShow, because openAdFlag would otherwise
        // keep the banner hidden and make later ShowOpeningView calls return early.
        if (GoogleAdMobManager* manager = self.Get()) manager->EndOpeningShow();
        Log::Info("openAd ad full screen content closed.");
    };
    ad.events.onFailedToShow = [self](const eng::AdError& error) {
        Log::Error("openAd ad failed to open full screen content with error : " + error.ToString());
        if (GoogleAdMobManager* manager = self.Get()) manager->EndOpeningShow();
    };
}

// False means only that no advert was loaded; a load has then been started, but its result is not
// shown by itself. True covers a show as well as the cases where nothing is to be done, so it does
// not prove that an advert appeared.
bool GoogleAdMobManager::ShowOpeningView() {
    // With adverts off there is nothing to fall back to either.
    if (m_AdvertsOff || !adIsCompeleted || openAdFlag) return true;
    if (curOpeningView) curOpeningView->Destroy();
    curOpeningView = nullptr;
    if (!nextOpeningView) {
        LoadOpeningView();
        return false;
    }
    curOpeningView = std::move(nextOpeningView);
    nextOpeningView = nullptr;
    // Drops the banner unless it is still loading; in that case openAdFlag makes ShowBanner keep
    // it hidden when it arrives.
    HideBannerView();
    curOpeningView->Show();
    openAdFlag = true;
    LoadOpeningView();
    return true;
}

void GoogleAdMobManager::EndOpeningShow() {
    // Lowered first, because ShowBanner reads it and would hide the banner again.
    openAdFlag = false;
    ShowBannerView(PQGameManager::CurrentState() == GameState::None);
}

// --- the return from the background -------------------------------------------------------

void GoogleAdMobManager::OnApplicationPause(bool pauseStatus) {
    // The pause an advert of the manager's own causes is not a trip to the background.
    if (isinterstitialAdbackTest) {
        isinterstitialAdbackTest = false;
        return;
    }
    if (pauseStatus) {
        isbackin = true;
        backgroundtime = GetTimestamp();
        Log::Info("App is going to the background");
        return;
    }
    Log::Info("App is resuming from the background");
    if (!isbackin) return;
    eng::Handle<GoogleAdMobManager> self = Self();
    // The flags are read when the timer fires, not now, so an advert event that comes just after
    // the resume still counts. The timer belongs to TimerSystem and not to this component, hence
    // the handle in place of this.
    Framework::TimerSystem::Start(
        [self](std::any) {
            if (GoogleAdMobManager* manager = self.Get()) manager->CheckReturnFromBackground();
        },
        false, kResumeCheckDelay, 0, 0, {});
}

void GoogleAdMobManager::CheckReturnFromBackground() {
    isbackin = false;
    if (isinterstitialAdback) {
        // Coming back from a full-screen advert is no return from the background.
        isinterstitialAdback = false;
        backgroundtime = GetTimestamp();
        return;
    }
    // Whole seconds are compared and the limit itself is not enough: leaving at 10:00:00 and being
    // checked at 10:00:04 gives 4 and shows nothing, while 10:00:05 gives 5 and asks for an
    // advert. The result is ignored, so with none loaded this return merely starts a load.
    if (GetTimestamp() - backgroundtime > kMinBackgroundSeconds) ShowOpeningView();
}
