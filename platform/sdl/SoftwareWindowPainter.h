#pragma once
// Paints the scene for a window without a GPU.
//
// The frame is kept in a PixmanTarget of the window's size and drawn again only where it
// changed (RetainedFrame); only the changed rectangles are copied to the window's own
// surface and handed to the windowing system, so a clock tick costs the clock's
// read-out rather than the whole window. The frame is the game's screen, which may sit
// inside the window with bars beside it (WindowLetterbox); the bars are filled again
// when the frame's edge colour changes. Main thread only; the window must outlive the
// painter.
#include <memory>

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
    // Whether the last paint put anything new on the window.
    bool changed() const { return changed_; }
    // The kept frame: what the window shows after a paint. Null before the first one.
    FrameContext* frame();

private:
    bool Resize(int width, int height);
    void Copy(const PixelRect& rect, SDL_Surface* to);
    // Fills the bars when their colour changed (or always when `always`); true when it filled.
    bool FillBars(SDL_Surface* to, int width, int height, bool always);

    SDL_Window* window_;
    std::unique_ptr<PixmanTarget> target_;
    SurfacePtr frameSurface_;  // over the target's pixels, for blits to other formats
    RetainedFrame retained_;
    SDL_Surface* shown_ = nullptr;  // the window surface last painted
    WindowViewport view_;           // where the frame sits on the window
    SDL_Color barColour_{0, 0, 0, 0};
    bool resized_ = false;          // the kept frame is new: the window needs all of it
    bool changed_ = false;
};

}  // namespace eng
