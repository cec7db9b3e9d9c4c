#pragma once
// Finds what the pointer is over: the object of the top-most hit-testable graphic under
// a point, in draw order (later roots, later siblings and deeper children are on top).
// A graphic counts when it is enabled, its object active, raycastTarget is on and its
// HitTest takes the point. Nothing under a canvas group with blocksRaycasts off counts
// (unless a group below ignores its parents), and nothing under an enabled Mask counts
// outside the mask's rectangle.
#include "platform/core/Math.h"

namespace eng {

class GameObject;

class UiRaycaster {
public:
    // `screen` in pixels, origin top-left. The result is valid for the calling code only.
    static GameObject* Raycast(Vec2 screen);
};

}  // namespace eng
