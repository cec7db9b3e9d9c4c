/*
 * Works out where the per-user data lives and makes that folder on request. A folder set by
 * SetDataDir wins over the environment, and persistentDataPath builds on DataDir, adding only the
 * creation and its error report.
 */
#include "platform/device/Application.h"

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace eng {
namespace {

// The folder whose creation failed last, so that the error is logged once.
std::filesystem::path g_reportedFailure;

}  // namespace

void Application::SetDataDir(std::optional<std::filesystem::path> folder) {
    // An empty path counts as none; otherwise DataDir would return it instead of the default.
    if (folder && folder->empty()) folder.reset();
    dataDir_ = std::move(folder);
}

std::filesystem::path Application::DataDir() {
    if (dataDir_) return *dataDir_;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG asks for an absolute path; anything else is ignored.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "klondike";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the current directory is the base.
    const std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
    return base / ".local" / "share" / "klondike";
}

std::filesystem::path Application::persistentDataPath() {
    const std::filesystem::path folder = DataDir();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        // Only the last failed folder is remembered, and the path is returned even after a
        // failure, so callers must expect file operations in it to fail.
        if (ec && g_reportedFailure != folder) {
            g_reportedFailure = folder;
            Log::Error("The data folder \"" + folder.string() + "\" could not be made: " + ec.message());
        }
    }
    return folder;
}

// The installed loop waker stays in place.
void Application::Reset() {
    targetFrameRate_ = 60;
    runInBackground_ = false;
    quitRequested_ = false;
    dataDir_.reset();
}

}  // namespace eng
