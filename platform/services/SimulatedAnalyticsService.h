#pragma once
// The analytics service of the desktop build. Events that the service may record are
// appended, one JSON object per line, to "analytics.jsonl" in the data folder:
//   {"t":12.5,"name":"session_start","params":{}}
// where t is seconds on the frame clock since the service was made. Once collection is
// on and analytics storage is granted it records "session_start" by itself, once per
// run. Consent starts denied and collection off until the game sets them.
//
// Registered with the engine's frame loop while it lives. Main thread only.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/CallbackQueue.h"

namespace eng {

class SimulatedAnalyticsService final : public AnalyticsService, public EngineModule {
public:
    static constexpr const char* kEventFileName = "analytics.jsonl";
    static constexpr const char* kDefaultAppId = "1:100000000000:android:0000000000000001";

    // Events go to `dataFolder` (none are written when it is empty).
    explicit SimulatedAnalyticsService(std::filesystem::path dataFolder);
    ~SimulatedAnalyticsService() override;
    SimulatedAnalyticsService(const SimulatedAnalyticsService&) = delete;
    SimulatedAnalyticsService& operator=(const SimulatedAnalyticsService&) = delete;

    void SetDataFolder(std::filesystem::path dataFolder) { dataFolder_ = std::move(dataFolder); }
    void SetAppId(std::string appId) { appId_ = std::move(appId); }
    // What the next dependency checks report (Available unless a test says otherwise).
    void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }
    std::filesystem::path eventFile() const { return dataFolder_ / kEventFileName; }
    bool collectionEnabled() const { return collectionEnabled_; }
    AnalyticsConsentStatus consent(AnalyticsConsentType type) const { return consent_.at(type); }
    // Consent, collection and how many events were recorded and dropped.
    nlohmann::json State() const;

    // --- AnalyticsService ---
    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void SetConsent(const AnalyticsConsent& consent) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {}) override;
    std::string appId() const override { return appId_; }

    void Tick(float deltaSeconds) override { queue_.Advance(deltaSeconds); }

private:
    bool MayRecord() const;
    void StartSessionIfAllowed();
    void Append(const nlohmann::ordered_json& line);

    std::filesystem::path dataFolder_;
    std::string appId_ = kDefaultAppId;
    DependencyStatus dependencyStatus_ = DependencyStatus::Available;
    AnalyticsConsent consent_;
    bool collectionEnabled_ = false;
    bool sessionStarted_ = false;
    bool warnedNoFolder_ = false;
    int recorded_ = 0;
    int dropped_ = 0;
    CallbackQueue queue_;
};

}  // namespace eng
