#pragma once
// A fresh, empty folder under the temporary directory for one test, removed with the
// object. The name carries the process id and a running count, so suites running side
// by side (even from several build folders at once) never share a folder.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

class TempFolder {
public:
    explicit TempFolder(const std::string& label = "test") {
        static std::atomic<int> made = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("klondike-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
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
    std::filesystem::path operator/(const std::string& relative) const { return root_ / relative; }

    // Writes a file below the folder, making the folders on its way.
    void Write(const std::string& relative, const std::string& text) const {
        WriteBytes(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    void WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The lines of a text file (none if it cannot be read).
    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    std::filesystem::path root_;
};

}  // namespace test_support
