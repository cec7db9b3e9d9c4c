#include "platform/sdl/SoftwareWindowPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SceneRenderer.h"

namespace eng {

SoftwareWindowPainter::SoftwareWindowPainter(SDL_Window* window) : window_(window) {}

SoftwareWindowPainter::~SoftwareWindowPainter() = default;

bool SoftwareWindowPainter::Resize(int width, int height) {
    if (target_ && target_->width() == width && target_->height() == height) return true;
    frameSurface_.reset();
    target_ = std::make_unique<PixmanTarget>(width, height);
    retained_.Invalidate();
    resized_ = true;
    if (!target_->ok()) {
        Log::Error("The window's frame of " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels could not be made");
        target_.reset();
        return false;
    }
    frameSurface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(target_->pixels()), width, height,
                                                           32, target_->stride(), SDL_PIXELFORMAT_ARGB8888));
    if (!frameSurface_) {
        Log::Error(std::string("The window's frame could not be wrapped for copying: ") + SDL_GetError());
        target_.reset();
        return false;
    }
    SDL_SetSurfaceBlendMode(frameSurface_.get(), SDL_BLENDMODE_NONE);
    return true;
}

// The frame is opaque, so its premultiplied pixels are the window's as they stand.
// `rect` is in the frame's pixels; it lands offset by where the frame sits.
void SoftwareWindowPainter::Copy(const PixelRect& rect, SDL_Surface* to) {
    SDL_Surface* from = frameSurface_.get();
    const PixelRect cut = rect.Intersect({0, 0, std::min(from->w, to->w - view_.x), std::min(from->h, to->h - view_.y)});
    if (cut.empty()) return;
    const SDL_PixelFormat& a = *from->format;
    const SDL_PixelFormat& b = *to->format;
    if (b.BytesPerPixel == 4 && a.Rmask == b.Rmask && a.Gmask == b.Gmask && a.Bmask == b.Bmask) {
        const std::size_t rowBytes = static_cast<std::size_t>(cut.right - cut.left) * 4;
        for (int y = cut.top; y < cut.bottom; ++y) {
            const auto* src = static_cast<const unsigned char*>(from->pixels) + static_cast<std::ptrdiff_t>(y) * from->pitch +
                              static_cast<std::ptrdiff_t>(cut.left) * 4;
            auto* dst = static_cast<unsigned char*>(to->pixels) + static_cast<std::ptrdiff_t>(y + view_.y) * to->pitch +
                        static_cast<std::ptrdiff_t>(cut.left + view_.x) * 4;
            std::memcpy(dst, src, rowBytes);
        }
        return;
    }
    SDL_Rect area{cut.left, cut.top, cut.right - cut.left, cut.bottom - cut.top};
    SDL_Rect at{area.x + view_.x, area.y + view_.y, area.w, area.h};
    SDL_BlitSurface(from, &area, to, &at);
}

bool SoftwareWindowPainter::FillBars(SDL_Surface* to, int width, int height, bool always) {
    const std::vector<SDL_Rect> bars = WindowLetterbox::Bars(view_, width, height);
    if (bars.empty()) return false;
    const SDL_Color colour = WindowLetterbox::EdgeColour(frameSurface_.get(), view_.x > 0 || bars.front().h == height);
    const bool same = colour.r == barColour_.r && colour.g == barColour_.g && colour.b == barColour_.b && barColour_.a;
    if (same && !always) return false;
    barColour_ = colour;
    const Uint32 pixel = SDL_MapRGB(to->format, colour.r, colour.g, colour.b);
    for (const SDL_Rect& bar : bars) SDL_FillRect(to, &bar, pixel);
    return true;
}

bool SoftwareWindowPainter::Paint(SceneRenderer& scene, int width, int height, const WindowViewport& view,
                                  Color background, bool whole) {
    if (width <= 0 || height <= 0 || view.w <= 0 || view.h <= 0 || !Resize(view.w, view.h)) return false;
    if (view != view_) resized_ = true;
    view_ = view;
    changed_ = false;
    const bool drew = scene.NeedsDraw(target_->context());
    if (drew) retained_.PaintScene(scene, target_->context(), background);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        Log::Error(std::string("The window's surface is gone: ") + SDL_GetError());
        return false;
    }
    // A new window surface (after a resize) has none of the frame yet.
    const bool all = whole || resized_ || surface != shown_;
    shown_ = surface;
    resized_ = false;
    if (all) {
        changed_ = true;
        FillBars(surface, std::min(width, surface->w), std::min(height, surface->h), true);
        Copy({0, 0, view_.w, view_.h}, surface);
        SDL_UpdateWindowSurface(window_);
        return true;
    }
    if (!drew || retained_.lastRects().empty()) return true;
    std::vector<SDL_Rect> changed;
    if (FillBars(surface, std::min(width, surface->w), std::min(height, surface->h), false)) {
        for (const SDL_Rect& bar : WindowLetterbox::Bars(view_, width, height)) changed.push_back(bar);
    }
    for (const PixelRect& rect : retained_.lastRects()) {
        const PixelRect cut =
            rect.Intersect({0, 0, std::min(view_.w, surface->w - view_.x), std::min(view_.h, surface->h - view_.y)});
        if (cut.empty()) continue;
        Copy(cut, surface);
        changed.push_back({cut.left + view_.x, cut.top + view_.y, cut.right - cut.left, cut.bottom - cut.top});
    }
    if (changed.empty()) return true;
    changed_ = true;
    SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    return true;
}

FrameContext* SoftwareWindowPainter::frame() { return target_ ? &target_->context() : nullptr; }

}  // namespace eng
