#pragma once
// Shared set-up for the simulated advertising network's tests: a fresh engine, a
// network made from a --ads spec, and frame stepping on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/services/SimulatedAdsService.h"

namespace adstest {

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Engine::Instance().Reset();
    }
    void TearDown() override {
        ads.reset();
        eng::Engine::Instance().Reset();
    }

    // Without a seed of its own the network seeds itself from the run's generator.
    eng::SimulatedAdsService& Make(const std::string& spec = "", std::optional<std::uint64_t> seed = 7) {
        ads = eng::SimulatedAdsService::Create();
        if (seed) ads->SetSeed(*seed);
        std::string error;
        EXPECT_TRUE(ads->Configure(spec, error)) << error;
        ads->SetPausesApplication(false);
        return *ads;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Instance().Frame(eng::Time::kFixedFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    static std::int64_t Frame() { return eng::Time::frameCount(); }

    // Initialises the network and waits until it is ready.
    void Ready() {
        bool done = false;
        ads->Initialize([&](const eng::InitializationStatus&) { done = true; });
        for (int i = 0; i < 6000 && !done; ++i) Frames(1);
        ASSERT_TRUE(done);
    }

    // Loads one advert of type Ad and steps frames until the load answers.
    template <class Ad, class LoadFn>
    std::shared_ptr<Ad> LoadNow(LoadFn load, std::optional<eng::AdError>* errorOut = nullptr) {
        bool answered = false;
        std::shared_ptr<Ad> loaded;
        load([&](std::shared_ptr<Ad> ad, std::optional<eng::AdError> error) {
            answered = true;
            loaded = std::move(ad);
            if (errorOut) *errorOut = std::move(error);
        });
        for (int i = 0; i < 6000 && !answered; ++i) Frames(1);
        EXPECT_TRUE(answered);
        return loaded;
    }
    std::shared_ptr<eng::RewardedAd> LoadRewarded(const std::string& unit = "rewarded-unit") {
        return LoadNow<eng::RewardedAd>([&](auto done) { ads->LoadRewarded(unit, {}, std::move(done)); });
    }
    std::shared_ptr<eng::InterstitialAd> LoadInterstitial(const std::string& unit = "inter-unit") {
        return LoadNow<eng::InterstitialAd>([&](auto done) { ads->LoadInterstitial(unit, {}, std::move(done)); });
    }

    nlohmann::json Command(const std::string& args) { return ads->HandleDriverCommand(args); }

    std::shared_ptr<eng::SimulatedAdsService> ads;
};

// Records the full-screen events of an advert as words.
inline void Record(eng::FullScreenAd& ad, std::vector<std::string>& log) {
    ad.events.onFullScreenOpened = [&log] { log.push_back("opened"); };
    ad.events.onFullScreenClosed = [&log] { log.push_back("closed"); };
    ad.events.onFailedToShow = [&log](const eng::AdError&) { log.push_back("failed"); };
    ad.events.onImpression = [&log] { log.push_back("impression"); };
    ad.events.onPaid = [&log](const eng::AdValue&) { log.push_back("paid"); };
    ad.events.onClicked = [&log] { log.push_back("clicked"); };
}

}  // namespace adstest
