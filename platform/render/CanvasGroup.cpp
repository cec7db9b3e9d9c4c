/*
 * Changes a group's alpha and loads its fields; a new alpha marks the render state dirty, while
 * setting the same value again causes no redraw.
 */
#include "platform/render/CanvasGroup.h"

#include "platform/render/Graphic.h"
#include "platform/scene/FieldReader.h"

namespace eng {

void CanvasGroup::SetAlpha(float alpha) {
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    RenderState::MarkDirty();
}

void CanvasGroup::ReadFields(FieldReader& fields) {
    fields.Read("alpha", alpha_);
    fields.Read("interactable", interactable_);
    fields.Read("blocksRaycasts", blocksRaycasts_);
    fields.Read("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace eng
