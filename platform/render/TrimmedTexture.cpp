#include "platform/render/TrimmedTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/render/PixelRect.h"

namespace eng {

namespace {

// The clear texel kept round what shows: bilinear filtering reaches one texel out.
constexpr int kMargin = 1;

// The smallest box (in texels) holding every texel with some alpha (RGBA32: alpha is the fourth byte).
PixelRect ShowingBox(SDL_Surface& surface) {
    PixelRect box{surface.w, surface.h, 0, 0};
    const auto* rows = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        for (int x = 0; x < surface.w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

SDL_Surface* CopyOf(SDL_Surface& surface, const PixelRect& box) {
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, box.right - box.left, box.bottom - box.top, 32, SDL_PIXELFORMAT_RGBA32);
    if (!copy) return nullptr;
    const auto* from = static_cast<const std::uint8_t*>(surface.pixels);
    auto* to = static_cast<std::uint8_t*>(copy->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(copy->w) * 4;
    for (int y = 0; y < copy->h; ++y) {
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * copy->pitch,
                    from + static_cast<std::ptrdiff_t>(box.top + y) * surface.pitch + box.left * 4, rowBytes);
    }
    return copy;
}

}  // namespace

const TexturePtr& TrimmedTexture::Of(const TexturePtr& source) {
    if (!source) {
        trimmed_.reset();
        part_ = {};
        sourceId_ = 0;
        return trimmed_;
    }
    if (source->id() != sourceId_ || source->version() != sourceVersion_) Trim(source);
    return trimmed_;
}

void TrimmedTexture::Trim(const TexturePtr& source) {
    sourceId_ = source->id();
    sourceVersion_ = source->version();
    trimmed_ = source;
    part_ = {};
    SDL_Surface* surface = source->surface();
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface)) return;

    PixelRect box = ShowingBox(*surface);
    if (box.empty()) {
        trimmed_.reset();
        return;
    }
    const PixelRect whole{0, 0, surface->w, surface->h};
    box = PixelRect{box.left - kMargin, box.top - kMargin, box.right + kMargin, box.bottom + kMargin}.Intersect(whole);
    if (box == whole) return;
    SDL_Surface* copy = CopyOf(*surface, box);
    if (!copy) return;  // the whole picture still draws right, only slower
    // The same path: it is the same picture, only cut to size.
    trimmed_ = std::make_shared<Texture>(copy, source->path());
    const auto w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
    part_ = {static_cast<float>(box.left) / w, static_cast<float>(box.top) / h, static_cast<float>(box.right) / w,
             static_cast<float>(box.bottom) / h};
}

}  // namespace eng
