#include "platform/resources/ContentLocation.h"

#include <system_error>

namespace eng {

std::filesystem::path ContentLocation::ExecutableDir() {
    std::error_code ec;
    // The link names the real file, so a program started through a symbolic link
    // still finds the prefix it was installed into.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
}

std::vector<std::filesystem::path> ContentLocation::Candidates(const std::filesystem::path& executableDir) {
    return {
        executableDir / "content",
        executableDir.parent_path() / "share" / "klondike" / "content",
        KLONDIKE_BUILD_CONTENT_DIR,
        KLONDIKE_INSTALL_CONTENT_DIR,
    };
}

std::filesystem::path ContentLocation::Find(const std::filesystem::path& executableDir) {
    const std::vector<std::filesystem::path> candidates = Candidates(executableDir);
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return candidates.front();
}

}  // namespace eng
