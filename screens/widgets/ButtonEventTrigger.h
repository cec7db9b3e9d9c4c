#pragma once
// Press feedback with a springy release: a press shrinks the control to sizeValue in
// 0.05 s; the click that follows snaps it to sizeValue and lets it spring back to its
// resting scale (the scale of its first showing) in 0.5 s with an elastic overshoot. A
// press that ends without a click puts it back 0.2 s after the release.
//
// With PointerDownCallBack set the control does only that on a press, and nothing on
// release or click.
#include <functional>

#include "platform/core/Math.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class ButtonEventTrigger : public eng::ComponentOf<ButtonEventTrigger>,
                           public eng::IPointerDownHandler,
                           public eng::IPointerUpHandler,
                           public eng::IPointerClickHandler {
public:
    static constexpr const char* kTypeName = "ButtonEventTrigger";
    static constexpr float kPressSeconds = 0.05f;
    static constexpr float kReleaseResetSeconds = 0.2f;
    static constexpr float kSpringSeconds = 0.5f;

    eng::Vec2 preSize{1, 1};
    float sizeValue = 0.9f;  // layout
    bool isClick = false;
    std::function<void()> PointerDownCallBack;

    // Nothing to prepare: the control is its own target.
    void Init(eng::GameObject* /*target*/) {}

    void ReadFields(eng::FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    void OnPointerClick(eng::PointerEventData& eventData) override;

private:
    void StopTweens();

    eng::Tween m_PressTween;
    eng::Tween m_SpringTween;
    bool m_SizeTaken = false;
};
