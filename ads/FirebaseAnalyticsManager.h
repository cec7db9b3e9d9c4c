#pragma once
// Starts the analytics service (eng::Services::Analytics) and the crash reporter once,
// and sets the consent the player gave: ad storage, analytics storage, ad user data and
// ad personalisation are granted, and collection turned on, only when the consent form
// let the game request adverts; otherwise everything stays denied and off, and nothing
// is recorded. Consent is applied once both the service's dependency check has come
// back and the ad manager has reported the player's answer (OnAdConsent), in whichever
// order they arrive. Main thread only.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/SingletonAutoMono.h"
#include "platform/services/AnalyticsService.h"

class FirebaseAnalyticsManager : public SingletonAutoMono<FirebaseAnalyticsManager> {
public:
    static constexpr const char* kTypeName = "FirebaseAnalyticsManager";

    bool isInit = false;

    void Init();
    // Sets the four consent kinds and the collection switch from the player's answer.
    void SetUserConsent();
    // Records one event; each entry is a parameter whose value is the entry's text
    // (strings as they stand, other values as JSON), in the map's order.
    void UploadFirebase(const std::string& EventName, const std::map<std::string, nlohmann::json>& dic);

    // The ad manager's report of the player's answer: whether adverts may be requested.
    void OnAdConsent(bool adsAllowed);

    // The dependency check came back usable.
    bool ready() const { return m_Ready; }

private:
    void OnDependencies(eng::DependencyStatus status);
    void ApplyConsentWhenKnown();

    bool m_Ready = false;
    bool m_ConsentApplied = false;
    std::optional<bool> m_AdsAllowed;
};
