#pragma once
// The window's size, place and full-screen state between runs, in the preference store
// under "WindowWidth", "WindowHeight", "WindowX", "WindowY" and "WindowFullscreen".
// Nothing stored (or a size that makes no sense) gives the size fitted to the desktop.
#include "platform/sdl/SdlWindow.h"

namespace klondike::WindowPrefs {

inline constexpr int kSmallest = 200;  // points; a smaller stored size is not restored

eng::SdlWindow::Placement Load();
// Writes the keys and flushes the store.
void Save(const eng::SdlWindow::Placement& placement);

}  // namespace klondike::WindowPrefs
