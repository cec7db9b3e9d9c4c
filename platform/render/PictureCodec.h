#pragma once
// Turns picture files into pixels and pixels into PNG files. The engine reads no file
// format itself: the back end installs its codec at start-up (platform/setup), and
// until one is installed every picture fails to read, saying so. Decode and SavePng
// may be called from any thread once a codec is installed; Install only before that.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"

namespace eng {

class PictureCodec {
public:
    virtual ~PictureCodec() = default;

    // The picture in `bytes` (PNG, JPEG, ...) as RGBA pixels, or an empty image with
    // the reason in `error`.
    virtual PixelImage Decode(const std::uint8_t* bytes, std::size_t size, std::string& error) const = 0;
    // Writes `image` to `file` as a PNG; false with the reason in `error`.
    virtual bool SavePng(const PixelImage& image, const std::string& file, std::string& error) const = 0;

    // The codec every picture goes through from now on (null: none).
    static void Install(std::unique_ptr<PictureCodec> codec);
    // The installed codec, or one that fails every call when none is.
    static const PictureCodec& Installed();
};

}  // namespace eng
