#include "platform/render/OpaqueCross.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

// For each row, the smallest inset from both ends past which every texel is opaque;
// more than `limit` is kept as limit + 1, since no rectangle can use the row then.
std::vector<int> RowInsets(const PixelImage& pixels, int limit) {
    std::vector<int> insets(static_cast<std::size_t>(pixels.height()), 0);
    const int w = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const std::uint8_t* row = pixels.row(y);
        int inset = 0;
        for (int x = 0; x < w && inset <= limit; ++x) {
            if (row[4 * x + 3] != 255) inset = std::max(inset, std::min(x, w - 1 - x) + 1);
        }
        insets[static_cast<std::size_t>(y)] = std::min(inset, limit + 1);
    }
    return insets;
}

long long Area(int w, int h, const PictureInset& inset) {
    return static_cast<long long>(w - 2 * inset.across) * (h - 2 * inset.down);
}

}  // namespace

OpaqueCross OpaqueCross::Of(const PixelImage& pixels) {
    if (pixels.empty()) return {};
    const int w = pixels.width(), h = pixels.height();
    const int maxAcross = std::min(w / 4, (w - 1) / 2), maxDown = std::min(h / 4, (h - 1) / 2);
    const std::vector<int> rowInsets = RowInsets(pixels, maxAcross);

    // For each inset from the top and bottom, the inset from the sides its rows allow;
    // growing the rows from the middle outwards only ever pushes it further in.
    std::vector<PictureInset> rectangles;  // by `down`, from 0 to maxDown
    rectangles.resize(static_cast<std::size_t>(maxDown) + 1);
    int across = 0;
    for (int y = maxDown; y < h - maxDown; ++y) across = std::max(across, rowInsets[static_cast<std::size_t>(y)]);
    for (int down = maxDown; down >= 0; --down) {
        across = std::max({across, rowInsets[static_cast<std::size_t>(down)],
                           rowInsets[static_cast<std::size_t>(h - 1 - down)]});
        rectangles[static_cast<std::size_t>(down)] = across <= maxAcross ? PictureInset{across, down} : PictureInset{};
    }

    // The pair covering the most: a taller and narrower one with a shorter and wider
    // one, overlapping in the narrower width times the shorter height.
    OpaqueCross best;
    long long bestArea = 0;
    for (int top = 0; top <= maxDown; ++top) {
        const PictureInset& tall = rectangles[static_cast<std::size_t>(top)];
        if (tall.none()) continue;
        for (int lower = top; lower <= maxDown; ++lower) {
            const PictureInset& wide = rectangles[static_cast<std::size_t>(lower)];
            if (wide.none()) continue;
            const long long overlap = static_cast<long long>(w - 2 * tall.across) * (h - 2 * wide.down);
            const long long area = Area(w, h, tall) + Area(w, h, wide) - overlap;
            if (area > bestArea) {
                bestArea = area;
                best = {tall, wide};
            }
        }
    }
    return best;
}

}  // namespace eng
