/*
 * Indexes opaque rectangles by bands of screen rows so that Over looks only at those near a call.
 * Reset must come first, because Add and Over do nothing while there are no bands.
 */
#include "platform/render/OpaqueCovers.h"

#include <algorithm>

namespace eng {

void OpaqueCovers::Reset(int height) {
    rects_.clear();
    seen_.clear();
    // Rounds up and keeps at least one band: a height of 1080 gives 17.
    const std::size_t bands = static_cast<std::size_t>(std::max(1, (std::max(0, height) + kBand - 1) / kBand));
    if (bands_.size() != bands) bands_.resize(bands);
    for (std::vector<int>& band : bands_) band.clear();
}

// Rows above or below the screen belong to its first or last band.
int OpaqueCovers::BandOf(int y) const {
    return std::clamp(y / kBand, 0, static_cast<int>(bands_.size()) - 1);
}

void OpaqueCovers::Add(const PixelRect& rect) {
    if (rect.empty() || bands_.empty()) return;
    const int index = static_cast<int>(rects_.size());
    rects_.push_back(rect);
    seen_.push_back(search_);
    // `bottom` is exclusive: rows 60 to 128 fill bands 0 and 1, not 2.
    for (int band = BandOf(rect.top); band <= BandOf(rect.bottom - 1); ++band) {
        bands_[static_cast<std::size_t>(band)].push_back(index);
    }
}

void OpaqueCovers::Over(const PixelRect& rect, std::vector<PixelRect>& out) {
    out.clear();
    if (rect.empty() || bands_.empty()) return;
    // A cover spanning several bands is met once per band: the search's number marks it.
    if (++search_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        search_ = 1;
    }
    for (int band = BandOf(rect.top); band <= BandOf(rect.bottom - 1); ++band) {
        for (int index : bands_[static_cast<std::size_t>(band)]) {
            unsigned& seen = seen_[static_cast<std::size_t>(index)];
            if (seen == search_) continue;
            seen = search_;
            const PixelRect& cover = rects_[static_cast<std::size_t>(index)];
            if (cover.Overlaps(rect)) out.push_back(cover.Intersect(rect));
        }
    }
}

}  // namespace eng
