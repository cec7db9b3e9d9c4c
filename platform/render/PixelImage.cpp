/*
 * Builds, fills and duplicates pixel buffers held through a shared pointer. Both constructors set
 * their fields only after every check has passed, so a rejected image stays in the default empty
 * state with zero sizes.
 */
#include "platform/render/PixelImage.h"

#include <cstdlib>
#include <cstring>

#include "platform/render/PixelMemory.h"

namespace eng {

PixelImage::PixelImage(int width, int height) {
    if (width <= 0 || height <= 0 || width > PixelMemory::kMaxSide || height > PixelMemory::kMaxSide) return;
    // The side limit keeps this within int: 16384 * 4 = 65536. The full size is multiplied as
    // size_t.
    const int stride = width * kBytesPerPixel;
    // calloc: a large cleared block comes straight from fresh, already zeroed pages.
    auto* memory = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 1));
    if (!memory) return;
    width_ = width;
    height_ = height;
    stride_ = stride;
    // Memory from calloc must go back through free, not the pointer's default delete.
    pixels_ = std::shared_ptr<std::uint8_t>(memory, [](std::uint8_t* p) { std::free(p); });
}

PixelImage::PixelImage(int width, int height, int stride, std::shared_ptr<std::uint8_t> pixels) {
    if (!pixels || width <= 0 || height <= 0 || stride < width * kBytesPerPixel) return;
    width_ = width;
    height_ = height;
    stride_ = stride;
    pixels_ = std::move(pixels);
}

void PixelImage::Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint8_t pixel[kBytesPerPixel] = {r, g, b, a};
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* out = row(y);
        for (int x = 0; x < width_; ++x, out += kBytesPerPixel) std::memcpy(out, pixel, kBytesPerPixel);
    }
}

PixelImage PixelImage::Copy() const {
    if (empty()) return {};
    PixelImage copy(width_, height_);
    if (copy.empty()) return copy;
    // Row by row because the strides may differ: at width 10 and stride 48, 40 bytes are copied
    // and 8 of padding skipped.
    for (int y = 0; y < height_; ++y) std::memcpy(copy.row(y), row(y), static_cast<std::size_t>(width_) * kBytesPerPixel);
    return copy;
}

}  // namespace eng
