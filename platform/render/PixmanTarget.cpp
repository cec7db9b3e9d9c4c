#include "platform/render/PixmanTarget.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/PixelMemory.h"

namespace eng {

PixmanTarget::PixmanTarget(int width, int height) {
    const bool sizeFits = width > 0 && height > 0 && width <= PixelMemory::kMaxSide && height <= PixelMemory::kMaxSide;
    if (sizeFits) {
        const int pitch = width * 4;
        pixels_ = PixelMemory::Allocate(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
        if (pixels_) {
            std::memset(pixels_, 0, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
            surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        }
    }
    if (!surface_) {
        Log::Error("The off-screen surface of " + std::to_string(width) + "x" + std::to_string(height) +
                   " could not be made: " +
                   (!sizeFits ? "a side is out of range" : pixels_ ? SDL_GetError() : "no memory"));
        return;
    }
    context_ = std::make_unique<PixmanRenderContext>(surface_);
}

PixmanTarget::~PixmanTarget() {
    context_.reset();  // it draws into the surface
    if (surface_) SDL_FreeSurface(surface_);  // a surface made over given pixels leaves them
    PixelMemory::Free(pixels_);
}

int PixmanTarget::width() const { return surface_ ? surface_->w : 0; }
int PixmanTarget::height() const { return surface_ ? surface_->h : 0; }

}  // namespace eng
