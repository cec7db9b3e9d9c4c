#pragma once
// Paints the scene for a window without a GPU.
//
// The frame is kept from one paint to the next and drawn again only where it changed
// (RetainedFrame); only the changed rectangles are handed to the windowing system, so a
// clock tick costs the clock's read-out rather than the whole window. The frame is the
// game's screen, which may sit inside the window with bars beside it (WindowLetterbox);
// the bars are filled again when the frame's edge colour changes.
//
// Where the window's own surface holds 32-bit pixels in the frame's channel order (the
// usual X11 surface), the frame is drawn straight on it, in the viewport's part: nothing
// is copied, and the surface keeps the pixels between paints. On a surface of another
// format the frame is kept in a PixmanTarget of its own and its changed rectangles are
// copied over. Main thread only; the window must outlive the painter.
#include <memory>

#include "platform/render/PixmanRenderContext.h"
#include "platform/render/PixmanTarget.h"
#include "platform/render/RetainedFrame.h"
#include "platform/sdl/WindowLetterbox.h"
#include "platform/sdl/SdlPixels.h"

struct SDL_Surface;
struct SDL_Window;

namespace eng {

class FrameContext;
class SceneRenderer;

class SoftwareWindowPainter {
public:
    explicit SoftwareWindowPainter(SDL_Window* window);
    ~SoftwareWindowPainter();
    SoftwareWindowPainter(const SoftwareWindowPainter&) = delete;
    SoftwareWindowPainter& operator=(const SoftwareWindowPainter&) = delete;

    // Brings the kept frame up to date with the scene and puts what changed on the
    // window; all of it when `whole` (the window lost its pixels, e.g. when uncovered).
    // False when no frame of that size, or no window surface, can be had.
    // `width` x `height` is the window's drawable size, `view` the game's screen in it.
    bool Paint(SceneRenderer& scene, int width, int height, const WindowViewport& view, Color background, bool whole);
    // The window changed size: its surface is made anew, with none of the frame on it,
    // even when it comes back at the same place and size.
    void WindowResized() { surfaceLost_ = true; }
    // Whether the last paint put anything new on the window.
    bool changed() const { return changed_; }
    // The kept frame: what the window shows after a paint. Null before the first one.
    FrameContext* frame();
    // Whether the frame is drawn straight on the window's surface (statistics, tests).
    bool onSurface() const { return onSurface_ != nullptr; }

private:
    // Sets up where the frame is drawn for this surface and viewport; true when it can be.
    bool Prepare(SDL_Surface* surface, const WindowViewport& view);
    bool DrawOnSurface(SDL_Surface* surface, const WindowViewport& view);
    bool Resize(int width, int height);
    FrameContext& context();
    void Copy(const PixelRect& rect, SDL_Surface* to);
    // Fills the bars when their colour changed (or always when `always`); true when it filled.
    bool FillBars(SDL_Surface* to, int width, int height, bool always);

    SDL_Window* window_;
    std::unique_ptr<PixmanRenderContext> onSurface_;  // over the window surface's pixels
    std::unique_ptr<PixmanTarget> target_;            // a frame of its own, for other formats
    SurfacePtr frameSurface_;  // over the frame's pixels: its edge colour, blits to other formats
    RetainedFrame retained_;
    SDL_Surface* shown_ = nullptr;  // the window surface last painted
    void* shownPixels_ = nullptr;   // and its pixels
    WindowViewport view_;           // where the frame sits on the window
    SDL_Color barColour_{0, 0, 0, 0};
    bool resized_ = false;          // the kept frame is new: the window needs all of it
    bool surfaceLost_ = false;
    bool changed_ = false;
};

}  // namespace eng
