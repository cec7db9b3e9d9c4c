/*
 * Each Paint fetches the window's surface, lets Prepare choose or rebuild the pixels the frame
 * lives in, has the retained frame draw the scene there, and then presents either the whole window
 * or a list of changed rectangles. After a successful Prepare exactly one of onSurface_ and
 * target_ holds the frame, and frameSurface_ wraps the same pixels so that SDL can read them. The
 * flag resized_ carries the news of a fresh frame from Prepare to Paint, which clears it once
 * everything is about to be shown. Prepare compares view_ with the new viewport, while FillBars
 * and Copy read it, so it is updated between them.
 */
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

namespace {

// Whether the frame can be drawn straight on the surface: 32-bit pixels in the frame's
// channel order (the frame's alpha lands in the byte the window ignores), the viewport
// inside the surface.
bool TakesFrame(const SDL_Surface& surface, const WindowViewport& view) {
    const SDL_PixelFormat& format = *surface.format;
    // The pitch must be whole 32-bit words because rows are addressed through a uint32_t pointer.
    // The bounds are inclusive: a view at x 100 and 700 wide just fits a surface 800 wide, while
    // on one of 799 the frame falls back to a target of its own.
    return surface.pixels && format.BytesPerPixel == 4 && format.Rmask == 0x00ff0000u && format.Gmask == 0x0000ff00u &&
           format.Bmask == 0x000000ffu && surface.pitch % 4 == 0 && view.x >= 0 && view.y >= 0 &&
           view.x + view.w <= surface.w && view.y + view.h <= surface.h;
}

}  // namespace

bool SoftwareWindowPainter::Prepare(SDL_Surface* surface, const WindowViewport& view) {
    // The pixel pointer is compared as well as the surface, since either can change alone. Both
    // remembered pointers are only compared, never followed, so it does not matter if SDL has
    // freed what they pointed to.
    const bool sameSurface = surface == shown_ && surface->pixels == shownPixels_ && !surfaceLost_;
    const bool sameView = view == view_;
    // Cleared as soon as it is read, so one resize costs one rebuild. Should the rebuild fail,
    // resized_ stays set and the next paint still shows everything.
    surfaceLost_ = false;
    // A new surface has none of the frame yet; a frame moved on the window is all new there.
    if (!sameSurface || !sameView) resized_ = true;
    if (TakesFrame(*surface, view)) {
        // The context holds a raw pointer into the surface, so it may be reused only while
        // surface, pixels and viewport are all unchanged.
        if (onSurface_ && sameSurface && sameView) return true;
        return DrawOnSurface(surface, view);
    }
    // A frame of its own does not depend on the surface's address: when only the surface changed,
    // Resize keeps the target and resized_ makes Paint copy it whole.
    onSurface_.reset();
    return Resize(view.w, view.h);
}

// The frame's pixels are the viewport's part of the surface: drawn anew whole, since
// whatever the surface held is not the kept frame.
bool SoftwareWindowPainter::DrawOnSurface(SDL_Surface* surface, const WindowViewport& view) {
    frameSurface_.reset();
    target_.reset();
    // With a view at (100, 20) and a pitch of 3200 the corner lies 20 * 3200 + 100 * 4 = 64400
    // bytes in. The context starts there, so the scene is drawn in the frame's own coordinates,
    // with no offset.
    auto* corner = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                    static_cast<std::ptrdiff_t>(view.y) * surface->pitch +
                                                    static_cast<std::ptrdiff_t>(view.x) * 4);
    onSurface_ = std::make_unique<PixmanRenderContext>(corner, view.w, view.h, surface->pitch);
    retained_.Invalidate();
    resized_ = true;
    if (!onSurface_->ok()) {
        // With target_ already released, frame() now returns null and the next Prepare starts
        // over.
        onSurface_.reset();
        return false;
    }
    // SDL does not take over pixels passed in this way; the surface is only a view of them and
    // must not outlive them.
    frameSurface_.reset(
        SDL_CreateRGBSurfaceWithFormatFrom(corner, view.w, view.h, 32, surface->pitch, SDL_PIXELFORMAT_ARGB8888));
    if (!frameSurface_) {
        Log::Error(std::string("The window's frame could not be wrapped: ") + SDL_GetError());
        onSurface_.reset();
        return false;
    }
    return true;
}

// Call only after Prepare has succeeded: with neither backing set this would go through a null
// target_, where frame() returns null instead. The cast gives both branches of the conditional one
// type.
FrameContext& SoftwareWindowPainter::context() {
    return onSurface_ ? static_cast<FrameContext&>(*onSurface_) : target_->context();
}

bool SoftwareWindowPainter::Resize(int width, int height) {
    if (target_ && target_->width() == width && target_->height() == height) return true;
    // The wrapper goes first because it points into the pixels of the target replaced on the next
    // line.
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
    // The cast only satisfies SDL's signature: this surface is read for the edge colour and as the
    // source of copies, never written through.
    frameSurface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(target_->pixels()), width, height,
                                                           32, target_->stride(), SDL_PIXELFORMAT_ARGB8888));
    if (!frameSurface_) {
        Log::Error(std::string("The window's frame could not be wrapped for copying: ") + SDL_GetError());
        target_.reset();
        return false;
    }
    // SDL blends surfaces that have an alpha channel by default; without this, blits would mix the
    // frame with what the window already shows.
    SDL_SetSurfaceBlendMode(frameSurface_.get(), SDL_BLENDMODE_NONE);
    return true;
}

// The frame is opaque, so its premultiplied pixels are the window's as they stand.
// `rect` is in the frame's pixels; it lands offset by where the frame sits.
void SoftwareWindowPainter::Copy(const PixelRect& rect, SDL_Surface* to) {
    SDL_Surface* from = frameSurface_.get();
    // The surface may be smaller than the viewport needs. With a surface 500 wide, a view at x 100
    // and a frame 450 wide, columns from 400 on are cut, so neither path below writes past a row.
    const PixelRect cut = rect.Intersect({0, 0, std::min(from->w, to->w - view_.x), std::min(from->h, to->h - view_.y)});
    if (cut.empty()) return;
    const SDL_PixelFormat& a = *from->format;
    const SDL_PixelFormat& b = *to->format;
    // Alpha masks are not compared, as the window ignores that byte. Rows are copied one at a time
    // because the two pitches may differ.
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
    // SDL writes the clipped rectangle back into the destination argument, hence a local one.
    SDL_Rect at{area.x + view_.x, area.y + view_.y, area.w, area.h};
    SDL_BlitSurface(from, &area, to, &at);
}

bool SoftwareWindowPainter::FillBars(SDL_Surface* to, int width, int height, bool always) {
    const std::vector<SDL_Rect> bars = WindowLetterbox::Bars(view_, width, height);
    if (bars.empty()) return false;
    // The height test covers a lone right-hand bar: a view 500 wide in a window of 501 sits at x 1
    // / 2 = 0, yet its single bar is still at the side.
    const SDL_Color colour = WindowLetterbox::EdgeColour(frameSurface_.get(), view_.x > 0 || bars.front().h == height);
    // The alpha of barColour_ is 0 until the first fill, and EdgeColour returns 255, so a black
    // edge is not mistaken for bars already painted black.
    const bool same = colour.r == barColour_.r && colour.g == barColour_.g && colour.b == barColour_.b && barColour_.a;
    if (same && !always) return false;
    barColour_ = colour;
    const Uint32 pixel = SDL_MapRGB(to->format, colour.r, colour.g, colour.b);
    for (const SDL_Rect& bar : bars) SDL_FillRect(to, &bar, pixel);
    return true;
}

bool SoftwareWindowPainter::Paint(SceneRenderer& scene, int width, int height, const WindowViewport& view,
                                  Color background, bool whole) {
    if (width <= 0 || height <= 0 || view.w <= 0 || view.h <= 0) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        Log::Error(std::string("The window's surface is gone: ") + SDL_GetError());
        return false;
    }
    if (!Prepare(surface, view)) return false;
    // Recorded only once Prepare has succeeded, so after a failed paint the next one still
    // compares against the last good state.
    view_ = view;
    shown_ = surface;
    shownPixels_ = surface->pixels;
    changed_ = false;
    // A frame just made holds nothing yet, whether or not the scene changed.
    const bool drew = resized_ || scene.NeedsDraw(context());
    // Drawing comes before FillBars, which takes its colour from the finished frame's edge pixels.
    if (drew) retained_.PaintScene(scene, context(), background);
    // When `whole` is set but the scene is unchanged, the kept pixels are presented again without
    // drawing the scene.
    const bool all = whole || resized_;
    resized_ = false;
    if (all) {
        changed_ = true;
        FillBars(surface, std::min(width, surface->w), std::min(height, surface->h), true);
        if (!onSurface_) Copy({0, 0, view_.w, view_.h}, surface);
        SDL_UpdateWindowSurface(window_);
        return true;
    }
    if (!drew || retained_.lastRects().empty()) return true;
    std::vector<SDL_Rect> changed;
    // Bars are refilled only when the edge colour moved, and then join the rectangles to present.
    if (FillBars(surface, std::min(width, surface->w), std::min(height, surface->h), false)) {
        for (const SDL_Rect& bar : WindowLetterbox::Bars(view_, width, height)) changed.push_back(bar);
    }
    for (const PixelRect& rect : retained_.lastRects()) {
        const PixelRect cut =
            rect.Intersect({0, 0, std::min(view_.w, surface->w - view_.x), std::min(view_.h, surface->h - view_.y)});
        if (cut.empty()) continue;
        if (!onSurface_) Copy(cut, surface);
        // The frame's rectangles become the window's here: one starting at 10 in a view at x 100
        // is presented from 110.
        changed.push_back({cut.left + view_.x, cut.top + view_.y, cut.right - cut.left, cut.bottom - cut.top});
    }
    if (changed.empty()) return true;
    changed_ = true;
    SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    return true;
}

FrameContext* SoftwareWindowPainter::frame() {
    if (onSurface_) return onSurface_.get();
    return target_ ? &target_->context() : nullptr;
}

}  // namespace eng
