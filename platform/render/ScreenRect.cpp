/*
 * Takes an object's local rectangle through its world matrix, finds the extremes of the four
 * corners and flips y to count down from the screen's top.
 */
#include "platform/render/ScreenRect.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace eng {

Rect ScreenRectOf(const GameObject& object, float screenHeight) {
    const Rect local = object.localRect();
    const Affine world = object.worldMatrix();
    const Vec2 corners[4] = {world.Apply({local.x, local.y}), world.Apply({local.x + local.w, local.y}),
                             world.Apply({local.x + local.w, local.y + local.h}),
                             world.Apply({local.x, local.y + local.h})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    // With rotation or a negative scale any corner can be the outermost, so all four are compared.
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    // On a screen 600 high, world y 300 to 400 gives y 200 and height 100.
    return {left, screenHeight - top, right - left, top - bottom};
}

}  // namespace eng
