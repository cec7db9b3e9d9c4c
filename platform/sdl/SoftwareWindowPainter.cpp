#include "platform/sdl/SoftwareWindowPainter.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/SceneRenderer.h"

namespace eng {

SoftwareWindowPainter::SoftwareWindowPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

SoftwareWindowPainter::~SoftwareWindowPainter() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool SoftwareWindowPainter::Resize(int width, int height) {
    if (target_ && target_->width() == width && target_->height() == height && texture_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    target_ = std::make_unique<PixmanTarget>(width, height);
    retained_.Invalidate();
    if (!texture_ || !target_->ok()) {
        Log::Error(std::string("The window's frame could not be made: ") + SDL_GetError());
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        target_.reset();
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

void SoftwareWindowPainter::Upload(const PixelRect& rect) {
    const PixelRect cut = rect.Intersect({0, 0, target_->width(), target_->height()});
    if (cut.empty()) return;
    const SDL_Surface* pixels = target_->surface();
    const SDL_Rect area{cut.left, cut.top, cut.right - cut.left, cut.bottom - cut.top};
    const auto* first = static_cast<const unsigned char*>(pixels->pixels) +
                        static_cast<std::ptrdiff_t>(cut.top) * pixels->pitch + static_cast<std::ptrdiff_t>(cut.left) * 4;
    SDL_UpdateTexture(texture_, &area, first, pixels->pitch);
}

bool SoftwareWindowPainter::Paint(SceneRenderer& scene, int width, int height, Color background) {
    if (width <= 0 || height <= 0 || !Resize(width, height)) return false;
    if (scene.NeedsDraw(target_->context())) {
        retained_.PaintScene(scene, target_->context(), background);
        for (const PixelRect& rect : retained_.lastRects()) Upload(rect);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    return true;
}

}  // namespace eng
