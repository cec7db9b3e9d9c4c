// The window itself, under a virtual X display: a script waits for the menu, starts a
// game with the new-game button, draws a card from the stock, takes screenshots and
// quits. On the drawing path the machine chooses, and on each path forced (one by the
// option, one by the environment): the software path shows a kept frame updated only
// where it changed, the GPU path an accelerated renderer (a software OpenGL under the
// virtual display).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/app/ProcessRunner.h"

namespace {

bool SamePixels(const std::string& a, const std::string& b) {
    SDL_Surface* first = IMG_Load(a.c_str());
    SDL_Surface* second = IMG_Load(b.c_str());
    bool same = first && second && first->w == second->w && first->h == second->h &&
                first->format->format == second->format->format;
    for (int y = 0; same && y < first->h; ++y) {
        const auto* rowA = static_cast<const unsigned char*>(first->pixels) + static_cast<std::ptrdiff_t>(y) * first->pitch;
        const auto* rowB = static_cast<const unsigned char*>(second->pixels) + static_cast<std::ptrdiff_t>(y) * second->pitch;
        same = std::memcmp(rowA, rowB, static_cast<std::size_t>(first->w) * first->format->BytesPerPixel) == 0;
    }
    if (first) SDL_FreeSurface(first);
    if (second) SDL_FreeSurface(second);
    return same;
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct WindowCase {
    const char* name;
    const char* environment;  // put before the command
    const char* option;       // --renderer's value, or empty
    const char* logged;       // the drawing path the log must name
};

class WindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowTest, AScriptDrivesTheRealWindow) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    apptest::TempDir dir;
    const std::string dealt = (dir / "dealt.png").string();
    const std::string drawn = (dir / "drawn.png").string();
    dir.Write("script.txt",
              "wait 5\n"
              "tap CloseAdvert\n"  // the app-open advert of the start-up covers the menu
              "wait 0.5\n"
              "tap PQMainHomePanel/m_NewGameBtn\n"
              "wait 3\n"
              "screenshot " + dealt + "\n"
              "tap stock\n"
              "wait 1\n"
              "screenshot " + drawn + "\n"
              "quit\n");
    const WindowCase& param = GetParam();
    // In a sanitized build: the display libraries SDL loads and unloads at run time keep
    // one-time allocations the leak check can no longer name, so the window run skips it.
    const std::string noLeakCheck = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" ";
    const std::string prefix = noLeakCheck + param.environment + " timeout 120 xvfb-run -a";
    std::vector<std::string> args{"--script", (dir / "script.txt").string(), "--data-dir", (dir / "data").string()};
    if (*param.option) args.insert(args.end(), {"--renderer", param.option});
    const auto result = apptest::RunProgram(prefix, args, "", dir);
    ASSERT_EQ(result.exitCode, 0) << "see " << (dir / "stderr.txt");
    const std::string log = ReadWhole(dir / "stderr.txt");
    EXPECT_NE(log.find(std::string("Drawing path: ") + param.logged), std::string::npos) << log;
    ASSERT_EQ(result.lines.size(), 10u);
    EXPECT_EQ(nlohmann::json::parse(result.lines[1])["hit"], "ServiceOverlay/SimulatedAds/FullScreenAd/CloseAdvert");
    const auto tap = nlohmann::json::parse(result.lines[3]);
    EXPECT_EQ(tap["hit"], "Canvas/UIRoot/PQUIPanel/PQMainPanel/PQMainHomePanel/m_NewGameBtn");
    for (const std::size_t line : {5u, 8u}) {
        const auto screenshot = nlohmann::json::parse(result.lines[line]);
        EXPECT_TRUE(screenshot["ok"]) << line;
        EXPECT_GT(screenshot["width"].get<int>(), 0) << line;
    }
    for (const std::string& shot : {dealt, drawn}) {
        ASSERT_TRUE(std::filesystem::exists(shot));
        EXPECT_GT(apptest::DistinctColours(shot), 10) << shot << " is blank";
    }
    EXPECT_FALSE(SamePixels(dealt, drawn)) << "drawing a card changed nothing on the window";
}

// The virtual display has no GPU: the machine's choice is the software path.
INSTANTIATE_TEST_SUITE_P(DrawingPaths, WindowTest,
                         ::testing::Values(WindowCase{"chosen", "", "", "software"},
                                           WindowCase{"softwareByOption", "KLONDIKE_RENDERER=gpu", "software", "software"},
                                           WindowCase{"gpuByEnvironment", "KLONDIKE_RENDERER=gpu", "", "gpu"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
