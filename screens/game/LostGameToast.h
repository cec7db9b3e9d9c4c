#pragma once
// The slim banner that tells the player the table can no longer be won and offers a
// new deal. It slides down over the read-outs at the top of the game screen, so it
// covers no card, stays a few seconds and slides away by itself; nothing else of the
// screen is blocked meanwhile. Told while a dialog (or any other panel) lies over the
// game screen, it waits and slides in once the game screen is on top again; a new game
// or leaving the game screen drops a banner still waiting. "New deal" deals a fresh game of the same kind, as the
// pause dialog's new deal does, and counts the game given up as a loss.
//
// Layout: the component sits on an always-active holder; its child "Banner" is the
// sliding strip, with the button m_LostNewDealBtn inside it.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

class LostGameToast : public eng::ComponentOf<LostGameToast> {
public:
    static constexpr const char* kTypeName = "LostGameToast";
    static constexpr const char* kBannerName = "Banner";
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kShownSeconds = 5.0f;

    eng::Handle<eng::Button> m_LostNewDealBtn;

    // Slides the banner in, or once the game screen is on top again; it leaves by
    // itself after kShownSeconds.
    void Show();
    // Slides it away (at once when `instantly`); a banner still waiting is dropped.
    void Hide(bool instantly = false);
    bool isShown() const { return m_Shown; }
    bool isWaiting() const { return m_Waiting; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    eng::GameObject* Banner() const;
    bool ScreenOnTop() const;
    void SlideIn();
    void OnNewDealBtn();

    eng::Handle<eng::GameObject> m_Banner;
    eng::Vec2 m_ShownAt{};
    float m_HiddenRise = 0;  // how far above its place the banner waits, out of sight
    bool m_Shown = false;
    bool m_Waiting = false;  // told while something lay over the game screen
    int m_HideCall = 0;
};
