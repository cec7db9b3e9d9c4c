// Picture sizes are read from the header before any decoding, and a claimed size
// beyond the longest side is refused before the decoder can allocate for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/PictureHeader.h"
#include "platform/resources/Resources.h"
#include "tests/platform/resources/TestContent.h"
#include "tests/support/PngFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the top byte first, as PNG stores its numbers: the shifts are 24, 16, 8 and 0, so 16384
// (0x00004000) becomes 00 00 40 00. The four bytes from the offset on must already exist, since
// indexing neither checks nor grows the vector.
void PutBigEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = test_support::MakePng(4, 3);
    // Width sits at offset 16, after the 8-byte signature and the length and type of IHDR, and
    // height follows at 20. Pixels and checksum stay those of the 4 by 3 picture, so the header
    // check has to accept a claim that they do not match.
    PutBigEndian32(png, 16, width);
    PutBigEndian32(png, 20, height);
    return png;
}

// The start of a JPEG: SOI, an APP0 segment, then a baseline frame header.
Bytes JpegClaiming(int width, int height) {
    Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // A JPEG frame header stores height before width: for 640 by 480 the bytes are 01 E0, then 02
    // 80.
    const Bytes frame = {0xFF, 0xC0, 0x00, 0x11, 0x08, static_cast<std::uint8_t>(height >> 8),
                         static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                         static_cast<std::uint8_t>(width), 3};
    jpeg.insert(jpeg.end(), frame.begin(), frame.end());
    return jpeg;
}

TEST(PictureHeaderTest, SizesAreCheckedBeforeDecoding) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool acceptable;
        int width = 0, height = 0;
    };
    Bytes cutPng = test_support::MakePng(4, 3);
    // Twenty bytes keep the width and lose the height.
    cutPng.resize(20);
    // A chunk after the header claiming three megabytes of a file of about a hundred
    // bytes (found by fuzzing: the decoder spent seconds on it).
    Bytes overlongChunk = test_support::MakePng(4, 3);
    // Offset 33 is the length field of the chunk after IHDR: 8 signature bytes plus the 25 of IHDR
    // itself.
    PutBigEndian32(overlongChunk, 33, 0x002F0006u);
    Bytes noEnd = test_support::MakePng(4, 3);
    // IEND carries no data, so it is 12 bytes long: length, type and checksum.
    noEnd.resize(noEnd.size() - 12);
    Bytes cutJpeg = JpegClaiming(10, 10);
    // SOI and APP0 take 20 bytes, so 24 keep the frame's marker and length but no size.
    cutJpeg.resize(24);
    const std::vector<Case> cases = {
        {"a real PNG", test_support::MakePng(4, 3), true, 4, 3},
        {"a PNG at the longest side", PngClaiming(16384, 1), true, 16384, 1},
        {"a PNG claiming a huge width", PngClaiming(100000, 2), false},
        {"a PNG claiming a negative height", PngClaiming(2, 0x80000000u), false},
        {"a PNG claiming no pixels", PngClaiming(0, 5), false},
        {"a PNG cut inside its header", cutPng, false},
        {"a PNG chunk claiming more than the file holds", overlongChunk, false},
        {"a PNG without its IEND chunk", noEnd, false},
        {"a JPEG", JpegClaiming(640, 480), true, 640, 480},
        {"a JPEG claiming 65535 square", JpegClaiming(65535, 65535), false},
        {"a JPEG cut before its frame", cutJpeg, false},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, false},
        {"nothing", Bytes{}, false},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(eng::PictureHeader::Acceptable(c.bytes.data(), c.bytes.size(), 16384, problem), c.acceptable)
            << c.what;
        // A reason must be given exactly when the picture is refused.
        EXPECT_EQ(problem.empty(), c.acceptable) << c.what << ": " << problem;
        if (!c.acceptable) continue;
        const auto size = eng::PictureHeader::Read(c.bytes.data(), c.bytes.size(), problem);
        ASSERT_TRUE(size) << c.what;
        EXPECT_EQ(size->width, c.width) << c.what;
        EXPECT_EQ(size->height, c.height) << c.what;
    }
}

TEST(PictureHeaderTest, AHugeClaimLoadsThePlaceholderWithOneError) {
    eng::Log::SetEcho(false);
    // Earlier lines would spoil the count of exactly one line below.
    eng::Log::ClearRecent();
    services_test::TempFolder content;
    content.WriteBytes("Skin/huge.png", PngClaiming(200000, 200000));
    eng::Resources::SetRoots({content.root()});
    const eng::TexturePtr texture = eng::Resources::LoadTexture("Skin/huge");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    const auto lines = eng::Log::Recent(5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("huge.png"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("200000"), std::string::npos) << lines[0].text;
    eng::Resources::SetRoots({});
}

}  // namespace
