#pragma once
// Pictures read and written through SDL2_image: PNG and JPEG in, PNG out.
#include "platform/render/PictureCodec.h"

namespace eng {

class SdlPictureCodec final : public PictureCodec {
public:
    // Loads the PNG and JPEG decoders now, so that no two threads race to load them.
    SdlPictureCodec();

    PixelImage Decode(const std::uint8_t* bytes, std::size_t size, std::string& error) const override;
    bool SavePng(const PixelImage& image, const std::string& file, std::string& error) const override;
};

}  // namespace eng
