#pragma once
// A picture in memory. The pixels stay in a PixelImage (RGBA, straight alpha) so that
// every render context can make its own copy from them (the window's renderer a GPU
// texture, the off-screen one premultiplied pictures), lazily, when it first draws it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/OpaqueCross.h"
#include "platform/render/PixelImage.h"

namespace eng {

// Owned through TexturePtr; caches of copies watch it through weak_from_this, so a
// copy of a picture that died or changed goes with it.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Empty `pixels` make a texture with nothing to draw.
    Texture(PixelImage pixels, std::string path, bool placeholder = false);
    // Pixels reduced from a picture of artWidth x artHeight.
    Texture(PixelImage pixels, std::string path, int artWidth, int artHeight);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The texels held, which is what render contexts draw from.
    int width() const { return width_; }
    int height() const { return height_; }
    // The size of the picture as drawn by its artist (its file's size): layouts size
    // images and slice borders by it. Larger than width() x height() when the picture
    // is held reduced to the size the window shows it at.
    int artWidth() const { return artWidth_; }
    int artHeight() const { return artHeight_; }
    // Swaps in other pixels for the same picture (the file read again at another size),
    // keeping its art size; the render contexts refresh their copies.
    void ReplacePixels(PixelImage pixels);
    const std::string& path() const { return path_; }  // resource path, e.g. "Skin/CardBack/b4"
    bool isPlaceholder() const { return placeholder_; }
    // Never shared by two textures of one run, even when one takes the other's memory,
    // so a drawing can be known to be the same picture from one frame to the next.
    std::uint64_t id() const { return id_; }
    bool hasPixels() const { return !pixels_.empty(); }
    const PixelImage& pixels() const { return pixels_; }
    // For changing the pixels in place; call MarkPixelsChanged afterwards.
    PixelImage& pixels() { return pixels_; }
    // Bumped when the pixels change, so render contexts refresh their copies.
    unsigned version() const { return version_; }
    void MarkPixelsChanged() { ++version_; }

    // What the pixels are like, worked out when first asked and again after they change:
    // whether every pixel that shows is white (a glyph, a mask) and whether every pixel
    // shows fully. False without pixels.
    bool white() const { return Facts().white; }
    bool opaque() const { return Facts().opaque; }
    // The part whose every pixel is opaque; none without pixels.
    const OpaqueCross& opaqueCross() const;

    // Opaque per-context cache slot (the render context stores its GPU copy here).
    struct GpuCopy {
        void* context = nullptr;
        void* texture = nullptr;
        unsigned version = 0;
        void (*release)(void* texture) = nullptr;
    };
    GpuCopy& gpuCopy() const { return gpu_; }

    // Nine-slice borders in art pixels (left, bottom, right, top); zero when not sliced.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    };
    const Border& border() const { return border_; }
    void SetBorder(Border border) { border_ = border; }

private:
    struct PixelFacts {
        unsigned version = 0;  // 0: not worked out yet
        bool white = false;
        bool opaque = false;
        bool crossKnown = false;  // the cross is worked out only when asked for
        OpaqueCross cross;
    };
    const PixelFacts& Facts() const;

    PixelImage pixels_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    int artWidth_ = 0;
    int artHeight_ = 0;
    bool placeholder_ = false;
    unsigned version_ = 1;
    std::uint64_t id_;
    Border border_;
    mutable GpuCopy gpu_;
    mutable PixelFacts facts_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
