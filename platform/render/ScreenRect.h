#pragma once
// Where an object's rectangle lands on the screen: the axis-aligned bounds of its four
// world corners, in pixels with the origin at the top-left (y down).
#include "platform/core/Math.h"

namespace eng {

class GameObject;

Rect ScreenRectOf(const GameObject& object, float screenHeight);

}  // namespace eng
