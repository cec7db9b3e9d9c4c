/*
 * Keeps textures of pictures already scaled to the size they are drawn at, within limits on both
 * count and bytes. Find returns a cached copy or null, and makes a new copy only when the same
 * request was also made in an earlier frame. The list runs from most to least recently used and
 * the map points into it, so both must change together, as Insert and Erase do. A changed version
 * drops all copies of that owner.
 */
#include "platform/sdl/ScaledCopyCache.h"

#include <functional>
#include <vector>

#include "platform/sdl/SdlPixels.h"

namespace eng {

namespace {

// Folds in one value at a time, with the result depending on order, so that swapped fields such as
// x and y tend to hash differently.
void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

bool Inside(const SDL_Rect& r, const PixelImage& pixels) {
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= pixels.width() && r.y + r.h <= pixels.height();
}

}  // namespace

std::size_t ScaledCopyCache::KeyHash::operator()(const Key& key) const {
    std::size_t seed = std::hash<const void*>{}(key.owner);
    for (int part : {static_cast<int>(key.version), key.x, key.y, key.w, key.h, key.width, key.height, key.mode}) {
        Mix(seed, static_cast<std::size_t>(part));
    }
    return seed;
}

ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer, std::size_t maxEntries, std::size_t maxBytes)
    : renderer_(renderer), maxEntries_(maxEntries), maxBytes_(maxBytes) {}

ScaledCopyCache::~ScaledCopyCache() {
    for (Entry& entry : order_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* ScaledCopyCache::Find(const Request& request) {
    if (!request.pixels || request.width <= 0 || request.height <= 0) return nullptr;
    const Key key{request.owner,     request.version,  request.source.x, request.source.y,
                  request.source.w,  request.source.h, request.width,    request.height,
                  static_cast<int>(request.mode)};
    if (auto found = entries_.find(key); found != entries_.end()) {
        // Moves the entry to the front as the most recently used. Splicing keeps list iterators
        // valid, so the map needs no update.
        order_.splice(order_.begin(), order_, found->second);
        return found->second->texture;
    }
    // Four bytes per RGBA pixel: a 200 by 100 copy counts as 80000.
    const std::size_t bytes = static_cast<std::size_t>(request.width) * static_cast<std::size_t>(request.height) * 4u;
    // The limits are tested first, so a copy that could never fit leaves no record in asked_.
    if (bytes > maxBytes_ || maxEntries_ == 0 || !SeenInEarlierFrame(key)) return nullptr;
    // New pixels make every copy of the old ones useless.
    if (auto known = versions_.find(request.owner); known != versions_.end() && known->second != request.version) {
        Forget(request.owner);
    }
    SDL_Texture* made = Make(request);
    if (!made) return nullptr;
    versions_[request.owner] = request.version;
    Insert(key, made, bytes);
    return made;
}

// Asked first in frame 7, a key is recorded and refused, and refused again within frame 7; in
// frame 8 it passes and its record is removed. If the copy then fails or is evicted later, the key
// has to qualify again.
bool ScaledCopyCache::SeenInEarlierFrame(const Key& key) {
    auto [asked, first] = asked_.try_emplace(key, frame_);
    if (first) {
        // Sizes asked for only once pile up during animations; start the record afresh
        // rather than let it grow without end.
        if (asked_.size() > maxEntries_ * 4) {
            asked_.clear();
            asked_.emplace(key, frame_);
        }
        return false;
    }
    if (asked->second == frame_) return false;
    asked_.erase(asked);
    return true;
}

SDL_Texture* ScaledCopyCache::Make(const Request& request) const {
    // The source rectangle must lie wholly within the picture, since the stretch reads straight
    // from its pixels.
    if (!request.pixels || request.pixels->empty() || !Inside(request.source, *request.pixels)) return nullptr;
    const SurfacePtr source = SurfaceOver(*request.pixels);
    if (!source) return nullptr;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, request.width, request.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!scaled) return nullptr;
    // The same filter the renderer applies when it scales the picture itself.
    const int stretched = request.mode == SDL_ScaleModeNearest
                              ? SDL_SoftStretch(source.get(), &request.source, scaled, nullptr)
                              : SDL_SoftStretchLinear(source.get(), &request.source, scaled, nullptr);
    SDL_Texture* texture = stretched == 0 ? SDL_CreateTextureFromSurface(renderer_, scaled) : nullptr;
    // The texture holds its own copy of the pixels, so the surface can go whether or not that step
    // succeeded.
    SDL_FreeSurface(scaled);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Find has already refused a zero entry limit and copies above the byte limit, so neither
// subtraction can wrap. With a limit of 1000 bytes and a new copy of 300, old ones go until at
// most 700 remain.
void ScaledCopyCache::Insert(const Key& key, SDL_Texture* texture, std::size_t bytes) {
    // Room first, so the newest copy is never the one pushed out.
    EvictOver(maxEntries_ - 1, maxBytes_ - bytes);
    order_.push_front({key, texture, bytes});
    entries_[key] = order_.begin();
    bytes_ += bytes;
}

void ScaledCopyCache::EvictOver(std::size_t entries, std::size_t bytes) {
    while (!order_.empty() && (order_.size() > entries || bytes_ > bytes)) Erase(std::prev(order_.end()));
}

void ScaledCopyCache::Erase(Order::iterator entry) {
    SDL_DestroyTexture(entry->texture);
    bytes_ -= entry->bytes;
    // The key lives inside the list node, so the map entry has to go before the node does.
    entries_.erase(entry->key);
    order_.erase(entry);
}

void ScaledCopyCache::Forget(const void* owner) {
    versions_.erase(owner);
    // Matches are gathered first because Erase removes the very node the loop would step on from.
    std::vector<Order::iterator> doomed;
    for (auto entry = order_.begin(); entry != order_.end(); ++entry) {
        if (entry->key.owner == owner) doomed.push_back(entry);
    }
    for (Order::iterator entry : doomed) Erase(entry);
    std::erase_if(asked_, [owner](const auto& asked) { return asked.first.owner == owner; });
}

}  // namespace eng
