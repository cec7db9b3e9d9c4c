#pragma once
// Between the engine's pixel images and SDL surfaces, for the SDL back end only.
#include <memory>

#include "platform/render/PixelImage.h"

struct SDL_Surface;

namespace eng {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An RGBA32 surface over the image's own pixels, no copy: it must not outlive the
// image. Null for an empty image.
SurfacePtr SurfaceOver(const PixelImage& image);
// The surface's pixels as an image, converted to RGBA32 when they are in another
// format. Takes the surface over (an RGBA32 one lends its pixels to the image, no copy).
// Empty when the conversion fails.
PixelImage ImageFrom(SDL_Surface* surface);

}  // namespace eng
