#pragma once
// A render context over a target that holds pixels: the window's renderer, an
// off-screen surface. Beyond drawing, a frame can be started on it (with or without
// clearing), parts of it filled, and what it shows read back.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/OpaqueCross.h"
#include "platform/render/PixelImage.h"
#include "platform/render/PixelRect.h"
#include "platform/render/RenderContext.h"

namespace eng {

class FrameContext : public RenderContext {
public:
    // Clears the target and forgets any clip left over from the last frame.
    virtual void BeginFrame(Color clear) = 0;
    // Starts a frame that draws over what the target already shows: forgets any clip
    // left over from the last frame, clears nothing.
    virtual void StartFrame() = 0;
    // Sets a rectangle of screen pixels to `color` (replacing, not blending), whatever
    // clip is pushed.
    virtual void FillRect(Rect screenRect, Color color) = 0;

    // Runs `draw` with drawing restricted to the union of `rects` (which must not
    // overlap). By default it runs once per rectangle under PushClip; a context that can
    // clip to many rectangles at once runs it once.
    virtual void DrawWithin(const PixelRect* rects, int count, const std::function<void()>& draw);
    // Fills `count` rectangles that do not overlap, as FillRect does each.
    virtual void FillRects(const PixelRect* rects, int count, Color color);

    // The part of `texture` whose every pixel is opaque as this context draws it: the
    // whole of an opaque picture, all but the corners of a card with rounded corners,
    // none for a picture that shows through everywhere (or a context that cannot tell).
    // What an opaque part hides is never drawn.
    virtual OpaqueCross OpaqueParts(const Texture& texture) { (void)texture; return {}; }

    // Whether pixels of the target can be copied out and later back (CopyOut, CopyIn).
    virtual bool CanKeepPixels() const { return false; }
    // Appends the pixels of `rect` (which must lie inside the target) to `out`, row by row.
    virtual void CopyOut(const PixelRect& rect, std::vector<std::uint32_t>& out) const {
        (void)rect;
        (void)out;
    }
    // Puts back into `rect` the pixels CopyOut took from it, read from `in` at `from`.
    virtual void CopyIn(const PixelRect& rect, const std::vector<std::uint32_t>& in, std::size_t from) {
        (void)rect;
        (void)in;
        (void)from;
    }

    // A copy of the pixels now in the target (straight alpha), or an empty image with
    // the reason in `error`.
    virtual PixelImage ReadPixels(std::string& error) const = 0;
    // Writes the pixels now in the target to a PNG file, through the installed picture
    // codec.
    bool SavePng(const std::string& file, std::string& error) const;
};

}  // namespace eng
