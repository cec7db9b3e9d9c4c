#pragma once
// Fonts opened and drawn through SDL2_ttf (FreeType), with light hinting. The font
// renderer starts on the first font opened.
#include "platform/render/FontRasterizer.h"

namespace eng {

class SdlFontRasterizer final : public FontRasterizer {
public:
    std::shared_ptr<Font> Open(const std::filesystem::path& file, int index, int pixelSize, bool emboldened,
                               std::string& error) override;
};

}  // namespace eng
