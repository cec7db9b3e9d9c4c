// The booster dialog through the automation driver against the real executable: an
// undo bought with coins, five undos for a watched advert, the shop over the dialog
// when the coins run short, and everything still there after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/ProcessRunner.h"

namespace {

using apptest::RunKlondike;
using apptest::TempDir;
using Json = nlohmann::json;

// Holds one data folder for its whole lifetime, so each further Play on the same object is a
// restart of the game over what the last run saved. Each test makes its own object.
class RewardRun {
public:
    // Feeds the whole script to one process and returns once it has ended. The exit code is -1
    // when the process could not be started or did not exit normally.
    int Play(const std::vector<std::string>& script, std::vector<Json>& answers) const {
        std::string input;
        for (const auto& line : script) input += line + "\n";
        const auto result = RunKlondike({"--headless", "--seed", "5", "--data-dir", (dir_ / "data").string()}, input, dir_);
        // The tests reuse one vector across runs, so indexes have to count from 0 again.
        answers.clear();
        // With exceptions off, a line that is not JSON becomes a discarded value and still takes
        // its place, which keeps the answers in step with the commands.
        for (const auto& line : result.lines) answers.push_back(Json::parse(line, nullptr, false));
        return result.exitCode;
    }

private:
    TempDir dir_{"rewards"};
};

// Needs a state answer that has "panels": operator[] on a const object cannot add a missing key.
// The whole name has to match.
bool HasPanel(const Json& state, const std::string& panel) {
    for (const auto& name : state["panels"]) {
        if (name == panel) return true;
    }
    return false;
}

TEST(RewardsProcessTest, BuyAnUndoWatchAnAdvertForFiveAndFallShortIntoTheShop) {
    RewardRun run;
    std::vector<Json> answers;
    // Sets the balance in a run of its own, before the game under test starts. 150 coins pay for
    // one undo at 100 and leave 50, too few for a second.
    ASSERT_EQ(run.Play({"setpref Coins int 150", "setpref PQUndoPropNum int 0"}, answers), 0);

    std::vector<std::string> script;
    // Adds the lines and a state check after them; answers the check's index.
    const auto then = [&script](std::initializer_list<const char*> lines) {
        script.insert(script.end(), lines.begin(), lines.end());
        script.push_back("state");
        // The index of the "state" just added. The first call puts its lines at 0 to 2 and the
        // check at 3, so `started` is 3; the next adds two lines and gives 6.
        return script.size() - 1;
    };
    const std::size_t started = then({"wait 6", "ads close", "wait 0.5"});  // past the start-up advert
    const std::size_t offered = then({"offer undo", "wait 0.5"});
    const std::size_t bought = then({"tap m_BuyPropBtn", "wait 1.5"});
    // The purchase closed the dialog, so it has to be offered again before the advert button can
    // be tapped.
    const std::size_t watched = then({"offer undo", "wait 0.5", "tap m_OpenADBtn", "wait 2", "ads watch", "wait 1.5"});
    const std::size_t shopping = then({"offer undo", "wait 0.5", "tap m_BuyPropBtn", "wait 0.5"});
    const std::size_t shopClosed = then({"tap m_ShopCloseBtn", "wait 0.5"});
    const std::size_t closed = then({"tap m_CloseBtn", "wait 0.5"});
    ASSERT_EQ(run.Play(script, answers), 0);
    // The saved indexes point into the script; they fit the answers only if every command gave
    // exactly one.
    ASSERT_EQ(answers.size(), script.size());
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_TRUE(answers[i].value("ok", false)) << script[i] << ": " << answers[i].dump();

    // Later counts are measured from this value rather than from an assumed zero.
    const int undoAtStart = answers[started]["data"]["undo"].get<int>();
    EXPECT_EQ(answers[started]["data"]["coins"], 150);
    EXPECT_TRUE(HasPanel(answers[offered], "PQAdvertisPanel")) << answers[offered]["panels"];

    EXPECT_EQ(answers[bought]["data"]["coins"], 50) << "one undo costs 100 coins";
    EXPECT_EQ(answers[bought]["data"]["undo"], undoAtStart + 1);
    EXPECT_FALSE(HasPanel(answers[bought], "PQAdvertisPanel"));

    // One bought plus five from the advert.
    EXPECT_EQ(answers[watched]["data"]["undo"], undoAtStart + 6) << "the advert pays five";
    EXPECT_EQ(answers[watched]["data"]["coins"], 50);
    EXPECT_FALSE(HasPanel(answers[watched], "PQAdvertisPanel"));

    EXPECT_TRUE(HasPanel(answers[shopping], "PQShopPanel")) << "50 coins are too few";
    EXPECT_TRUE(HasPanel(answers[shopping], "PQAdvertisPanel")) << "the dialog stays beneath";
    // The refused purchase takes no coins.
    EXPECT_EQ(answers[shopping]["data"]["coins"], 50);
    EXPECT_FALSE(HasPanel(answers[shopClosed], "PQShopPanel"));
    EXPECT_TRUE(HasPanel(answers[shopClosed], "PQAdvertisPanel"));
    EXPECT_FALSE(HasPanel(answers[closed], "PQAdvertisPanel"));

    // Saved: the next start has the same balance and boosters.
    ASSERT_EQ(run.Play({"wait 2", "state"}, answers), 0);
    // Answer 0 belongs to the wait, answer 1 to the state.
    EXPECT_EQ(answers[1]["data"]["coins"], 50);
    EXPECT_EQ(answers[1]["data"]["undo"], undoAtStart + 6);
}

TEST(RewardsProcessTest, OnALevelTheBackKeyClosesAnOfferAnAdvertAddsMovesAndClosingDealsAgain) {
    RewardRun run;
    std::vector<Json> answers;
    std::vector<std::string> script;
    const auto then = [&script](std::initializer_list<const char*> lines) {
        script.insert(script.end(), lines.begin(), lines.end());
        script.push_back("state");
        return script.size() - 1;
    };
    const std::size_t playing =
        then({"wait 6", "ads close", "wait 0.5", "tap m_TravelGameBtn", "wait 3", "tap PQGameplayPanel/m_CloseBtn", "wait 1"});
    const std::size_t backed = then({"offer hint", "wait 0.5", "key back", "wait 0.5"});
    const std::size_t watched = then({"offer moves", "wait 0.5", "tap m_OpenADBtn", "wait 2", "ads watch", "wait 1"});
    const std::size_t redealt = then({"offer moves", "wait 0.5", "tap m_CloseBtn", "wait 3"});
    ASSERT_EQ(run.Play(script, answers), 0);
    ASSERT_EQ(answers.size(), script.size());
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_TRUE(answers[i].value("ok", false)) << script[i] << ": " << answers[i].dump();

    ASSERT_TRUE(HasPanel(answers[playing], "PQGamePanel")) << answers[playing]["panels"];
    EXPECT_FALSE(HasPanel(answers[backed], "PQAdvertisPanel")) << "the back key closed the offer";
    EXPECT_TRUE(HasPanel(answers[backed], "PQGamePanel"));
    // The level's budget before any offer, the base for both later checks.
    const int budget = answers[playing]["player"]["maxStep"].get<int>();
    EXPECT_EQ(answers[watched]["player"]["maxStep"], budget + 20);
    EXPECT_FALSE(HasPanel(answers[watched], "PQAdvertisPanel"));
    EXPECT_EQ(answers[redealt]["gameState"], "GamePlay");
    // The script moves no card between these two checks, so only a new deal can change the
    // columns.
    EXPECT_NE(answers[redealt]["board"]["columns"], answers[watched]["board"]["columns"]) << "a new deal";
    EXPECT_EQ(answers[redealt]["player"]["maxStep"], budget) << "the level's own budget again";
}

TEST(RewardsProcessTest, AnOfferTakesOnlyTheSixVariants) {
    RewardRun run;
    std::vector<Json> answers;
    ASSERT_EQ(run.Play({"wait 5", "offer coins"}, answers), 0);
    ASSERT_EQ(answers.size(), 2u);
    // The default is true here, so an answer without "ok" fails too; the refusal must be explicit.
    EXPECT_FALSE(answers[1].value("ok", true));
}

}  // namespace
