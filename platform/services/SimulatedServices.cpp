/*
 * Builds the simulated services from one setup struct and hands them to the global Services. The
 * ads spec is applied first because a bad one ends the call, and at that point neither Services
 * nor the crash reporter has been touched. Publishing comes last, once each service is configured.
 */
#include "platform/services/SimulatedServices.h"

#include "platform/core/Log.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/SceneAdsPresenter.h"
#include "platform/services/SceneReviewPresenter.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdsService.h"
#include "platform/services/SimulatedAnalyticsService.h"
#include "platform/services/SimulatedStoreService.h"

namespace eng {

bool InstallSimulatedServices(const SimulatedServicesSetup& setup, std::string& error) {
    std::shared_ptr<SimulatedAdsService> ads = SimulatedAdsService::Create();
    if (!ads->Configure(setup.adsSpec, error)) return false;
    if (setup.adsSeed) ads->SetSeed(*setup.adsSeed);

    auto analytics = std::make_shared<SimulatedAnalyticsService>(setup.dataFolder);
    auto store = std::make_shared<SimulatedStoreService>(setup.packageId);
    store->SetOpensUrls(!setup.automationDriver);

    // An explicit drawOnScreen wins over the mode: with automationDriver and drawOnScreen both
    // true, the presenters are installed.
    if (setup.drawOnScreen.value_or(!setup.automationDriver)) {
        ads->SetPresenter(std::make_unique<SceneAdsPresenter>());
        store->SetPresenter(std::make_unique<SceneReviewPresenter>());
    }

    // The folder is set before the handlers go in, so they start out with it.
    CrashReporter::SetDataFolder(setup.dataFolder);
    if (setup.installCrashHandlers) CrashReporter::InstallSignalHandlers();

    Services::SetAds(std::move(ads));
    Services::SetAnalytics(std::move(analytics));
    Services::SetStore(std::move(store));
    Log::Info("Simulated services ready (ads: " + (setup.adsSpec.empty() ? std::string("defaults") : setup.adsSpec) +
              ")");
    return true;
}

}  // namespace eng
