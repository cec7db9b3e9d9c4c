#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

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

void SdlWindow::FitToDesktop(int& width, int& height) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 800, 900};
    float h = static_cast<float>(usable.h) * kDesktopShare;
    float w = h * kPhoneWidth / kPhoneHeight;
    if (w > static_cast<float>(usable.w) * kDesktopShare) {  // a desktop taller than wide
        w = static_cast<float>(usable.w) * kDesktopShare;
        h = w * kPhoneHeight / kPhoneWidth;
    }
    width = std::max(1, static_cast<int>(std::lround(w)));
    height = std::max(1, static_cast<int>(std::lround(h)));
}

bool SdlWindow::Open(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0) FitToDesktop(width, height);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = true;
    }
    if (!renderer_) {
        Log::Error(std::string("The window has no renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        Log::Info(std::string("Renderer: ") + info.name);
    }
    context_ = std::make_unique<SdlRenderContext>(renderer_);
    return true;
}

int SdlWindow::drawableWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

Vec2 SdlWindow::WindowToDrawable(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * static_cast<float>(drawableWidth()) / static_cast<float>(ww),
            y * static_cast<float>(drawableHeight()) / static_cast<float>(wh)};
}

void SdlWindow::SetIcon(SDL_Surface* icon) {
    if (window_ && icon) SDL_SetWindowIcon(window_, icon);
}

void SdlWindow::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool SdlWindow::isShown() const {
    if (!window_) return false;
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

}  // namespace eng
