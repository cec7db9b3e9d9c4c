#pragma once
// A render context over a target that holds pixels: the window's renderer, an
// off-screen surface. Beyond drawing, a frame can be started on it (with or without
// clearing), parts of it filled, and what it shows read back.
#include <string>

#include "platform/render/RenderContext.h"

struct SDL_Surface;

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

    // Whether every pixel of `texture` is opaque; a context that cannot tell says no.
    virtual bool IsOpaque(const Texture& texture) { (void)texture; return false; }

    // The pixels now in the target as a new RGBA32 surface (the caller frees it), or
    // null with the reason in `error`.
    virtual SDL_Surface* ReadPixels(std::string& error) const = 0;
    // Writes the pixels now in the target to a PNG file.
    bool SavePng(const std::string& file, std::string& error) const;
};

}  // namespace eng
