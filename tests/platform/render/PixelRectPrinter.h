#pragma once
// Lets test failures show a pixel rectangle as its corners.
#include <ostream>

#include "platform/render/PixelRect.h"

namespace eng {
inline std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
    return out << "[" << r.left << "," << r.top << " .. " << r.right << "," << r.bottom << ")";
}
}  // namespace eng
