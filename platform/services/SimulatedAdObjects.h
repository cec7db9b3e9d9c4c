#pragma once
// The banner views and full-screen adverts that the simulated network hands out. The
// game sees only the BannerView / FullScreenAd interfaces; the network reads the
// public state here. Each object reaches its network through a weak pointer, so an
// advert the game still holds after the network is gone simply does nothing.
#include <memory>
#include <string>

#include "platform/services/BannerView.h"
#include "platform/services/FullScreenAd.h"

namespace eng {

class SimulatedAdsService;

class SimulatedBannerView final : public BannerView {
public:
    SimulatedBannerView(std::weak_ptr<SimulatedAdsService> network, std::string adUnitId, AdSize size,
                        AdPosition position, int serial);

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    void SetPosition(AdPosition position) override { this->position = position; }
    bool IsCollapsible() const override { return loaded && collapsible && !destroyed; }
    const std::string& adUnitId() const override { return unit_; }
    std::string responseInfo() const override;

    // --- the network's side ---
    std::weak_ptr<SimulatedBannerView> self;
    AdSize size;
    AdPosition position;
    int serial;
    int loadSerial = 0;  // which load filled it (for the response information)
    bool visible = true;
    bool loaded = false;
    bool collapsible = false;
    bool impressed = false;  // the loaded advert has been seen
    bool destroyed = false;

private:
    std::weak_ptr<SimulatedAdsService> network_;
    std::string unit_;
};

// What the network tracks about every full-screen advert.
struct SimulatedAdState {
    std::weak_ptr<FullScreenAd> self;
    int serial = 0;
    bool used = false;  // shown (or tried to)
    bool destroyed = false;
};

template <class Interface>
class SimulatedFullScreenAd : public Interface, public SimulatedAdState {
public:
    SimulatedFullScreenAd(std::weak_ptr<SimulatedAdsService> network, AdKind kind, std::string adUnitId)
        : network_(std::move(network)), kind_(kind), unit_(std::move(adUnitId)) {}

    AdKind kind() const override { return kind_; }
    const std::string& adUnitId() const override { return unit_; }
    bool CanShowAd() const override { return !used && !destroyed; }
    void Destroy() override { destroyed = true; }
    std::string responseInfo() const override {
        return "{ResponseId: sim-" + std::to_string(serial) + ", Network: simulated}";
    }

protected:
    void RequestShow(RewardedAd::RewardCallback onReward);

private:
    std::weak_ptr<SimulatedAdsService> network_;
    AdKind kind_;
    std::string unit_;
};

class SimulatedInterstitialAd final : public SimulatedFullScreenAd<InterstitialAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void Show() override { RequestShow(nullptr); }
};

class SimulatedAppOpenAd final : public SimulatedFullScreenAd<AppOpenAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void Show() override { RequestShow(nullptr); }
};

class SimulatedRewardedAd final : public SimulatedFullScreenAd<RewardedAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void Show(RewardCallback onReward) override { RequestShow(std::move(onReward)); }
};

}  // namespace eng
