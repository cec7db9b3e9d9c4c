#pragma once
// A picture in memory. The pixels stay in an SDL surface (RGBA32) so that both the
// window's renderer and the off-screen one can make their GPU copy from it; the copy
// is made lazily by the render context that draws it.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace eng {

class Texture {
public:
    // Takes ownership of `surface` (converted to RGBA32 if needed).
    Texture(SDL_Surface* surface, std::string path, bool placeholder = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& path() const { return path_; }  // resource path, e.g. "Skin/CardBack/b4"
    bool isPlaceholder() const { return placeholder_; }
    // Never shared by two textures of one run, even when one takes the other's memory,
    // so a drawing can be known to be the same picture from one frame to the next.
    std::uint64_t id() const { return id_; }
    SDL_Surface* surface() const { return surface_; }
    // Bumped when the pixels change, so render contexts refresh their copies.
    unsigned version() const { return version_; }
    void MarkPixelsChanged() { ++version_; }

    // Opaque per-context cache slot (the render context stores its GPU copy here).
    struct GpuCopy {
        void* context = nullptr;
        void* texture = nullptr;
        unsigned version = 0;
        void (*release)(void* texture) = nullptr;
    };
    GpuCopy& gpuCopy() const { return gpu_; }

    // Nine-slice borders in pixels (left, bottom, right, top); zero when not sliced.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    };
    const Border& border() const { return border_; }
    void SetBorder(Border border) { border_ = border; }

private:
    SDL_Surface* surface_ = nullptr;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool placeholder_ = false;
    unsigned version_ = 1;
    std::uint64_t id_;
    Border border_;
    mutable GpuCopy gpu_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
