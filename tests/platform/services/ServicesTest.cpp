/*
 * Checks how the global service accessors get their objects: made on first use, or put in place by
 * an install with a setup. The registry is static, so the fixture empties it before and after each
 * test, along with the crash reporter and the engine that an install may have touched.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdsService.h"
#include "platform/services/SimulatedServices.h"
#include "platform/services/SimulatedStoreService.h"

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Services::Reset();
    }
    void TearDown() override {
        eng::Services::Reset();
        eng::CrashReporter::Reset();
        eng::Engine::Instance().Reset();
    }
};

TEST_F(ServicesTest, WithoutAnInstallTheAccessorsGiveSimulatedDefaults) {
    // Has to come before Ads() is called, since that call creates the simulated network this
    // accessor then returns.
    EXPECT_EQ(eng::Services::SimulatedAds(), nullptr);
    eng::AdsService& ads = eng::Services::Ads();
    EXPECT_EQ(&ads, eng::Services::SimulatedAds());
    EXPECT_EQ(eng::Services::Store().StorePageUrl(), "market://details?id=com.example.klondike");
    eng::Services::Analytics().LogEvent("nothing_written");  // no data folder: dropped quietly
    EXPECT_EQ(&eng::Services::Ads(), &ads) << "made once";
}

TEST_F(ServicesTest, InstallingTakesTheDriversSettingsOrRefusesABadSpec) {
    eng::SimulatedServicesSetup setup;
    setup.adsSpec = "fill=7";
    setup.automationDriver = true;
    // Keeps the install from replacing the signal handlers of the test process.
    setup.installCrashHandlers = false;
    std::string error;
    EXPECT_FALSE(eng::InstallSimulatedServices(setup, error));
    EXPECT_NE(error.find("fill"), std::string::npos);
    // The spec is checked before anything is registered, so a refused setup leaves no
    // half-installed services.
    EXPECT_EQ(eng::Services::SimulatedAds(), nullptr) << "nothing installed";

    // The same setup is corrected and used again; a refusal does not block a later install.
    setup.adsSpec = "consent=required,latency=2";
    setup.packageId = "org.example.solitaire";
    ASSERT_TRUE(eng::InstallSimulatedServices(setup, error)) << error;
    ASSERT_NE(eng::Services::SimulatedAds(), nullptr);
    EXPECT_EQ(eng::Services::SimulatedAds()->settings().latency, 2.0);
    EXPECT_EQ(eng::Services::Store().packageId(), "org.example.solitaire");
    EXPECT_NE(eng::Services::SimulatedStore(), nullptr);
    EXPECT_NE(eng::Services::SimulatedAnalytics(), nullptr);
}

}  // namespace
