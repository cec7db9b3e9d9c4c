// Keyboard play through the automation driver against the real executable: each key
// once where its tap would act and once where the tap would be refused (a dialog over
// the table, nothing to tap on this screen), in one run on a prepared deal whose stock
// gives the ace of clubs first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/ProcessRunner.h"
#include "tests/support/PreparedDeal.h"

namespace {

using Json = nlohmann::json;

// Looks for an exact name in the state's list of panels.
bool HasPanel(const Json& state, const char* panel) {
    for (const auto& name : state["panels"]) {
        if (name == panel) return true;
    }
    return false;
}

// The helpers below reduce a state to single numbers, so a step can compare before and after
// without spelling out the cards that moved.
std::size_t StockSize(const Json& state) { return state["board"]["stock"].size(); }
std::size_t FoundationCards(const Json& state) {
    std::size_t count = 0;
    for (const auto& pile : state["board"]["foundations"]) count += pile.size();
    return count;
}
int Hints(const Json& state) { return state["data"]["hint"].get<int>(); }

// One step of the run, judged by the states on either side of its commands. The state before it is
// the one the previous step ended in, so a step may rely on what earlier ones did.
struct KeyStep {
    const char* what;
    std::vector<std::string> commands;  // ends with the key under test
    std::function<bool(const Json& before, const Json& after)> holds;
};

// The order matters, since all steps play one game. Space draws C1, return sends it to a
// foundation, the pause dialog blocks ctrl+z, and after the dialog closes the same key brings the
// ace back. A new step must leave the game as the following ones expect it. A step with no
// commands compares two states taken in a row and so checks a further effect of the step before
// it.
const std::vector<KeyStep> kSteps = {
    {"escape on the menu opens the exit dialog", {"key escape", "wait 0.5"},
     [](const Json&, const Json& a) { return HasPanel(a, "PQExitPanel"); }},
    {"escape again closes it", {"key escape", "wait 0.5"},
     [](const Json&, const Json& a) { return !HasPanel(a, "PQExitPanel") && HasPanel(a, "PQMainHomePanel"); }},
    {"h on the menu does nothing: no hint button there", {"key h", "wait 0.5"},
     [](const Json& b, const Json& a) { return Hints(a) == Hints(b); }},
    {"ctrl+n on the menu starts a game", {"key ctrl+n", "wait 3", "tap PQGameplayPanel/m_CloseBtn", "wait 0.5"},
     [](const Json&, const Json& a) { return HasPanel(a, "PQGamePanel") && a["gameState"] == "GamePlay"; }},
    {"ctrl+n at the table does nothing", {"key ctrl+n", "wait 1"},
     [](const Json& b, const Json& a) { return a["board"] == b["board"] && a["player"]["playtimes"] == b["player"]["playtimes"]; }},
    {"escape at the table does nothing", {"key escape", "wait 0.5"},
     [](const Json& b, const Json& a) { return a["panels"] == b["panels"]; }},
    {"return with no focus ring taps nothing", {"key return", "wait 0.5"},
     [](const Json& b, const Json& a) { return a["board"] == b["board"] && a["focus"].is_null(); }},
    {"space draws from the stock", {"key space", "wait 0.5"},
     [](const Json& b, const Json& a) { return StockSize(a) + 1 == StockSize(b) && a["board"]["waste"] == Json::array({"C1"}); }},
    {"an arrow shows the ring", {"key down"},
     [](const Json&, const Json& a) { return a["focus"].is_string(); }},
    {"up from the columns reaches the waste", {"key up"},
     [](const Json&, const Json& a) { return a["focus"] == "C1"; }},
    {"return taps the waste's ace home", {"key return", "wait 1"},
     [](const Json&, const Json& a) { return FoundationCards(a) == 1 && a["undo"] == 1 && a["focus"] == "C1"; }},
    {"under the pause dialog ctrl+z undoes nothing", {"tap PQGamePanel/m_GamePauseBtn", "wait 0.5", "key ctrl+z", "wait 1"},
     [](const Json&, const Json& a) { return HasPanel(a, "PQPausePanel") && FoundationCards(a) == 1 && a["undo"] == 1; }},
    {"the tap on the pause button hid the ring", {},
     [](const Json&, const Json& a) { return a["focus"].is_null(); }},
    {"under the pause dialog space draws nothing", {"key space", "wait 0.5"},
     [](const Json& b, const Json& a) { return StockSize(a) == StockSize(b); }},
    {"under the pause dialog h spends no hint", {"key h", "wait 0.5"},
     [](const Json& b, const Json& a) { return Hints(a) == Hints(b); }},
    {"escape closes the pause dialog", {"key escape", "wait 0.5"},
     [](const Json&, const Json& a) { return !HasPanel(a, "PQPausePanel") && a["gameState"] == "GamePlay"; }},
    {"ctrl+z undoes the ace's move", {"key ctrl+z", "wait 1"},
     [](const Json&, const Json& a) { return FoundationCards(a) == 0 && a["undo"] == 0 && a["board"]["waste"] == Json::array({"C1"}); }},
    {"h spends a hint", {"key h", "wait 1"},
     [](const Json& b, const Json& a) { return Hints(a) + 1 == Hints(b); }},
    {"d draws from the stock too", {"key d", "wait 0.5"},
     [](const Json& b, const Json& a) { return StockSize(a) + 1 == StockSize(b); }},
    {"f11 without a window changes nothing", {"key f11", "wait 0.2"},
     [](const Json& b, const Json& a) { return a["board"] == b["board"] && a["panels"] == b["panels"]; }},
};

TEST(KeyboardPlay, EachKeyActsWhereItsTapWouldAndOnlyThere) {
    apptest::DriverRun run("keys");
    // The deal must be in place before the run starts, as the steps name C1 as the first card
    // drawn.
    run.UseDeal(test_support::PreparedLibrary());
    // The wait lets the menu appear. The state after it is the first step's before.
    std::vector<std::string> script = {"wait 5", "state"};
    for (const KeyStep& step : kSteps) {
        script.insert(script.end(), step.commands.begin(), step.commands.end());
        // One state after each step, plus the first one, gives a state more than there are steps:
        // 20 steps make 21 states, and step i lies between states i and i + 1.
        script.push_back("state");
    }
    script.push_back("quit");
    std::vector<Json> answers;
    ASSERT_EQ(run.Play(script, answers), 0) << "see " << (run.dir() / "stderr.txt");
    std::vector<Json> states;
    for (const Json& answer : answers) {
        // Keys that have no effect must answer ok as well: a key that does nothing on this screen
        // is not an error, unlike a key name the driver does not know. Stopping at the first
        // failure keeps the states in step with the list below.
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        if (answer["cmd"] == "state") states.push_back(answer);
    }
    ASSERT_EQ(states.size(), kSteps.size() + 1);
    // A failed step does not end the loop, so one run reports all steps that broke, with both
    // states printed. Steps after the first failure may fail only because of it.
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        EXPECT_TRUE(kSteps[i].holds(states[i], states[i + 1])) << kSteps[i].what << "\nbefore: " << states[i].dump()
                                                               << "\nafter: " << states[i + 1].dump();
    }
}

TEST(KeyboardPlay, UnknownKeyNamesAreRefused) {
    apptest::TempDir dir;
    // Three bad forms come first: a chord without its key, an unknown name and no name at all. The
    // ctrl+z after them is accepted though no move has been made, so only the name decides whether
    // a key is refused.
    const auto result = apptest::RunKlondike({"--headless", "--data-dir", (dir / "data").string()},
                                             "key ctrl+\nkey f13\nkey\nkey ctrl+z\nquit\n", dir);
    ASSERT_EQ(result.exitCode, 0);
    // Five commands give five answers, with quit as the last, so the refusals neither end the run
    // nor swallow a line.
    ASSERT_EQ(result.lines.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Json::parse(result.lines[i])["ok"]) << result.lines[i];
    EXPECT_TRUE(Json::parse(result.lines[3])["ok"]);
}

}  // namespace
