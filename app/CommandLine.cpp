/*
 * Turns argv into AppOptions in two stages: CLI11 splits the arguments into local variables, then
 * the texts that need a closer look are checked by hand and copied over. The first mistake ends
 * the parse without options and with exit status 1, so the caller gets a complete set or none.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

#include "platform/device/LocalClock.h"
#include "platform/sdl/WindowDrawPath.h"

namespace klondike {
namespace {

constexpr int kLargestSide = 16384;

// The end check refuses trailing text: "1080p" stops at the p and fails. A value too large for int
// comes back as an error from from_chars.
bool ReadNumber(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Splits at the first x, so "1080x2340" gives 1080 and 2340, while "10x20x30" leaves "20x30" for
// the height and fails. The outputs are written only once both sides have passed, so a refused
// text leaves the caller's values alone.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ReadNumber(text.substr(0, x), w) || !ReadNumber(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) return false;
    width = w;
    height = h;
    return true;
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    AppOptions options;
    std::string dataDir, size, clock, locale, script, font, renderer;
    std::vector<std::string> content;
    std::uint64_t seed = 0;

    CLI::App app{"Klondike solitaire. With --headless it is driven by commands on standard input."};
    app.add_flag("--headless", options.headless, "no window: an off-screen surface and a virtual clock");
    app.add_option("--data-dir", dataDir, "the folder of the preference store and other per-user files");
    auto* seedOption = app.add_option("--seed", seed, "seeds every random source of the run");
    app.add_option("--ads", options.ads, "settings of the simulated advertising network, key=value,...");
    app.add_option("--size", size, "the screen size in pixels, WxH (default 1080x2340)");
    app.add_option("--locale", locale, "the device locale (default: from the environment)");
    // One folder per occurrence; TakeAll gathers the repeats in the order given, where a later one
    // would otherwise not simply add to the list.
    app.add_option("--content", content, "a content folder looked up before the game's own (repeatable)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--clock", clock, "the local date and time to start at, ISO 8601");
    app.add_option("--script", script, "read commands from this file instead of standard input");
    app.add_option("--font", font, "a font file to draw text with before the installed ones");
    app.add_option("--renderer", renderer,
                   "how the window is drawn: gpu, software or auto (default: KLONDIKE_RENDERER, then auto)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // exit() prints the help or the error message and returns 0 for help; CLI11's various
        // error codes are folded into 1.
        const int code = app.exit(error);
        return {std::nullopt, code == 0 ? 0 : 1};
    }
    const auto fail = [](const std::string& message) {
        std::cerr << message << "\n";
        return CommandLineResult{std::nullopt, 1};
    };
    if (!size.empty()) {
        if (!ParseSize(size, options.width, options.height)) return fail("--size: expected WxH, e.g. 1080x2340");
        options.sizeGiven = true;
    }
    if (!clock.empty()) {
        if (!eng::LocalClock::Parse(clock)) return fail("--clock: expected a local date and time like 2024-05-01T09:30:00");
        options.clock = clock;
    }
    if (!eng::ParseDrawPathRequest(renderer).valid) return fail("--renderer: expected gpu, software or auto");
    options.renderer = renderer;
    // The count tells an explicit `--seed 0` from no seed at all, which the value alone could not.
    if (seedOption->count() > 0) options.seed = seed;
    if (!dataDir.empty()) options.dataDir = dataDir;
    options.locale = locale;
    for (const std::string& dir : content) options.contentDirs.emplace_back(dir);
    options.script = script;
    options.font = font;
    return {std::move(options), 0};
}

}  // namespace klondike
