#pragma once
// An off-screen target of a fixed size drawn with pixman: an ARGB surface and the
// PixmanRenderContext over it. The headless game, the automation driver's screenshots
// and the benchmarks draw through it; it keeps its pixels between frames, so a
// RetainedFrame can draw again only what changed. Main thread only.
#include <memory>

#include "platform/render/PixmanRenderContext.h"

struct SDL_Surface;

namespace eng {

class PixmanTarget {
public:
    // A target of width x height pixels; check ok() (a size that cannot be allocated fails).
    PixmanTarget(int width, int height);
    ~PixmanTarget();
    PixmanTarget(const PixmanTarget&) = delete;
    PixmanTarget& operator=(const PixmanTarget&) = delete;

    bool ok() const { return context_ && context_->ok(); }
    PixmanRenderContext& context() { return *context_; }
    // The pixels (premultiplied ARGB8888), owned by the target.
    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;

private:
    void* pixels_ = nullptr;                // the surface's, in PixelMemory
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<PixmanRenderContext> context_;
};

}  // namespace eng
