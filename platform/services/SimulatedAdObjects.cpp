/*
 * Passes the game's calls on banners and full-screen adverts to the simulated network, which does
 * the loading and showing. Destroy on a banner only sets marks, which the network reads; the
 * object itself lives as long as someone holds it.
 */
#include "platform/services/SimulatedAdObjects.h"

#include "platform/services/SimulatedAdsService.h"

namespace eng {

SimulatedBannerView::SimulatedBannerView(std::weak_ptr<SimulatedAdsService> network, std::string adUnitId,
                                         AdSize size, AdPosition position, int serial)
    : size(size), position(position), serial(serial), network_(std::move(network)), unit_(std::move(adUnitId)) {}

void SimulatedBannerView::LoadAd(const AdRequest& request) {
    if (destroyed) return;
    if (auto network = network_.lock()) network->LoadBanner(self, request);
}

void SimulatedBannerView::Show() {
    if (!destroyed) visible = true;
}

void SimulatedBannerView::Hide() { visible = false; }

void SimulatedBannerView::Destroy() {
    destroyed = true;
    visible = false;
}

std::string SimulatedBannerView::responseInfo() const {
    if (loadSerial == 0) return "{ResponseId: none, Network: simulated}";
    return "{ResponseId: sim-" + std::to_string(loadSerial) + ", Network: simulated}";
}

template <class Interface>
void SimulatedFullScreenAd<Interface>::RequestShow(RewardedAd::RewardCallback onReward) {
    // An advert that was already used still goes through, because ShowFullScreen answers it with
    // an error event.
    if (destroyed) return;
    if (auto network = network_.lock()) network->ShowFullScreen(self, *this, std::move(onReward));
}

// RequestShow has its body in this source file, so each interface needs its instantiation here, or
// other files that use the header would not link.
template class SimulatedFullScreenAd<InterstitialAd>;
template class SimulatedFullScreenAd<AppOpenAd>;
template class SimulatedFullScreenAd<RewardedAd>;

}  // namespace eng
