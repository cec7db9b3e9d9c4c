// The dialogs through the automation driver against the real executable, across
// restarts with the same data folder: a won level game leads on to the next level, a
// game left through the pause dialog is a loss that survives the process being killed,
// the exit dialog ends the process cleanly, and a player who rates with five stars is
// sent to the store page and never asked again.
//
// The won game is a prepared deal (a content overlay holding a card library with one
// template): the stock gives the aces to the sixes in foundation order, the columns hold
// the sevens to the kings with the card needed first on top, so drawing and tapping in
// order plays every card home.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "platform/resources/Resources.h"
#include "tests/app/ProcessRunner.h"

namespace {

using apptest::RunKlondike;
using apptest::TempDir;
using Json = nlohmann::json;

std::vector<std::string> CardsOfRanks(int from, int to) {
    std::vector<std::string> names;
    for (int rank = from; rank <= to; ++rank) {
        for (const char* suit : {"C", "D", "H", "S"}) names.push_back(suit + std::to_string(rank));
    }
    return names;
}

const std::vector<std::string> kStockPlay = CardsOfRanks(1, 6);
const std::vector<std::string> kColumnPlay = CardsOfRanks(7, 13);

// Columns bottom first (column j takes the next j + 1 cards, the first of them on top),
// then the stock with the first drawn card last.
std::string PreparedDeal() {
    std::vector<std::string> names;
    std::size_t next = 0;
    for (std::size_t column = 0; column < 7; ++column) {
        for (std::size_t k = next + column + 1; k-- > next;) names.push_back(kColumnPlay[k]);
        next += column + 1;
    }
    names.insert(names.end(), kStockPlay.rbegin(), kStockPlay.rend());
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ",") + name;
    return "[{\"TemplateId\":1,\"Weight\":1,\"Difficulty\":\"Simple\",\"CardGroup\":\"" + text + "\"}]";
}

// The taps that play the prepared deal to its end: 24 draws, then every card home.
std::vector<std::string> PlayToTheEnd() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kStockPlay.size(); ++i) lines.insert(lines.end(), {"tap stock", "wait 0.4", "tap waste", "wait 0.6"});
    for (const auto& name : kColumnPlay) lines.insert(lines.end(), {"tap card:" + name, "wait 0.6"});
    return lines;
}

// The start of a first run: the menu, a game from `button`, the guide of the first game closed.
std::vector<std::string> StartFirstGame(const std::string& button) {
    return {"wait 5", "tap PQMainHomePanel/" + button, "wait 3", "tap PQGameplayPanel/m_CloseBtn", "wait 0.5"};
}

class GameRun {
public:
    GameRun() { dir_.Write("deal/Config/pq_cardlibrary.json", PreparedDeal()); }

    // Runs the script; `answers` holds one parsed answer per answered command.
    int Play(const std::vector<std::string>& script, std::vector<Json>& answers) const {
        std::string input;
        for (const auto& line : script) input += line + "\n";
        const auto result = RunKlondike({"--headless", "--seed", "7", "--data-dir", (dir_ / "data").string(), "--content",
                                         (dir_ / "deal").string()},
                                        input, dir_);
        answers.clear();
        for (const auto& line : result.lines) answers.push_back(Json::parse(line, nullptr, false));
        return result.exitCode;
    }

private:
    TempDir dir_{"dialogs"};
};

// The answer of the last command of that word.
Json Last(const std::vector<Json>& answers, const std::string& word) {
    for (auto it = answers.rbegin(); it != answers.rend(); ++it) {
        if ((*it)["cmd"] == word) return *it;
    }
    return Json();
}

bool HasPanel(const Json& state, const std::string& panel) {
    for (const auto& name : state["panels"]) {
        if (name == panel) return true;
    }
    return false;
}

int PassStepOf(int level) {
    std::ifstream file(eng::Resources::DefaultRoot() / "Config" / "pq_level.json");
    const Json table = Json::parse(file, nullptr, false);
    for (const auto& row : table) {
        if (row.value("Level", 0) == level) return row.value("PassStep", -1);
    }
    return -1;
}

TEST(DialogsProcessTest, AWonLevelGameLeadsOnToTheNextLevel) {
    GameRun run;
    std::vector<Json> answers;
    ASSERT_EQ(run.Play({"setpref PQGameLevel int 7"}, answers), 0);

    std::vector<std::string> script = StartFirstGame("m_TravelGameBtn");
    script.push_back("state");
    const std::vector<std::string> play = PlayToTheEnd();
    script.insert(script.end(), play.begin(), play.end());
    script.insert(script.end(), {"wait 7", "state", "tap m_NewDealBtn", "wait 3", "state"});
    ASSERT_EQ(run.Play(script, answers), 0);
    ASSERT_EQ(answers.size(), script.size());
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_TRUE(answers[i].value("ok", false)) << script[i] << ": " << answers[i].dump();

    const Json& dealt = answers[StartFirstGame("").size()];
    EXPECT_EQ(dealt["data"]["level"], 7);
    EXPECT_EQ(dealt["player"]["maxStep"], PassStepOf(7));
    const Json& won = answers[answers.size() - 4];
    EXPECT_EQ(won["gameState"], "GameWin");
    EXPECT_TRUE(HasPanel(won, "PQGameoverPanel")) << won["panels"];
    EXPECT_EQ(won["data"]["level"], 8) << "the win advances the level";
    EXPECT_LT(won["player"]["maxStep"].get<int>(), PassStepOf(7)) << "the win spent moves of the budget";
    const Json& next = answers.back();
    EXPECT_FALSE(HasPanel(next, "PQGameoverPanel")) << next["panels"];
    EXPECT_EQ(next["gameState"], "GamePlay");
    EXPECT_EQ(next["data"]["level"], 8);
    EXPECT_EQ(next["player"]["maxStep"], PassStepOf(8)) << "the next level's budget";
    EXPECT_EQ(next["board"]["columns"][6].size(), 7u) << "dealt again";

    // The level was saved: a restart starts at level 8.
    ASSERT_EQ(run.Play({"wait 5", "state"}, answers), 0);
    EXPECT_EQ(Last(answers, "state")["data"]["level"], 8);
}

TEST(DialogsProcessTest, AGameLeftThroughPauseIsALossThatSurvivesAKill) {
    GameRun run;
    std::vector<std::string> script = StartFirstGame("m_NewGameBtn");
    script.insert(script.end(), {"tap m_GamePauseBtn", "wait 0.5", "state", "tap m_HomeBackBtn", "wait 1", "state", "kill"});
    std::vector<Json> answers;
    EXPECT_EQ(run.Play(script, answers), 3);
    ASSERT_EQ(answers.size(), script.size() - 1);
    EXPECT_EQ(answers[answers.size() - 4]["gameState"], "Paused");
    EXPECT_TRUE(HasPanel(answers.back(), "PQMainPanel")) << answers.back()["panels"];

    ASSERT_EQ(run.Play({"prefs"}, answers), 0);
    const Json prefs = Last(answers, "prefs")["prefs"];
    EXPECT_EQ(prefs["LossNum"]["int"], 1) << prefs.dump();
    EXPECT_EQ(prefs["ThreeCardLossNum"]["int"], 0);
}

TEST(DialogsProcessTest, QuitInTheExitDialogEndsTheProcessCleanly) {
    GameRun run;
    const std::vector<std::string> script = {"wait 5",    "key back", "wait 0.5", "state",
                                             "tap m_ExitQuitBtn", "wait 1", "state"};
    std::vector<Json> answers;
    EXPECT_EQ(run.Play(script, answers), 0);
    ASSERT_EQ(answers.size(), 5u) << "nothing is answered after the quit";
    EXPECT_TRUE(HasPanel(answers[3], "PQExitPanel")) << answers[3]["panels"];
    EXPECT_EQ(answers[4]["hit"], "Canvas/UIRoot/PQUIPanel/PQExitPanel/Box/m_ExitQuitBtn");
}

// Two games left through the pause dialog bring the rating prompt up on the menu; five
// stars open the store page and the player is never asked again, not even in a new run.
TEST(DialogsProcessTest, FiveStarsOpenTheStorePageAndTheOfferEndsForGood) {
    GameRun run;
    const std::vector<std::string> leaveGame = {"tap m_GamePauseBtn", "wait 0.5", "tap m_HomeBackBtn", "wait 1"};
    std::vector<std::string> script = StartFirstGame("m_NewGameBtn");
    script.insert(script.end(), leaveGame.begin(), leaveGame.end());
    script.insert(script.end(), {"state", "tap PQMainHomePanel/m_NewGameBtn", "wait 3"});
    script.insert(script.end(), leaveGame.begin(), leaveGame.end());
    script.insert(script.end(), {"state", "tap m_StartBtn5", "wait 0.5", "tap m_RateBtn", "wait 0.5", "review state", "state"});
    std::vector<Json> answers;
    ASSERT_EQ(run.Play(script, answers), 0);
    ASSERT_EQ(answers.size(), script.size());
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_TRUE(answers[i].value("ok", false)) << script[i] << ": " << answers[i].dump();

    EXPECT_FALSE(HasPanel(answers[StartFirstGame("").size() + leaveGame.size()], "PQRatePanel")) << "one game is not enough";
    EXPECT_TRUE(HasPanel(answers[answers.size() - 7], "PQRatePanel")) << answers[answers.size() - 7]["panels"];
    const Json opened = answers[answers.size() - 2]["review"]["openedUrls"];
    ASSERT_EQ(opened.size(), 1u) << opened;
    EXPECT_EQ(opened[0].get<std::string>().rfind("market://details?id=", 0), 0u) << opened[0];
    EXPECT_FALSE(HasPanel(answers.back(), "PQRatePanel"));
    EXPECT_TRUE(answers.back()["data"]["rated"]);

    script = {"wait 5"};
    for (int game = 0; game < 2; ++game) {
        script.insert(script.end(), {"tap PQMainHomePanel/m_NewGameBtn", "wait 3"});
        script.insert(script.end(), leaveGame.begin(), leaveGame.end());
    }
    script.push_back("state");
    ASSERT_EQ(run.Play(script, answers), 0);
    EXPECT_FALSE(HasPanel(Last(answers, "state"), "PQRatePanel")) << "a player who rated is not asked again";
}

}  // namespace
