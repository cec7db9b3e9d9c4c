#pragma once
// Base of the widgets a player presses (button, toggle, slider): the interactable
// switch and the feedback shown while the widget is held.
//
// A widget is interactable when its own switch is on, it is active and enabled, and no
// canvas group above it (up to one that ignores its parents) has interactable off. A
// widget that is not interactable still catches the pointer (its picture is hit) but
// does nothing.
//
// Press feedback changes the widget's own first graphic (tint: its colour times
// `pressedTint`, alpha untouched) or its own object (scale: times `pressedScale`) while
// held, and puts back exactly what it changed on release, unless something else changed
// that value meanwhile (a tween, the game), which then wins.
#include "platform/core/Math.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"

namespace eng {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    Selectable() = default;
    Selectable(const Selectable& other);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const;
    // Whether the canvas groups above `object` let the player use it.
    static bool GroupsAllowInteraction(const GameObject* object);

    Transition transition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    Color pressedTint() const { return pressedTint_; }
    void SetPressedTint(Color tint) { pressedTint_ = tint; }
    float pressedScale() const { return pressedScale_; }
    void SetPressedScale(float scale) { pressedScale_ = scale; }
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;
    // Reads "interactable", "transition" ("None", "ColorTint", "Scale"), "pressedTint",
    // "pressedScale". Widgets call it from their own ReadFields.
    void ReadFields(FieldReader& fields) override;

protected:
    Graphic* targetGraphic() const;

private:
    void ShowPressed();
    void ShowReleased();

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
    float pressedScale_ = 0.95f;

    // What the press feedback changed, to put it back on release.
    bool pressed_ = false;
    Transition shown_ = Transition::None;
    Color colorBefore_;
    Color colorPressed_;
    Vec2 scaleBefore_;
    Vec2 scalePressed_;
};

}  // namespace eng
