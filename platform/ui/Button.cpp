/*
 * Runs the click listeners for pointer and code alike, while interactable.
 */
#include "platform/ui/Button.h"

namespace eng {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Click(); }

}  // namespace eng
