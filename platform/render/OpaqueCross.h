#pragma once
// The part of a picture that is opaque throughout, kept as two rectangles that make a
// cross. A card with rounded corners is opaque but for its corners: one rectangle
// reaches its top and bottom edges, the other its sides, and together they leave out
// only the corners. What an opaque part hides need not be drawn.
#include "platform/render/PixelImage.h"

namespace eng {

// A centred rectangle of a picture, given by how far in from the picture's edges it
// starts, in texels: `across` from the left and from the right, `down` from the top and
// from the bottom. Negative: no rectangle.
struct PictureInset {
    int across = -1;
    int down = -1;

    bool none() const { return across < 0 || down < 0; }
    bool operator==(const PictureInset&) const = default;
};

struct OpaqueCross {
    PictureInset tall;  // the one nearer the top and bottom edges
    PictureInset wide;  // the one nearer the sides

    bool none() const { return tall.none() && wide.none(); }
    bool operator==(const OpaqueCross&) const = default;

    // A picture opaque throughout.
    static OpaqueCross Whole() { return {{0, 0}, {0, 0}}; }
    // The cross of a picture that covers the most texels, each rectangle at most a
    // quarter of the picture's width in from the sides and a quarter of its height in
    // from the top and bottom: past that a rectangle hides too little to be worth it.
    // None for an empty picture.
    static OpaqueCross Of(const PixelImage& pixels);
};

}  // namespace eng
