/*
 * Creates the SDL picture codec and font rasterizer and installs them, the codec as a unique
 * pointer, the rasterizer as a shared one.
 */
#include "platform/setup/SdlBackends.h"

#include <memory>

#include "platform/render/FontRasterizer.h"
#include "platform/render/PictureCodec.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlPictureCodec.h"

namespace eng {

void InstallSdlBackends() {
    PictureCodec::Install(std::make_unique<SdlPictureCodec>());
    FontRasterizer::Install(std::make_shared<SdlFontRasterizer>());
}

}  // namespace eng
