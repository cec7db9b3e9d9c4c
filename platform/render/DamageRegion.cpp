/*
 * Keeps one mark per screen tile and turns the marks into rectangles on demand. Reset sizes the
 * grid and has to come first, because a region of 0 x 0 pixels cuts whatever is added to nothing.
 * Add sets marks, keeps the counts in step and drops the cached rectangles; Rects rebuilds them at
 * the next request, and area sums that result.
 */
#include "platform/render/DamageRegion.h"

#include <algorithm>

namespace eng {

void DamageRegion::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Rounded up so that a partial tile at the edge gets its own column: 100 pixels give (100 +
    // 15) / 16 = 7, the last one 4 pixels wide.
    columns_ = (width_ + kTileSize - 1) / kTileSize;
    rows_ = (height_ + kTileSize - 1) / kTileSize;
    tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    markedInRow_.assign(static_cast<std::size_t>(rows_), 0);
    markedTiles_ = 0;
    rects_.clear();
    rectsValid_ = false;
}

void DamageRegion::Add(const PixelRect& rect) {
    const PixelRect cut = rect.Intersect({0, 0, width_, height_});
    if (cut.empty()) return;
    // The right and bottom edges are exclusive, hence the - 1: a rectangle from 10 to 32 touches
    // columns 0 and 1, not 2.
    const int firstColumn = cut.left / kTileSize, lastColumn = (cut.right - 1) / kTileSize;
    const int firstRow = cut.top / kTileSize, lastRow = (cut.bottom - 1) / kTileSize;
    for (int row = firstRow; row <= lastRow; ++row) {
        unsigned char* tile = tiles_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // Overlapping rectangles must count a tile once, since empty(), whole() and the row
            // skipping in Rects rely on these counts.
            if (tile[column]) continue;
            tile[column] = 1;
            ++markedTiles_;
            ++markedInRow_[static_cast<std::size_t>(row)];
        }
    }
    rectsValid_ = false;
}

DamageRegion::Share DamageRegion::ShareOf(const PixelRect& rect) const {
    const PixelRect cut = rect.Intersect({0, 0, width_, height_});
    if (cut.empty()) return Share::None;
    // Pixels cut off by the screen edge count as unmarked, so a rectangle hanging over it is at
    // most Part.
    bool marked = false, unmarked = !(cut == rect);
    const int firstColumn = cut.left / kTileSize, lastColumn = (cut.right - 1) / kTileSize;
    const int firstRow = cut.top / kTileSize, lastRow = (cut.bottom - 1) / kTileSize;
    for (int row = firstRow; row <= lastRow; ++row) {
        const unsigned char* tile = tiles_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            (tile[column] ? marked : unmarked) = true;
            if (marked && unmarked) return Share::Part;
        }
    }
    return marked ? (unmarked ? Share::Part : Share::All) : Share::None;
}

void DamageRegion::AddAll() { Add({0, 0, width_, height_}); }

const std::vector<PixelRect>& DamageRegion::Rects() {
    if (rectsValid_) return rects_;
    rects_.clear();
    // Runs of marked tiles row by row; a run that spans exactly the columns of a run in
    // the row above (still open) lengthens that rectangle instead of starting one.
    std::vector<std::size_t>& open = openRects_;  // rectangles that end at the row above
    std::vector<std::size_t>& next = nextRects_;
    open.clear();
    for (int row = 0; row < rows_; ++row) {
        next.clear();
        if (markedInRow_[static_cast<std::size_t>(row)] == 0) {
            open.clear();  // nothing continues past an empty row
            continue;
        }
        const unsigned char* tile = tiles_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
        const int top = row * kTileSize, bottom = std::min(height_, top + kTileSize);
        for (int column = 0; column < columns_;) {
            if (!tile[column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns_ && tile[column]) ++column;
            const int left = start * kTileSize, right = std::min(width_, column * kTileSize);
            // With columns 1 and 2 marked in rows 0 and 1, the second run finds 16 to 48 open and
            // the result is one rectangle, {16, 0, 48, 32}.
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return rects_[i].left == left && rects_[i].right == right;
            });
            if (above != open.end()) {
                rects_[*above].bottom = bottom;
                next.push_back(*above);
            } else {
                rects_.push_back({left, top, right, bottom});
                // Kept as an index, because a later push_back may move the rectangles in memory.
                next.push_back(rects_.size() - 1);
            }
        }
        open.swap(next);
    }
    rectsValid_ = true;
    return rects_;
}

long long DamageRegion::area() {
    long long total = 0;
    for (const PixelRect& rect : Rects()) total += rect.area();
    return total;
}

}  // namespace eng
