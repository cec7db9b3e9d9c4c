/*
 * Filters analytics events by name, consent and collection, and writes those that pass as JSON
 * lines. Both setters end in the same check, which logs the session event the first time recording
 * becomes allowed; LogEvent applies the gate again for each event and Append does the writing. An
 * event ends in one of two counters, recorded or dropped, which State reports. The queue that Tick
 * advances supplies both the event times and the delivery of dependency answers.
 */
#include "platform/services/SimulatedAnalyticsService.h"

#include <cctype>
#include <cmath>
#include <fstream>

#include "platform/core/Log.h"

namespace eng {

namespace {

// A name over its limit is refused, while a value over its limit is shortened: 130 characters of
// plain ASCII are stored as the first 100.
constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kMaxValueLength = 100;

// Event and parameter names: a letter, then letters, digits and underscores.
bool IsValidName(std::string_view name) {
    // The empty test has to come first, because front() on an empty view is undefined.
    if (name.empty() || name.size() > kMaxNameLength) return false;
    // The cast matters: passing a negative char to isalpha or isalnum is undefined behaviour.
    if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

const char* ConsentTypeName(AnalyticsConsentType type) {
    switch (type) {
        case AnalyticsConsentType::AdStorage: return "adStorage";
        case AnalyticsConsentType::AnalyticsStorage: return "analyticsStorage";
        case AnalyticsConsentType::AdUserData: return "adUserData";
        case AnalyticsConsentType::AdPersonalization: return "adPersonalization";
    }
    // Reached only by a value outside the enumerators, so that every path returns a string.
    return "adStorage";
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "available";
        case DependencyStatus::UnavailableDisabled: return "unavailable (disabled)";
        case DependencyStatus::UnavailableInvalid: return "unavailable (invalid)";
        case DependencyStatus::UnavailableMissing: return "unavailable (missing)";
        case DependencyStatus::UnavailablePermission: return "unavailable (permission)";
        case DependencyStatus::UnavailableUpdating: return "unavailable (updating)";
        case DependencyStatus::UnavailableUpdateRequired: return "unavailable (update required)";
        case DependencyStatus::UnavailableOther: return "unavailable (other)";
    }
    return "unavailable (other)";
}

SimulatedAnalyticsService::SimulatedAnalyticsService(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)) {
    // Every type gets an entry here and nothing erases one, so the at() lookups of consent cannot
    // throw.
    for (AnalyticsConsentType type : {AnalyticsConsentType::AdStorage, AnalyticsConsentType::AnalyticsStorage,
                                      AnalyticsConsentType::AdUserData, AnalyticsConsentType::AdPersonalization}) {
        consent_[type] = AnalyticsConsentStatus::Denied;
    }
    Engine::Instance().AddModule(FramePhase::Input, this);
}

SimulatedAnalyticsService::~SimulatedAnalyticsService() { Engine::Instance().RemoveModule(this); }

void SimulatedAnalyticsService::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // The queue belongs to this service, so its calls never outlive it.
    queue_.Post(0, [this, done = std::move(done)] {
        // The status is read when the queue runs the call, so a SetDependencyStatus made after the
        // request but before the answer still counts.
        if (done) done(dependencyStatus_);
    });
}

void SimulatedAnalyticsService::SetConsent(const AnalyticsConsent& consent) {
    // Merges into the stored consent: a type that is absent from the argument keeps its earlier
    // status.
    for (const auto& [type, status] : consent) consent_[type] = status;
    StartSessionIfAllowed();
}

void SimulatedAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    StartSessionIfAllowed();
}

bool SimulatedAnalyticsService::MayRecord() const {
    return collectionEnabled_ && consent_.at(AnalyticsConsentType::AnalyticsStorage) == AnalyticsConsentStatus::Granted;
}

void SimulatedAnalyticsService::StartSessionIfAllowed() {
    // The flag is never cleared, so withdrawing consent and granting it again does not log a
    // second session.
    if (sessionStarted_ || !MayRecord()) return;
    sessionStarted_ = true;
    LogEvent("session_start");
}

void SimulatedAnalyticsService::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    // Names are checked before consent, so a malformed name is warned about even while nothing may
    // be recorded.
    if (!IsValidName(name)) {
        Log::Warning("Analytics: event name \"" + std::string(name) + "\" is not valid; the event is dropped");
        ++dropped_;
        return;
    }
    if (!MayRecord()) {
        ++dropped_;
        return;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        if (!IsValidName(key)) {
            Log::Warning("Analytics: parameter name \"" + key + "\" of " + std::string(name) + " is not valid");
            // Only this parameter is left out; the event is still written and does not count as
            // dropped.
            continue;
        }
        params[key] = value.substr(0, kMaxValueLength);
    }
    // Rounds to milliseconds: 12.34567 becomes 12345.67, then 12346, then 12.346.
    const double t = std::round(queue_.now() * 1000.0) / 1000.0;
    Append({{"t", t}, {"name", name}, {"params", std::move(params)}});
}

void SimulatedAnalyticsService::Append(const nlohmann::ordered_json& line) {
    if (dataFolder_.empty()) {
        // The warning appears once, but each event lost this way is counted.
        if (!warnedNoFolder_) Log::Warning("Analytics: no data folder; events are not written");
        warnedNoFolder_ = true;
        ++dropped_;
        return;
    }
    std::error_code ignored;
    // The error code keeps this from throwing; if the folder could not be made, opening the file
    // below fails and is reported there.
    std::filesystem::create_directories(dataFolder_, ignored);
    // The file is opened for each event and closed on return, so no line waits in a stream buffer
    // between events. Append mode keeps the lines of earlier runs.
    std::ofstream out(eventFile(), std::ios::app);
    if (!out) {
        Log::Warning("Analytics: cannot write " + eventFile().string());
        ++dropped_;
        return;
    }
    out << line.dump() << '\n';
    ++recorded_;
}

nlohmann::json SimulatedAnalyticsService::State() const {
    nlohmann::json consent = nlohmann::json::object();
    for (const auto& [type, status] : consent_) {
        consent[ConsentTypeName(type)] = status == AnalyticsConsentStatus::Granted ? "granted" : "denied";
    }
    return {{"collection", collectionEnabled_}, {"consent", consent}, {"recorded", recorded_}, {"dropped", dropped_}};
}

}  // namespace eng
