#pragma once
// Test fixtures for the engine services: a fresh content folder (or several, as
// overlay roots) in the temporary directory, files written into it, and small sound
// files made on the spot.
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace services_test {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> made = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("klondike-services-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void Write(const std::string& relative, const std::string& text) const {
        WriteBytes(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    void WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path root_;
};

inline void PutU16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A 16-bit PCM WAV file holding `seconds` of a quiet tone.
inline std::vector<std::uint8_t> MakeWav(double seconds, int rate = 8000, int channels = 1) {
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataSize = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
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
    for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(channels); ++i) {
        const auto sample = static_cast<std::int16_t>(1000 * std::sin(i * 0.05));
        PutU16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

inline void Frame() { eng::Engine::Instance().Frame(eng::Time::kFixedFrame); }
inline void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

}  // namespace services_test
