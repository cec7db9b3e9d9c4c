#include "platform/resources/PictureHeader.h"

#include <cstring>

namespace eng {
namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
int BigEndian16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }

// Every chunk (length, type, data, check sum) must lie inside the file, up to IEND: the
// decoder spends a long time on a chunk that claims megabytes the file does not hold.
bool ChunksFit(const std::uint8_t* bytes, std::size_t size, std::string& problem) {
    std::size_t at = 8;
    while (at + 12 <= size) {
        const std::uint64_t length = BigEndian32(bytes + at);
        const std::string type(reinterpret_cast<const char*>(bytes + at + 4), 4);
        if (at + 12 + length > size) {
            problem = "its PNG chunk \"" + type + "\" claims " + std::to_string(length) + " bytes but the file holds " +
                      std::to_string(size - at - 12);
            return false;
        }
        if (type == "IEND") return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    problem = "the PNG ends before its IEND chunk";
    return false;
}

// The signature, then the IHDR chunk: length, "IHDR", width, height.
std::optional<PictureSize> ReadPng(const std::uint8_t* bytes, std::size_t size, std::string& problem) {
    if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        problem = "the PNG header is cut short or has no IHDR chunk first";
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes + 16), height = BigEndian32(bytes + 20);
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        problem = "the PNG header claims an impossible size";
        return std::nullopt;
    }
    if (!ChunksFit(bytes, size, problem)) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

bool IsStartOfFrame(std::uint8_t marker) {
    // SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
std::optional<PictureSize> ReadJpeg(const std::uint8_t* bytes, std::size_t size, std::string& problem) {
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) break;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
            at += 2;
            continue;
        }
        const int length = BigEndian16(bytes + at + 2);
        if (length < 2) break;
        if (IsStartOfFrame(marker)) {
            if (at + 9 > size) break;
            return PictureSize{BigEndian16(bytes + at + 7), BigEndian16(bytes + at + 5)};
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // end of picture or scan data before any frame
        at += 2 + static_cast<std::size_t>(length);
    }
    problem = "the JPEG header is damaged or cut short before its frame size";
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> PictureHeader::Read(const std::uint8_t* bytes, std::size_t size, std::string& problem) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(bytes, kPng, 8) == 0) return ReadPng(bytes, size, problem);
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpeg(bytes, size, problem);
    problem = "it is neither a PNG nor a JPEG picture";
    return std::nullopt;
}

bool PictureHeader::Acceptable(const std::uint8_t* bytes, std::size_t size, int maxSide, std::string& problem) {
    const std::optional<PictureSize> claimed = Read(bytes, size, problem);
    if (!claimed) return false;
    if (claimed->width < 1 || claimed->height < 1 || claimed->width > maxSide || claimed->height > maxSide) {
        problem = "its header claims " + std::to_string(claimed->width) + " x " + std::to_string(claimed->height) +
                  " pixels; a side may be 1 to " + std::to_string(maxSide);
        return false;
    }
    return true;
}

}  // namespace eng
