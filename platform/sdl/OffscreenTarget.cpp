/*
 * Builds a surface, a software renderer over it and a drawing context, in that order, and tears
 * them down in reverse because each depends on the one before. A failed step logs an error and
 * leaves the later members null, so the destructor handles a half-built target.
 */
#include "platform/sdl/OffscreenTarget.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace eng {

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error("The off-screen surface of " + std::to_string(width) + "x" + std::to_string(height) +
                   " could not be made: " + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("The off-screen renderer could not be made: ") + SDL_GetError());
        return;
    }
    context_ = std::make_unique<SdlRenderContext>(renderer_);
}

OffscreenTarget::~OffscreenTarget() {
    context_.reset();  // its GPU copies go before the renderer does
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// A target whose surface could not be made reports a size of 0 by 0.
int OffscreenTarget::width() const { return surface_ ? surface_->w : 0; }
int OffscreenTarget::height() const { return surface_ ? surface_->h : 0; }

}  // namespace eng
