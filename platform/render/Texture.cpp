#include "platform/render/Texture.h"

#include <SDL.h>

#include <atomic>

namespace eng {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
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

Texture::~Texture() {
    if (gpu_.texture && gpu_.release) gpu_.release(gpu_.texture);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace eng
