#pragma once
// The part of the screen that must be drawn again, kept as a grid of square tiles.
//
// Marking a rectangle marks every tile it touches; the marked tiles come back as a few
// rectangles that never overlap (runs of tiles in a row, joined with the rows below
// when they span the same columns), so no pixel is drawn twice in one repaint. The
// tiles cost a little more area than the exact changes but keep the work per frame
// small and even, however many small changes a frame has. Main thread only.
#include <vector>

#include "platform/render/DrawList.h"

namespace eng {

class DamageRegion {
public:
    static constexpr int kTileSize = 16;

    // An empty region over a screen of width x height pixels.
    void Reset(int width, int height);
    void Add(const PixelRect& rect);
    void AddAll();

    enum class Share { None, Part, All };
    // How much of `rect` lies in marked tiles (outside the screen nothing is marked).
    Share ShareOf(const PixelRect& rect) const;

    bool empty() const { return markedTiles_ == 0; }
    bool whole() const { return markedTiles_ == columns_ * rows_ && markedTiles_ > 0; }
    // The marked part of the screen as rectangles that do not overlap, cut to the screen.
    const std::vector<PixelRect>& Rects();
    long long area();

private:
    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    int markedTiles_ = 0;
    std::vector<unsigned char> tiles_;
    std::vector<int> markedInRow_;  // rows without marks are passed over at once
    std::vector<PixelRect> rects_;
    std::vector<std::size_t> openRects_, nextRects_;  // kept to spare allocations
    bool rectsValid_ = false;
};

}  // namespace eng
