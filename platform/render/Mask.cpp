/*
 * Finds the mask that clips an object's children and computes its screen rectangle. Switching a
 * mask on or off, or showing or hiding its graphic, marks the picture as changed so that the
 * renderer does not skip the next frame.
 */
#include "platform/render/Mask.h"

#include "platform/core/Screen.h"
#include "platform/render/Graphic.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace eng {

void Mask::SetShowGraphic(bool show) {
    if (showGraphic_ == show) return;
    showGraphic_ = show;
    RenderState::MarkDirty();
}

// Asked of every object drawn, every frame: walks the components without gathering them.
const Mask* Mask::ClippingOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        const auto* mask = dynamic_cast<const Mask*>(component.get());
        // The first usable mask wins, and one being destroyed no longer clips.
        if (mask && mask->enabled() && !mask->isDestroying()) return mask;
    }
    return nullptr;
}

Rect Mask::ClipRect() const {
    const GameObject* object = gameObject();
    // A mask without an object yields a default rectangle.
    return object ? ScreenRectOf(*object, static_cast<float>(Screen::height())) : Rect{};
}

void Mask::OnEnable() { RenderState::MarkDirty(); }
void Mask::OnDisable() { RenderState::MarkDirty(); }

void Mask::ReadFields(FieldReader& fields) { fields.Read("showGraphic", showGraphic_); }

}  // namespace eng
