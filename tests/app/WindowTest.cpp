// The window itself, under a virtual X display: a script waits for the menu, starts a
// game with the new-game button, takes a screenshot and quits.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "tests/app/ProcessRunner.h"

namespace {

TEST(WindowTest, AScriptDrivesTheRealWindow) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    apptest::TempDir dir;
    const std::string shot = (dir / "window.png").string();
    dir.Write("script.txt",
              "wait 5\n"
              "tap PQMainHomePanel/m_NewGameBtn\n"
              "wait 3\n"
              "screenshot " + shot + "\n"
              "quit\n");
    const auto result = apptest::RunProgram(
        "timeout 120 xvfb-run -a", {"--script", (dir / "script.txt").string(), "--data-dir", (dir / "data").string()},
        "", dir);
    ASSERT_EQ(result.exitCode, 0) << "see " << (dir / "stderr.txt");
    ASSERT_EQ(result.lines.size(), 5u);
    const auto tap = nlohmann::json::parse(result.lines[1]);
    EXPECT_EQ(tap["hit"], "Canvas/UIRoot/PQUIPanel/PQMainPanel/PQMainHomePanel/m_NewGameBtn");
    const auto screenshot = nlohmann::json::parse(result.lines[3]);
    EXPECT_TRUE(screenshot["ok"]);
    EXPECT_GT(screenshot["width"].get<int>(), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(apptest::DistinctColours(shot), 10) << "the screenshot is not blank";
}

}  // namespace
