#pragma once
// Reads a picture's pixel size from the first bytes of its file, before anything is
// decoded, so that a damaged or hostile header cannot make the decoder allocate
// gigabytes. Only PNG and JPEG are pictures here; the content holds nothing else.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct PictureSize {
    int width = 0;
    int height = 0;
};

class PictureHeader {
public:
    // The size the header claims, or nothing (and `problem` says why) when the bytes
    // are not a PNG or JPEG or the header is cut short.
    static std::optional<PictureSize> Read(const std::uint8_t* bytes, std::size_t size, std::string& problem);
    // Whether the header is sound and both sides lie within 1..maxSide; else `problem`.
    static bool Acceptable(const std::uint8_t* bytes, std::size_t size, int maxSide, std::string& problem);
};

}  // namespace eng
