#pragma once
// An off-screen target of a fixed size drawn with pixman: ARGB pixels and the
// PixmanRenderContext over it. The headless game, the automation driver's screenshots
// and the benchmarks draw through it; it keeps its pixels between frames, so a
// RetainedFrame can draw again only what changed. Main thread only.
#include <cstdint>
#include <memory>

#include "platform/render/PixmanRenderContext.h"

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
    // The pixels (premultiplied ARGB8888, rows stride() bytes apart), owned by the target.
    const std::uint32_t* pixels() const { return pixels_; }
    int stride() const { return width_ * 4; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::uint32_t* pixels_ = nullptr;  // in PixelMemory
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<PixmanRenderContext> context_;
};

}  // namespace eng
