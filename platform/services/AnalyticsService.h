#pragma once
// The analytics service the game talks to: a dependency check before first use,
// consent settings, a collection switch and named events with parameters. The desktop
// build runs SimulatedAnalyticsService; a mobile build would put the platform's
// analytics behind the same interface.
//
// Contract: the dependency check answers on the main loop inside an engine frame,
// never from within the call. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

enum class AnalyticsConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
enum class AnalyticsConsentStatus { Granted, Denied };
using AnalyticsConsent = std::map<AnalyticsConsentType, AnalyticsConsentStatus>;

// Parameter name and the text form of its value, in the order given.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Checks (and on a phone repairs) what the service needs; done(status) once known.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Sets the given kinds of consent; kinds not named keep their setting.
    virtual void SetConsent(const AnalyticsConsent& consent) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // Records one event. It is dropped while collection is off or analytics storage is
    // not granted, and when its name is not a valid event name.
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {}) = 0;
    // The identifier of the application within the analytics project.
    virtual std::string appId() const = 0;
};

}  // namespace eng
