// Whole games through the automation driver against the real executable: a prepared
// deal is played to the end by taps (draw one and draw three) and by drags, and the
// score, the moves, the foundations and the saved statistics are checked.
//
// The deal is the prepared one that plays itself out, its stock in draw order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/ProcessRunner.h"
#include "tests/support/PreparedDeal.h"

namespace {

using Json = nlohmann::json;

using test_support::kColumnPlay;
using test_support::kStockPlay;
using test_support::PreparedLibrary;

// In draw-three mode the third card of each draw lies on top: each group of three is
// drawn in reverse so that the cards come off the waste in play order.
std::vector<std::string> DrawThreeOrder() {
    std::vector<std::string> order;
    for (std::size_t k = 0; k < kStockPlay.size(); k += 3) order.insert(order.end(), kStockPlay.rend() - static_cast<long>(k + 3), kStockPlay.rend() - static_cast<long>(k));
    return order;
}

// --- running the game -------------------------------------------------------------

class GameRun : public apptest::DriverRun {
public:
    GameRun() : DriverRun("game-test", {"--size", "1080x2340"}) {}

    // Runs the executable on the script; one answer per command.
    std::vector<Json> Run(const std::vector<std::string>& commands) const {
        std::vector<Json> answers;
        EXPECT_EQ(Play(commands, answers), 0) << "the game exits normally";
        return answers;
    }
};

// --- the script -------------------------------------------------------------------

class Script {
public:
    // The first game opens the how-to-play guide over the board; it is closed first.
    Script() { Add({"wait 5", "tap PQMainHomePanel/m_NewGameBtn", "wait 3", "tap PQGameplayPanel/m_CloseBtn", "wait 0.5"}); }
    void Add(std::initializer_list<std::string> commands) { commands_.insert(commands_.end(), commands); }
    void TapCard(const std::string& name) { Add({"tap card:" + name, "wait 0.6"}); }
    void DrawOneAndPlay() { Add({"tap stock", "wait 0.4", "tap waste", "wait 0.6"}); }
    void DrawThreeAndPlay() { Add({"tap stock", "wait 0.4", "tap waste", "wait 0.6", "tap waste", "wait 0.6", "tap waste", "wait 0.6"}); }
    void Drag(const std::string& from, const std::string& to) { Add({"drag " + from + " " + to, "wait 0.6"}); }
    // The answer of the next command added will be at this index.
    std::size_t Mark() const { return commands_.size(); }
    const std::vector<std::string>& commands() const { return commands_; }

private:
    std::vector<std::string> commands_;
};

struct Expected {
    int moves;
    int score;
    bool threeCards;
};

std::vector<std::size_t> FoundationSizes(const Json& state) {
    std::vector<std::size_t> sizes;
    for (const auto& pile : state["board"]["foundations"]) sizes.push_back(pile.size());
    return sizes;
}

// Ends the script with the checks every won game shares, runs it and makes them; the
// answers are returned for the checks of the game itself.
std::vector<Json> FinishAndCheck(const GameRun& run, Script& script, const Expected& expected) {
    const std::size_t won = script.Mark();
    // The flight of the 52 cards to the win slots takes a little over a second.
    script.Add({"wait 2", "state", "find S13", "wait 6", "prefs"});
    const std::vector<Json> answers = run.Run(script.commands());
    EXPECT_EQ(answers.size(), script.commands().size());
    if (answers.size() != script.commands().size()) return answers;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_TRUE(answers[i].value("ok", false)) << script.commands()[i] << ": " << answers[i].dump();
    }
    const Json& state = answers[won + 1];
    EXPECT_EQ(state["gameState"], "GameWin");
    EXPECT_EQ(state["player"]["moves"], expected.moves);
    EXPECT_EQ(state["player"]["score"], expected.score);
    const Json& found = answers[won + 2]["matches"];
    EXPECT_EQ(found.size(), 1u);
    if (found.size() == 1) {
        EXPECT_NE(found[0].get<std::string>().find("PQGamePanel/m_WinAniObj/"), std::string::npos)
            << "the finished foundations fly round the screen: " << found[0];
    }
    const Json& prefs = answers[won + 4]["prefs"];
    EXPECT_EQ(prefs[expected.threeCards ? "ThreeCardWinNum" : "WinNum"]["int"], 1);
    EXPECT_EQ(prefs[expected.threeCards ? "WinNum" : "ThreeCardWinNum"]["int"], 0);
    const Json record = Json::parse(prefs["StaticGameData"]["string"].get<std::string>(), nullptr, false);
    const std::string mode = expected.threeCards ? "ThreeCard" : "";
    EXPECT_EQ(record[mode + "BestScore"], expected.score);
    EXPECT_EQ(record[mode + "TotalScore"], expected.score);
    EXPECT_EQ(record[mode + "BestStepNum"], expected.moves);
    EXPECT_EQ(record[mode + "NotUndoNum"], 1);
    EXPECT_EQ(record[mode + "WinProbability"], 1.0);
    EXPECT_GT(record[mode + "BestTimer"].get<int>(), 0);
    return answers;
}

TEST(WholeGameTest, TapsPlayAPreparedDealToTheEnd) {
    GameRun run;
    run.UseDeal(PreparedLibrary());
    Script script;
    for (std::size_t i = 0; i < kStockPlay.size(); ++i) script.DrawOneAndPlay();
    for (std::size_t i = 0; i + 1 < kColumnPlay.size(); ++i) script.TapCard(kColumnPlay[i]);
    const std::size_t beforeLast = script.Mark();
    script.Add({"state"});
    script.TapCard(kColumnPlay.back());
    // 24 draws, then 52 cards sent home by taps at 15 points each.
    const std::vector<Json> answers = FinishAndCheck(run, script, {24 + 52, 52 * 15, false});
    ASSERT_GT(answers.size(), beforeLast);
    EXPECT_EQ(FoundationSizes(answers[beforeLast]), (std::vector<std::size_t>{13, 13, 13, 12}));
    EXPECT_EQ(answers[beforeLast]["board"]["stock"].size(), 0u);
    EXPECT_EQ(answers[beforeLast]["board"]["waste"].size(), 0u);
}

TEST(WholeGameTest, TapsPlayAPreparedDealToTheEndDrawingThree) {
    GameRun run;
    run.UseDeal(PreparedLibrary(DrawThreeOrder()));
    const std::vector<Json> settings = run.Run({"setpref SettingGameData string {\"Is3Cards\":true}"});
    ASSERT_EQ(settings.size(), 1u);
    Script script;
    const std::size_t dealt = script.Mark();
    script.Add({"state"});
    for (std::size_t i = 0; i < kStockPlay.size(); i += 3) script.DrawThreeAndPlay();
    for (const auto& name : kColumnPlay) script.TapCard(name);
    // 8 draws of three, then 52 cards sent home by taps.
    const std::vector<Json> answers = FinishAndCheck(run, script, {8 + 52, 52 * 15, true});
    ASSERT_GT(answers.size(), dealt);
    EXPECT_EQ(answers[dealt]["flags"]["Is3CardMode"], true);
}

TEST(WholeGameTest, DragsAndAutoCompleteFinishAPreparedDeal) {
    GameRun run;
    run.UseDeal(PreparedLibrary());
    Script script;
    // Three drops onto column cards, each turning a card over.
    script.Drag("card:H9", "card:S10");
    script.Drag("card:S7", "card:H8");
    script.Drag("card:D7", "card:C8");
    for (std::size_t i = 0; i < kStockPlay.size(); ++i) script.DrawOneAndPlay();
    for (const char* name : {"C7", "H7", "D7", "S7", "C8", "D8", "H8", "S8", "C9", "D9", "H9", "S9", "C10", "D10",
                             "H10", "S10", "C11", "D11", "H11", "S11", "D12", "H12", "S12"}) {
        script.TapCard(name);
    }
    // The kings left in the last column go to empty columns, the last one turning over
    // the last face-down card; auto-complete then takes the five cards left home.
    script.Drag("card:C13", "column:0");
    script.Drag("card:D13", "column:1");
    script.Drag("card:H13", "column:2");
    const std::size_t allUp = script.Mark();
    script.Add({"state", "node m_AutoCompleteBtn", "tap m_AutoCompleteBtn", "wait 3"});
    // Drops 3 x (10, 1 move), stock 24 draws and 24 cards home (15, 1 move), 23 column
    // cards home (15, 1 move), kings 3 x (10, 1 move), auto-complete 5 x (10, 1 move).
    const std::vector<Json> answers =
        FinishAndCheck(run, script, {3 + 48 + 23 + 3 + 5, 30 + 360 + 345 + 30 + 50, false});
    ASSERT_GT(answers.size(), allUp + 1);
    const Json& state = answers[allUp];
    for (const auto& column : state["board"]["columns"]) {
        for (const auto& card : column) EXPECT_TRUE(card["up"].get<bool>()) << card.dump();
    }
    EXPECT_EQ(state["board"]["columns"][0][0]["card"], "C13");
    EXPECT_TRUE(state["player"]["gameiswin"].get<bool>());
    EXPECT_EQ(answers[allUp + 1]["scale"], Json::array({1.0, 1.0})) << "auto-complete is offered";
}

TEST(WholeGameTest, EachPropOnceInAPreparedDeal) {
    GameRun run;
    run.UseDeal(PreparedLibrary());
    Script script;
    const auto press = [&script](const std::string& prop, const char* wait) {
        script.Add({"tap " + prop + "/m_PropBtn", wait});
    };
    const std::size_t start = script.Mark();
    script.Add({"state", "node UndoProp/m_PropNumText", "node UndoProp/m_PropBtn/Face"});
    press("HintProp", "wait 1");
    const std::size_t hinted = script.Mark();
    script.Add({"state"});
    script.DrawOneAndPlay();
    const std::size_t played = script.Mark();
    script.Add({"state"});
    press("UndoProp", "wait 0.6");
    const std::size_t undone = script.Mark();
    script.Add({"state"});
    // The ace goes home again, without its points a second time.
    script.Add({"tap waste", "wait 0.6"});
    press("MagicProp", "wait 5");
    const std::size_t wand = script.Mark();
    script.Add({"state", "log 400"});
    for (std::size_t i = 1; i < kStockPlay.size(); ++i) script.DrawOneAndPlay();
    // The joker goes into the emptied first column while the last column still hides cards.
    constexpr std::size_t kLastColumnTop = 21;
    for (std::size_t i = 0; i <= kLastColumnTop; ++i) script.TapCard(kColumnPlay[i]);
    press("JokerProp", "wait 1");
    const std::size_t joker = script.Mark();
    script.Add({"state"});
    for (std::size_t i = kLastColumnTop + 1; i < kColumnPlay.size(); ++i) script.TapCard(kColumnPlay[i]);
    const std::size_t won = script.Mark();
    script.Add({"wait 2", "state", "wait 6", "prefs"});

    const std::vector<Json> answers = run.Run(script.commands());
    ASSERT_EQ(answers.size(), script.commands().size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_TRUE(answers[i].value("ok", false)) << script.commands()[i] << ": " << answers[i].dump();
    }
    const auto data = [&answers](std::size_t at) { return answers[at]["data"]; };
    EXPECT_EQ(data(start)["undo"], 5);
    EXPECT_EQ(answers[start + 1]["text"], "5");
    EXPECT_EQ(answers[start + 2]["alpha"], 0.5) << "no move to undo yet";
    EXPECT_EQ(data(hinted)["hint"], 4);
    EXPECT_EQ(answers[hinted]["board"], answers[start]["board"]) << "the hint moves nothing";
    EXPECT_EQ(answers[played]["undo"], 1);
    EXPECT_EQ(answers[played]["board"]["foundations"][0].size(), 1u);
    EXPECT_EQ(answers[undone]["undo"], 0);
    EXPECT_EQ(data(undone)["undo"], 4);
    EXPECT_EQ(answers[undone]["board"]["foundations"][0].size(), 0u);
    EXPECT_EQ(answers[undone]["board"]["waste"].back(), "C1");
    EXPECT_EQ(answers[undone]["player"]["moves"], answers[played]["player"]["moves"]);
    EXPECT_EQ(data(wand)["magic"], 1);
    const auto faceDown = [](const Json& state) {
        int count = 0;
        for (const auto& column : state["board"]["columns"]) {
            for (const auto& card : column) count += card["up"].get<bool>() ? 0 : 1;
        }
        return count;
    };
    EXPECT_LT(faceDown(answers[wand]), faceDown(answers[undone])) << "the wand turned cards up";
    EXPECT_EQ(answers[wand]["undo"], 0);
    EXPECT_TRUE(answers[wand]["board"]["moving"].empty());
    EXPECT_EQ(data(joker)["joker"], 1);
    EXPECT_EQ(answers[joker]["board"]["columns"][0].back()["card"], "Joker");
    EXPECT_TRUE(answers[joker]["flags"]["IsJoker"].get<bool>());

    const Json& state = answers[won + 1];
    EXPECT_EQ(state["gameState"], "GameWin");
    // 24 draws, 52 cards home and the ace's second trip; the ace scores once.
    EXPECT_EQ(state["player"]["moves"], 24 + 52 + 1);
    EXPECT_EQ(state["player"]["score"], 52 * 15);
    const Json& prefs = answers[won + 3]["prefs"];
    EXPECT_EQ(prefs["PQUndoPropNum"]["int"], 4);
    EXPECT_EQ(prefs["PQHintPropNum"]["int"], 4);
    EXPECT_EQ(prefs["PQJokerPropNum"]["int"], 1);
    EXPECT_EQ(prefs["PQMagicPropNum"]["int"], 1);
    const Json record = Json::parse(prefs["StaticGameData"]["string"].get<std::string>(), nullptr, false);
    EXPECT_EQ(record["NotUndoNum"], 0) << "a game with an undo is no win without undo";
}

}  // namespace
