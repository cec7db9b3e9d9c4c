/*
 * Small stateless helpers that make folders, append, truncate and build dated paths, with file
 * failures returned as false.
 */
#include "framework/log/LogFile.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <system_error>

namespace Framework::LogFile {

bool PrepareFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    // A path such as "/a.txt" has its only slash at 0, so there is no folder to make.
    if (slash == std::string::npos || slash == 0) return true;
    std::error_code error;
    std::filesystem::create_directories(path.substr(0, slash), error);
    return !error;
}

bool AppendLine(const std::string& path, std::string_view text) {
    // Binary mode keeps the line end a single '\n' on every platform.
    std::ofstream file(path, std::ios::app | std::ios::binary);
    if (!file) return false;
    file << text << '\n';
    return static_cast<bool>(file);
}

bool Truncate(const std::string& path) {
    std::ofstream file(path, std::ios::trunc | std::ios::binary);
    return static_cast<bool>(file);
}

std::string DatedPath(std::string_view format, const std::string& folder, std::chrono::year_month_day day) {
    // Zero padding fixes the width: 5 March 2024 gives 20240305, so names sort by date.
    const std::string date = fmt::format("{:04}{:02}{:02}", static_cast<int>(day.year()),
                                         static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return fmt::format(fmt::runtime(format), folder, date);
}

}  // namespace Framework::LogFile
