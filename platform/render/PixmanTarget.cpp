#include "platform/render/PixmanTarget.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace eng {

PixmanTarget::PixmanTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error("The off-screen surface of " + std::to_string(width) + "x" + std::to_string(height) +
                   " could not be made: " + SDL_GetError());
        return;
    }
    context_ = std::make_unique<PixmanRenderContext>(surface_);
}

PixmanTarget::~PixmanTarget() {
    context_.reset();  // it draws into the surface
    if (surface_) SDL_FreeSurface(surface_);
}

int PixmanTarget::width() const { return surface_ ? surface_->w : 0; }
int PixmanTarget::height() const { return surface_ ? surface_->h : 0; }

}  // namespace eng
