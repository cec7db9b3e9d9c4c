/*
 * Holds a picture's pixels with its sizes and run-wide id, and works out facts about the pixels on
 * demand. A version number ties these together: replacing pixels raises it, and the next question
 * about the facts sees the mismatch and scans again.
 */
#include "platform/render/Texture.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace eng {

namespace {

// Starts at 1, so 0 can stand for no texture, as TrimmedTexture uses it.
std::atomic<std::uint64_t> nextTextureId{1};

// Whether every pixel that shows is white, and whether every pixel shows fully.
void Examine(const PixelImage& pixels, bool& white, bool& opaque) {
    white = false;
    opaque = false;
    if (pixels.empty()) return;
    white = true;
    opaque = true;
    // Stops at the end of the row in which both answers have turned false.
    for (int y = 0; y < pixels.height() && (white || opaque); ++y) {
        const std::uint8_t* in = pixels.row(y);
        for (int x = 0; x < pixels.width(); ++x, in += 4) {
            if (in[3] != 255) opaque = false;
            if (in[3] != 0 && (in[0] != 255 || in[1] != 255 || in[2] != 255)) white = false;
        }
    }
}

}  // namespace

Texture::Texture(PixelImage pixels, std::string path, bool placeholder)
    : pixels_(std::move(pixels)),
      path_(std::move(path)),
      width_(pixels_.width()),
      height_(pixels_.height()),
      artWidth_(width_),
      artHeight_(height_),
      placeholder_(placeholder),
      id_(nextTextureId.fetch_add(1)) {}

Texture::Texture(PixelImage pixels, std::string path, int artWidth, int artHeight)
    : Texture(std::move(pixels), std::move(path)) {
    artWidth_ = artWidth;
    artHeight_ = artHeight;
}

void Texture::ReplacePixels(PixelImage pixels) {
    pixels_ = std::move(pixels);
    width_ = pixels_.width();
    height_ = pixels_.height();
    MarkPixelsChanged();
}

const Texture::PixelFacts& Texture::Facts() const {
    // facts_ starts at version 0 and version_ at 1, so the first call scans.
    if (facts_.version != version_) {
        facts_ = {};
        facts_.version = version_;
        Examine(pixels_, facts_.white, facts_.opaque);
    }
    return facts_;
}

const OpaqueCross& Texture::opaqueCross() const {
    // Must come first: it drops a cross worked out from older pixels.
    Facts();
    if (!facts_.crossKnown) {
        facts_.cross = pixels_.empty() ? OpaqueCross{} : facts_.opaque ? OpaqueCross::Whole() : OpaqueCross::Of(pixels_);
        facts_.crossKnown = true;
    }
    return facts_.cross;
}

Texture::~Texture() {
    // The copy is freed only when its maker left a release function.
    if (gpu_.texture && gpu_.release) gpu_.release(gpu_.texture);
}

}  // namespace eng
