/*
 * Finds the mask that clips an object and the screen rectangle it clips to. Switching a mask on or
 * off, or showing or hiding its graphic, marks the render state dirty.
 */
#include "platform/ui/Mask.h"

#include "platform/core/Screen.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace eng {

void Mask::SetShowGraphic(bool show) {
    if (showGraphic_ == show) return;
    showGraphic_ = show;
    RenderState::MarkDirty();
}

const Mask* Mask::ClippingOn(const GameObject& object) {
    for (const Mask* mask : object.GetComponents<Mask>()) {
        // The first enabled mask wins; null means that nothing on this object clips.
        if (mask->enabled()) return mask;
    }
    return nullptr;
}

Rect Mask::ClipRect() const {
    const GameObject* object = gameObject();
    return object ? ScreenRectOf(*object, static_cast<float>(Screen::height())) : Rect{};
}

void Mask::OnEnable() { RenderState::MarkDirty(); }
void Mask::OnDisable() { RenderState::MarkDirty(); }

void Mask::ReadFields(FieldReader& fields) { fields.Read("showGraphic", showGraphic_); }

}  // namespace eng
