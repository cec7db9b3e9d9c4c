/*
 * Shows press feedback on pointer down and undoes it on pointer up, on disable, or when the
 * widget's switch goes off mid-press. ShowPressed records both the value it found and the value it
 * set; ShowReleased restores the first if the second is still in place. pressed_ pairs the two
 * calls, so a release without a press changes nothing.
 */
#include "platform/ui/Selectable.h"

#include <string>

#include "platform/render/CanvasGroup.h"
#include "platform/render/Graphic.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace eng {

// The press state is left at its defaults, so a copy of a held widget starts unpressed and has no
// saved colour or scale to put back.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      pressedTint_(other.pressedTint_),
      pressedScale_(other.pressedScale_) {}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // A pointer-up that comes later finds pressed_ already false and does nothing.
    if (!on) ShowReleased();
    RenderState::MarkDirty();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

bool Selectable::GroupsAllowInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        // A disabled group counts as absent, so its ignoreParentGroups does not stop the walk
        // either.
        if (!group || !group->enabled()) continue;
        // Tested before ignoreParentGroups: a group that ignores its parents can still block
        // through its own switch.
        if (!group->interactable()) return false;
        if (group->ignoreParentGroups()) return true;
    }
    return true;
}

Graphic* Selectable::targetGraphic() const { return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr; }

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    if (IsInteractable()) ShowPressed();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) { ShowReleased(); }

void Selectable::OnDisable() { ShowReleased(); }

void Selectable::ShowPressed() {
    if (pressed_) return;
    pressed_ = true;
    // The transition is latched for the whole press; SetTransition may change transition_ while
    // the widget is held, and the release must undo what was really applied.
    shown_ = transition_;
    if (shown_ == Transition::ColorTint) {
        if (Graphic* graphic = targetGraphic()) {
            colorBefore_ = graphic->color();
            // With the default tint, a red of 0.5 becomes 0.5 * 0.78 = 0.39.
            colorPressed_ = {colorBefore_.r * pressedTint_.r, colorBefore_.g * pressedTint_.g,
                             colorBefore_.b * pressedTint_.b, colorBefore_.a};
            graphic->SetColor(colorPressed_);
        }
    } else if (shown_ == Transition::Scale) {
        GameObject* object = gameObject();
        scaleBefore_ = object->localScale();
        scalePressed_ = scaleBefore_ * pressedScale_;
        object->SetLocalScale(scalePressed_);
    }
}

void Selectable::ShowReleased() {
    if (!pressed_) return;
    pressed_ = false;
    if (shown_ == Transition::ColorTint) {
        Graphic* graphic = targetGraphic();
        if (!graphic) return;
        const Color now = graphic->color();
        // Only the colour channels are ours; a fade of the alpha meanwhile stays.
        if (now.r == colorPressed_.r && now.g == colorPressed_.g && now.b == colorPressed_.b) {
            graphic->SetColor({colorBefore_.r, colorBefore_.g, colorBefore_.b, now.a});
        }
    } else if (shown_ == Transition::Scale) {
        GameObject* object = gameObject();
        // An exact comparison is enough here, as scalePressed_ is the very value that was set.
        if (object && object->localScale() == scalePressed_) object->SetLocalScale(scaleBefore_);
    }
}

void Selectable::ReadFields(FieldReader& fields) {
    fields.Read("interactable", interactable_);
    fields.ReadChoice("transition", transition_,
                      {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"Scale", Transition::Scale}});
    fields.Read("pressedTint", pressedTint_);
    fields.Read("pressedScale", pressedScale_);
}

}  // namespace eng
