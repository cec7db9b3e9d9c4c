/*
 * Allocates zeroed pixels and lays a drawing context over them; the context goes first on
 * destruction.
 */
#include "platform/render/PixmanTarget.h"

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/PixelMemory.h"

namespace eng {

PixmanTarget::PixmanTarget(int width, int height) {
    const bool sizeFits = width > 0 && height > 0 && width <= PixelMemory::kMaxSide && height <= PixelMemory::kMaxSide;
    if (sizeFits) {
        // Widened before multiplying so the product is not computed in int; 1920x1080 gives
        // 8294400 bytes.
        const std::size_t bytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
        pixels_ = static_cast<std::uint32_t*>(PixelMemory::Allocate(bytes));
        if (pixels_) std::memset(pixels_, 0, bytes);
    }
    if (!pixels_) {
        Log::Error("The off-screen surface of " + std::to_string(width) + "x" + std::to_string(height) +
                   " could not be made: " + (!sizeFits ? "a side is out of range" : "no memory"));
        // Leaves context_ null and both sizes 0, so ok() is false and context() must not be
        // called.
        return;
    }
    // Set before the context is made, because stride() is worked out from width_.
    width_ = width;
    height_ = height;
    context_ = std::make_unique<PixmanRenderContext>(pixels_, width_, height_, stride());
}

PixmanTarget::~PixmanTarget() {
    context_.reset();  // it draws into the pixels
    PixelMemory::Free(pixels_);
}

}  // namespace eng
