// The window itself, under a virtual X display: a script taps the placeholder button,
// takes a screenshot and quits.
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
              "wait 0.2\n"
              "tap PlaceholderButton\n"
              "node StatusText\n"
              "screenshot " + shot + "\n"
              "quit\n");
    const auto result = apptest::RunProgram(
        "timeout 120 xvfb-run -a", {"--script", (dir / "script.txt").string(), "--data-dir", (dir / "data").string()},
        "", dir);
    ASSERT_EQ(result.exitCode, 0) << "see " << (dir / "stderr.txt");
    ASSERT_EQ(result.lines.size(), 5u);
    const auto tap = nlohmann::json::parse(result.lines[1]);
    EXPECT_EQ(tap["hit"], "Placeholder/PlaceholderButton");
    const auto status = nlohmann::json::parse(result.lines[2]);
    EXPECT_NE(status["text"].get<std::string>().find("turn"), std::string::npos);
    const auto screenshot = nlohmann::json::parse(result.lines[3]);
    EXPECT_TRUE(screenshot["ok"]);
    EXPECT_GT(screenshot["width"].get<int>(), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(apptest::DistinctColours(shot), 10) << "the screenshot is not blank";
}

}  // namespace
