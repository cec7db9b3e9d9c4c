/*
 * Builds multi-rectangle drawing and PNG saving from the clip, fill and read-back calls that a
 * concrete context supplies.
 */
#include "platform/render/FrameContext.h"

#include "platform/render/PictureCodec.h"

namespace eng {

void FrameContext::DrawWithin(const PixelRect* rects, int count, const std::function<void()>& draw) {
    // With no rectangles `draw` never runs.
    for (int i = 0; i < count; ++i) {
        PushClip(rects[i].ToRect());
        draw();
        PopClip();
    }
}

void FrameContext::FillRects(const PixelRect* rects, int count, Color color) {
    for (int i = 0; i < count; ++i) FillRect(rects[i].ToRect(), color);
}

bool FrameContext::SavePng(const std::string& file, std::string& error) const {
    const PixelImage pixels = ReadPixels(error);
    // ReadPixels has already put the reason in `error`.
    if (pixels.empty()) return false;
    return PictureCodec::Installed().SavePng(pixels, file, error);
}

}  // namespace eng
