/*
 * Keeps one shared instance of each outside service and hands out references to it. An accessor
 * fills an empty slot with a simulated service, while the setters and Reset give up the holder's
 * share of the old one, which ends the life of any service nobody else owns. A slot set to null is
 * filled again by the next accessor call.
 */
#include "platform/services/Services.h"

#include "platform/scene/Engine.h"
#include "platform/services/SimulatedAdsService.h"
#include "platform/services/SimulatedAnalyticsService.h"
#include "platform/services/SimulatedStoreService.h"

namespace eng {

namespace {

struct Installed {
    // The services unregister from the engine when they die, so the engine must be
    // made first: it then outlives this holder at exit.
    Installed() { Engine::Instance(); }
    std::shared_ptr<AdsService> ads;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<StoreService> store;
};

// Built on the first call, so it does not depend on the order in which static objects of other
// source files are set up.
Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

AdsService& Services::Ads() {
    // Create also registers the service with the engine, which a plain make_shared would leave
    // out.
    if (!Current().ads) Current().ads = SimulatedAdsService::Create();
    return *Current().ads;
}

AnalyticsService& Services::Analytics() {
    if (!Current().analytics) Current().analytics = std::make_shared<SimulatedAnalyticsService>("");
    return *Current().analytics;
}

StoreService& Services::Store() {
    if (!Current().store) Current().store = std::make_shared<SimulatedStoreService>();
    return *Current().store;
}

void Services::SetAds(std::shared_ptr<AdsService> ads) { Current().ads = std::move(ads); }
void Services::SetAnalytics(std::shared_ptr<AnalyticsService> analytics) { Current().analytics = std::move(analytics); }
void Services::SetStore(std::shared_ptr<StoreService> store) { Current().store = std::move(store); }

// The cast gives null both for an empty slot and for a service of another type.
SimulatedAdsService* Services::SimulatedAds() { return dynamic_cast<SimulatedAdsService*>(Current().ads.get()); }

SimulatedAnalyticsService* Services::SimulatedAnalytics() {
    return dynamic_cast<SimulatedAnalyticsService*>(Current().analytics.get());
}

SimulatedStoreService* Services::SimulatedStore() {
    return dynamic_cast<SimulatedStoreService*>(Current().store.get());
}

void Services::Reset() {
    Current().ads.reset();
    Current().analytics.reset();
    Current().store.reset();
}

}  // namespace eng
