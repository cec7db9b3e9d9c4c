#pragma once
// What a pointer handler is told about the pointer that reached it. Each event gets its
// own copy, shared by the handlers on the receiving object, so a handler may keep or
// change it freely; `used` only tells the later handlers of the same event that someone
// acted on it.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {

class GameObject;

struct PointerEventData {
    int pointerId = 0;        // 0 for the mouse, finger ids for touch
    Vec2 position;            // screen pixels, origin top-left
    Vec2 worldPosition;       // world units (screen pixels), y up
    Vec2 pressPosition;       // screen point of the press
    Vec2 pressWorldPosition;  // world point of the press
    // Movement since the previous drag event, in world units (screen pixels), y up.
    // The deltas of one drag's Drag events add up to the movement from the press.
    Vec2 delta;

    Handle<GameObject> hit;           // what the pointer is over now (top-most hit-testable graphic)
    Handle<GameObject> pressHit;      // what it was over when pressed
    Handle<GameObject> pointerPress;  // the object that took the press
    Handle<GameObject> pointerDrag;   // the object that took the drag
    Handle<GameObject> pointerEnter;  // the object the pointer last entered

    bool pressed = false;   // the pointer is down
    bool dragging = false;  // a drag has begun and is not yet over
    int clickCount = 0;     // 1 for a single click, 2 for a quick second one on the same object
    bool used = false;

    void Use() { used = true; }
};

}  // namespace eng
