// Adverts in the whole process through the driver: a consent form answered, the
// start-up advert, a game played to its end with the interstitial after the win, trips
// to the background; and a bad --ads setting that costs the adverts but not the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/ProcessRunner.h"

namespace {

using apptest::RunKlondike;
using apptest::TempDir;
using Json = nlohmann::json;

// Names run rank by rank and, within a rank, C, D, H, S, with both ends included: Ranks(1, 6)
// gives C1, D1, H1, S1, C2 and so on to S6, 24 names. The deal and the taps that play it both
// depend on this order.
std::vector<std::string> Ranks(int from, int to) {
    std::vector<std::string> names;
    for (int rank = from; rank <= to; ++rank) {
        for (const char* suit : {"C", "D", "H", "S"}) names.push_back(suit + std::to_string(rank));
    }
    return names;
}

// A deal that taps play to the end: the stock gives the aces to the sixes in foundation
// order, and each column holds sevens to kings with the one needed first on top.
std::string WinnableDeal() {
    // Seven columns of one to seven cards take 1 + 2 + ... + 7 = 28 names, which are the sevens to
    // kings; the other 24 make the stock.
    const std::vector<std::string> stock = Ranks(1, 6), columns = Ranks(7, 13);
    std::string names;
    const auto add = [&names](const std::string& name) { names += (names.empty() ? "" : ",") + name; };
    std::size_t next = 0;
    for (std::size_t j = 0; j < 7; ++j) {
        // Writes the column's slice backwards, so its lowest card comes last. Column 2 takes S7,
        // C8, D8 and is written D8, C8, S7. The decrement sits in the condition because k is
        // unsigned: in the first column, where next is 0, a test of k >= next would never fail.
        for (std::size_t k = next + j + 1; k-- > next;) add(columns[k]);
        next += j + 1;
    }
    // Reversed so that C1 ends the list: the last name of the stock is the first card drawn.
    for (auto it = stock.rbegin(); it != stock.rend(); ++it) add(*it);
    return "[{\"TemplateId\":1,\"Weight\":1,\"Difficulty\":\"Simple\",\"CardGroup\":\"" + names + "\"}]";
}

// Collects the commands of one run. The driver answers each command with one line, in order, so an
// index taken from Add while the script is built later finds its answer in the vector that Play
// returns.
struct DriverScript {
    std::vector<std::string> commands;
    // The first command of a script must come with a non-empty list, or the index would wrap
    // round. Waits count too: {"wait 1", "ads state"} on an empty script gives 1.
    std::size_t Add(std::initializer_list<std::string> more) {
        commands.insert(commands.end(), more);
        return commands.size() - 1;  // the answer of the last command added
    }
    std::vector<Json> Play(const TempDir& dir, const std::vector<std::string>& extra, int* exitCode = nullptr) {
        std::string script;
        for (const auto& command : commands) script += command + "\n";
        dir.Write("script.txt", script);
        std::vector<std::string> args = {"--headless", "--seed", "5", "--data-dir", (dir / "data").string(),
                                         "--script", (dir / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto result = RunKlondike(args, "", dir);
        if (exitCode) *exitCode = result.exitCode;
        std::vector<Json> answers;
        // With exceptions turned off, a line that is not JSON becomes a discarded value and still
        // takes its place, so the later indexes stay right.
        for (const auto& line : result.lines) answers.push_back(Json::parse(line, nullptr, false));
        return answers;
    }
};

// The index must be that of an "ads state" command, because reading a missing key of a const Json
// is undefined. The result refers into `answers` and must not outlive it.
const Json& Ads(const std::vector<Json>& answers, std::size_t at) { return answers.at(at)["ads"]; }
// Whether a banner shows, and whether it is a collapsible one.
std::pair<bool, bool> BannerOf(const std::vector<Json>& answers, std::size_t at) {
    for (const auto& [unit, state] : Ads(answers, at)["units"].items()) {
        if (state["kind"] == "banner" && state.value("showing", false)) return {true, state.value("collapsible", false)};
    }
    return {false, false};
}
std::string ShowingKind(const std::vector<Json>& answers, std::size_t at) {
    const Json& showing = Ads(answers, at)["showing"];
    // The driver gives null when no advert is up; the empty string stands for that in the checks.
    return showing.is_null() ? "" : showing["kind"].get<std::string>();
}

TEST(AdsProcessTest, ConsentStartUpAdvertAGameWithAnInterstitialAndReturns) {
    TempDir dir;
    dir.Write("deal/Config/pq_cardlibrary.json", WinnableDeal());
    DriverScript run;
    const std::size_t form = run.Add({"wait 1", "ads state"});
    const std::size_t accepted = run.Add({"ads consent accept"});
    const std::size_t startUp = run.Add({"wait 2.5", "ads state"});
    const std::size_t menu = run.Add({"ads close", "wait 2", "ads state"});
    run.Add({"tap PQMainHomePanel/m_NewGameBtn", "wait 3"});
    const std::size_t inGame = run.Add({"ads state"});
    // One round for each of the 24 stock cards: draw it, then tap it on the waste to send it to
    // its foundation. The sixes are then in place for the column cards.
    for (int i = 0; i < 24; ++i) run.Add({"tap stock", "wait 0.4", "tap waste", "wait 0.6"});
    // Each card lies on top of its column when its turn comes: C7 empties the first column, then
    // D7 uncovers H7 in the second.
    for (const auto& name : Ranks(7, 13)) run.Add({"tap card:" + name, "wait 0.6"});
    const std::size_t won = run.Add({"wait 2", "state"});
    const std::size_t afterWin = run.Add({"wait 6", "ads state"});
    const std::size_t closed = run.Add({"ads close"});
    // Both trips last the same 6 s. Only what came before differs: this one follows the closed
    // interstitial, the next follows a return without an advert.
    const std::size_t firstReturn = run.Add({"wait 1", "background 6", "wait 0.5", "ads state"});
    const std::size_t secondReturn = run.Add({"background 6", "wait 0.5", "ads state"});
    const std::size_t log = run.Add({"log 2000"});

    int exitCode = -1;
    const std::vector<Json> answers = run.Play(dir, {"--ads", "consent=required", "--content", (dir / "deal").string()},
                                               &exitCode);
    EXPECT_EQ(exitCode, 0);
    // The checks below look answers up by command index, so a count that differs has to stop the
    // test here.
    ASSERT_EQ(answers.size(), run.commands.size());
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_TRUE(answers[i].value("ok", false)) << run.commands[i];

    EXPECT_TRUE(Ads(answers, form)["consent"]["formShowing"]);
    EXPECT_FALSE(Ads(answers, form)["initialized"]) << "nothing starts before the answer";
    EXPECT_TRUE(answers[accepted]["canRequestAds"]);
    EXPECT_EQ(ShowingKind(answers, startUp), "appOpen") << "the start-up advert";
    EXPECT_EQ(BannerOf(answers, menu), std::make_pair(true, true)) << "a collapsible banner on the menus";
    EXPECT_EQ(ShowingKind(answers, inGame), "") << "the first request after start-up shows nothing";
    EXPECT_FALSE(BannerOf(answers, inGame).first) << "a game shows no collapsible banner";
    EXPECT_EQ(answers[won]["gameState"], "GameWin");
    EXPECT_EQ(ShowingKind(answers, afterWin), "interstitial") << "offered after the win";
    EXPECT_EQ(answers[closed]["kind"], "interstitial");
    EXPECT_EQ(ShowingKind(answers, firstReturn), "") << "the return after a full-screen advert";
    EXPECT_EQ(ShowingKind(answers, secondReturn), "appOpen") << "a plain return after 6 s";
    const Json& counts = Ads(answers, secondReturn)["counts"];
    EXPECT_EQ(counts["interstitial"]["shows"], 1);
    // The start-up advert and the second return make two, which also shows that the first return
    // added none.
    EXPECT_EQ(counts["appOpen"]["shows"], 2);

    std::vector<std::string> wanted = {"Request Success", "App is going to the background",
                                       "App is resuming from the background", "SetUserConsent"};
    for (const Json& line : answers[log]["lines"]) {
        // Strikes off each wanted text that this line contains. The order in the log does not
        // matter, and whatever is left at the end was never logged.
        std::erase_if(wanted, [&line](const std::string& text) {
            return line["text"].get<std::string>().find(text) != std::string::npos;
        });
    }
    EXPECT_TRUE(wanted.empty()) << "missing log lines, first: " << (wanted.empty() ? "" : wanted.front());
}

TEST(AdsProcessTest, ABadAdsSettingGivesOneErrorAndAGameWithoutAdverts) {
    for (const char* spec : {"", "fill=2", "latency", "colour=red"}) {
        SCOPED_TRACE(std::string("--ads \"") + spec + "\"");
        // A new folder for each setting, so nothing saved by one run reaches the next.
        TempDir dir;
        DriverScript run;
        const std::size_t menu = run.Add({"wait 5", "state"});
        const std::size_t ads = run.Add({"ads state"});
        const std::size_t log = run.Add({"log 2000"});
        int exitCode = -1;
        const std::vector<Json> answers = run.Play(dir, {"--ads", spec}, &exitCode);
        EXPECT_EQ(exitCode, 0);
        ASSERT_EQ(answers.size(), run.commands.size());
        EXPECT_EQ(answers[menu]["gameState"], "None");
        EXPECT_NE(answers[menu]["panels"].dump().find("PQMainHomePanel"), std::string::npos) << "the menu is up";
        // The counts are still reported when the setting is refused, and zero loads of each kind
        // shows that no advert was even asked for.
        const Json& counts = answers[ads]["ads"]["counts"];
        for (const char* kind : {"banner", "interstitial", "rewarded", "appOpen"}) EXPECT_EQ(counts[kind]["loads"], 0);
        int errors = 0;
        for (const Json& line : answers[log]["lines"]) {
            // Other levels are ignored. The single error has to name the option, so a second
            // report of the same mistake fails the test as well.
            if (line["level"] != "error") continue;
            ++errors;
            EXPECT_NE(line["text"].get<std::string>().find("--ads"), std::string::npos) << line["text"];
        }
        EXPECT_EQ(errors, 1);
    }
}

}  // namespace
