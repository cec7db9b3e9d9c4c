#pragma once
// A render context that draws straight into ARGB8888 pixels with pixman, the
// compositing library under cairo and X servers. It is the off-screen back end of the
// headless game, the automation driver and the benchmarks: pixman's blending is
// several times faster than SDL's software renderer, most of all for pictures drawn
// with a colour or an alpha, which SDL blends pixel by pixel through its slowest path.
//
// Upright pictures are plain blended copies (from a copy kept at the drawn size when
// they are scaled, see PixmanPictures); everything else (turned, skewed, triangles) is
// drawn through a mask of its triangles with the picture mapped onto them, filtered
// bilinearly as the window's renderer filters. Upright edges snap to whole pixels, as
// on the window, so the slices of a frame meet without a seam.
//
// The target holds premultiplied ARGB pixels (the order pixman has its fastest paths
// for); ReadPixels gives them back as straight RGBA. The pixels belong to the caller and
// must outlive the context.
// Main thread only.
#include <array>
#include <string>
#include <vector>

#include "platform/render/FrameContext.h"
#include <pixman.h>

#include "platform/render/PixmanPictures.h"

namespace eng {

class PixmanRenderContext : public FrameContext {
public:
    // Draws into width x height pixels, rows `stride` bytes apart (a multiple of 4).
    PixmanRenderContext(std::uint32_t* pixels, int width, int height, int stride);
    ~PixmanRenderContext() override;
    PixmanRenderContext(const PixmanRenderContext&) = delete;
    PixmanRenderContext& operator=(const PixmanRenderContext&) = delete;

    bool ok() const { return target_ != nullptr; }

    void BeginFrame(Color clear) override;
    void StartFrame() override;
    void FillRect(Rect screenRect, Color color) override;
    void DrawWithin(const PixelRect* rects, int count, const std::function<void()>& draw) override;
    void FillRects(const PixelRect* rects, int count, Color color) override;
    PixelImage ReadPixels(std::string& error) const override;
    OpaqueCross OpaqueParts(const Texture& texture) override { return texture.opaqueCross(); }
    bool CanKeepPixels() const override { return target_ != nullptr; }
    void CopyOut(const PixelRect& rect, std::vector<std::uint32_t>& out) const override;
    void CopyIn(const PixelRect& rect, const std::vector<std::uint32_t>& in, std::size_t from) override;

    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void PushClip(Rect screenRect) override;
    void PopClip() override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    // Prepared copies of pictures held (tests, statistics).
    std::size_t pictureCount() const { return pictures_.size(); }

    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool empty() const { return right <= left || bottom <= top; }
    };
    struct ScreenVertex {
        double x, y;  // screen pixels, y down
        double u, v;  // texels
        Color color;
    };

private:
    // How a picture is put down: its own colours (tinted), or a colour through its alpha.
    struct Paint {
        PixmanPictures::Kind kind = PixmanPictures::Kind::Colour;
        PixmanPictures::Tint tint;
        Color colour;
    };
    Paint PaintFor(const Texture& texture, Color colour);
    // Blends `picture` (read from pictureX, pictureY on) over `box` of the target, through
    // the paint's alpha and, when given, a coverage mask the size of the box (changed).
    void Composite(const Paint& paint, pixman_image_t* picture, int pictureX, int pictureY, const Box& box,
                   pixman_image_t* coverage = nullptr);
    struct Mapping;
    // Turned pictures up to this many pixels a side are drawn from kept turned copies.
    static constexpr int kLargestTurnedCopy = 128;
    bool DrawTurnedCopy(const Texture& texture, const Paint& paint, const Mapping& mapping, const Box& box);
    static bool CoversWholePicture(const Texture& texture, const std::vector<int>& run,
                                   const std::vector<ScreenVertex>& points);
    bool DrawUpright(const Texture* texture, const ScreenVertex* corners);
    bool CopyOpaqueParts(const Texture& texture, pixman_image_t* picture, int toTexelX, int toTexelY, const Box& box);
    bool DrawPattern(const Texture& texture, const Paint& paint, const PixmanPictures::Area& area, const Box& drawn,
                     const Box& box);
    static const double kFarOff;  // pixels: beyond this a corner is not drawn as a copy
    void DrawTriangleRun(const Texture* texture, const std::vector<int>& run, const std::vector<ScreenVertex>& points);
    pixman_image_t* AlphaMask(float alpha);
    Box ClipBox() const;

    std::uint32_t* pixels_;
    int stride_ = 0;  // bytes
    pixman_image_t* target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    PixmanPictures pictures_;
    std::array<pixman_image_t*, 256> alphaMasks_{};  // solid masks by alpha byte, made when first used
    pixman_image_t* triangleMask_ = nullptr;          // reused while big enough
    std::vector<Rect> clips_;  // intersected, innermost last
    Box clip_;
    std::vector<ScreenVertex> points_;
    std::vector<int> run_;
    std::vector<pixman_triangle_t> triangles_;
    std::vector<pixman_box32_t> boxes_;
};

}  // namespace eng
