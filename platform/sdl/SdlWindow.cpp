/*
 * Opens and runs the game's window over SDL, drawing either through an accelerated renderer or
 * through the window's own surface. Open settles a size, makes the window hidden, restores its
 * place and full-screen state, then probes the renderer and lets ChooseDrawPath decide which path
 * stays. On the software path the renderer is dropped before the window surface is requested, and
 * a null renderer_ is what later steers the size queries and Present. Mouse positions go from
 * window points to drawable pixels and then to screen pixels inside the letterbox view. The
 * windowed place and size are kept across full screen, so they can be reported and put back.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr float kPhoneWidth = 1080.0f;
constexpr float kPhoneHeight = 2340.0f;
constexpr float kDesktopShare = 0.9f;

}  // namespace

SdlWindow::~SdlWindow() {
    context_.reset();  // its copies of pictures go before the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Takes 90% of the usable height first and derives the width from the phone aspect. A usable area
// of 1920x1040 gives h = 936 and w = 936 * 1080 / 2340 = 432. Without usable bounds it works from
// 800x900.
void SdlWindow::FitToDesktop(int& width, int& height) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 800, 900};
    float h = static_cast<float>(usable.h) * kDesktopShare;
    float w = h * kPhoneWidth / kPhoneHeight;
    // Here the width limits instead: a usable 400x1000 first gives about 415x900, which is over
    // 360, so the result is 360x780.
    if (w > static_cast<float>(usable.w) * kDesktopShare) {  // a desktop taller than wide
        w = static_cast<float>(usable.w) * kDesktopShare;
        h = w * kPhoneHeight / kPhoneWidth;
    }
    width = std::max(1, static_cast<int>(std::lround(w)));
    height = std::max(1, static_cast<int>(std::lround(h)));
}

namespace {

// Whether a window at (x, y), `width` points wide, shows at least a grip of its title
// bar on some display.
bool OnSomeDisplay(int x, int y, int width) {
    constexpr int kGrip = 48;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
        const SDL_Rect window{x, y, width, kGrip};
        SDL_Rect overlap;
        // At least 48 points across and 24 down must be visible. On a display whose usable area
        // starts at y = 0, a window at y = -24 still passes and one at y = -25 does not.
        if (SDL_IntersectRect(&bounds, &window, &overlap) && overlap.w >= kGrip && overlap.h >= kGrip / 2) return true;
    }
    return false;
}

}  // namespace

// Compares sizes only, one display at a time: the window's position plays no part, and an exact
// match fits.
bool SdlWindow::FitsSomeDisplay(int width, int height) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && width <= bounds.w && height <= bounds.h) return true;
    }
    return false;
}

bool SdlWindow::MakeWindow(const std::string& title, int width, int height, bool openGl) {
    // Hidden until its first frame is drawn; with OpenGL from the start, else SDL would
    // replace the window with an OpenGL one when the renderer is made.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (openGl) flags |= SDL_WINDOW_OPENGL;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
    return window_ != nullptr;
}

// Makes the accelerated renderer and asks what it is. A software OpenGL has to be made
// to be recognised; it is dropped again if the kept frame is chosen.
DrawPathProbe SdlWindow::ProbeAccelerated(bool gpuDevice) {
    DrawPathProbe probe;
    probe.gpuDevice = gpuDevice;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        Log::Info(std::string("No accelerated renderer: ") + SDL_GetError());
        // The probe goes back with only gpuDevice filled in, and renderer_ stays null.
        return probe;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        probe.acceleratedRenderer = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        Log::Info(std::string("Renderer: ") + info.name);
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // A context is current only when the renderer just made draws through OpenGL; with another
    // backend glRenderer keeps its default. The function is looked up through SDL, so nothing here
    // links to OpenGL directly.
    if (SDL_GL_GetCurrentContext()) {
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            if (const unsigned char* name = getString(kGlRenderer)) probe.glRenderer = reinterpret_cast<const char*>(name);
        }
    }
    return probe;
}

void SdlWindow::DropRenderer() {
    // The context holds textures made on this renderer, so it has to go first, as in the
    // destructor.
    context_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

bool SdlWindow::Open(const std::string& title, Placement placement, const DrawPathRequest& option,
                     const DrawPathRequest& environment) {
    int width = placement.width, height = placement.height;
    if (width <= 0 || height <= 0) FitToDesktop(width, height);
    const bool gpuDevice = HasGpuDevice();
    const bool tryAccelerated = ShouldTryAccelerated(option, environment, gpuDevice);
    if (!MakeWindow(title, width, height, tryAccelerated)) return false;
    // Needs both coordinates; otherwise the window stays centred, as MakeWindow placed it.
    if (placement.x && placement.y && OnSomeDisplay(*placement.x, *placement.y, width)) {
        SDL_SetWindowPosition(window_, *placement.x, *placement.y);
    }
    // Comes after the positioning, because SetFullscreen records the current place as the one to
    // return to.
    if (placement.fullscreen) SetFullscreen(true);
    DrawPathProbe probe;
    probe.gpuDevice = gpuDevice;
    if (tryAccelerated) probe = ProbeAccelerated(gpuDevice);
    const DrawPathChoice choice = ChooseDrawPath(option, environment, probe);
    path_ = choice.path;
    Log::Info(std::string("Drawing path: ") + DrawPathName(path_) + " (" + choice.reason + ")");
    if (path_ == WindowDrawPath::Accelerated) {
        context_ = std::make_unique<SdlRenderContext>(renderer_);
        return true;
    }
    // SDL does not allow a window surface to be combined with a renderer on the same window, so
    // the probed one must be gone before SDL_GetWindowSurface.
    DropRenderer();
    // The window's surface is the platform's own framebuffer, not a texture on another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window_)) {
        Log::Error(std::string("The window has no surface to draw on: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlWindow::Show() {
    // shown_ is never cleared, so a window hidden or minimised later is not brought back by
    // another call.
    if (shown_ || !window_) return;
    shown_ = true;
    SDL_ShowWindow(window_);
}

void SdlWindow::PointSize(int& width, int& height) const {
    width = 0;
    height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

int SdlWindow::drawableWidth() const {
    int w = 0, h = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else if (window_) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0, h = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else if (window_) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return h;
}

Vec2 SdlWindow::WindowToDrawable(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    // Each axis is scaled by pixels per point: with a window 400 points wide and 800 pixels
    // drawable, x = 100 becomes 200. The check above prevents a division by zero.
    return {x * static_cast<float>(drawableWidth()) / static_cast<float>(ww),
            y * static_cast<float>(drawableHeight()) / static_cast<float>(wh)};
}

Vec2 SdlWindow::WindowToScreen(float x, float y) const {
    const Vec2 drawable = WindowToDrawable(x, y);
    const WindowViewport view = viewport();
    // A point in the left or top bar comes out negative, and one in the right or bottom bar lies
    // beyond the view's size.
    return {drawable.x - static_cast<float>(view.x), drawable.y - static_cast<float>(view.y)};
}

SdlWindow::Placement SdlWindow::placement() const {
    if (!window_) return {};
    if (fullscreen()) {
        // SDL would report the full-screen size here, so the saved windowed values are returned
        // with the flag set.
        Placement kept = windowed_;
        kept.fullscreen = true;
        return kept;
    }
    Placement now;
    int x = 0, y = 0;
    SDL_GetWindowSize(window_, &now.width, &now.height);
    SDL_GetWindowPosition(window_, &x, &y);
    now.x = x;
    now.y = y;
    return now;
}

void SdlWindow::Resize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    // Leaving full screen puts the saved size back, so this must come before the new size is set
    // or it would be overwritten.
    if (fullscreen()) SetFullscreen(false);
    SDL_SetWindowSize(window_, width, height);
}

bool SdlWindow::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain full-screen bit, so a non-zero test matches
    // either kind of full screen.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (on) {
        // Must be read before the switch: once full screen is on, placement() returns windowed_
        // itself.
        windowed_ = placement();
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
        return;
    }
    // Not every window manager (or none) gives the old size back by itself.
    if (!on && windowed_.width > 0 && windowed_.height > 0) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        if (windowed_.x && windowed_.y) SDL_SetWindowPosition(window_, *windowed_.x, *windowed_.y);
    }
}

bool SdlWindow::SavePng(const std::string& file, std::string& error) {
    SDL_Surface* pixels = nullptr;
    if (context_) {
        pixels = context_->ReadOutput(error);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        // The window owns its surface, so a converted copy is made. Both branches thus leave a
        // surface that this method frees.
        pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        if (!pixels) error = SDL_GetError();
    } else {
        error = SDL_GetError();
    }
    if (!pixels) return false;
    const bool saved = IMG_SavePNG(pixels, file.c_str()) == 0;
    if (!saved) error = IMG_GetError();
    SDL_FreeSurface(pixels);
    return saved;
}

void SdlWindow::SetIcon(SDL_Surface* icon) {
    if (window_ && icon) SDL_SetWindowIcon(window_, icon);
}

void SdlWindow::Present() {
    // Does nothing on the software path, where renderer_ is null.
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool SdlWindow::isShown() const {
    if (!window_) return false;
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

}  // namespace eng
