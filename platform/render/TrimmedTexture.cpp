#include "platform/render/TrimmedTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/render/PixelRect.h"

namespace eng {

namespace {

// The clear texel kept round what shows: bilinear filtering reaches one texel out.
constexpr int kMargin = 1;

// The smallest box (in texels) holding every texel with some alpha (RGBA32: alpha is the fourth byte).
PixelRect ShowingBox(const PixelImage& pixels) {
    PixelRect box{pixels.width(), pixels.height(), 0, 0};
    for (int y = 0; y < pixels.height(); ++y) {
        const std::uint8_t* row = pixels.row(y);
        for (int x = 0; x < pixels.width(); ++x) {
            if (row[x * 4 + 3] == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

PixelImage CopyOf(const PixelImage& pixels, const PixelRect& box) {
    PixelImage copy(box.right - box.left, box.bottom - box.top);
    if (copy.empty()) return copy;
    const std::size_t rowBytes = static_cast<std::size_t>(copy.width()) * 4;
    for (int y = 0; y < copy.height(); ++y) std::memcpy(copy.row(y), pixels.at(box.left, box.top + y), rowBytes);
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
    const PixelImage& pixels = source->pixels();
    if (pixels.empty()) return;

    PixelRect box = ShowingBox(pixels);
    if (box.empty()) {
        trimmed_.reset();
        return;
    }
    const PixelRect whole{0, 0, pixels.width(), pixels.height()};
    box = PixelRect{box.left - kMargin, box.top - kMargin, box.right + kMargin, box.bottom + kMargin}.Intersect(whole);
    if (box == whole) return;
    PixelImage copy = CopyOf(pixels, box);
    if (copy.empty()) return;  // the whole picture still draws right, only slower
    // The same path: it is the same picture, only cut to size.
    trimmed_ = std::make_shared<Texture>(std::move(copy), source->path());
    const auto w = static_cast<float>(pixels.width()), h = static_cast<float>(pixels.height());
    part_ = {static_cast<float>(box.left) / w, static_cast<float>(box.top) / h, static_cast<float>(box.right) / w,
             static_cast<float>(box.bottom) / h};
}

}  // namespace eng
