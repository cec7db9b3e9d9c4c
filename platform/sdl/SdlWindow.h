#pragma once
// The game's window: portrait, resizable, high-DPI aware, with a renderer (accelerated
// where the system has one, else software) and the render context over it. The screen
// the game sees is the window's drawable area in pixels. Main thread only.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/sdl/SdlRenderContext.h"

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

    // Opens the window `width` x `height` points, or fitted to the desktop when either is
    // zero. False (with the reason logged) when no window can be made.
    bool Open(const std::string& title, int width, int height);
    bool isOpen() const { return window_ != nullptr; }
    // Whether the window can be seen (not minimised or hidden): only then is it drawn.
    bool isShown() const;

    SdlRenderContext& context() { return *context_; }
    SDL_Window* window() const { return window_; }
    // The drawable area in pixels (larger than the window's points on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    // From window points (mouse events) to drawable pixels.
    Vec2 WindowToDrawable(float x, float y) const;
    void SetIcon(SDL_Surface* icon);
    void Present();
    bool isSoftware() const { return software_; }

    // Portrait at the phone aspect 1080x2340, about 90% of the usable desktop height.
    static void FitToDesktop(int& width, int& height);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderContext> context_;
    bool software_ = false;
};

}  // namespace eng
