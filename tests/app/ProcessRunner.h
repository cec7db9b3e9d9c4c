#pragma once
// Runs the built game binary as a child process for the driver and window tests.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace apptest {

struct ProcessResult {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output, line by line
};

inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

using TempDir = test_support::TempFolder;

// Runs `prefix` (e.g. "xvfb-run -a"), the binary and its arguments with `input` on
// standard input; standard error goes to "stderr.txt" in `dir`.
inline ProcessResult RunProgram(const std::string& prefix, const std::vector<std::string>& args,
                                const std::string& input, const TempDir& dir) {
    dir.Write("stdin.txt", input);
    std::string command = prefix + (prefix.empty() ? "" : " ") + Quote(KLONDIKE_BINARY);
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " < " + Quote((dir / "stdin.txt").string()) + " 2> " + Quote((dir / "stderr.txt").string());
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
    return result;
}

inline ProcessResult RunKlondike(const std::vector<std::string>& args, const std::string& input, const TempDir& dir) {
    return RunProgram("", args, input, dir);
}

// How many distinct colours a PNG holds, sampled on a grid (a blank picture has one).
inline int DistinctColours(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<Uint32> seen;
    for (int y = 0; y < rgba->h; y += 7) {
        for (int x = 0; x < rgba->w; x += 7) {
            const Uint32 pixel = static_cast<const Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x];
            if (std::find(seen.begin(), seen.end(), pixel) == seen.end()) seen.push_back(pixel);
            if (seen.size() > 50) break;
        }
    }
    SDL_FreeSurface(rgba);
    return static_cast<int>(seen.size());
}

}  // namespace apptest
