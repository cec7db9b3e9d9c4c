// The saved game against the real executable, across real restarts of it: a game in
// play survives the process being killed and continues from the home tab exactly as it
// was; a won game or one left through the pause dialog leaves nothing to continue; a
// damaged record is set aside with one error and offers no continue; and the pause
// dialog's restart deals the same cards again and counts the attempt as a loss.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/cards/CardIdentity.h"
#include "game/deal/DealPlan.h"
#include "game/manager/SavedGame.h"
#include "tests/app/ProcessRunner.h"
#include "tests/support/PreparedDeal.h"

namespace {

using apptest::LastAnswer;
using test_support::PlayToTheEnd;
using Json = nlohmann::json;
using Script = std::vector<std::string>;

// On the prepared deal: aces from the stock go home (undo entries), the waste keeps some.
const Script kAcesHome = {"tap stock", "wait 0.5", "tap waste", "wait 1", "tap stock", "wait 0.5",
                          "tap waste", "wait 1",   "tap stock", "wait 0.5"};

Script Then(Script first, const Script& next) {
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

Script kSomeMovesShort() { return {"tap stock", "wait 0.5", "tap stock", "wait 0.5", "tap waste", "wait 1"}; }

// The menu of a first run, then a game from `button` with the first game's guide closed.
Script StartFirstGame(const std::string& button) {
    return {"wait 5", "ads close", "tap PQMainHomePanel/" + button, "wait 3", "tap PQGameplayPanel/m_CloseBtn", "wait 0.5"};
}

// A run on a fresh data folder, on the self-playing deal when `preparedDeal`.
class GameRun : public apptest::DriverRun {
public:
    explicit GameRun(bool preparedDeal = false) : DriverRun("savedgame") {
        if (preparedDeal) UseDeal(test_support::PreparedLibrary());
    }
};

std::vector<Json> All(const std::vector<Json>& answers, const std::string& word) {
    std::vector<Json> found;
    for (const Json& answer : answers) {
        if (answer["cmd"] == word) found.push_back(answer);
    }
    return found;
}

// The continue button: shown on the home tab, or not.
bool ContinueShown(const std::vector<Json>& answers) {
    const Json node = LastAnswer(answers, "node");
    return node.value("ok", false) && node.value("activeInHierarchy", false);
}

const Script kOpenHome = {"wait 5", "ads close", "state", "node m_ContinueBtn"};
const Script kContinue = {"tap m_ContinueBtn", "wait 0.5", "state"};

// --- kill and continue ----------------------------------------------------------------

struct KilledGame {
    const char* name;
    Script play;  // from a fresh start to a game with moves behind it
    const char* flag;  // the flag the game was played with
};

class KillAndContinue : public ::testing::TestWithParam<KilledGame> {};

TEST_P(KillAndContinue, TheBoardComesBackAsItWas) {
    GameRun run(true);
    Script script = GetParam().play;
    script.insert(script.end(), {"wait 1", "state", "kill"});
    std::vector<Json> answers;
    ASSERT_EQ(run.Play(script, answers), 3);
    const Json before = LastAnswer(answers, "state");
    ASSERT_TRUE(before["saved"]) << before.dump();
    ASSERT_EQ(before["gameState"], "GamePlay");
    ASSERT_TRUE(before["flags"][GetParam().flag]) << before["flags"];
    ASSERT_GT(before["undo"].get<int>(), 0);

    script = Then(kOpenHome, {"prefs"});
    script.insert(script.end(), kContinue.begin(), kContinue.end());
    script.insert(script.end(), {"tap UndoProp", "wait 1", "state"});
    ASSERT_EQ(run.Play(script, answers), 0);
    const std::vector<Json> states = All(answers, "state");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states[0]["saved"]);
    EXPECT_TRUE(ContinueShown(answers)) << LastAnswer(answers, "node").dump();

    const Json& after = states[1];
    EXPECT_EQ(after["gameState"], "GamePlay");
    EXPECT_EQ(after["board"], before["board"]);
    for (const char* field : {"moves", "score", "maxStep"}) EXPECT_EQ(after["player"][field], before["player"][field]) << field;
    // The clock goes on from the last saved change (before the kill), plus the half
    // second since the continue.
    const Json record = Json::parse(LastAnswer(answers, "prefs")["prefs"]["SavedGame"]["string"].get<std::string>());
    const double saved = record["seconds"].get<double>();
    EXPECT_GT(saved, 3.0);
    EXPECT_LE(saved, before["player"]["time"].get<double>());
    EXPECT_NEAR(after["player"]["time"].get<double>(), saved + 0.5, 0.05);
    EXPECT_EQ(after["flags"]["IsLevelGame"], before["flags"]["IsLevelGame"]);
    EXPECT_EQ(after["flags"]["Is3CardMode"], before["flags"]["Is3CardMode"]);
    EXPECT_EQ(after["flags"]["IsJoker"], before["flags"]["IsJoker"]);
    EXPECT_EQ(after["undo"], before["undo"]);
    EXPECT_EQ(after["panels"].back(), "PQGamePanel") << after["panels"];

    // The history came along: the newest move can be taken back.
    EXPECT_EQ(states[2]["undo"], before["undo"].get<int>() - 1);
    EXPECT_NE(states[2]["board"], before["board"]);
}

const Script kSomeMoves = {"tap stock", "wait 0.5", "tap stock", "wait 0.5", "tap waste", "wait 1",
                           "tap stock", "wait 0.5", "tap waste", "wait 1",    "tap column:6", "wait 1"};

INSTANTIATE_TEST_SUITE_P(
    Games, KillAndContinue,
    ::testing::Values(
        // The joker on the board, then moves that can be undone.
        KilledGame{"JokerAndUndoHistory",
                   Then(Then(StartFirstGame("m_NewGameBtn"), {"tap JokerProp", "wait 1.5"}), kAcesHome), "IsJoker"},
        // Draw three, the waste fanned out.
        KilledGame{"DrawThreeMidFan",
                   Then({"wait 5", "ads close", "tap m_SettingBtn", "wait 0.5", "tap m_3CardsBtn", "tap m_SettingCloseBtn",
                         "wait 0.5", "tap PQMainHomePanel/m_NewGameBtn", "wait 3", "tap PQGameplayPanel/m_CloseBtn",
                         "wait 0.5"},
                        kAcesHome),
                   "Is3CardMode"},
        // A level game keeps its level and what is left of its budget.
        KilledGame{"LevelGame", Then(StartFirstGame("m_TravelGameBtn"), kAcesHome), "IsLevelGame"}),
    [](const auto& info) { return std::string(info.param.name); });

// Idle time counts: quitting saves the clock as it stands, not as of the last move.
TEST(SavedGameProcess, QuittingKeepsTheClock) {
    GameRun run;
    std::vector<Json> answers;
    ASSERT_EQ(run.Play(Then(StartFirstGame("m_NewGameBtn"), {"tap stock", "wait 6", "state", "quit"}), answers), 0);
    const double atQuit = LastAnswer(answers, "state")["player"]["time"].get<double>();
    ASSERT_EQ(run.Play({"prefs"}, answers), 0);
    const Json record = Json::parse(LastAnswer(answers, "prefs")["prefs"]["SavedGame"]["string"].get<std::string>());
    EXPECT_NEAR(record["seconds"].get<double>(), atQuit, 0.1);
}

// A continued game restarts with the cards it was dealt.
TEST(SavedGameProcess, AContinuedGameRestartsItsOwnDeal) {
    GameRun run;
    std::vector<Json> answers;
    ASSERT_EQ(run.Play(Then(StartFirstGame("m_NewGameBtn"), Then({"state"}, Then(kSomeMovesShort(), {"kill"}))), answers), 3);
    const Json dealt = LastAnswer(answers, "state");
    ASSERT_EQ(run.Play(Then(kOpenHome, Then(kContinue, {"tap m_GamePauseBtn", "wait 0.5", "tap m_RestartBtn", "wait 3",
                                                        "state"})),
                       answers),
              0);
    EXPECT_EQ(LastAnswer(answers, "state")["board"], dealt["board"]);
}

// --- games that end leave nothing to continue -----------------------------------------

TEST(SavedGameProcess, AWonGameIsNotKept) {
    GameRun run(true);
    Script script = Then(StartFirstGame("m_NewGameBtn"), {"state"});
    script = Then(script, PlayToTheEnd());
    script.insert(script.end(), {"wait 1", "state", "kill"});
    std::vector<Json> answers;
    ASSERT_EQ(run.Play(script, answers), 3);
    const std::vector<Json> states = All(answers, "state");
    EXPECT_TRUE(states.front()["saved"]) << "the game was saved while it was played";
    EXPECT_EQ(states.back()["gameState"], "GameWin");
    EXPECT_FALSE(states.back()["saved"]);

    ASSERT_EQ(run.Play(kOpenHome, answers), 0);
    EXPECT_FALSE(LastAnswer(answers, "state")["saved"]);
    EXPECT_FALSE(ContinueShown(answers));
}

TEST(SavedGameProcess, AGameLeftThroughPauseIsNotKept) {
    GameRun run;
    const Script script = Then(StartFirstGame("m_NewGameBtn"), {"tap stock", "wait 1", "state", "tap m_GamePauseBtn",
                                                                "wait 0.5", "tap m_HomeBackBtn", "wait 1", "state", "kill"});
    std::vector<Json> answers;
    ASSERT_EQ(run.Play(script, answers), 3);
    const std::vector<Json> states = All(answers, "state");
    EXPECT_TRUE(states[0]["saved"]);
    EXPECT_FALSE(states[1]["saved"]);

    ASSERT_EQ(run.Play(kOpenHome, answers), 0);
    EXPECT_FALSE(ContinueShown(answers));
}

TEST(SavedGameProcess, AnotherGameReplacesTheSavedOne) {
    GameRun run;
    Script script = Then(StartFirstGame("m_NewGameBtn"), {"tap stock", "wait 1", "kill"});
    std::vector<Json> answers;
    ASSERT_EQ(run.Play(script, answers), 3);
    // The player starts a new game instead of continuing: the old one is gone for good.
    script = Then(kOpenHome, {"tap PQMainHomePanel/m_NewGameBtn", "wait 3", "state", "prefs", "kill"});
    ASSERT_EQ(run.Play(script, answers), 3);
    EXPECT_TRUE(ContinueShown(answers));
    const Json fresh = LastAnswer(answers, "state");
    EXPECT_EQ(fresh["player"]["moves"], 0);
    const Json record = Json::parse(LastAnswer(answers, "prefs")["prefs"]["SavedGame"]["string"].get<std::string>());
    EXPECT_EQ(record["moves"], 0) << "the new game is the one kept";
}

// --- damaged records ------------------------------------------------------------------

std::string GoodRecord() {
    SavedGame game;
    game.deal = CardIdentity::CanonicalDeck();
    const DealPlan plan = PlanFromTemplate(game.deal);
    for (int c = 0; c < 7; ++c) {
        for (std::size_t k = 0; k < plan.columns[c].size(); ++k) {
            game.columns[c].push_back({plan.columns[c][k], k + 1 == plan.columns[c].size(), {}, 0});
        }
    }
    game.stock = plan.stock;
    return game.ToJson();
}

struct Damage {
    const char* name;
    std::function<std::string()> record;
};

class DamagedRecord : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecord, IsSetAsideWithOneErrorAndOffersNoContinue) {
    GameRun run;
    const std::string text = GetParam().record();
    std::vector<Json> answers;
    ASSERT_EQ(run.Play({"setpref SavedGame string " + text}, answers), 0);

    ASSERT_EQ(run.Play(Then(kOpenHome, {"state", "prefs", "log 400"}), answers), 0);
    EXPECT_FALSE(ContinueShown(answers));
    EXPECT_FALSE(LastAnswer(answers, "state")["saved"]);
    const Json prefs = LastAnswer(answers, "prefs")["prefs"];
    EXPECT_FALSE(prefs.contains("SavedGame"));
    ASSERT_TRUE(prefs.contains("SavedGame.broken")) << prefs.dump();
    EXPECT_EQ(prefs["SavedGame.broken"]["string"], text);
    const Json log = LastAnswer(answers, "log");
    int errors = 0;
    for (const Json& line : log["lines"]) errors += line["level"] == "error";
    EXPECT_EQ(errors, 1) << log.dump();

    // Nothing else was lost: a game starts as usual.
    ASSERT_EQ(run.Play(Then(kOpenHome, {"tap PQMainHomePanel/m_NewGameBtn", "wait 3", "state"}), answers), 0);
    EXPECT_EQ(LastAnswer(answers, "state")["board"]["columns"][6].size(), 7u);
}

std::string Edited(const std::function<void(Json&)>& edit) {
    Json record = Json::parse(GoodRecord());
    edit(record);
    return record.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecord,
    ::testing::Values(Damage{"Garbage", [] { return std::string("{\"version\":1,\"columns\":[[{\"card\""); }},
                      Damage{"UnknownVersion", [] { return Edited([](Json& r) { r["version"] = 2; }); }},
                      Damage{"FiftyOneCards", [] { return Edited([](Json& r) { r["stock"].erase(0); }); }},
                      Damage{"DuplicateCard", [] { return Edited([](Json& r) { r["stock"][0] = "S13"; }); }},
                      // Column 1 is C2 under C3: with both face up, a club lies on a club.
                      Damage{"RunBreaksTheRules", [] { return Edited([](Json& r) { r["columns"][1][0]["up"] = true; }); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- restart the same deal ------------------------------------------------------------

struct Restart {
    const char* name;
    const char* button;
    const char* lossKey;
};

class RestartDeal : public ::testing::TestWithParam<Restart> {};

TEST_P(RestartDeal, DealsTheSameCardsAgainAndCountsALoss) {
    GameRun run;
    Script script = Then(StartFirstGame(GetParam().button), {"state"});
    script = Then(script, kSomeMoves);
    script.insert(script.end(), {"state", "tap m_GamePauseBtn", "wait 0.5", "tap m_RestartBtn",
                                 "wait 3", "state", "prefs", "kill"});
    std::vector<Json> answers;
    ASSERT_EQ(run.Play(script, answers), 3);
    const std::vector<Json> states = All(answers, "state");
    ASSERT_EQ(states.size(), 3u);
    const Json& dealt = states[0];
    const Json& played = states[1];
    const Json& again = states[2];
    ASSERT_NE(played["board"], dealt["board"]) << "the moves changed the board";
    EXPECT_EQ(again["board"], dealt["board"]);
    EXPECT_EQ(again["gameState"], "GamePlay");
    EXPECT_EQ(again["player"]["moves"], 0);
    EXPECT_EQ(again["player"]["score"], 0);
    EXPECT_EQ(again["player"]["maxStep"], dealt["player"]["maxStep"]) << "a level starts over with its full budget";
    EXPECT_EQ(again["undo"], 0);
    EXPECT_TRUE(again["saved"]) << "the new attempt is kept";
    EXPECT_EQ(LastAnswer(answers, "prefs")["prefs"][GetParam().lossKey]["int"], 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, RestartDeal,
                         ::testing::Values(Restart{"FreeGame", "m_NewGameBtn", "LossNum"},
                                           Restart{"LevelGame", "m_TravelGameBtn", "LossNum"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
