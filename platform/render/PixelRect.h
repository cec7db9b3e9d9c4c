#pragma once
#include <algorithm>

#include "platform/core/Math.h"

namespace eng {

// A rectangle of whole screen pixels (origin top-left, y down); right and bottom are
// one past the last pixel.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    long long area() const { return empty() ? 0 : static_cast<long long>(right - left) * (bottom - top); }
    bool Overlaps(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    PixelRect Intersect(const PixelRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    Rect ToRect() const {
        return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                static_cast<float>(bottom - top)};
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace eng
