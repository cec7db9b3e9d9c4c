#pragma once
// The off-screen back end: a software renderer drawing into an RGBA surface of a fixed
// size. The automation driver, tests and benchmarks draw through it. Main thread only.
#include <memory>

#include "platform/sdl/SdlRenderContext.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class OffscreenTarget {
public:
    // A target of width x height pixels; check ok() (a size SDL cannot allocate fails).
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return context_ != nullptr; }
    SdlRenderContext& context() { return *context_; }
    // The pixels drawn so far (RGBA32), owned by the target.
    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderContext> context_;
};

}  // namespace eng
