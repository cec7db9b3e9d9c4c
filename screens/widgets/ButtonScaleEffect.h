#pragma once
// Grows a button while it is held (to scaleFactor times the scale it had when first
// enabled, over animationSpeed seconds) and shrinks it back on release. A release
// during the growth starts the shrink at once; both run side by side until each ends,
// the later one having the last word. A button hidden mid-way (its screen closed on
// the click) comes back at its resting scale.
#include "platform/core/Math.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class ButtonScaleEffect : public eng::ComponentOf<ButtonScaleEffect>,
                          public eng::IPointerDownHandler,
                          public eng::IPointerUpHandler {
public:
    static constexpr const char* kTypeName = "ButtonScaleEffect";

    float scaleFactor = 1.2f;     // layout
    float animationSpeed = 0.2f;  // layout, seconds
    eng::Vec2 originalScale{1, 1};
    bool isPointerDown = false;
    bool isAnimating = false;

    void ReadFields(eng::FieldReader& fields) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;

private:
    eng::Routine ScaleTo(eng::Vec2 target, float duration);

    bool m_ScaleTaken = false;
};
