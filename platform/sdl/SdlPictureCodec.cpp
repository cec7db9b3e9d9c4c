/*
 * Decodes pictures from memory and saves them as PNG, passing through SDL surfaces and reporting
 * failures in `error`.
 */
#include "platform/sdl/SdlPictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

#include "platform/sdl/SdlPixels.h"

namespace eng {

SdlPictureCodec::SdlPictureCodec() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

PixelImage SdlPictureCodec::Decode(const std::uint8_t* bytes, std::size_t size, std::string& error) const {
    // SDL_RWFromConstMem takes an int, so a larger size must be refused before the cast.
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        error = "no picture data";
        return {};
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 makes IMG_Load_RW close the stream, even when loading fails.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        error = IMG_GetError();
        return {};
    }
    // ImageFrom takes the surface over even when it fails, so freeing it here would free it twice.
    PixelImage image = ImageFrom(surface);
    if (image.empty()) error = SDL_GetError();
    return image;
}

bool SdlPictureCodec::SavePng(const PixelImage& image, const std::string& file, std::string& error) const {
    const SurfacePtr surface = SurfaceOver(image);
    if (!surface) {
        error = image.empty() ? "no pixels" : SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace eng
