#include "platform/render/FrameContext.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

bool FrameContext::SavePng(const std::string& file, std::string& error) const {
    SDL_Surface* pixels = ReadPixels(error);
    if (!pixels) return false;
    const bool saved = IMG_SavePNG(pixels, file.c_str()) == 0;
    if (!saved) error = IMG_GetError();
    SDL_FreeSurface(pixels);
    return saved;
}

}  // namespace eng
