#include "platform/render/Texture.h"

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace eng {

namespace {

std::atomic<std::uint64_t> nextTextureId{1};

// Whether every pixel that shows is white, and whether every pixel shows fully.
void Examine(SDL_Surface* surface, bool& white, bool& opaque) {
    white = false;
    opaque = false;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return;
    const bool lockNeeded = SDL_MUSTLOCK(surface);
    if (lockNeeded && SDL_LockSurface(surface) != 0) return;
    white = true;
    opaque = true;
    for (int y = 0; y < surface->h && (white || opaque); ++y) {
        const auto* in = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x, in += 4) {
            if (in[3] != 255) opaque = false;
            if (in[3] != 0 && (in[0] != 255 || in[1] != 255 || in[2] != 255)) white = false;
        }
    }
    if (lockNeeded) SDL_UnlockSurface(surface);
}

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string path, bool placeholder)
    : path_(std::move(path)), placeholder_(placeholder), id_(nextTextureId.fetch_add(1)) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    surface_ = surface;
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

const Texture::PixelFacts& Texture::Facts() const {
    if (facts_.version != version_) {
        facts_ = {};
        facts_.version = version_;
        Examine(surface_, facts_.white, facts_.opaque);
    }
    return facts_;
}

const OpaqueCross& Texture::opaqueCross() const {
    Facts();
    if (!facts_.crossKnown) {
        facts_.cross = !surface_ ? OpaqueCross{} : facts_.opaque ? OpaqueCross::Whole() : OpaqueCross::Of(surface_);
        facts_.crossKnown = true;
    }
    return facts_.cross;
}

Texture::~Texture() {
    if (gpu_.texture && gpu_.release) gpu_.release(gpu_.texture);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace eng
