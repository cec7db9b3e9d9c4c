#pragma once
// A scratch folder for the file-log tests, removed again when the test ends.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace log_test {

class LogFolder {
public:
    LogFolder() {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("klondike-log-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root);
    }
    ~LogFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string File(const std::string& relative) const { return (root / relative).string(); }

    static std::vector<std::string> Lines(const std::string& path) {
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path root;
};

}  // namespace log_test
