/*
 * Keeps one codec for the whole process and lends it out by reference; while the slot is empty,
 * callers get a fallback whose calls fail with a message, so they need no null check.
 */
#include "platform/render/PictureCodec.h"

namespace eng {
namespace {

class NoCodec final : public PictureCodec {
public:
    PixelImage Decode(const std::uint8_t*, std::size_t, std::string& error) const override {
        error = "no picture decoder is installed";
        return {};
    }
    bool SavePng(const PixelImage&, const std::string&, std::string& error) const override {
        error = "no picture encoder is installed";
        return false;
    }
};

std::unique_ptr<PictureCodec>& Slot() {
    static std::unique_ptr<PictureCodec> codec;
    return codec;
}

}  // namespace

// Replacing a codec destroys the previous one, so references obtained earlier from Installed
// dangle.
void PictureCodec::Install(std::unique_ptr<PictureCodec> codec) { Slot() = std::move(codec); }

const PictureCodec& PictureCodec::Installed() {
    static const NoCodec none;
    if (const std::unique_ptr<PictureCodec>& codec = Slot()) return *codec;
    return none;
}

}  // namespace eng
