#pragma once
// Small picture files made on the spot, so the resource suites need no art files.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

namespace test_support {

// The bytes of a PNG file `width` by `height` pixels of one colour.
inline std::vector<std::uint8_t> MakePng(int width, int height, SDL_Color colour = {10, 200, 30, 255}) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
    std::vector<std::uint8_t> bytes(64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SavePNG_RW(surface, out, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

}  // namespace test_support
