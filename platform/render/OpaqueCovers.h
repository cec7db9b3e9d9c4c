#pragma once
// The opaque rectangles found while a frame's calls are walked from the top down, kept
// by the bands of screen rows they reach into, so that the few lying over a call are
// found without looking at every one. A region grown one rectangle at a time costs
// time in the square of its size; a band index costs only the covers nearby.
// Main thread only.
#include <vector>

#include "platform/render/PixelRect.h"

namespace eng {

class OpaqueCovers {
public:
    // No covers, on a screen `height` pixels tall.
    void Reset(int height);
    void Add(const PixelRect& rect);
    // The covers that reach into `rect`, each cut to it, into `out` (emptied first).
    void Over(const PixelRect& rect, std::vector<PixelRect>& out);
    const std::vector<PixelRect>& all() const { return rects_; }

    static constexpr int kBand = 64;

private:
    int BandOf(int y) const;

    std::vector<PixelRect> rects_;
    std::vector<std::vector<int>> bands_;  // per band, the covers reaching into it
    std::vector<unsigned> seen_;           // per cover, the last search that found it
    unsigned search_ = 0;
};

}  // namespace eng
