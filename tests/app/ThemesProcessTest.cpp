// The theme and settings screens through the automation driver against the real
// executable, across restarts with the same data folder: a card back unlocked by a
// watched rewarded advert is on the dealt cards of the next run, and draw three and the
// music switched in the settings hold after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/app/ProcessRunner.h"

namespace {

using apptest::RunKlondike;
using apptest::TempDir;
using Json = nlohmann::json;

class DataFolderRun {
public:
    explicit DataFolderRun(const char* name) : dir_(name) {}

    // Every answer of the script, parsed; the script must end with an exit status of 0,
    // and every command but a look at a card must succeed.
    std::vector<Json> Play(const std::vector<std::string>& script) const {
        std::string input;
        for (const auto& line : script) input += line + "\n";
        const auto result = RunKlondike({"--headless", "--seed", "5", "--data-dir", (dir_ / "data").string()}, input, dir_);
        EXPECT_EQ(result.exitCode, 0);
        std::vector<Json> answers;
        for (const auto& line : result.lines) answers.push_back(Json::parse(line, nullptr, false));
        EXPECT_EQ(answers.size(), script.size());
        for (std::size_t i = 0; i < answers.size() && i < script.size(); ++i) {
            if (script[i].rfind("node card:", 0) == 0) continue;  // a card still in the stock has no object
            EXPECT_TRUE(answers[i].value("ok", false)) << script[i] << ": " << answers[i].dump();
        }
        return answers;
    }

private:
    TempDir dir_;
};

Json Last(const std::vector<Json>& answers, const std::string& word) {
    for (auto it = answers.rbegin(); it != answers.rend(); ++it) {
        if ((*it)["cmd"] == word) return *it;
    }
    return Json();
}

// The menu after start-up, with the start-up advert of a first run closed.
const std::vector<std::string> kFirstMenu = {"wait 5", "ads close"};
const std::vector<std::string> kNewGame = {"tap PQMainHomePanel/m_NewGameBtn", "wait 3", "tap PQGameplayPanel/m_CloseBtn",
                                           "wait 0.5"};

std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(ThemesProcessTest, ACardBackUnlockedByAnAdvertIsOnTheDealtCardsAfterARestart) {
    DataFolderRun run("themes");
    std::vector<Json> answers = run.Play(Join(kFirstMenu, {"tap m_PQMainThemeToggle", "wait 1", "tap m_CardBackToggle",
                                                           "wait 0.5", "tap m_CardBackBtn/4", "wait 2", "ads watch",
                                                           "wait 1", "node m_CardBackBtn/4/select", "state", "quit"}));
    const Json watched = answers[answers.size() - 5];
    EXPECT_EQ(watched["kind"], "rewarded");
    EXPECT_EQ(watched["rewarded"], true);
    EXPECT_EQ(Last(answers, "node")["active"], true) << "chosen on the screen";
    EXPECT_EQ(Last(answers, "state")["flags"]["CardBackSkinIndex"], 4);

    std::vector<std::string> look = {"wait 5", "state"};
    look = Join(look, kNewGame);
    for (const char* suit : {"C", "D", "H", "S"}) {
        for (int rank = 1; rank <= 13; ++rank) look.push_back(std::string("node card:") + suit + std::to_string(rank));
    }
    look.push_back("quit");
    answers = run.Play(look);
    ASSERT_GE(answers.size(), 2u);
    EXPECT_EQ(answers[1]["flags"]["CardBackSkinIndex"], 4) << "kept across the restart";
    int faceDown = 0;
    for (const Json& answer : answers) {
        if (answer["cmd"] != "node" || !answer.value("ok", false)) continue;
        const std::string sprite = answer.value("sprite", "");
        if (sprite.rfind("Skin/CardBack/", 0) != 0) continue;
        ++faceDown;
        EXPECT_EQ(sprite, "Skin/CardBack/b3") << answer["path"] << ": card back 4 is the picture b3";
    }
    EXPECT_GE(faceDown, 21) << "the face-down cards of the tableau";
}

TEST(ThemesProcessTest, DrawThreeAndTheMusicSwitchedInTheSettingsHoldAfterARestart) {
    DataFolderRun run("settings");
    std::vector<Json> answers = run.Play(Join(kFirstMenu, {"tap m_SettingBtn", "wait 0.5", "tap m_3CardsBtn",
                                                           "tap m_SoundToggle", "wait 0.2", "state", "quit"}));
    Json state = Last(answers, "state");
    EXPECT_EQ(state["flags"]["Is3CardMode"], true);
    EXPECT_EQ(state["flags"]["IsVoice"], false);
    EXPECT_TRUE(state["music"].is_null());

    answers = run.Play({"wait 5", "state", "tap m_SettingBtn", "wait 0.5", "tap m_SoundToggle", "wait 0.2", "state",
                        "tap m_SettingCloseBtn", "wait 0.5", "tap PQMainHomePanel/m_NewGameBtn", "wait 3",
                        "tap PQGameplayPanel/m_CloseBtn", "wait 0.5", "tap stock", "wait 1", "state", "quit"});
    state = answers[1];
    EXPECT_EQ(state["flags"]["Is3CardMode"], true);
    EXPECT_EQ(state["flags"]["IsVoice"], false);
    EXPECT_TRUE(state["music"].is_null()) << "no music starts while it is off";
    EXPECT_EQ(answers[6]["music"], "background");
    EXPECT_EQ(Last(answers, "state")["board"]["waste"].size(), 3u) << "a draw gives three cards";
}

}  // namespace
