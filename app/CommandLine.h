#pragma once
// Reads the command line into AppOptions.
#include <optional>
#include <string_view>

#include "app/AppOptions.h"

namespace klondike {

struct CommandLineResult {
    std::optional<AppOptions> options;  // set when the game should run
    int exitCode = 0;                   // otherwise: 0 after --help, 1 after a mistake
};

// Parses argv; help goes to standard output, mistakes to standard error.
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

// "WxH" with both sides in 1..16384.
bool ParseSize(std::string_view text, int& width, int& height);

}  // namespace klondike
