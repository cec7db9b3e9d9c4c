#pragma once
// A banner advert view, as an advertising service hands it out. Made by
// AdsService::CreateBannerView; the game holds it and destroys it when done.
//
// Contract: every event arrives on the main loop inside an engine frame, never from
// within the call that caused it. A loaded banner shows unless Hide was called. After
// Destroy the view does nothing and raises no more events. Set the handlers before
// LoadAd; a handler may call any method of the view (including Destroy).
#include <functional>
#include <string>

#include "platform/services/AdTypes.h"

namespace eng {

struct BannerEvents {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onFullScreenOpened;
    std::function<void()> onFullScreenClosed;
};

class BannerView {
public:
    virtual ~BannerView() = default;

    BannerEvents events;

    // Starts loading an advert into this view; the result is onLoaded or onLoadFailed.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    // Whether the advert loaded last is a collapsible one.
    virtual bool IsCollapsible() const = 0;
    virtual const std::string& adUnitId() const = 0;
    // The network's answer to the last load, for logs.
    virtual std::string responseInfo() const = 0;
};

}  // namespace eng
