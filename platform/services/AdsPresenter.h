#pragma once
// What the simulated advertising network puts on the screen, and the player's answers
// to it. The network computes the picture each frame; a presenter draws it (the scene
// presenter uses the engine's widgets). Keeping drawing behind this interface lets the
// network's logic run and be tested without a scene.
#include <functional>
#include <string>

#include "platform/services/AdTypes.h"

namespace eng {

struct AdsScreen {
    bool consentForm = false;

    struct Banner {
        bool visible = false;
        bool collapsible = false;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        std::string adUnitId;
        bool operator==(const Banner&) const = default;
    } banner;

    struct FullScreen {
        bool visible = false;
        AdKind kind = AdKind::Interstitial;
        std::string adUnitId;
        int secondsToReward = 0;  // whole seconds left before a rewarded advert pays
        bool rewardEarned = false;
        bool operator==(const FullScreen&) const = default;
    } fullScreen;

    bool operator==(const AdsScreen&) const = default;
};

// The player's side, as the presenter's buttons report it.
struct AdsPlayerActions {
    std::function<void(bool accepted)> answerConsent;
    std::function<void()> closeFullScreen;
    std::function<void()> clickFullScreen;
    std::function<void()> clickBanner;
};

class AdsPresenter {
public:
    virtual ~AdsPresenter() = default;
    // Called every frame with the picture as it should be now.
    virtual void Present(const AdsScreen& screen, const AdsPlayerActions& actions) = 0;
};

}  // namespace eng
