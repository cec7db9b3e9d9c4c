/*
 * Builds a WAV file in memory by appending to one byte vector: a 44-byte header, then the samples.
 * The sizes are worked out first because the header states them ahead of the data.
 */
#pragma once
// Small sound files made on the spot, so the audio suites need no sample files.
#include <cmath>
#include <cstdint>
#include <vector>

namespace test_support {

inline void PutU16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
// Low half first, as WAV is little-endian: 0x12345678 goes out as 78 56 34 12.
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A 16-bit PCM WAV file holding `seconds` of a quiet tone.
inline std::vector<std::uint8_t> MakeWav(double seconds, int rate = 8000, int channels = 1) {
    // The cast drops a part frame; 0.5 seconds at 8000 is 4000 frames, 8000 bytes in mono.
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataSize = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The 44 header bytes less the tag and this size field.
    PutU32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<unsigned>(channels));
    PutU32(out, static_cast<std::uint32_t>(rate));
    PutU32(out, static_cast<std::uint32_t>(rate * channels * 2));
    PutU16(out, static_cast<unsigned>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataSize);
    // Counts samples, not frames, so with two channels neighbouring values go to alternate
    // channels.
    for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(channels); ++i) {
        const auto sample = static_cast<std::int16_t>(1000 * std::sin(i * 0.05));
        PutU16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace test_support
