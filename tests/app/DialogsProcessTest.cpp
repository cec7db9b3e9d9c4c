// The dialogs through the automation driver against the real executable, across
// restarts with the same data folder: a won level game leads on to the next level, a
// level whose budget runs out offers more moves unless its last move wins, a
// game left through the pause dialog is a loss that survives the process being killed,
// the exit dialog ends the process cleanly, and a player who rates with five stars is
// sent to the store page and never asked again.
//
// The won game is the prepared deal that plays itself out by drawing and tapping in order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "platform/resources/Resources.h"
#include "tests/app/ProcessRunner.h"
#include "tests/support/PreparedDeal.h"

namespace {

using apptest::LastAnswer;
using test_support::PlayToTheEnd;
using Json = nlohmann::json;

// The start of a first run: the menu, a game from `button`, the guide of the first game closed.
std::vector<std::string> StartFirstGame(const std::string& button) {
    return {"wait 5", "tap PQMainHomePanel/" + button, "wait 3", "tap PQGameplayPanel/m_CloseBtn", "wait 0.5"};
}

// A run on a fresh data folder and the self-playing deal.
class GameRun : public apptest::DriverRun {
public:
    GameRun() : DriverRun("dialogs") { UseDeal(test_support::PreparedLibrary()); }
};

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
    EXPECT_EQ(LastAnswer(answers, "state")["data"]["level"], 8);
}

// Levels whose budget is cut to `steps` moves (every row of the level table).
void UseLevelBudget(const apptest::DriverRun& run, int steps) {
    std::ifstream file(eng::Resources::DefaultRoot() / "Config" / "pq_level.json");
    Json table = Json::parse(file, nullptr, false);
    for (auto& row : table) row["PassStep"] = steps;
    run.dir().Write("deal/Config/pq_level.json", table.dump());
}

// A level whose budget runs out offers more moves and counts a loss; one whose last move
// of the budget finishes the board is won, with nothing offered and no loss.
TEST(DialogsProcessTest, TheLastMoveOfALevelOffersMoreMovesUnlessItWins) {
    const struct {
        const char* what;
        int budget;
        bool playToTheEnd;
    } cases[] = {{"three draws", 3, false}, {"the winning move", 76, true}};
    for (const auto& c : cases) {
        GameRun run;
        UseLevelBudget(run, c.budget);
        // From the travel map, whose marker bobs without end, as a player starts a level.
        std::vector<std::string> script = {"wait 5", "tap PQMainPanel/m_PQMainTravelToggle", "wait 1",
                                           "tap PQMainTravelPanel/m_LevelGameBtn", "wait 3",
                                           "tap PQGameplayPanel/m_CloseBtn", "wait 0.5"};
        if (c.playToTheEnd) {
            const std::vector<std::string> play = PlayToTheEnd();
            script.insert(script.end(), play.begin(), play.end());
        } else {
            script.insert(script.end(), {"tap stock", "wait 0.5", "tap stock", "wait 0.5", "tap stock"});
        }
        script.insert(script.end(), {"wait 1", "state", "prefs"});
        std::vector<Json> answers;
        ASSERT_EQ(run.Play(script, answers), 0) << c.what;
        const Json state = LastAnswer(answers, "state");
        EXPECT_EQ(state["player"]["maxStep"], 0) << c.what;
        EXPECT_EQ(HasPanel(state, "PQAdvertisPanel"), !c.playToTheEnd) << c.what << ": " << state["panels"];
        EXPECT_EQ(state["gameState"], c.playToTheEnd ? "GameWin" : "GamePlay") << c.what;
        const Json prefs = LastAnswer(answers, "prefs")["prefs"];
        EXPECT_EQ(prefs.value("/LossNum/int"_json_pointer, 0), c.playToTheEnd ? 0 : 1) << c.what;
    }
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
    const Json prefs = LastAnswer(answers, "prefs")["prefs"];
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
    EXPECT_FALSE(HasPanel(LastAnswer(answers, "state"), "PQRatePanel")) << "a player who rated is not asked again";
}

}  // namespace
