// The home tab's buttons on screens of several shapes, against the real executable:
// every button stands clear of the menu's tab bar (and so of the banner band below it)
// and of each other, with and without the continue button that a game left unfinished
// brings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/ProcessRunner.h"

namespace {

using Json = nlohmann::json;

const std::vector<std::string> kButtons = {"m_ContinueBtn", "m_NewGameBtn", "m_TravelGameBtn"};

// The menu's nodes: the home buttons, then the tab bar.
std::vector<std::string> AskForLayout() {
    std::vector<std::string> lines = {"wait 5", "ads close", "wait 0.5"};
    for (const auto& button : kButtons) lines.push_back("node PQMainHomePanel/" + button);
    lines.push_back("node PQMainPanel/TabBar");
    return lines;
}

struct Box {
    float top, bottom;  // screen pixels, from the top
};
Box BoxOf(const Json& node) {
    const Json& rect = node["rect"];
    return {rect[1].get<float>(), rect[1].get<float>() + rect[3].get<float>()};
}

// Checks the answers of AskForLayout; `withContinue` says whether that button shows.
void ExpectClear(const std::vector<Json>& answers, bool withContinue) {
    std::vector<Json> nodes;
    for (const Json& answer : answers) {
        if (answer["cmd"] == "node") nodes.push_back(answer);
    }
    ASSERT_EQ(nodes.size(), kButtons.size() + 1);
    // The driver finds only what is shown.
    const auto shown = [](const Json& node) { return node.value("ok", false) && node.value("activeInHierarchy", false); };
    ASSERT_TRUE(shown(nodes.back())) << nodes.back().dump();
    const Box tabBar = BoxOf(nodes.back());
    EXPECT_EQ(shown(nodes[0]), withContinue);
    float above = 0;  // the bottom of the button above
    for (std::size_t i = withContinue ? 0 : 1; i < kButtons.size(); ++i) {
        ASSERT_TRUE(shown(nodes[i])) << nodes[i].dump();
        const Box button = BoxOf(nodes[i]);
        EXPECT_LE(button.bottom, tabBar.top) << kButtons[i] << " reaches into the tab bar";
        EXPECT_GE(button.top, above) << kButtons[i] << " overlaps the button above";
        above = button.bottom;
    }
}

class HomeLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(HomeLayout, ButtonsClearTheTabBarWithAndWithoutContinue) {
    apptest::DriverRun run("homelayout", {"--size", GetParam()});
    std::vector<std::string> script = AskForLayout();
    // A game with a move behind it, then quitting: it is saved and offered again.
    script.insert(script.end(), {"tap PQMainHomePanel/m_NewGameBtn", "wait 3", "tap PQGameplayPanel/m_CloseBtn",
                                 "wait 0.5", "tap stock", "wait 1", "quit"});
    std::vector<Json> answers;
    ASSERT_EQ(run.Play(script, answers), 0);
    ExpectClear(answers, false);

    ASSERT_EQ(run.Play(AskForLayout(), answers), 0);
    ExpectClear(answers, true);
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeLayout, ::testing::Values("1080x1620", "1080x1920", "1080x2340"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
