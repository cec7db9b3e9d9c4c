#pragma once
// The plainest press feedback: the control is a tenth larger while held.
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"

class ButtonHandler : public eng::ComponentOf<ButtonHandler>, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    static constexpr const char* kTypeName = "ButtonHandler";
    static constexpr float kPressedScale = 1.1f;

    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
};
