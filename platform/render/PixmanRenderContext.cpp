/*
 * Draws fills, coloured triangles and textured pictures with pixman into a 32-bit pixel buffer
 * that the caller owns. DrawTriangles turns vertices into screen pixels and texels, offers quads
 * to DrawUpright, and gathers what that refuses into runs for DrawTriangleRun. Both take
 * premultiplied images from pictures_, and textured drawing ends in Composite unless
 * CopyOpaqueParts could do it. PushClip and PopClip keep clip_, the whole-pixel box that triangle
 * drawing is cut to, while FillRect and FillRects are cut to the screen instead. The scratch
 * vectors and triangleMask_ are reused from call to call, so one context draws one thing at a
 * time.
 */
#include "platform/render/PixmanRenderContext.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace eng {

namespace {

// Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128, and values above 1 stay
// at 255 instead of wrapping.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

// pixman wants 16-bit channels already multiplied by alpha. Each channel is clamped before the
// multiplication, so none can exceed the alpha: red 2.0 at alpha 0.5 counts as 1.0 and gives
// 32768, the same as the alpha channel.
pixman_color_t Premultiplied(Color c) {
    const double a = std::clamp(c.a, 0.0f, 1.0f);
    const auto channel = [a](float v) {
        return static_cast<std::uint16_t>(std::lround(std::clamp(static_cast<double>(v), 0.0, 1.0) * a * 65535.0));
    };
    return {channel(c.r), channel(c.g), channel(c.b), static_cast<std::uint16_t>(std::lround(a * 65535.0))};
}

using Box = PixmanRenderContext::Box;
using ScreenVertex = PixmanRenderContext::ScreenVertex;

// Boxes that do not meet give one whose left passes its right, or top its bottom, so callers test
// the result with empty() before using its width and height.
Box Cut(Box a, Box b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Whole pixels that the rectangle covers at least half of.
Box RoundedBox(Rect r) {
    // The far edge is rounded by itself and not as origin plus rounded size: x 0.4 with width 1.2
    // runs from 0 to 2, and a neighbour starting at 1.6 also starts at 2, so there is neither gap
    // nor overlap.
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.x + r.w)), static_cast<int>(std::lround(r.y + r.h))};
}

bool SameColour(const Color& a, const Color& b) { return a == b; }

// A triangle's colour: its corners' when they agree, else their average.
Color TriangleColour(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
    // Equal corners return the colour untouched, because adding three floats and dividing by 3 can
    // change the last bit, and DrawTriangles compares these colours exactly to decide whether a
    // run goes on.
    if (SameColour(a.color, b.color) && SameColour(a.color, c.color)) return a.color;
    return {(a.color.r + b.color.r + c.color.r) / 3, (a.color.g + b.color.g + c.color.g) / 3,
            (a.color.b + b.color.b + c.color.b) / 3, (a.color.a + b.color.a + c.color.a) / 3};
}

// The matrix goes from destination to source: it tells which texel a drawn pixel reads. Only the
// two affine rows are set and the third stays 0, 0, 1. The settings stay on the image after the
// draw, so an image that belongs to pictures_ needs ClearTransform afterwards.
void SetTransform(pixman_image_t* image, const double m[2][3], pixman_repeat_t repeat) {
    pixman_f_transform f;
    pixman_f_transform_init_identity(&f);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) f.m[r][c] = m[r][c];
    }
    pixman_transform transform;
    pixman_transform_from_pixman_f_transform(&transform, &f);
    pixman_image_set_transform(image, &transform);
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(image, repeat);
}

// Puts a kept picture back to plain one-to-one reading. Without it the next unscaled draw of the
// same picture would still go through the last map and filter.
void ClearTransform(pixman_image_t* image) {
    pixman_image_set_transform(image, nullptr);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(image, PIXMAN_REPEAT_NONE);
}

// Alpha is left out on purpose: Composite applies it while drawing, so a picture that fades from 1
// to 0 keeps using one tinted copy.
PixmanPictures::Tint TintOf(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b)}; }

}  // namespace

// The affine map taking a triangle's screen corners to its texels: texel = M * (x, y, 1).
struct PixmanRenderContext::Mapping {
    double m[2][3] = {{1, 0, 0}, {0, 1, 0}};
    bool valid = false;

    // Solves for the map from the two edges that leave p0. Corners (0,0), (100,0), (0,50) with
    // texels (0,0), (50,0), (0,50) give a determinant of 5000, m[0][0] = 50 / 100 = 0.5 and
    // m[1][1] = 50 / 50 = 1, so screen x 100 reads texel 50. The result may be used only when
    // valid is set.
    static Mapping Of(const ScreenVertex& p0, const ScreenVertex& p1, const ScreenVertex& p2) {
        Mapping map;
        const double ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p2.x - p0.x, by = p2.y - p0.y;
        const double det = ax * by - ay * bx;
        // Written as a negated "greater than" so that a determinant that is not a number is
        // refused too.
        if (!(std::fabs(det) > 1e-9)) return map;  // no area: nothing to map
        // The inverse of the matrix whose columns are the two screen edges. Multiplying the texel
        // edges by it gives the texels moved per screen pixel.
        const double inv[2][2] = {{by / det, -bx / det}, {-ay / det, ax / det}};
        const double du[2] = {p1.u - p0.u, p2.u - p0.u};
        const double dv[2] = {p1.v - p0.v, p2.v - p0.v};
        map.m[0][0] = du[0] * inv[0][0] + du[1] * inv[1][0];
        map.m[0][1] = du[0] * inv[0][1] + du[1] * inv[1][1];
        map.m[1][0] = dv[0] * inv[0][0] + dv[1] * inv[1][0];
        map.m[1][1] = dv[0] * inv[0][1] + dv[1] * inv[1][1];
        // The offsets are chosen last, so that p0 lands exactly on its own texel.
        map.m[0][2] = p0.u - map.m[0][0] * p0.x - map.m[0][1] * p0.y;
        map.m[1][2] = p0.v - map.m[1][0] * p0.x - map.m[1][1] * p0.y;
        map.valid = true;
        return map;
    }
    // Whether this map puts a triangle's corners on their own texels, to a tenth of a
    // texel: two triangles of one quad, made from float corners, then share one map.
    bool Fits(const ScreenVertex& p) const {
        const double u = m[0][0] * p.x + m[0][1] * p.y + m[0][2];
        const double v = m[1][0] * p.x + m[1][1] * p.y + m[1][2];
        return std::fabs(u - p.u) < 0.1 && std::fabs(v - p.v) < 0.1;
    }
};

// The pixels stay the caller's and must outlive this object. When they are refused target_ is not
// created, and the drawing and copying methods test it before they touch a pixel.
PixmanRenderContext::PixmanRenderContext(std::uint32_t* pixels, int width, int height, int stride)
    : pixels_(pixels), stride_(stride), pictures_(PixmanPictures::BudgetFor(width, height)) {
    // The stride is in bytes. It must hold a full row (at least 400 for a width of 100) and be a
    // multiple of 4, because CopyOut and CopyIn step through the rows in whole 32-bit pixels.
    if (!pixels_ || width <= 0 || height <= 0 || stride < width * 4 || stride % 4 != 0) {
        Log::Error("The off-screen pixels cannot be drawn on: they must be whole ARGB8888 rows");
        return;
    }
    width_ = width;
    height_ = height;
    // pixman draws straight into the given memory and does not take it over, so releasing target_
    // later leaves the pixels in place.
    target_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, pixels_, stride_);
    StartFrame();
}

// The masks are made on first use, so many slots may still be empty.
PixmanRenderContext::~PixmanRenderContext() {
    for (pixman_image_t* mask : alphaMasks_) {
        if (mask) pixman_image_unref(mask);
    }
    if (triangleMask_) pixman_image_unref(triangleMask_);
    if (target_) pixman_image_unref(target_);
}

// The clear replaces what was there, alpha included, so a translucent colour leaves a translucent
// frame instead of blending with the last one.
void PixmanRenderContext::BeginFrame(Color clear) {
    StartFrame();
    FillRect({0, 0, static_cast<float>(width_), static_cast<float>(height_)}, clear);
}

// Emptying the stack keeps a clip left unpopped in one frame from cutting the next. The
// constructor calls this as well, so drawing before the first BeginFrame has the whole screen as
// its clip.
void PixmanRenderContext::StartFrame() {
    clips_.clear();
    clip_ = {0, 0, width_, height_};
}

// Replaces pixels rather than blending, and ignores clip_: only the screen, and a region that
// DrawWithin has set on target_, limit it.
void PixmanRenderContext::FillRect(Rect screenRect, Color color) {
    if (!target_) return;
    const Box box = Cut(RoundedBox(screenRect), {0, 0, width_, height_});
    if (box.empty()) return;
    const pixman_color_t fill = Premultiplied(color);
    // The cut to the screen comes before this because the rectangle holds 16-bit numbers, which
    // far-off coordinates would not fit.
    const pixman_rectangle16_t rect{static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.top),
                                    static_cast<std::uint16_t>(box.right - box.left),
                                    static_cast<std::uint16_t>(box.bottom - box.top)};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, target_, &fill, 1, &rect);
}

// Runs draw once, limited to the given rectangles. With {0,0,10,10} and {90,0,100,10} the clip box
// is their extent, 0 to 100, and it is the region on target_ that protects the pixels from 10 to
// 90. A single rectangle needs no region, since a clip box describes it fully.
void PixmanRenderContext::DrawWithin(const PixelRect* rects, int count, const std::function<void()>& draw) {
    if (!target_ || count <= 0) return;
    if (count == 1) {
        FrameContext::DrawWithin(rects, count, draw);
        return;
    }
    // pixman clips every blend to the region itself, box by box, far cheaper than a
    // blend per box; the clip box becomes the region's extent, inside the current clip.
    boxes_.clear();
    PixelRect extent = rects[0];
    for (int i = 0; i < count; ++i) {
        boxes_.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
        extent = {std::min(extent.left, rects[i].left), std::min(extent.top, rects[i].top),
                  std::max(extent.right, rects[i].right), std::max(extent.bottom, rects[i].bottom)};
    }
    pixman_region32_t region;
    pixman_region32_init_rects(&region, boxes_.data(), count);
    const Box outer = clip_;
    // Only needed when the current clip cuts into the extent. The region has to carry that clip
    // itself, because the fills do not look at clip_.
    if (outer.left > extent.left || outer.top > extent.top || outer.right < extent.right || outer.bottom < extent.bottom) {
        const pixman_box32_t within{outer.left, outer.top, outer.right, outer.bottom};
        pixman_region32_t limit;
        pixman_region32_init_with_extents(&limit, &within);
        pixman_region32_intersect(&region, &region, &limit);
        pixman_region32_fini(&limit);
    }
    // pixman keeps its own copy of the region. It has to be set before draw runs and taken off
    // afterwards, or later drawing would stay confined to these rectangles.
    pixman_image_set_clip_region32(target_, &region);
    PushClip(extent.ToRect());
    draw();
    PopClip();
    pixman_image_set_clip_region32(target_, nullptr);
    pixman_region32_fini(&region);
}

// Like FillRect it replaces pixels and is cut to the screen, not to clip_. Overlapping rectangles
// do no harm, as the same colour is written twice. It may reuse boxes_ inside a DrawWithin
// callback, because the region built there holds its own copy of them.
void PixmanRenderContext::FillRects(const PixelRect* rects, int count, Color color) {
    if (!target_ || count <= 0) return;
    boxes_.clear();
    const PixelRect screen{0, 0, width_, height_};
    for (int i = 0; i < count; ++i) {
        const PixelRect cut = rects[i].Intersect(screen);
        if (!cut.empty()) boxes_.push_back({cut.left, cut.top, cut.right, cut.bottom});
    }
    const pixman_color_t fill = Premultiplied(color);
    pixman_image_fill_boxes(PIXMAN_OP_SRC, target_, &fill, static_cast<int>(boxes_.size()), boxes_.data());
}

// The stack holds rectangles already cut by the ones below, so its top alone is the clip in force.
// They are kept unrounded and only clip_ is rounded, so nesting does not add up rounding errors.
// Pushing {50,50,100,100} inside {0,0,100,100} gives a box from 50 to 100 on both axes.
void PixmanRenderContext::PushClip(Rect screenRect) {
    clips_.push_back(clips_.empty() ? screenRect : clips_.back().Intersect(screenRect));
    clip_ = Cut(RoundedBox(clips_.back()), {0, 0, width_, height_});
}

// One pop too many is harmless: with an empty stack the clip is the whole screen.
void PixmanRenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    clip_ = clips_.empty() ? Box{0, 0, width_, height_} : Cut(RoundedBox(clips_.back()), {0, 0, width_, height_});
}

PixmanRenderContext::Box PixmanRenderContext::ClipBox() const { return clip_; }

// Below this size a coordinate, and the difference of two of them, fits an int with plenty of
// room, which DrawUpright relies on when it rounds edges. DrawTriangleRun clamps to the same
// figure.
const double PixmanRenderContext::kFarOff = 1.0e7;

// Alpha is reduced to a byte, so a fade needs no more masks than there are byte values, and each
// is made once and kept until the destructor. Callers must not release the result. Multiplying by
// 257 widens 8 bits to 16 exactly: 255 becomes 65535.
pixman_image_t* PixmanRenderContext::AlphaMask(float alpha) {
    const std::uint8_t byte = ToByte(alpha);
    pixman_image_t*& mask = alphaMasks_[byte];
    if (!mask) {
        const pixman_color_t solid{0, 0, 0, static_cast<std::uint16_t>(byte * 257)};
        mask = pixman_image_create_solid_fill(&solid);
    }
    return mask;
}

void PixmanRenderContext::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                        const int* indices, int indexCount) {
    if (!target_ || ClipBox().empty() || vertexCount <= 0 || indexCount < 3) return;
    if (texture && !texture->hasPixels()) return;
    // Vertices count y upwards from the bottom while the pixel rows count down from the top: in a
    // frame 600 high, y 100 becomes 500. Texture coordinates are only scaled to texels, not
    // flipped.
    const double flip = height_;
    const double tw = texture ? texture->width() : 1.0;
    const double th = texture ? texture->height() : 1.0;
    points_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        points_[static_cast<std::size_t>(i)] = {v.position.x, flip - v.position.y, v.uv.x * tw, v.uv.y * th, v.color};
    }
    // Upright quads are drawn as copies; other triangles gather into runs that share
    // one colour and one mapping, each drawn through one mask, in order.
    run_.clear();
    // Indices that do not complete a triangle are dropped. Eight indices leave six, tried as one
    // quad; nine leave three triangles taken singly, since nine is not a multiple of six.
    const int whole = indexCount - indexCount % 3;
    const bool quads = whole % 6 == 0;
    for (int start = 0; start < whole; start += quads ? 6 : 3) {
        const int* group = indices + start;
        const int count = quads ? 6 : 3;
        // A bad index costs its own group, six indices when reading quads, and the other groups
        // are still drawn.
        if (!std::all_of(group, group + count, [&](int id) { return id >= 0 && id < vertexCount; })) continue;
        // A corner that is not a number makes no shape at all.
        if (!std::all_of(group, group + count, [&](int id) {
                const ScreenVertex& p = points_[static_cast<std::size_t>(id)];
                return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.u) && std::isfinite(p.v);
            })) {
            continue;
        }
        // The index order 0, 1, 2, 0, 2, 3 marks a quad: the second triangle starts at the first
        // corner and goes on with the third, so position 5 holds the remaining corner. Six indices
        // in another order are treated as two separate triangles.
        if (quads && group[3] == group[0] && group[4] == group[2]) {
            const ScreenVertex corners[4] = {points_[group[0]], points_[group[1]], points_[group[2]], points_[group[5]]};
            // What came before stays below.
            DrawTriangleRun(texture, run_, points_);
            run_.clear();
            if (DrawUpright(texture, corners)) continue;
        }
        // After a quad that DrawUpright refused the run is empty, so its two triangles start a run
        // of their own. That is what lets CoversWholePicture recognise a turned picture by its six
        // indices.
        for (int k = 0; k < count; k += 3) {
            if (!run_.empty()) {
                const ScreenVertex& a = points_[run_[0]];
                const ScreenVertex& b = points_[run_[1]];
                const ScreenVertex& c = points_[run_[2]];
                const ScreenVertex& x = points_[group[k]];
                const ScreenVertex& y = points_[group[k + 1]];
                const ScreenVertex& z = points_[group[k + 2]];
                // Each triangle is compared with the first of the run, not the last one added, so
                // small differences cannot build up along it. DrawTriangleRun takes its colour and
                // map from that first triangle too.
                const bool sameColour = TriangleColour(a, b, c) == TriangleColour(x, y, z);
                const Mapping first = Mapping::Of(a, b, c);
                // A textured run that begins with a triangle of no area ends here. DrawTriangleRun
                // draws nothing when its first triangle has no map, and the triangles joined to it
                // would be lost with it.
                const bool sameMapping = !texture || (first.valid && first.Fits(x) && first.Fits(y) && first.Fits(z));
                if (!sameColour || !sameMapping) {
                    DrawTriangleRun(texture, run_, points_);
                    run_.clear();
                }
            }
            run_.insert(run_.end(), group + k, group + k + 3);
        }
    }
    DrawTriangleRun(texture, run_, points_);
    run_.clear();
}

// Takes four corners and returns true when the quad is dealt with, which includes having nothing
// to draw. False means that nothing has been drawn and the caller must draw it as triangles.
bool PixmanRenderContext::DrawUpright(const Texture* texture, const ScreenVertex* q) {
    for (int i = 0; i < 4; ++i) {
        if (!SameColour(q[0].color, q[i].color)) return false;
        // Far-off (or not finite) corners go the way of triangles, which cut them to the
        // screen before turning them into whole pixels.
        if (!(std::fabs(q[i].x) < kFarOff) || !(std::fabs(q[i].y) < kFarOff)) return false;
    }
    double left = q[0].x, right = q[0].x, top = q[0].y, bottom = q[0].y;
    double u0 = q[0].u, u1 = q[0].u, v0 = q[0].v, v1 = q[0].v;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, q[i].x), right = std::max(right, q[i].x);
        top = std::min(top, q[i].y), bottom = std::max(bottom, q[i].y);
        u0 = std::min(u0, q[i].u), u1 = std::max(u1, q[i].u);
        v0 = std::min(v0, q[i].v), v1 = std::max(v1, q[i].v);
    }
    // Every corner sits on the rectangle's corners, with the picture upright on it:
    // the smallest u at the left edge, the smallest v at the top.
    for (int i = 0; i < 4; ++i) {
        if ((q[i].x != left && q[i].x != right) || (q[i].y != top && q[i].y != bottom)) return false;
        // A mirrored picture fails here: with u 64 at the left edge and 0 at the right, a left
        // corner does not have the smallest u. The triangle path then draws it through its map.
        if (texture && (((q[i].x == left) != (q[i].u == u0)) || ((q[i].y == top) != (q[i].v == v0)))) return false;
    }
    // A single line of texels stretched over the quad has no area to cut out and scale, so it goes
    // to the triangle path as well.
    if (texture && (u1 <= u0 || v1 <= v0)) return false;
    const Color colour = q[0].color;
    if (colour.a <= 0.0f) return true;
    // The edges snap to whole pixels, not the origin and size, so pieces sharing an
    // edge meet exactly.
    const Box drawn{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                    static_cast<int>(std::lround(right)), static_cast<int>(std::lround(bottom))};
    const Box box = Cut(drawn, ClipBox());
    if (drawn.empty() || box.empty()) return true;
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (!texture) {
        // A blend of a solid source hits pixman's fast paths; filling rectangles with a
        // blend does not.
        const pixman_color_t fill = Premultiplied(colour);
        pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
        pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, target_, 0, 0, 0, 0, box.left, box.top, w, h);
        pixman_image_unref(solid);
        return true;
    }
    // Texel edges are rounded like the screen edges, so neighbouring slices of one picture share
    // their border. An area that rounds to nothing, such as u from 3.2 to 3.4, draws nothing.
    const PixmanPictures::Area area{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                                    static_cast<int>(std::lround(u1)) - static_cast<int>(std::lround(u0)),
                                    static_cast<int>(std::lround(v1)) - static_cast<int>(std::lround(v0))};
    if (area.w <= 0 || area.h <= 0) return true;
    const Paint paint = PaintFor(*texture, colour);
    const int dw = drawn.right - drawn.left, dh = drawn.bottom - drawn.top;
    pixman_image_t* picture = nullptr;
    int pictureX = 0, pictureY = 0;
    bool mapped = false;
    bool view = false;
    PixmanPictures::ScaledPicture scaled;
    // Worth trying only for stretched colour pictures: at their own size they are plain copies
    // already, and the pattern calls deal in colours, not in alpha alone.
    if ((area.w != dw || area.h != dh) && paint.kind == PixmanPictures::Kind::Colour && DrawPattern(*texture, paint, area, drawn, box)) {
        return true;
    }
    if (area.w == dw && area.h == dh) {
        picture = pictures_.Whole(*texture, paint.tint, paint.kind);
        // Skips the part that the clip cut away. With the area starting at texel 32, the quad
        // drawn at 100 and the clip beginning at 110, reading starts at 32 + 10 = 42.
        pictureX = area.x + (box.left - drawn.left);
        pictureY = area.y + (box.top - drawn.top);
        // Copying is right only at full alpha, as a faded picture has to mix with what is below.
        // The offsets passed are what must be added to a screen position to get its texel.
        if (picture && paint.kind == PixmanPictures::Kind::Colour && colour.a >= 1.0f &&
            CopyOpaqueParts(*texture, picture, pictureX - box.left, pictureY - box.top, box)) {
            return true;
        }
    } else if ((scaled = pictures_.Scaled(*texture, paint.tint, area, dw, dh, paint.kind)).image) {
        picture = scaled.image;
        // A view is not kept by pictures_, so it must be released once drawn; a kept copy must not
        // be.
        view = scaled.view;
        pictureX = box.left - drawn.left;
        pictureY = box.top - drawn.top;
    } else if ((picture = pictures_.Whole(*texture, paint.tint, paint.kind))) {
        // Scaled while drawing: a destination pixel's texel is found through the map.
        const double sx = static_cast<double>(area.w) / dw, sy = static_cast<double>(area.h) / dh;
        // For an area 50 wide from texel 0, drawn 100 wide at x 10, sx is 0.5 and the offset is
        // -5, so screen x 10 reads texel 0. The map takes screen positions, which is why the box
        // corner is passed as the picture's start.
        const double m[2][3] = {{sx, 0, area.x - drawn.left * sx}, {0, sy, area.y - drawn.top * sy}};
        // Repeating the border texels keeps the filter from mixing transparency into the outer
        // edges.
        SetTransform(picture, m, PIXMAN_REPEAT_PAD);
        pictureX = box.left;
        pictureY = box.top;
        mapped = true;
    }
    // True even so: the triangle path would ask for the same whole picture, so handing the quad
    // back would gain nothing.
    if (!picture) return true;
    Composite(paint, picture, pictureX, pictureY, box);
    if (mapped) ClearTransform(picture);
    if (view) pixman_image_unref(picture);
    return true;
}

// A stretched area of a picture whose texels are all alike, or alike along each row
// (column): a flat fill, or one scaled column (row) repeated. False when it is neither.
bool PixmanRenderContext::DrawPattern(const Texture& texture, const Paint& paint, const PixmanPictures::Area& area,
                                      const Box& drawn, const Box& box) {
    using Pattern = PixmanPictures::Pattern;
    const PixmanPictures::AreaPattern found = pictures_.PatternOf(texture, paint.tint, area);
    if (found.pattern == Pattern::Mixed) return false;
    if (found.pattern == Pattern::OneColour) {
        // The texel is already premultiplied, as pixman wants it, so it is only widened to 16
        // bits. Passing it through Premultiplied would apply its alpha twice.
        const auto channel = [&](int shift) { return static_cast<std::uint16_t>(((found.texel >> shift) & 0xffu) * 257u); };
        const pixman_color_t fill{channel(16), channel(8), channel(0), channel(24)};
        pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
        if (!solid) return false;
        Composite(paint, solid, 0, 0, box);
        pixman_image_unref(solid);
        return true;
    }
    // The strip is scaled for the full drawn size and not the visible box, so a partly clipped
    // panel shows the same pixels as a whole one. In the direction where it is one pixel wide, it
    // repeats.
    pixman_image_t* strip = pictures_.RepeatedStrip(texture, paint.tint, area, drawn.right - drawn.left,
                                                    drawn.bottom - drawn.top, found.pattern);
    if (!strip) return false;
    Composite(paint, strip, box.left - drawn.left, box.top - drawn.top, box);
    pixman_image_unref(strip);
    return true;
}

// A white picture drawn in a colour is that colour through the picture's alpha; any
// other picture is its own (tinted) colours, through the colour's alpha.
PixmanRenderContext::Paint PixmanRenderContext::PaintFor(const Texture& texture, Color colour) {
    // For the alpha kind the tint is left as it is, so the kept picture does not depend on the
    // colour drawn, which travels in paint.colour instead.
    Paint paint;
    paint.colour = colour;
    const PixmanPictures::Tint tint = TintOf(colour);
    if (!tint.white() && texture.white()) {
        paint.kind = PixmanPictures::Kind::Alpha;
    } else {
        paint.tint = tint;
    }
    return paint;
}

// Blends a picture into the box, with pictureX and pictureY as the picture position shown at the
// box's corner. The coverage mask, when given, starts at that same corner. It may be overwritten
// here, multiplied by the picture's or the colour's alpha, so the caller must fill it afresh for
// each use.
void PixmanRenderContext::Composite(const Paint& paint, pixman_image_t* picture, int pictureX, int pictureY,
                                    const Box& box, pixman_image_t* coverage) {
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (paint.kind == PixmanPictures::Kind::Alpha) {
        const pixman_color_t fill = Premultiplied(paint.colour);
        pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
        if (coverage) {
            // The coverage of the triangles, times the picture's alpha.
            pixman_image_composite32(PIXMAN_OP_IN, picture, nullptr, coverage, pictureX, pictureY, 0, 0, 0, 0, w, h);
            pixman_image_composite32(PIXMAN_OP_OVER, solid, coverage, target_, 0, 0, 0, 0, box.left, box.top, w, h);
        } else {
            pixman_image_composite32(PIXMAN_OP_OVER, solid, picture, target_, 0, 0, pictureX, pictureY, box.left, box.top,
                                     w, h);
        }
        pixman_image_unref(solid);
        return;
    }
    pixman_image_t* mask = coverage;
    // The alpha kind needs no such step, because its solid colour already carries the alpha. At
    // full alpha no mask is added, which leaves a plain blend.
    if (paint.colour.a < 1.0f) {
        if (coverage) {
            pixman_image_composite32(PIXMAN_OP_IN, AlphaMask(paint.colour.a), nullptr, coverage, 0, 0, 0, 0, 0, 0, w, h);
        } else {
            mask = AlphaMask(paint.colour.a);
        }
    }
    pixman_image_composite32(PIXMAN_OP_OVER, picture, mask, target_, pictureX, pictureY, 0, 0, box.left, box.top, w, h);
}

// Where a picture drawn unscaled and unfaded is opaque, blending it is copying it: read
// through an alias that has no alpha, pixman copies those pixels (about three times as
// fast as blending them), and only the rest (a card's rounded corners) is blended. The
// pixels come out the same either way.
bool PixmanRenderContext::CopyOpaqueParts(const Texture& texture, pixman_image_t* picture, int toTexelX, int toTexelY,
                                          const Box& box) {
    // The alias below reads the same memory with the same channel layout, so it works only for
    // 32-bit ARGB pictures and not for alpha-only ones.
    if (pixman_image_get_format(picture) != PIXMAN_a8r8g8b8) return false;
    const OpaqueCross& cross = texture.opaqueCross();
    if (cross.none()) return false;
    const int w = pixman_image_get_width(picture), h = pixman_image_get_height(picture);
    pixman_box32_t parts[2];
    int count = 0;
    // Each inset describes a rectangle set in by the same amount on opposite sides. For a picture
    // 100 wide drawn from x 200, across 8 covers texels 8 to 92; toTexelX is then -200, and
    // subtracting it gives screen 208 to 292.
    for (const PictureInset& inset : {cross.tall, cross.wide}) {
        if (inset.none()) continue;
        const Box part = Cut({inset.across - toTexelX, inset.down - toTexelY, w - inset.across - toTexelX,
                              h - inset.down - toTexelY},
                             box);
        if (!part.empty()) parts[count++] = {part.left, part.top, part.right, part.bottom};
    }
    // No opaque texel falls inside the box, so the caller blends it all.
    if (count == 0) return false;
    pixman_image_t* opaqueView =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, pixman_image_get_data(picture), pixman_image_get_stride(picture));
    if (!opaqueView) return false;
    pixman_region32_t opaque, rest;
    // The two rectangles may overlap. As a region they merge, and the rest is the box minus that
    // region, so a pixel is either copied or blended, once.
    pixman_region32_init_rects(&opaque, parts, count);
    pixman_region32_init_rect(&rest, box.left, box.top, static_cast<unsigned>(box.right - box.left),
                              static_cast<unsigned>(box.bottom - box.top));
    pixman_region32_subtract(&rest, &rest, &opaque);
    const auto draw = [&](pixman_region32_t* region, pixman_op_t op, pixman_image_t* source) {
        int n = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(region, &n);
        for (int i = 0; i < n; ++i) {
            const pixman_box32_t& b = boxes[i];
            pixman_image_composite32(op, source, nullptr, target_, b.x1 + toTexelX, b.y1 + toTexelY, 0, 0, b.x1, b.y1,
                                     b.x2 - b.x1, b.y2 - b.y1);
        }
    };
    // The alias reads alpha as full, so it may be used only on the opaque region. The rest goes
    // through the real picture, whose alpha still counts.
    draw(&opaque, PIXMAN_OP_SRC, opaqueView);
    draw(&rest, PIXMAN_OP_OVER, picture);
    pixman_region32_fini(&rest);
    pixman_region32_fini(&opaque);
    pixman_image_unref(opaqueView);
    return true;
}

// Draws a run with the colour and the map of its first triangle, so the caller must have checked
// that the others agree.
void PixmanRenderContext::DrawTriangleRun(const Texture* texture, const std::vector<int>& run,
                                          const std::vector<ScreenVertex>& points) {
    if (run.size() < 3) return;
    double left = points[run[0]].x, right = left, top = points[run[0]].y, bottom = top;
    for (int id : run) {
        left = std::min(left, points[id].x), right = std::max(right, points[id].x);
        top = std::min(top, points[id].y), bottom = std::max(bottom, points[id].y);
    }
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return;
    // Clamping comes before the conversion, since a double beyond the int range has no defined
    // result. The edges go outwards, floor and ceil, so that pixels only partly covered are inside
    // the box and can be anti-aliased.
    const auto toInt = [](double v) { return static_cast<int>(std::clamp(v, -1.0e7, 1.0e7)); };
    const Box box = Cut({toInt(std::floor(left)), toInt(std::floor(top)), toInt(std::ceil(right)), toInt(std::ceil(bottom))},
                        ClipBox());
    if (box.empty()) return;
    const int w = box.right - box.left, h = box.bottom - box.top;
    const ScreenVertex& a = points[run[0]];
    const ScreenVertex& b = points[run[1]];
    const ScreenVertex& c = points[run[2]];
    const Color colour = TriangleColour(a, b, c);
    if (colour.a <= 0.0f) return;
    const Mapping mapping = Mapping::Of(a, b, c);
    if (texture && !mapping.valid) return;

    if (texture && CoversWholePicture(*texture, run, points)) {
        const Paint paint = PaintFor(*texture, colour);
        // False means that no turned copy suits, and the picture is then read through its map
        // below.
        if (DrawTurnedCopy(*texture, paint, mapping, box)) return;
        // The picture itself bounds what it covers: outside it nothing is fetched, and
        // its edges fade over half a texel, so no mask of the triangles is needed.
        pixman_image_t* picture = pictures_.Whole(*texture, paint.tint, paint.kind);
        if (!picture) return;
        SetTransform(picture, mapping.m, PIXMAN_REPEAT_NONE);
        Composite(paint, picture, box.left, box.top, box);
        ClearTransform(picture);
        return;
    }

    // The coverage of the run's triangles, anti-aliased, in a mask the size of its box.
    if (!triangleMask_ || pixman_image_get_width(triangleMask_) < w || pixman_image_get_height(triangleMask_) < h) {
        // The mask grows in each direction and does not shrink: a run of 100 x 40 followed by one
        // of 60 x 80 leaves it at 100 x 80, so changing shapes do not bring a new mask each time.
        const int maskW = triangleMask_ ? std::max(w, pixman_image_get_width(triangleMask_)) : w;
        const int maskH = triangleMask_ ? std::max(h, pixman_image_get_height(triangleMask_)) : h;
        if (triangleMask_) pixman_image_unref(triangleMask_);
        triangleMask_ = pixman_image_create_bits(PIXMAN_a8, maskW, maskH, nullptr, 0);
        if (!triangleMask_) return;
    }
    const pixman_color_t none{0, 0, 0, 0};
    const pixman_rectangle16_t all{0, 0, static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)};
    // Coverage is added to what the mask holds, so the last run has to be wiped first, but only in
    // the corner this run uses.
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, triangleMask_, &none, 1, &all);
    triangles_.clear();
    for (std::size_t i = 0; i + 2 < run.size(); i += 3) {
        const ScreenVertex* corner[3] = {&points[run[i]], &points[run[i + 1]], &points[run[i + 2]]};
        pixman_triangle_t t;
        pixman_point_fixed_t* p[3] = {&t.p1, &t.p2, &t.p3};
        // pixman's fixed point reaches about 32,000 pixels, and its edge stepping less:
        // corners further off are pulled in (an upright shape keeps its part on screen
        // exactly; the mask is never larger than the screen).
        const auto fixedWithin = [](double v) { return pixman_double_to_fixed(std::clamp(v, -4096.0, 8192.0)); };
        for (int k = 0; k < 3; ++k) {
            // Corners are taken relative to the box because the mask's origin stands for the box's
            // corner.
            p[k]->x = fixedWithin(corner[k]->x - box.left);
            p[k]->y = fixedWithin(corner[k]->y - box.top);
        }
        triangles_.push_back(t);
    }
    // All the triangles go into one mask, where coverage adds up. A pixel on a shared edge covered
    // 0.4 by one and 0.6 by the other becomes full, whereas blending them one by one would leave a
    // faint line.
    pixman_add_triangles(triangleMask_, 0, 0, static_cast<int>(triangles_.size()), triangles_.data());

    if (!texture) {
        const pixman_color_t fill = Premultiplied(colour);
        pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
        pixman_image_composite32(PIXMAN_OP_OVER, solid, triangleMask_, target_, 0, 0, 0, 0, box.left, box.top, w, h);
        pixman_image_unref(solid);
        return;
    }
    const Paint paint = PaintFor(*texture, colour);
    pixman_image_t* picture = pictures_.Whole(*texture, paint.tint, paint.kind);
    if (!picture) return;
    // The mask gives the shape here, so the picture's border texels are repeated outwards and the
    // edges do not fade a second time.
    SetTransform(picture, mapping.m, PIXMAN_REPEAT_PAD);
    Composite(paint, picture, box.left, box.top, box, triangleMask_);
    ClearTransform(picture);
}

// A small picture turned (and scaled, not skewed or mirrored) is drawn from a copy
// turned to the nearest kept angle, centred where the picture's centre falls and cut to
// the picture's own bounds, so it never reaches a pixel the exact drawing would not.
bool PixmanRenderContext::DrawTurnedCopy(const Texture& texture, const Paint& paint, const Mapping& mapping,
                                         const Box& box) {
    // The length of each matrix row is the number of texels passed per screen pixel, so a texture
    // 32 wide with sx 0.5 is drawn 64 wide. Dividing the rows by it leaves the cosine and sine of
    // the turn.
    const double sx = std::hypot(mapping.m[0][0], mapping.m[0][1]);
    const double sy = std::hypot(mapping.m[1][0], mapping.m[1][1]);
    if (!(sx > 1e-6) || !(sy > 1e-6)) return false;
    const double c = mapping.m[0][0] / sx, s = mapping.m[0][1] / sx;
    // The second row must be the same turn: (-s, c).
    if (std::fabs(mapping.m[1][0] / sy + s) > 1e-3 || std::fabs(mapping.m[1][1] / sy - c) > 1e-3) return false;
    const int width = static_cast<int>(std::lround(texture.width() / sx));
    const int height = static_cast<int>(std::lround(texture.height() / sy));
    // Larger pictures are read through their map instead, as is a picture whose size rounds to
    // nothing.
    if (width <= 0 || height <= 0 || std::max(width, height) > kLargestTurnedCopy) return false;
    constexpr double kTurn = 2.0 * 3.14159265358979323846;
    const int steps = PixmanPictures::kTurnSteps;
    // Rounds to the nearest step and brings it into 0 to 63. A quarter turn the other way gives
    // -16, and adding 64 makes it 48; half a turn ends at 32 whichever sign the angle had.
    const int turn = ((static_cast<int>(std::lround(std::atan2(s, c) / kTurn * steps)) % steps) + steps) % steps;
    pixman_image_t* copy = pictures_.Turned(texture, paint.tint, turn, width, height, paint.kind);
    if (!copy) return false;
    // The screen point that the texture's centre maps from: solve A p + b = centre.
    const double a00 = mapping.m[0][0], a01 = mapping.m[0][1], a10 = mapping.m[1][0], a11 = mapping.m[1][1];
    // The map goes from screen to texels, so finding where the texture's centre is drawn means
    // inverting it.
    const double det = a00 * a11 - a01 * a10;
    if (!(std::fabs(det) > 1e-12)) return false;
    const double tx = texture.width() * 0.5 - mapping.m[0][2], ty = texture.height() * 0.5 - mapping.m[1][2];
    const double centreX = (a11 * tx - a01 * ty) / det, centreY = (-a10 * tx + a00 * ty) / det;
    const int copyW = pixman_image_get_width(copy), copyH = pixman_image_get_height(copy);
    // Placing the copy on whole pixels moves it by at most half a pixel, and lets it be blended
    // without any filtering.
    const int left = static_cast<int>(std::lround(centreX - copyW * 0.5));
    const int top = static_cast<int>(std::lround(centreY - copyH * 0.5));
    const Box drawn = Cut(box, {left, top, left + copyW, top + copyH});
    if (drawn.empty()) return true;
    Composite(paint, copy, drawn.left - left, drawn.top - top, drawn);
    return true;
}

// Whether a run is one quad showing its whole picture: two triangles whose corners
// carry the picture's four corners.
bool PixmanRenderContext::CoversWholePicture(const Texture& texture, const std::vector<int>& run,
                                             const std::vector<ScreenVertex>& points) {
    // Compares exactly: texture coordinates of 0 and 1 become exactly 0 and the picture's size in
    // DrawTriangles. A run that shows only part of the picture fails and is drawn through the
    // mask.
    if (run.size() != 6) return false;
    const double w = texture.width(), h = texture.height();
    bool corner[4] = {false, false, false, false};
    for (int id : run) {
        const ScreenVertex& p = points[id];
        const bool left = p.u == 0.0, right = p.u == w, top = p.v == 0.0, bottom = p.v == h;
        if (!(left || right) || !(top || bottom)) return false;
        // Right adds 1 and bottom adds 2, so the top left is 0 and the bottom right 3. The two
        // corners that both triangles share are just marked twice, and a missing corner leaves its
        // flag false.
        corner[(right ? 1 : 0) + (bottom ? 2 : 0)] = true;
    }
    return corner[0] && corner[1] && corner[2] && corner[3];
}

// Appends the pixels row by row without gaps, still premultiplied, and does not empty out first,
// so several rectangles can follow one another in one vector. A 10 x 4 rectangle hanging 4 pixels
// over the right edge adds 6 x 4 = 24 values.
void PixmanRenderContext::CopyOut(const PixelRect& rect, std::vector<std::uint32_t>& out) const {
    const PixelRect cut = rect.Intersect({0, 0, width_, height_});
    if (!target_ || cut.empty()) return;
    const std::size_t rowLength = static_cast<std::size_t>(cut.right - cut.left);
    for (int y = cut.top; y < cut.bottom; ++y) {
        const std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * (stride_ / 4) + cut.left;
        out.insert(out.end(), row, row + rowLength);
    }
}

// The counterpart of CopyOut: from is where this rectangle's pixels begin in the vector. It must
// be given the same rectangle at the same frame size, since both cut it to the screen and the
// length of a row follows from that cut. Pixels are overwritten directly, whatever the clip.
void PixmanRenderContext::CopyIn(const PixelRect& rect, const std::vector<std::uint32_t>& in, std::size_t from) {
    const PixelRect cut = rect.Intersect({0, 0, width_, height_});
    if (!target_ || cut.empty()) return;
    const std::size_t rowLength = static_cast<std::size_t>(cut.right - cut.left);
    // Too few pixels for the whole rectangle writes none, rather than part of it.
    if (from + rowLength * static_cast<std::size_t>(cut.bottom - cut.top) > in.size()) return;
    for (int y = cut.top; y < cut.bottom; ++y, from += rowLength) {
        std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * (stride_ / 4) + cut.left;
        std::copy(in.begin() + static_cast<std::ptrdiff_t>(from), in.begin() + static_cast<std::ptrdiff_t>(from + rowLength),
                  row);
    }
}

PixelImage PixmanRenderContext::ReadPixels(std::string& error) const {
    if (!target_) {
        error = "the off-screen pixels cannot be drawn on";
        return {};
    }
    PixelImage copy(width_, height_);
    if (copy.empty()) {
        error = "no memory for a copy of the frame";
        return copy;
    }
    // Back to straight alpha and RGBA order, as pictures are saved. In memory an ARGB
    // pixel (little-endian) is blue, green, red, alpha.
    for (int y = 0; y < height_; ++y) {
        // The stride is in bytes, so the row is found through a byte pointer; rows may be longer
        // than their visible pixels.
        const auto* in = reinterpret_cast<const std::uint8_t*>(pixels_) + static_cast<std::ptrdiff_t>(y) * stride_;
        std::uint8_t* out = copy.row(y);
        for (int x = 0; x < width_; ++x, in += 4, out += 4) {
            const unsigned a = in[3];
            const unsigned rgb[3] = {in[2], in[1], in[0]};
            for (int k = 0; k < 3; ++k) {
                // Undoes the premultiplication, with a / 2 added to round to the nearest: channel
                // 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 holds no colour and
                // would divide by zero, so it becomes black, and the limit of 255 catches a
                // channel larger than its alpha.
                out[k] = a == 255 ? static_cast<std::uint8_t>(rgb[k])
                         : a == 0 ? 0
                                  : static_cast<std::uint8_t>(std::min(255u, (rgb[k] * 255u + a / 2) / a));
            }
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return copy;
}

}  // namespace eng
