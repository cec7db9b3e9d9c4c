#pragma once
// The game's window: portrait, resizable, high-DPI aware, drawn one of two ways (see
// WindowDrawPath): through an accelerated renderer and the render context over it, or
// (without a GPU) through the window's own surface, which a SoftwareWindowPainter fills.
// The window is made hidden and shown with its first frame, so the player never sees an
// empty one. The screen the game sees is the part of the window's drawable area that
// WindowLetterbox fits the portrait layout into, in pixels; the rest are bars. Main
// thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/sdl/SdlRenderContext.h"
#include "platform/sdl/WindowDrawPath.h"
#include "platform/sdl/WindowLetterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Where the window goes and how big it is, in points. A zero size is fitted to the
    // desktop; a place that is not given, or would leave the window off every display,
    // is the desktop's centre.
    struct Placement {
        int width = 0, height = 0;
        std::optional<int> x, y;
        bool fullscreen = false;
    };
    // Opens the window at `placement`, hidden, with the drawing path chosen from the
    // forcing requests and what the machine has. False (with the reason logged) when no
    // window can be made.
    bool Open(const std::string& title, Placement placement, const DrawPathRequest& option,
              const DrawPathRequest& environment);
    bool isOpen() const { return window_ != nullptr; }
    // Whether the window can be seen (not minimised or hidden): only then is it drawn,
    // the first frame apart, which is drawn before the window is shown.
    bool isShown() const;
    bool wasShown() const { return shown_; }
    // Shows the window (once; it blocks until the window is on the screen).
    void Show();

    WindowDrawPath drawPath() const { return path_; }
    // The accelerated path's render context; only there.
    SdlRenderContext& context() { return *context_; }
    SDL_Window* window() const { return window_; }
    // The window's size in points, as the windowing system has it now.
    void PointSize(int& width, int& height) const;
    // The drawable area in pixels (larger than the window's points on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    // The game's screen inside the drawable area, for its size now.
    WindowViewport viewport() const { return WindowLetterbox::Fit(drawableWidth(), drawableHeight()); }
    // From window points (mouse events) to drawable pixels.
    Vec2 WindowToDrawable(float x, float y) const;
    // From window points to the game's screen pixels (origin at the viewport's corner).
    Vec2 WindowToScreen(float x, float y) const;
    // The window's place and size now (the size it had before going full screen while it is).
    Placement placement() const;
    // Asks for a new size in points (left full screen first); the resize event follows.
    void Resize(int width, int height);
    bool fullscreen() const;
    // Full screen on the desktop's resolution, or back to the window it was.
    void SetFullscreen(bool on);
    // What the window shows now, bars included, as a PNG.
    bool SavePng(const std::string& file, std::string& error);
    void SetIcon(SDL_Surface* icon);
    // Puts the accelerated renderer's frame on the screen (the software path updates its
    // rectangles itself).
    void Present();

    // Portrait at the phone aspect 1080x2340, about 90% of the usable desktop height.
    static void FitToDesktop(int& width, int& height);
    // Whether a window of `width` x `height` points fits on some display's usable area.
    static bool FitsSomeDisplay(int width, int height);

private:
    bool MakeWindow(const std::string& title, int width, int height, bool openGl);
    DrawPathProbe ProbeAccelerated(bool gpuDevice);
    void DropRenderer();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderContext> context_;
    WindowDrawPath path_ = WindowDrawPath::Software;
    bool shown_ = false;
    Placement windowed_;  // the place and size before full screen
};

}  // namespace eng
