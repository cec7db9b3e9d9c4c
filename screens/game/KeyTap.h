#pragma once
// A key press that stands for a tap: the tap goes down and up at a screen point through
// the pointer dispatcher, exactly as a finger's would, in the next frame's input phase.
// It is made only when that point shows the target itself (the target, or a picture
// of its own, is what hit-testing finds there): with a dialog over it, the key does
// nothing rather than tap the dialog. Whatever refuses a tap (a button that is not
// interactable, a card in flight, the game state) then refuses the key the same way.
#include "platform/core/Math.h"

namespace eng {
class GameObject;
}

namespace KeyTap {

// Whether a tap at `screen` (pixels, origin top-left) would reach `target`.
bool Reaches(const eng::GameObject& target, eng::Vec2 screen);
// Whether nothing of another screen lies over `screen`: what a tap there finds is
// `target`, or part of the screen `target` belongs to (an ancestor named `screenName`),
// or nothing at all. An empty slot that takes no taps is uncovered by this test.
bool Uncovered(const eng::GameObject& target, eng::Vec2 screen, const char* screenName);
// Taps `target` at `screen` when a tap there reaches it; false when it does not.
bool Press(const eng::GameObject& target, eng::Vec2 screen);
// The same at the centre of the target's rectangle.
bool PressCentre(const eng::GameObject& target);
// The first active object named `name` whose ancestors include one named `under` (any
// object when `under` is empty) that a tap at its centre reaches; null when none.
eng::GameObject* FindReachable(const char* name, const char* under = "");

}  // namespace KeyTap
