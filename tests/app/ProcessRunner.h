#pragma once
// Runs the built game binary as a child process for the driver and window tests.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    // KLONDIKE_BINARY in the environment runs another build of the game instead.
    const char* binary = std::getenv("KLONDIKE_BINARY");
    std::string command = prefix + (prefix.empty() ? "" : " ") + Quote(binary ? binary : KLONDIKE_BINARY);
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

// A data folder and a content overlay ("deal") for runs of the game through the driver,
// headless and with a fixed seed; the folders live as long as the object.
class DriverRun {
public:
    using Json = nlohmann::json;

    explicit DriverRun(const std::string& label, std::vector<std::string> extraArgs = {})
        : dir_(label), extraArgs_(std::move(extraArgs)) {
        dir_.Write("deal/Config/.keep", "");
    }

    // The overlay's card library (see tests/support/PreparedDeal.h).
    void UseDeal(const std::string& library) const { dir_.Write("deal/Config/pq_cardlibrary.json", library); }

    // Runs the script on standard input; `answers` holds one parsed answer per answered
    // command. Returns the exit code.
    int Play(const std::vector<std::string>& script, std::vector<Json>& answers) const {
        std::string input;
        for (const auto& line : script) input += line + "\n";
        std::vector<std::string> args = {"--headless", "--seed", "7", "--data-dir", (dir_ / "data").string(),
                                         "--content", (dir_ / "deal").string()};
        args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
        const ProcessResult result = RunKlondike(args, input, dir_);
        answers.clear();
        for (const auto& line : result.lines) answers.push_back(Json::parse(line, nullptr, false));
        return result.exitCode;
    }

    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::vector<std::string> extraArgs_;
};

// The answer of the last command of that word (null when there is none).
inline nlohmann::json LastAnswer(const std::vector<nlohmann::json>& answers, const std::string& word) {
    for (auto it = answers.rbegin(); it != answers.rend(); ++it) {
        if ((*it)["cmd"] == word) return *it;
    }
    return nullptr;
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
