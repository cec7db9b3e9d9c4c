/*
 * Brings up analytics and holds the player's consent until it can be applied. Init starts a
 * dependency check whose good answer sets m_Ready, while OnAdConsent stores the player's answer in
 * m_AdsAllowed. Both then call ApplyConsentWhenKnown, which acts on whichever of the two arrives
 * second. UploadFirebase stands apart from this and passes single events on to the service.
 */
#include "ads/FirebaseAnalyticsManager.h"

#include "platform/core/Log.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/Services.h"

using eng::Log;

void FirebaseAnalyticsManager::Init() {
    if (isInit) return;
    // Set before the check answers, so a later Init neither starts a second check nor repeats a
    // failed one.
    isInit = true;
    Log::Info("Analytics: initialisation starts");
    eng::Handle<FirebaseAnalyticsManager> self(this);
    eng::Services::Analytics().CheckDependencies([self](eng::DependencyStatus status) {
        if (FirebaseAnalyticsManager* manager = self.Get()) manager->OnDependencies(status);
    });
}

void FirebaseAnalyticsManager::OnDependencies(eng::DependencyStatus status) {
    Log::Info("Analytics: the dependency check has returned");
    if (status != eng::DependencyStatus::Available) {
        Log::Error(std::string("Analytics: could not resolve all dependencies: ") + eng::DependencyStatusName(status));
        Log::Info("Analytics: initialisation failed");
        return;
    }
    m_Ready = true;
    eng::CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
    ApplyConsentWhenKnown();
    Log::Info("Analytics: initialisation complete, app " + eng::Services::Analytics().appId());
}

void FirebaseAnalyticsManager::OnAdConsent(bool adsAllowed) {
    m_AdsAllowed = adsAllowed;
    ApplyConsentWhenKnown();
}

void FirebaseAnalyticsManager::ApplyConsentWhenKnown() {
    // This tests whether m_AdsAllowed holds an answer, not what the answer is: a stored false
    // passes and is applied as denied. m_ConsentApplied lets the step through once.
    if (!m_Ready || !m_AdsAllowed || m_ConsentApplied) return;
    m_ConsentApplied = true;
    SetUserConsent();
}

void FirebaseAnalyticsManager::SetUserConsent() {
    const bool granted = m_AdsAllowed.value_or(false);
    const eng::AnalyticsConsentStatus status =
        granted ? eng::AnalyticsConsentStatus::Granted : eng::AnalyticsConsentStatus::Denied;
    eng::AnalyticsService& analytics = eng::Services::Analytics();
    analytics.SetConsent({{eng::AnalyticsConsentType::AdStorage, status},
                          {eng::AnalyticsConsentType::AnalyticsStorage, status},
                          {eng::AnalyticsConsentType::AdUserData, status},
                          {eng::AnalyticsConsentType::AdPersonalization, status}});
    analytics.SetAnalyticsCollectionEnabled(granted);
    Log::Info("SetUserConsent");
}

void FirebaseAnalyticsManager::UploadFirebase(const std::string& EventName,
                                              const std::map<std::string, nlohmann::json>& dic) {
    eng::AnalyticsParameters parameters;
    for (const auto& [name, value] : dic) {
        // A JSON string goes in without the quotes that dump would add; the number 3 becomes "3"
        // and true becomes "true".
        parameters.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
    }
    eng::Services::Analytics().LogEvent(EventName, parameters);
}
