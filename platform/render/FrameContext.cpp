#include "platform/render/FrameContext.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

void FrameContext::DrawWithin(const PixelRect* rects, int count, const std::function<void()>& draw) {
    for (int i = 0; i < count; ++i) {
        PushClip(rects[i].ToRect());
        draw();
        PopClip();
    }
}

void FrameContext::FillRects(const PixelRect* rects, int count, Color color) {
    for (int i = 0; i < count; ++i) FillRect(rects[i].ToRect(), color);
}

bool FrameContext::SavePng(const std::string& file, std::string& error) const {
    SDL_Surface* pixels = ReadPixels(error);
    if (!pixels) return false;
    const bool saved = IMG_SavePNG(pixels, file.c_str()) == 0;
    if (!saved) error = IMG_GetError();
    SDL_FreeSurface(pixels);
    return saved;
}

}  // namespace eng
