/*
 * Shrinks a picture through pixman views laid directly over the source and result buffers. The
 * source is premultiplied in place, composited through a scaling filter into the result, and the
 * result is then turned back to straight alpha.
 */
#include "platform/render/PictureScaler.h"

#include <pixman.h>

#include <cstdint>
#include <cstdlib>

namespace eng {
namespace {

// In memory a pixman a8b8g8r8 pixel is red, green, blue, alpha: the picture's own order.
constexpr pixman_format_code_t kFormat = PIXMAN_a8b8g8r8;

void Premultiply(PixelImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* p = image.row(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 255) continue;
            // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            // Alpha 0 clears the colour.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((p[k] * a + 127) / 255);
        }
    }
}

void Unpremultiply(PixelImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* p = image.row(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 255) continue;
            for (int k = 0; k < 3; ++k) {
                // Alpha 0 would divide by zero, and a colour above its alpha would overflow the
                // byte: 101 at alpha 100 is held at 255. Rounding loses a little: 100 at alpha 128
                // returns as 199, not 200.
                p[k] = a == 0 ? 0 : static_cast<std::uint8_t>(p[k] * 255u >= a * 255u ? 255u : (p[k] * 255u + a / 2) / a);
            }
        }
    }
}

pixman_image_t* View(PixelImage& image) {
    return pixman_image_create_bits(kFormat, image.width(), image.height(), reinterpret_cast<std::uint32_t*>(image.data()),
                                    image.stride());
}

}  // namespace

PixelImage PictureScaler::ScaleDown(PixelImage&& source, int width, int height) {
    if (source.empty() || width <= 0 || height <= 0 || width > source.width() || height > source.height()) return {};
    PixelImage to(width, height);
    if (to.empty()) return {};
    pixman_image_t* src = View(source);
    pixman_image_t* dst = View(to);
    // Checked before Premultiply touches the source, so a failure here leaves its pixels intact.
    // Either view may exist alone and must still be released.
    if (!src || !dst) {
        if (src) pixman_image_unref(src);
        if (dst) pixman_image_unref(dst);
        return {};
    }
    Premultiply(source);
    // Pixman transforms map result coordinates to source ones, so the factors are at least 1: 400
    // pixels reduced to 100 gives 4.
    const double sx = static_cast<double>(source.width()) / width, sy = static_cast<double>(source.height()) / height;
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
    pixman_image_set_transform(src, &transform);
    // Each result pixel takes the box of source pixels it covers.
    int values = 0;
    pixman_fixed_t* filter = pixman_filter_create_separable_convolution(
        &values, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
    if (filter) {
        pixman_image_set_filter(src, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, filter, values);
        // Pixman keeps its own copy of the filter values, so the array can go at once.
        std::free(filter);
    } else {
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    // Samples beyond the border repeat the edge pixels; otherwise they would count as transparent
    // and fade the rim.
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, width, height);
    // This releases only the views; the pixels still belong to `source` and `to`.
    pixman_image_unref(src);
    pixman_image_unref(dst);
    Unpremultiply(to);
    return to;
}

}  // namespace eng
