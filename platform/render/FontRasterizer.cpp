/*
 * Keeps the one shared rasterizer in a function-local static, created on first use, so Install
 * works even during static initialisation.
 */
#include "platform/render/FontRasterizer.h"

namespace eng {
namespace {

std::shared_ptr<FontRasterizer>& Slot() {
    static std::shared_ptr<FontRasterizer> rasterizer;
    return rasterizer;
}

}  // namespace

void FontRasterizer::Install(std::shared_ptr<FontRasterizer> rasterizer) { Slot() = std::move(rasterizer); }

FontRasterizer* FontRasterizer::Installed() { return Slot().get(); }

}  // namespace eng
