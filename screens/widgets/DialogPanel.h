#pragma once
// The base of the game's dialogs: a dimmed backdrop over whatever lies beneath and a
// box that springs open.
//
// A dialog's layout has a full-screen child "Backdrop" (a dark image that also catches
// taps, so nothing beneath reacts while the dialog is up) and a child "Box" that holds
// the dialog itself; either may be missing, and then it is simply not animated.
//
// Show activates the panel at once (OnShowEnable runs inside it, as for every panel)
// and animates it in: the panel fades in over kOpenSeconds while the box grows from
// kBoxOpenScale to full size with a slight overshoot. Hide animates it out and
// deactivates it only when the animation ends, kCloseSeconds later; until then the
// dialog still counts as visible but none of its buttons react. Showing the dialog
// again while it closes cancels the close. A dialog that is not active hides at once.
//
// Derived dialogs override OnShow/OnHide and call these first:
//     class PQPausePanel : public eng::ComponentOf<PQPausePanel, DialogPanel> { ... };
// Main thread only.
#include <any>

#include "framework/ui/BaseUI.h"
#include "platform/tween/Tween.h"

namespace eng {
class CanvasGroup;
}

class DialogPanel : public Framework::BaseUI {
public:
    static constexpr const char* kBackdropName = "Backdrop";
    static constexpr const char* kBoxName = "Box";
    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kCloseSeconds = 0.15f;
    static constexpr float kBoxOpenScale = 0.8f;
    static constexpr float kBoxCloseScale = 0.9f;

    // On its way out: still active, taking no input.
    bool IsClosing() const { return m_Closing; }

    void OnShow(const std::any& param) override;
    void OnHide() override;

private:
    eng::CanvasGroup* Group();
    eng::GameObject* Box() const;
    static eng::Tween DrawnWhole(eng::GameObject* box, eng::Tween scaling);
    void StopAnimation();
    void FinishClosing();

    eng::Tween m_FadeTween;
    eng::Tween m_BoxTween;
    bool m_Closing = false;
};
