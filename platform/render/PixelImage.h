#pragma once
// A picture's pixels in memory: width x height pixels of four bytes each, red, green,
// blue and alpha in that order, with straight (not premultiplied) alpha, rows `stride`
// bytes apart. Every texture, text label and read-back frame holds its pixels in one.
//
// The memory is either the image's own or handed over by whoever filled it (a picture
// decoder gives its buffer instead of a copy of it); either way it lives exactly as long
// as the image. Move-only, so that two pictures never share pixels by accident: Copy
// makes a second one.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace eng {

class PixelImage {
public:
    static constexpr int kBytesPerPixel = 4;

    PixelImage() = default;
    // width x height pixels, every one transparent black; empty when a side is not
    // positive or the memory cannot be had.
    PixelImage(int width, int height);
    // Pixels filled elsewhere: `pixels` holds height rows of `stride` bytes (at least
    // width * 4) and is let go of through its deleter when the image goes.
    PixelImage(int width, int height, int stride, std::shared_ptr<std::uint8_t> pixels);

    PixelImage(PixelImage&&) noexcept = default;
    PixelImage& operator=(PixelImage&&) noexcept = default;
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;

    bool empty() const { return !pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }
    std::size_t bytes() const { return static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_); }

    std::uint8_t* data() { return pixels_.get(); }
    const std::uint8_t* data() const { return pixels_.get(); }
    std::uint8_t* row(int y) { return pixels_.get() + static_cast<std::ptrdiff_t>(y) * stride_; }
    const std::uint8_t* row(int y) const { return pixels_.get() + static_cast<std::ptrdiff_t>(y) * stride_; }
    // The four bytes of the pixel at (x, y), counted from the top-left corner.
    std::uint8_t* at(int x, int y) { return row(y) + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel; }
    const std::uint8_t* at(int x, int y) const { return row(y) + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel; }

    // Sets every pixel to one colour (straight alpha).
    void Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // A copy with rows packed (stride width * 4); empty when this one is.
    PixelImage Copy() const;

private:
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::shared_ptr<std::uint8_t> pixels_;
};

}  // namespace eng
