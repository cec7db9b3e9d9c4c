#pragma once
// A world for the ad manager's tests: the screen fixture's clean engine and content,
// the simulated advertising network made from a --ads spec and installed as the
// game's service, analytics writing into a folder of its own, the local clock running
// with the frames, and the waiting dialog shown and hidden on its panel event as the
// root panel does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/FirebaseAnalyticsManager.h"
#include "ads/GoogleAdMobManager.h"
#include "ads/PQAdLoadingPanel.h"
#include "platform/device/LocalClock.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdsService.h"
#include "platform/services/SimulatedAnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/TempFolder.h"

namespace adstest {

class AdsWorld : public screentest::ScreenFixture {
public:
    void SetUp() override {
        ScreenFixture::SetUp();
        dialog = nullptr;
        std::filesystem::remove(folder / eng::SimulatedAnalyticsService::kEventFileName);
        eng::LocalClock::Start(*eng::LocalClock::Parse("2026-03-01T10:00:00"), true);
        analytics = std::make_shared<eng::SimulatedAnalyticsService>(folder.root());
        eng::Services::SetAnalytics(analytics);
        Framework::EventSystem::Register(
            PQUIEventDefine::PQ_UI_AdLoadingPanel,
            Framework::EventHandler::Bind(this, "panel", [this](const std::any& msg) { OnPanelEvent(msg); }));
    }
    void TearDown() override {
        Framework::EventSystem::Cancel(PQUIEventDefine::PQ_UI_AdLoadingPanel,
                                       Framework::EventHandler::Bind(this, "panel", [](const std::any&) {}));
        ads.reset();
        analytics.reset();
        eng::Services::Reset();
        GoogleAdMobManager::SetAdvertsDisabled(false);
        eng::LocalClock::Reset();
        ScreenFixture::TearDown();
    }

    // Installs the network; its full-screen adverts pause the application as on a phone.
    eng::SimulatedAdsService& Network(const std::string& spec = "") {
        ads = eng::SimulatedAdsService::Create();
        ads->SetSeed(11);
        std::string error;
        EXPECT_TRUE(ads->Configure(spec, error)) << error;
        eng::Services::SetAds(ads);
        return *ads;
    }
    GoogleAdMobManager& Manager() { return *GoogleAdMobManager::Instance(); }

    // Network and manager started, consent not required, every preload answered.
    GoogleAdMobManager& Ready(const std::string& spec = "") {
        Network(spec);
        Manager().Init(nullptr);
        // Mid-second, so that whole-second timestamps of later pauses do not sit on an edge.
        Wait(1.5f);
        return Manager();
    }
    // Changes the network's settings from now on (over the defaults).
    void Set(const std::string& spec) {
        std::string error;
        EXPECT_TRUE(ads->Configure(spec, error)) << error;
    }

    // --- what the network shows ---
    nlohmann::json State() const { return ads->State(); }
    int Loads(const char* kind) const { return State()["counts"][kind]["loads"].get<int>(); }
    int Shows(const char* kind) const { return State()["counts"][kind]["shows"].get<int>(); }
    std::string Showing() const {
        const nlohmann::json showing = State()["showing"];
        return showing.is_null() ? std::string() : showing["kind"].get<std::string>();
    }
    std::string ShowingUnit() const {
        const nlohmann::json showing = State()["showing"];
        return showing.is_null() ? std::string() : showing["unit"].get<std::string>();
    }
    nlohmann::json Banner() const {
        const nlohmann::json units = State()["units"];
        const std::string id = GoogleAdMobManager::Existing() ? GoogleAdMobManager::Existing()->bannerId : "";
        return units.contains(id) ? units[id] : nlohmann::json::object();
    }
    bool BannerShowing() const { return Banner().value("showing", false); }

    // The application leaves for `seconds` and comes back, then the resume check runs.
    void Background(float seconds) {
        eng::Engine& engine = eng::Engine::Instance();
        engine.SendFocus(false);
        engine.SendPause(true);
        Wait(seconds);
        engine.SendPause(false);
        engine.SendFocus(true);
        Wait(0.2f);
    }

    // --- the waiting dialog ---
    PQAdLoadingPanel* Dialog() {
        if (!dialog) dialog = LoadScreen<PQAdLoadingPanel>("Prefabs/UI/PQAdLoadingPanel");
        return dialog;
    }
    bool DialogUp() { return Dialog()->gameObject()->activeInHierarchy(); }
    std::string DialogText() { return Dialog()->tipsText.Get()->text(); }
    bool ConfirmShown() { return Dialog()->confirmBtn.Get()->gameObject()->activeSelf(); }

    std::shared_ptr<eng::SimulatedAdsService> ads;
    std::shared_ptr<eng::SimulatedAnalyticsService> analytics;
    test_support::TempFolder folder{"ads"};
    PQAdLoadingPanel* dialog = nullptr;

private:
    void OnPanelEvent(const std::any& msg) {
        if (const bool* show = std::any_cast<bool>(&msg)) {
            if (*show) {
                Dialog()->Show();
            } else {
                Dialog()->Hide();
            }
        }
    }
};

// Records the rewards a screen's callback gets.
struct RewardLog {
    int count = 0;
    GoogleAdMobManager::RewardCallback Callback() {
        return [this](const eng::AdReward&) { ++count; };
    }
};

}  // namespace adstest
