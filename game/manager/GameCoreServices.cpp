/*
 * Gives the game core plain functions for sound, timers, panels, ads, analytics, crash logs and
 * localization, so that callers need not include those systems. Most of them forward straight to
 * the system concerned. The two that take an owner and an action hold the action back until a
 * timer or the localization system calls, and drop it if the owner has gone by then.
 */
#include "game/manager/GameCoreServices.h"

#include "ads/FirebaseAnalyticsManager.h"
#include "ads/GoogleAdMobManager.h"
#include "framework/events/EventSystem.h"
#include "framework/timers/TimerSystem.h"
#include "framework/ui/FUIManager.h"
#include "progress/sounds/PQSoundManager.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Component.h"
#include "platform/services/CrashReporter.h"

namespace GameCoreServices {

// The sound player is made and loaded by the start-up; a board without it (tests, tools)
// plays nothing.
void PlaySound(const char* name) {
    if (PQSoundManager::exists()) PQSoundManager::instance()->Play(name);
}

void ReleaseSounds() {
    // Only a sound player that exists has anything to release; never make one at teardown.
    if (PQSoundManager::exists()) PQSoundManager::instance()->OnClear();
}

void StartOneShot(eng::Component* owner, float seconds, std::function<void()> action) {
    // The timer can outlive its owner, and a raw pointer could not show that. The callback
    // therefore captures a handle and tests it before running the action, which may use the
    // owner's members.
    eng::Handle<eng::Component> handle(owner);
    Framework::TimerSystem::Start(
        [handle, action = std::move(action)](std::any) {
            if (handle) action();
        },
        false, seconds, 0, 0, {});
}

void RaisePanel(int panelEvent, bool show) { Framework::EventSystem::Broadcast(panelEvent, show); }

void OpenPanel(const std::string& panelName) {
    Framework::FUIManager* panels = Framework::FUIManager::Instance();
    // Without a panel manager the request is logged and dropped; it is not kept for later.
    if (!panels) {
        eng::Log::Error("no panel manager to open " + panelName);
        return;
    }
    panels->ShowUI(panelName, Framework::PanelType{}, nullptr, {}, false);
}

bool ShowAppOpenAd() { return GoogleAdMobManager::Instance()->ShowOpeningView(); }

void ShowInterstitialAd() { GoogleAdMobManager::Instance()->ShowIntersFeatureView(); }

void InitAds() { GoogleAdMobManager::Instance()->Init(nullptr); }

void InitAnalytics() { FirebaseAnalyticsManager::Instance()->Init(); }

void Breadcrumb(const std::string& line) { eng::CrashReporter::Log(line); }

bool LocalizationReady() { return eng::Localization::Instance().isInitialized(); }

void WhenLocalizationReady(eng::Component* owner, std::function<void()> action) {
    // Guarded like StartOneShot, since the owner may be destroyed before localization is ready.
    eng::Handle<eng::Component> handle(owner);
    eng::Localization::Instance().OnInitialized([handle, action = std::move(action)] {
        if (handle) action();
    });
}

std::string SelectedLocaleCode() { return eng::Localization::Instance().selectedCode(); }

std::vector<std::string> AvailableLocaleCodes() {
    std::vector<std::string> codes;
    // Only the codes are copied out, in the order the localization system lists its locales.
    for (const eng::Locale& locale : eng::Localization::Instance().availableLocales()) codes.push_back(locale.code);
    return codes;
}

void SelectLocale(const std::string& code) { eng::Localization::Instance().SelectLocale(code); }

}  // namespace GameCoreServices
