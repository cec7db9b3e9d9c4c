#pragma once
// Pictures already scaled to the size they are drawn at, for the software renderer.
//
// The software renderer scales a blended copy anew every time it draws it, which costs
// far more than a plain blended copy. This cache keeps, per (picture, version, source
// rectangle, destination size), a texture of the source rectangle scaled once to that
// size, so the picture is then drawn without scaling. A size is only worth keeping once
// it is asked for in two different frames: a card turning over changes its width every
// frame and would otherwise fill the cache with sizes never seen again.
//
// Bounded by a count and a byte budget, least recently used first out. The textures
// belong to the renderer given at construction, which must outlive the cache.
// Main thread only.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "platform/render/PixelImage.h"

namespace eng {

class ScaledCopyCache {
public:
    static constexpr std::size_t kDefaultMaxEntries = 256;
    static constexpr std::size_t kDefaultMaxBytes = 64u * 1024u * 1024u;

    explicit ScaledCopyCache(SDL_Renderer* renderer, std::size_t maxEntries = kDefaultMaxEntries,
                             std::size_t maxBytes = kDefaultMaxBytes);
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // What to scale: `owner` names the picture (it must stay unique while the picture
    // lives), `pixels` holds it, `mode` is how the renderer would have scaled it.
    struct Request {
        const void* owner = nullptr;
        unsigned version = 0;
        const PixelImage* pixels = nullptr;
        SDL_Rect source{};
        int width = 0;
        int height = 0;
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
    };

    // The scaled copy (blend mode BLEND), or null when the caller should draw the slow
    // way: the size is new this frame, or the copy could not be made.
    SDL_Texture* Find(const Request& request);
    // Starts a new frame for the two-frames rule.
    void NextFrame() { ++frame_; }
    // Drops every copy of a picture (it is going away).
    void Forget(const void* owner);

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Key {
        const void* owner;
        unsigned version;
        int x, y, w, h;
        int width, height;
        int mode;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        SDL_Texture* texture;
        std::size_t bytes;
    };
    using Order = std::list<Entry>;  // most recently used first

    SDL_Texture* Make(const Request& request) const;
    void Insert(const Key& key, SDL_Texture* texture, std::size_t bytes);
    void EvictOver(std::size_t entries, std::size_t bytes);
    void Erase(Order::iterator entry);
    bool SeenInEarlierFrame(const Key& key);

    SDL_Renderer* renderer_;
    std::size_t maxEntries_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    Order order_;
    std::unordered_map<Key, Order::iterator, KeyHash> entries_;
    std::unordered_map<const void*, unsigned> versions_;   // the version each picture is cached at
    std::unordered_map<Key, std::uint64_t, KeyHash> asked_;  // sizes asked for once, and in which frame
};

}  // namespace eng
