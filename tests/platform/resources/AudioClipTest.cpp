/*
 * Feeds sound files built in memory to AudioClip::FromBytes and checks the format, length, rate
 * and channels it reports, or the reason it gives for refusing them. WAV bytes come from a shared
 * helper and are then patched at fixed offsets, while Ogg pages are put together here. The Ogg
 * files hold only a real identification header and filler, which is enough because nothing is
 * decoded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/AudioClip.h"
#include "tests/platform/resources/TestContent.h"

namespace {

using eng::AudioClip;
using services_test::PutTag;
using services_test::PutU32;

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    // The low half goes first, since Ogg stores its numbers in little-endian order.
    PutU32(out, static_cast<std::uint32_t>(v));
    PutU32(out, static_cast<std::uint32_t>(v >> 32));
}

// One Ogg page carrying `body` as a single packet (checksums are not read).
void PutOggPage(std::vector<std::uint8_t>& out, std::uint64_t granule, std::uint32_t serial,
                const std::vector<std::uint8_t>& body) {
    PutTag(out, "OggS");
    out.push_back(0);  // version
    out.push_back(0);  // header type
    PutU64(out, granule);
    PutU32(out, serial);
    PutU32(out, 0);  // sequence
    PutU32(out, 0);  // checksum
    // One segment, whose length is the single byte that follows. A body must therefore stay below
    // 255 bytes: 255 would mean that the packet goes on, and 256 would wrap to 0.
    out.push_back(1);
    out.push_back(static_cast<std::uint8_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// The pages an Ogg Vorbis file of `samples` samples per channel starts and ends with.
std::vector<std::uint8_t> MakeOggVorbis(std::uint32_t rate, std::uint8_t channels, std::uint64_t samples) {
    // The Vorbis identification packet: type 1, the name, four bytes of version, the channels,
    // then the rate. That makes 16 bytes, and zeros fill it up to the packet's fixed 30.
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, channels};
    PutU32(id, rate);
    id.resize(30, 0);
    std::vector<std::uint8_t> out;
    PutOggPage(out, 0, 77, id);
    PutOggPage(out, samples / 2, 77, std::vector<std::uint8_t>(40, 0x55));
    // The granule position of the last finished packet gives the length: 132300 samples at 44100 a
    // second are 3 seconds. The page after this one has to be passed over, or its all-ones
    // position would be taken for a huge length.
    PutOggPage(out, samples, 77, std::vector<std::uint8_t>(40, 0x66));
    PutOggPage(out, ~std::uint64_t{0}, 77, std::vector<std::uint8_t>(10, 0x77));  // no packet ends here
    return out;
}

TEST(AudioClipTest, HeadersGiveLengthRateAndChannels) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        AudioClip::Format format;
        double length;
        int frequency;
        int channels;
    };
    const Case cases[] = {
        {"mono wav", services_test::MakeWav(0.5, 8000, 1), AudioClip::Format::Wav, 0.5, 8000, 1},
        {"stereo wav", services_test::MakeWav(1.25, 22050, 2), AudioClip::Format::Wav, 1.25, 22050, 2},
        {"empty wav", services_test::MakeWav(0, 8000, 1), AudioClip::Format::Wav, 0, 8000, 1},
        {"ogg vorbis", MakeOggVorbis(44100, 2, 44100 * 3), AudioClip::Format::OggVorbis, 3.0, 44100, 2},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto clip = AudioClip::FromBytes("Sounds/x", c.bytes, error);
        ASSERT_TRUE(clip) << c.name << ": " << error;
        EXPECT_EQ(clip->format(), c.format) << c.name;
        EXPECT_NEAR(clip->length(), c.length, 1e-4) << c.name;
        EXPECT_EQ(clip->frequency(), c.frequency) << c.name;
        EXPECT_EQ(clip->channels(), c.channels) << c.name;
    }
}

TEST(AudioClipTest, WavWithAnExtraChunkOrAStreamedSizeStillReads) {
    std::vector<std::uint8_t> wav = services_test::MakeWav(1.0, 8000, 1);
    // A "LIST" chunk of odd size (padded) between the format and the data.
    std::vector<std::uint8_t> list;
    PutTag(list, "LIST");
    // The size counts the three real bytes and not the padding. A reader that skips only three
    // lands one byte early and misses the data chunk.
    PutU32(list, 3);
    list.insert(list.end(), {'a', 'b', 'c', 0});
    // Offset 36 is where the format chunk ends: 12 bytes of RIFF header and 24 of format chunk.
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    std::string error;
    const auto clip = AudioClip::FromBytes("Sounds/x", wav, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), 1.0, 1e-4);

    std::vector<std::uint8_t> streamed = services_test::MakeWav(0.5, 8000, 1);
    // Bytes 40 to 43 hold the size of the data chunk. With all of them set, the length has to come
    // from the bytes really present, which still make half a second.
    for (int i = 0; i < 4; ++i) streamed[40 + i] = 0xFF;  // the size a streaming recorder leaves
    const auto whole = AudioClip::FromBytes("Sounds/x", streamed, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_NEAR(whole->length(), 0.5, 1e-4);
}

TEST(AudioClipTest, DamagedFilesAreRefusedWithAReason) {
    std::vector<std::uint8_t> truncated = services_test::MakeWav(0.1);
    // Cuts the file inside the format chunk, before any data chunk.
    truncated.resize(30);
    std::vector<std::uint8_t> cutShort = services_test::MakeWav(1.0);
    // The header still claims a full second of data. Unlike the all-ones size above, an ordinary
    // size that is too large is refused.
    cutShort.resize(cutShort.size() - 8000);
    std::vector<std::uint8_t> opus;
    // The page itself is well formed; only the packet in it is not Vorbis.
    PutOggPage(opus, 0, 1, {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0, 0, 0x80, 0xbb, 0, 0});
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"truncated wav", truncated},
        {"data chunk claims more than the file holds", cutShort},
        {"ogg without vorbis", opus},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        // A refusal is a null clip together with a filled-in error, and the error starts empty for
        // each case.
        EXPECT_FALSE(AudioClip::FromBytes("Sounds/x", bytes, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(AudioClipTest, NameIsTheLastPathSegment) {
    std::string error;
    EXPECT_EQ(AudioClip::FromBytes("Sounds/background", services_test::MakeWav(0.1), error)->name(), "background");
    EXPECT_EQ(AudioClip::FromBytes("beep", services_test::MakeWav(0.1), error)->name(), "beep");
}

}  // namespace
