// Picture and sound headers: the header check, and for a header it accepts the real
// decoder, which must then stay within the size the header claimed; sounds through the
// clip reader.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/resources/AudioClip.h"
#include "platform/render/PixelMemory.h"
#include "platform/resources/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    if (eng::PictureHeader::Acceptable(data, size, eng::PixelMemory::kMaxSide, problem)) {
        const auto claimed = eng::PictureHeader::Read(data, size, problem);
        SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
        if (SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr) {
            if (!claimed || surface->w != claimed->width || surface->h != claimed->height) std::abort();
            SDL_FreeSurface(surface);
        }
    }
    std::string error;
    eng::AudioClip::FromBytes("Sounds/fuzz", std::vector<std::uint8_t>(data, data + size), error);
    return 0;
}
