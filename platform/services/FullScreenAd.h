#pragma once
// Full-screen adverts as an advertising service hands them out after a load: an
// interstitial, a rewarded advert and an app-open advert. The game holds the one it
// loaded (a shared pointer) and destroys it when done; an advert shows at most once.
//
// Contract: every event arrives on the main loop inside an engine frame, never from
// within the call that caused it. A show ends with onFullScreenOpened and later
// onFullScreenClosed, or with onFailedToShow. After Destroy the advert raises no more
// events and its reward callback is not called. Handlers may call anything, including
// the service's loads and Destroy on this advert.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AdTypes.h"

namespace eng {

struct FullScreenAdEvents {
    std::function<void()> onFullScreenOpened;
    std::function<void()> onFullScreenClosed;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
};

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    FullScreenAdEvents events;

    virtual AdKind kind() const = 0;
    virtual const std::string& adUnitId() const = 0;
    // Loaded, not shown yet and not destroyed.
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    virtual std::string responseInfo() const = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    using RewardCallback = std::function<void(const AdReward&)>;
    // onReward runs when the player has earned the reward, before the advert closes;
    // an advert closed early never calls it.
    virtual void Show(RewardCallback onReward) = 0;
};

// A load ends with exactly one call: an advert and no error, or no advert and an error.
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

}  // namespace eng
