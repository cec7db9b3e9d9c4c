#pragma once
// Pictures made smaller once, ahead of drawing: each pixel of the result is the average
// of the source pixels it covers (a box filter, in premultiplied colour so that clear
// pixels do not darken the edges they border), which keeps fine lines and text in the
// art legible where filtering at draw time would skip whole texels.
#include "platform/render/PixelImage.h"

namespace eng {

class PictureScaler {
public:
    // `source` reduced to width x height (neither larger than the source's). Its pixels
    // are worked on in place and are of no use afterwards; when the reduction cannot be
    // made the result is empty and `source` is left as it was.
    static PixelImage ScaleDown(PixelImage&& source, int width, int height);
};

}  // namespace eng
