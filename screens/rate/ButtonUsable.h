#pragma once
// A button that cannot be pressed now says so: it stops reacting and, when its layout
// gives it a canvas group, fades to kUnusableAlpha with its label.
#include "platform/render/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

inline constexpr float kUnusableAlpha = 0.45f;

inline void SetButtonUsable(eng::Button* button, bool usable) {
    if (!button) return;
    button->SetInteractable(usable);
    if (eng::CanvasGroup* look = button->gameObject()->GetComponent<eng::CanvasGroup>()) {
        look->SetAlpha(usable ? 1.0f : kUnusableAlpha);
    }
}
