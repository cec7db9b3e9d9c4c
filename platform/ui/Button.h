#pragma once
// A pressable widget: a click (press and release on it) runs the onClick listeners when
// the button is interactable. The click reaches it from any hit-testable picture on its
// object or below it.
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace eng {

class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    static constexpr const char* kTypeName = "Button";

    Listeners<> onClick;

    // A click as the pointer gives it: runs the listeners only when interactable.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
    void ReadFields(FieldReader& fields) override { Selectable::ReadFields(fields); }
};

}  // namespace eng
