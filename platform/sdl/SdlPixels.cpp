#include "platform/sdl/SdlPixels.h"

#include <SDL.h>

namespace eng {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SurfacePtr SurfaceOver(const PixelImage& image) {
    if (image.empty()) return nullptr;
    // SDL asks for writable memory; the surfaces made here are only read from, except
    // by a caller that owns the image and means to change it.
    auto* pixels = const_cast<std::uint8_t*>(image.data());
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width(), image.height(), 32, image.stride(),
                                                         SDL_PIXELFORMAT_RGBA32));
}

PixelImage ImageFrom(SDL_Surface* surface) {
    if (!surface) return {};
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface)) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return {};
    }
    std::shared_ptr<std::uint8_t> pixels(static_cast<std::uint8_t*>(surface->pixels),
                                         [surface](std::uint8_t*) { SDL_FreeSurface(surface); });
    return PixelImage(surface->w, surface->h, surface->pitch, std::move(pixels));
}

}  // namespace eng
