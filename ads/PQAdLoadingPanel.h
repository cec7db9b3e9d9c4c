#pragma once
// The small dialog a player sees after asking for a rewarded advert when none is loaded
// yet: a spinner and a waiting message while the ad manager waits for a load. When the
// advert arrives the dialog closes and has it shown, and the reward goes to the screen
// that asked; when the wait runs out it says there is no video and offers a confirm
// button, its only way out (the back key does nothing over it).
//
// The root panel shows and hides it on PQ_UI_AdLoadingPanel. It subscribes at its
// creation to PQAdLoadingInitEvent (the asking screen's reward callback),
// PQADMobe_LoadSuccess and PQADMobe_LoadFailed, and cancels them when destroyed. Only a
// shown, waiting dialog answers a load: a background load while it is hidden stays
// loaded for the next request.
#include <any>
#include <functional>

#include "framework/events/EventListeners.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/services/AdTypes.h"
#include "platform/tween/Tween.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class PQAdLoadingPanel : public eng::ComponentOf<PQAdLoadingPanel, DialogPanel> {
public:
    static constexpr const char* kTypeName = "PQAdLoadingPanel";
    static constexpr const char* kWaitingText = "<size=73>Please wait a bit</size>\nThe video ad will play soon";
    static constexpr const char* kNoVideoText = "<size=73>No video to play</size>";
    static constexpr float kSpinDegreesPerSecond = -540.0f;
    // Without the spinner the message moves up to the middle of the box's free space.
    static constexpr float kNoVideoTextY = 50.0f;

    using RewardCallback = std::function<void(const eng::AdReward&)>;

    eng::Handle<eng::Text> tipsText;
    eng::Handle<eng::Image> loadImg;
    eng::Handle<eng::Button> confirmBtn;
    eng::Tween tween;
    RewardCallback successAction;

    // Waiting for a load (spinner up, no button).
    bool IsWaiting() const { return m_Waiting; }

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void BindWidgets();
    void RegisterEvents();
    void Init(const std::any& msg);
    void LoadSuccess();
    void LoadFailed();
    void CloseAdLoadingPanel();
    void StartSpinner();

    Framework::EventListeners m_Listeners;
    bool m_Waiting = false;
    float m_SpinBase = 0;  // the spinner's angle where the running turn began
    eng::Vec2 m_WaitingTextAt;  // the message's place in the layout
};
