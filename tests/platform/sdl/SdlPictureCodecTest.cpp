/*
 * Checks the picture codec in both directions: bytes in several formats decode to red, green, blue
 * and alpha in that order, and a saved PNG decodes to the pixels it was made from. The format
 * cases get their bytes from SDL_image's own savers, so decoding is tested apart from the codec's
 * saving. Failures show as an empty image or a false result together with a text in the error
 * argument.
 */
#include "platform/sdl/SdlPictureCodec.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

// Holds the channels as int, so that failure messages print numbers and not characters.
struct Texel {
    int r, g, b, a;
    bool operator==(const Texel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Texel& t) {
    return out << "(" << t.r << "," << t.g << "," << t.b << "," << t.a << ")";
}

Texel TexelAt(const eng::PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// A 3x2 surface of the given format with a distinct colour per texel, saved by `save`.
std::vector<std::uint8_t> Encoded(Uint32 format, const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, format);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const SDL_Rect texel{x, y, 1, 1};
            // Red is 0, 100 or 200 by column and green 0 or 200 by row. A format without alpha
            // drops the 128 here, which is why those cases come out opaque.
            SDL_FillRect(surface, &texel, SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 100), static_cast<Uint8>(y * 200), 50, 128));
        }
    }
    // Far more room than six texels need; the stream position after saving tells how much was
    // used, and the rest is cut off.
    std::vector<std::uint8_t> bytes(64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one.
    EXPECT_EQ(save(surface, out), 0) << IMG_GetError();
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    // Closing a memory stream does not free the memory under it, so bytes stays valid. The
    // position had to be read before this.
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

struct FormatCase {
    const char* name;
    Uint32 format;
    bool jpeg;
    // Tells whether the half transparent 128 survives the trip.
    bool keepsAlpha;  // else every texel comes out opaque
};

class PictureFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormats, DecodeToStraightRgba) {
    const FormatCase& c = GetParam();
    const auto bytes = Encoded(c.format, [&](SDL_Surface* s, SDL_RWops* out) {
        // The 0 after the stream tells the saver to leave it open, since Encoded still asks for
        // its position and closes it itself.
        return c.jpeg ? IMG_SaveJPG_RW(s, out, 0, 100) : IMG_SavePNG_RW(s, out, 0);
    });
    std::string error;
    const eng::PixelImage image = eng::SdlPictureCodec().Decode(bytes.data(), bytes.size(), error);
    ASSERT_FALSE(image.empty()) << error;
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Texel got = TexelAt(image, x, y);
            if (!c.jpeg) {  // a JPEG this small smears its colours across the texels
                EXPECT_EQ(got.r, x * 100) << x << "," << y;
                EXPECT_EQ(got.g, y * 200) << x << "," << y;
            }
            EXPECT_EQ(got.a, c.keepsAlpha ? 128 : 255) << x << "," << y;
        }
    }
}

// On a little-endian machine ARGB8888 lies in memory as blue, green, red, alpha. A decoder that
// mixed up the order would return the blue 50 as red, where 0, 100 or 200 is expected.
INSTANTIATE_TEST_SUITE_P(Cases, PictureFormats,
                         ::testing::Values(FormatCase{"Rgba", SDL_PIXELFORMAT_RGBA32, false, true},
                                           FormatCase{"Bgra", SDL_PIXELFORMAT_ARGB8888, false, true},
                                           FormatCase{"Rgb", SDL_PIXELFORMAT_RGB888, false, false},
                                           FormatCase{"Jpeg", SDL_PIXELFORMAT_RGB888, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Screenshots keep their see-through pixels exactly: what is saved reads back the same.
TEST(SdlPictureCodec, SavedPngReadsBackTheSamePixels) {
    // Alpha runs from 40 to 200, so no texel is fully clear or opaque. Colours multiplied by alpha
    // would show: red 50 at alpha 80 would come back as about 16.
    eng::PixelImage image(5, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 50);
            p[1] = static_cast<std::uint8_t>(y * 60);
            p[2] = 7;
            p[3] = static_cast<std::uint8_t>(40 + x * 40);
        }
    }
    const test_support::TempFolder folder("codec");
    const std::string file = (folder / "shot.png").string();
    const eng::SdlPictureCodec codec;
    std::string error;
    ASSERT_TRUE(codec.SavePng(image, file, error)) << error;

    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(SDL_RWsize(in)));
    SDL_RWread(in, bytes.data(), 1, bytes.size());
    SDL_RWclose(in);
    const eng::PixelImage back = codec.Decode(bytes.data(), bytes.size(), error);
    ASSERT_FALSE(back.empty()) << error;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(TexelAt(back, x, y), TexelAt(image, x, y)) << x << "," << y;
    }
}

TEST(SdlPictureCodec, FailuresSayWhy) {
    const eng::SdlPictureCodec codec;
    const std::string junk = "not a picture at all";
    std::string error;
    EXPECT_TRUE(codec.Decode(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size(), error).empty());
    EXPECT_FALSE(error.empty());
    // Cleared between the attempts, so that a message left by an earlier failure cannot pass for
    // the next one's.
    error.clear();
    EXPECT_TRUE(codec.Decode(nullptr, 0, error).empty());
    EXPECT_FALSE(error.empty());
    error.clear();
    // The folder is missing, so the file cannot be created.
    EXPECT_FALSE(codec.SavePng(eng::PixelImage(2, 2), "/nonexistent-folder/shot.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
