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

#include <array>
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

namespace {

// One pixel of a PNG as (r, g, b).
std::array<int, 3> PixelAt(const std::string& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {-1, -1, -1};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {-1, -1, -1};
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch + x * 4;
    const std::array<int, 3> rgb{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return rgb;
}

bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b, int slack) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > slack) return false;
    }
    return true;
}

class WindowShapes : public ::testing::TestWithParam<const char*> {};

// Landscape and a tall phone, full screen and back, then the size is there again at
// the next start; the keyboard draws from the stock in the resized window.
TEST_P(WindowShapes, LetterboxResizeAndKeepTheirSize) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    apptest::TempDir dir;
    const std::string landscape = (dir / "landscape.png").string();
    const std::string portrait = (dir / "portrait.png").string();
    dir.Write("script.txt",
              "wait 5\n"
              "tap CloseAdvert\n"
              "key ctrl+n\n"
              "wait 3\n"
              "tap PQGameplayPanel/m_CloseBtn\n"
              "wait 0.5\n"  // the guide closes
              "window 1920 1080\n"
              "key space\n"
              "wait 0.6\n"
              "state\n"
              "screenshot " + landscape + "\n"
              "window 720 1600\n"
              "screenshot " + portrait + "\n"
              "key f11\n"
              "wait 1\n"
              "window\n"
              "key f11\n"
              "wait 1\n"
              "window\n"
              "quit\n");
    const std::string prefix = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" timeout 120 xvfb-run -a -s '-screen 0 2560x1600x24'";
    const std::vector<std::string> args{"--script", (dir / "script.txt").string(), "--data-dir", (dir / "data").string(),
                                        "--renderer", GetParam()};
    const auto first = apptest::RunProgram(prefix, args, "", dir);
    ASSERT_EQ(first.exitCode, 0) << "see " << (dir / "stderr.txt");
    ASSERT_EQ(first.lines.size(), 20u);
    const auto answer = [&](std::size_t i) { return nlohmann::json::parse(first.lines[i]); };

    const auto wide = answer(6);
    EXPECT_EQ(wide["width"], 1920);
    EXPECT_EQ(wide["height"], 1080);
    EXPECT_EQ(wide["screen"], nlohmann::json::array({608, 1080}));  // the phone's shape, bars beside it
    EXPECT_EQ(answer(9)["board"]["waste"].size(), 1u) << "space drew no card in the resized window";
    EXPECT_EQ(answer(10)["width"], 1920);
    const auto tall = answer(11);
    EXPECT_EQ(tall["screen"], nlohmann::json::array({720, 1600}));  // no bars
    EXPECT_EQ(answer(12)["height"], 1600);
    EXPECT_EQ(answer(15)["width"], 2560) << "f11 did not go full screen";
    EXPECT_EQ(answer(18)["width"], 720) << "the second f11 did not bring the window back";

    // The bars carry the table's edge colour on (the table darkens towards its edges, so
    // near enough), the same on both sides, not black.
    const auto bar = PixelAt(landscape, 300, 540);
    const auto otherBar = PixelAt(landscape, 1900, 100);
    const auto tableEdge = PixelAt(landscape, 656 + 2, 540);
    EXPECT_TRUE(Near(bar, tableEdge, 24)) << bar[0] << "," << bar[1] << "," << bar[2] << " beside " << tableEdge[0] << ","
                                          << tableEdge[1] << "," << tableEdge[2];
    EXPECT_EQ(bar, otherBar);
    EXPECT_GT(bar[0] + bar[1] + bar[2], 30) << "the bars are black";
    EXPECT_GT(apptest::DistinctColours(portrait), 10);

    // The next start opens at the size the window was closed at.
    dir.Write("again.txt", "window\nquit\n");
    const auto second = apptest::RunProgram(
        prefix, {"--script", (dir / "again.txt").string(), "--data-dir", (dir / "data").string(), "--renderer", GetParam()},
        "", dir);
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_FALSE(second.lines.empty());
    const auto reopened = nlohmann::json::parse(second.lines[0]);
    EXPECT_EQ(reopened["width"], 720);
    EXPECT_EQ(reopened["height"], 1600);
}

INSTANTIATE_TEST_SUITE_P(DrawingPaths, WindowShapes, ::testing::Values("software", "gpu"));

}  // namespace
