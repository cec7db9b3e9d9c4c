#pragma once
// Shared set-up of the fuzz harnesses: a quiet log, and a content folder of the
// harness's own where an input can be written as files for the resource store.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A content folder that lives as long as the process, made the store's only root.
class ContentFolder {
public:
    ContentFolder() {
        eng::Log::SetEcho(false);
        root_ = std::filesystem::temp_directory_path() / ("klondike-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(root_);
        eng::Resources::SetRoots({root_});
    }
    ~ContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void Write(const std::string& path, std::string_view text) const {
        const std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // Makes the store read the files again.
    static void Forget() {
        eng::Resources::ClearCache();
        eng::Log::ClearRecent();
    }

private:
    std::filesystem::path root_;
};

// Splits an input at the first NUL byte: two texts from one input.
inline std::pair<std::string_view, std::string_view> SplitTwo(std::string_view input) {
    const std::size_t cut = input.find('\0');
    if (cut == std::string_view::npos) return {input, {}};
    return {input.substr(0, cut), input.substr(cut + 1)};
}

}  // namespace fuzz
