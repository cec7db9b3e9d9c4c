// Picture and sound headers: the header check, and for a header it accepts the real
// decoder, which must then stay within the size the header claimed; sounds through the
// clip reader.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/resources/AudioClip.h"
#include "platform/render/PixelMemory.h"
#include "platform/resources/PictureHeader.h"
#include "platform/sdl/SdlPictureCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    if (eng::PictureHeader::Acceptable(data, size, eng::PixelMemory::kMaxSide, problem)) {
        const auto claimed = eng::PictureHeader::Read(data, size, problem);
        static const eng::SdlPictureCodec codec;
        if (const eng::PixelImage pixels = codec.Decode(data, size, problem); !pixels.empty()) {
            if (!claimed || pixels.width() != claimed->width || pixels.height() != claimed->height) std::abort();
        }
    }
    std::string error;
    eng::AudioClip::FromBytes("Sounds/fuzz", std::vector<std::uint8_t>(data, data + size), error);
    return 0;
}
