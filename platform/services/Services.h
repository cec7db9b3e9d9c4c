#pragma once
// Where the game finds its outside services: advertising, analytics and the store.
// The app installs them at start-up (InstallSimulatedServices does it for the desktop
// build); until then each accessor makes a simulated one with its defaults (no data
// folder, links only logged), which is what unit tests of game code get.
//
// The services are kept until Reset or the end of the process; the game never keeps
// the references across an install. Main thread only.
#include <memory>

#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/StoreService.h"

namespace eng {

class SimulatedAdsService;
class SimulatedAnalyticsService;
class SimulatedStoreService;

class Services {
public:
    static AdsService& Ads();
    static AnalyticsService& Analytics();
    static StoreService& Store();

    static void SetAds(std::shared_ptr<AdsService> ads);
    static void SetAnalytics(std::shared_ptr<AnalyticsService> analytics);
    static void SetStore(std::shared_ptr<StoreService> store);

    // The simulated services when those are the ones in use (the driver's commands go
    // to them), else null. They do not make a default one.
    static SimulatedAdsService* SimulatedAds();
    static SimulatedAnalyticsService* SimulatedAnalytics();
    static SimulatedStoreService* SimulatedStore();

    // Drops every service (tests, shutdown).
    static void Reset();
};

}  // namespace eng
