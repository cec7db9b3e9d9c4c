#include "platform/resources/AudioClip.h"

#include <cstring>
#include <optional>

namespace eng {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t ReadU32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint64_t ReadU64(const Bytes& b, std::size_t at) {
    return static_cast<std::uint64_t>(ReadU32(b, at)) | static_cast<std::uint64_t>(ReadU32(b, at + 4)) << 32;
}

bool HasTag(const Bytes& b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

struct Header {
    double length = 0;
    int frequency = 0;
    int channels = 0;
};

// RIFF/WAVE: a "fmt " chunk gives the rate, the channels and the bytes per second;
// the "data" chunk's size gives the length. Chunks are padded to even sizes.
constexpr std::uint32_t kUnknownSize = 0xFFFFFFFFu;

std::optional<Header> ReadWav(const Bytes& b, std::string& error) {
    std::uint32_t byteRate = 0;
    Header header;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = ReadU32(b, at + 4);
        const std::size_t body = at + 8;
        if (HasTag(b, at, "fmt ")) {
            if (size < 16 || body + 16 > b.size()) break;
            header.channels = ReadU16(b, body + 2);
            header.frequency = static_cast<int>(ReadU32(b, body + 4));
            byteRate = ReadU32(b, body + 8);
        } else if (HasTag(b, at, "data")) {
            if (byteRate == 0 || header.frequency <= 0 || header.channels <= 0) {
                error = "the data chunk comes before a usable format chunk";
                return std::nullopt;
            }
            // A recorder that streams writes the size it cannot know yet as all ones; any
            // other claim beyond the end of the file means the file was cut short.
            const std::size_t available = b.size() - body;
            if (size != kUnknownSize && size > available) {
                error = "the data chunk claims " + std::to_string(size) + " bytes but the file holds " +
                        std::to_string(available);
                return std::nullopt;
            }
            const std::size_t dataSize = size > available ? available : size;
            header.length = static_cast<double>(dataSize) / byteRate;
            return header;
        }
        at = body + size + (size & 1u);
    }
    error = byteRate == 0 ? "no usable format chunk" : "no data chunk";
    return std::nullopt;
}

// An Ogg page: "OggS", version 0, header type, 64-bit granule position, serial, ...
constexpr std::size_t kPageHeader = 27;

// The first page carries the Vorbis identification packet (type 1, "vorbis"); the
// length is the granule position (samples per channel) of the last page over the rate.
std::optional<Header> ReadOggVorbis(const Bytes& b, std::string& error) {
    if (b.size() < kPageHeader || b[4] != 0) {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    const std::size_t packet = kPageHeader + b[26];
    if (!HasTag(b, packet, "\x01vorbis") || packet + 16 > b.size()) {
        error = "the Ogg stream does not hold Vorbis audio";
        return std::nullopt;
    }
    Header header;
    header.channels = b[packet + 11];
    header.frequency = static_cast<int>(ReadU32(b, packet + 12));
    if (header.channels <= 0 || header.frequency <= 0) {
        error = "the Vorbis header has no rate or channels";
        return std::nullopt;
    }
    const std::uint32_t serial = ReadU32(b, 14);
    for (std::size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
        if (!HasTag(b, at, "OggS") || b[at + 4] != 0 || ReadU32(b, at + 14) != serial) continue;
        const std::uint64_t granule = ReadU64(b, at + 6);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        header.length = static_cast<double>(granule) / header.frequency;
        return header;
    }
    error = "no Ogg page gives the stream's length";
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string path, std::vector<std::uint8_t> bytes,
                                                std::string& error) {
    std::optional<Header> header;
    Format format = Format::Wav;
    if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) {
        header = ReadWav(bytes, error);
    } else if (HasTag(bytes, 0, "OggS")) {
        format = Format::OggVorbis;
        header = ReadOggVorbis(bytes, error);
    } else {
        error = "neither a WAV nor an Ogg Vorbis file";
    }
    if (!header) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->path_ = std::move(path);
    clip->format_ = format;
    clip->length_ = header->length;
    clip->frequency_ = header->frequency;
    clip->channels_ = header->channels;
    clip->bytes_ = std::move(bytes);
    return clip;
}

std::string AudioClip::name() const {
    const std::size_t slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

}  // namespace eng
