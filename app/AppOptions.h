#pragma once
// The settings of one run, from the command line (see AUTOMATION.md for each option).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace klondike {

struct AppOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;    // none: the per-user data folder
    std::optional<std::uint64_t> seed;               // none: seeded from the clock and a random device
    std::optional<std::string> ads;                  // the simulated ad network's settings, as given
    int width = 1080;                                // the screen size in pixels
    int height = 2340;
    bool sizeGiven = false;
    std::string locale;                              // empty: the environment's locales
    std::vector<std::filesystem::path> contentDirs;  // overlays, looked up in this order
    std::optional<std::string> clock;                // a valid local date-time; none: the real clock
    std::filesystem::path script;                    // empty: commands from standard input
    std::string renderer;                            // the window's drawing path: gpu, software, auto or empty
    std::filesystem::path font;                      // empty: KLONDIKE_FONT, then the installed fonts
};

}  // namespace klondike
