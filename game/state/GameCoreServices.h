#pragma once
// The services of other subsystems that the card core calls, gathered in one place so
// that each call site is plain to see: sounds, one-shot timers, panels, adverts,
// analytics, crash breadcrumbs and localisation. Where the service has not been built
// yet the function does the least that keeps the game whole (a timer still fires) and
// says so in its definition.
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Component;
}

namespace GameCoreServices {

// Plays a game sound by name ("arrangement", "wrong", ...).
void PlaySound(const char* name);
// Stops and releases every game sound (the game manager's teardown).
void ReleaseSounds();

// A one-shot timer of the timer service, owned by `owner` (it dies with it).
void StartOneShot(eng::Component* owner, float seconds, std::function<void()> action);

// Shows or hides a panel by its panel event (true shows).
void RaisePanel(int panelEvent, bool show);
// Opens a panel by its name through the panel manager.
void OpenPanel(const std::string& panelName);

// The advertising and analytics services sit above the card core, so the application
// plugs them in at start-up. Until it does (tools, tests of the bare board) the calls
// do nothing and no app-open advert is shown.
struct Advertising {
    std::function<void()> init;
    std::function<void()> initAnalytics;
    std::function<bool()> showAppOpen;  // whether an app-open advert was shown
    std::function<void()> showInterstitial;
};
void InstallAdvertising(Advertising services);

// Adverts: whether the app-open advert was shown; an interstitial request.
bool ShowAppOpenAd();
void ShowInterstitialAd();
void InitAds();
void InitAnalytics();

// A line for the crash reporter's breadcrumbs.
void Breadcrumb(const std::string& line);

// Localisation: the selected locale's code, whether it has finished initialising, a
// call once it has, the available codes, and selecting one.
bool LocalizationReady();
void WhenLocalizationReady(eng::Component* owner, std::function<void()> action);
std::string SelectedLocaleCode();
std::vector<std::string> AvailableLocaleCodes();
void SelectLocale(const std::string& code);

}  // namespace GameCoreServices
