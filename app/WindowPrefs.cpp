/*
 * Keeps the window's placement as integer preferences. Load checks the size first and otherwise
 * returns a default placement, so a stored position or full-screen flag is never applied without a
 * usable size.
 */
#include "app/WindowPrefs.h"

#include "platform/prefs/PlayerPrefs.h"

namespace klondike::WindowPrefs {
namespace {

constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kFullscreen = "WindowFullscreen";
constexpr int kLargest = 16384;

}  // namespace

eng::SdlWindow::Placement Load() {
    eng::SdlWindow::Placement placement;
    // A missing key reads as 0 and so fails the size check below, which covers the first run; 199
    // fails too, while 200 and 16384 pass.
    const int width = eng::PlayerPrefs::GetInt(kWidth, 0);
    const int height = eng::PlayerPrefs::GetInt(kHeight, 0);
    if (width < kSmallest || height < kSmallest || width > kLargest || height > kLargest) return placement;
    placement.width = width;
    placement.height = height;
    // Zero is a real coordinate, so presence is tested with HasKey, and one coordinate alone is
    // ignored.
    if (eng::PlayerPrefs::HasKey(kX) && eng::PlayerPrefs::HasKey(kY)) {
        placement.x = eng::PlayerPrefs::GetInt(kX);
        placement.y = eng::PlayerPrefs::GetInt(kY);
    }
    placement.fullscreen = eng::PlayerPrefs::GetInt(kFullscreen, 0) != 0;
    return placement;
}

void Save(const eng::SdlWindow::Placement& placement) {
    // An empty size leaves the stored values untouched.
    if (placement.width <= 0 || placement.height <= 0) return;
    eng::PlayerPrefs::SetInt(kWidth, placement.width);
    eng::PlayerPrefs::SetInt(kHeight, placement.height);
    if (placement.x && placement.y) {
        eng::PlayerPrefs::SetInt(kX, *placement.x);
        eng::PlayerPrefs::SetInt(kY, *placement.y);
    }
    eng::PlayerPrefs::SetInt(kFullscreen, placement.fullscreen ? 1 : 0);
    eng::PlayerPrefs::Save();
}

}  // namespace klondike::WindowPrefs
