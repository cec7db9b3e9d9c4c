/*
 * Checks how levels are looked up, advanced and rewarded, by running the managers against a small
 * level table written for each test. Prizes and experience land in the player data, so the tests
 * read them back there, in the recorded events and in the store on disk. The level table is read
 * once per run, so it has to be written before the first OnInit. LevelProgressTest starts a run in
 * SetUp, and tests that need another stored level change the store and start again.
 */
#include "progress/levels/PQLevelGameManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/defines/PQEventDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/PlayerInfoData.h"
#include "platform/device/Random.h"
#include "progress/levels/PQGradeManager.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

using PQLevelGameManagerTest = ProgressTest;

TEST_F(PQLevelGameManagerTest, LevelsAreLookedUpByNumberFromATableReadOnce) {
    WriteContent("Config/pq_level.json", R"([
        {"Level": 2, "ExpReward": 20, "PassStep": 180, "PassRaward": 3},
        {"Level": 1, "ExpReward": 10, "PassStep": 220, "PassRaward": 0},
        {"Level": 2, "ExpReward": 99, "PassStep": 1, "PassRaward": 5},
        {"Level": 96, "ExpReward": 50, "PassStep": 150, "PassRaward": 2}])");
    PQLevelGameManager* levels = PQLevelGameManager::instance();
    levels->OnInit();
    // Four rows give three entries because level 2 occurs twice: the row with PassStep 180 stays,
    // and the later one with PassStep 1 is dropped with an error.
    EXPECT_EQ(levels->m_LevelDic.size(), 3u);
    ASSERT_NE(levels->GetLevelJsonData(2), nullptr);
    EXPECT_EQ(levels->GetLevelJsonData(2)->PassStep, 180);  // a repeated level keeps its first row
    EXPECT_EQ(levels->GetLevelJsonData(96)->ExpReward, 50);
    EXPECT_EQ(levels->GetLevelTypeIconIndex(1), 0);
    EXPECT_EQ(levels->GetLevelTypeIconIndex(2), 3);
    EXPECT_EQ(Errors().size(), 1u);  // the repeated level

    eng::Log::ClearRecent();
    EXPECT_EQ(levels->GetLevelJsonData(97), nullptr);
    EXPECT_EQ(levels->GetLevelTypeIconIndex(0), PQLevelGameManager::kNoRewardKind);
    // The two errors belong to levels 97 and 0. Errors are counted per level number, so the second
    // lookup of 97 below adds none.
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(levels->GetLevelJsonData(97), nullptr);
    EXPECT_EQ(Errors().size(), 2u) << "a missing level is reported once";

    WriteContent("Config/pq_level.json", R"([{"Level": 7}])");
    // The second OnInit ignores the rewritten file: level 7 stays unknown and level 1 from the
    // first read is still there.
    levels->OnInit();  // read once per run
    EXPECT_EQ(levels->GetLevelJsonData(7), nullptr);
    EXPECT_NE(levels->GetLevelJsonData(1), nullptr);
}

}  // namespace

namespace {

using progress_test::EventRecorder;
using progress_test::ProgressTest;

class LevelProgressTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // Levels 1 to 6 pay the reward kinds 0 to 5; 95 and 96 are the map's end.
        WriteContent("Config/pq_level.json", R"([
            {"Level": 1, "ExpReward": 5, "PassStep": 200, "PassRaward": 0},
            {"Level": 2, "ExpReward": 5, "PassStep": 200, "PassRaward": 1},
            {"Level": 3, "ExpReward": 5, "PassStep": 200, "PassRaward": 2},
            {"Level": 4, "ExpReward": 5, "PassStep": 200, "PassRaward": 3},
            {"Level": 5, "ExpReward": 5, "PassStep": 200, "PassRaward": 4},
            {"Level": 6, "ExpReward": 5, "PassStep": 200, "PassRaward": 5},
            {"Level": 95, "ExpReward": 40, "PassStep": 150, "PassRaward": 2},
            {"Level": 96, "ExpReward": 50, "PassStep": 150, "PassRaward": 4}])");
        StartRun();
    }

    // Start-up as the game manager runs it: player data, level table, grade.
    static void StartRun() {
        // LoadData has to come first: PQGradeManager starts from the stored grade and experience
        // that it brings in.
        PQLocalDataManager::instance().LoadData();
        PQLevelGameManager::instance()->OnInit();
        PQGradeManager::instance().OnInit();
    }

    static PQLocalDataManager& Data() { return PQLocalDataManager::instance(); }
};

TEST_F(LevelProgressTest, WinningALevelMakesTheNextOneCurrentUpToTheLast) {
    // 96 is the last level, so 95 moves on to 96 and 96 stays where it is.
    const struct {
        int stored, next;
    } cases[] = {{1, 2}, {50, 51}, {95, 96}, {96, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.stored));
        Restart();
        eng::PlayerPrefs::SetInt("PQGameLevel", c.stored);
        StartRun();
        // Recording starts after StartRun because loading the player data announces UpdateUserInfo
        // too, which would spoil the count of one. Level 96 also announces, although its number
        // does not change.
        EventRecorder events;
        PQLevelGameManager::instance()->OnNextLevel();
        EXPECT_EQ(Data().PQGameLevel(), c.next);
        EXPECT_EQ(events.Count(PQEventDefine::UpdateUserInfo), 1);
        EXPECT_EQ(OnDisk()->GetInt("PQGameLevel"), c.next);  // saved at once
    }
}

TEST_F(LevelProgressTest, EveryRewardKindPaysItsPrizesWithTheLevelsExperience) {
    // From a fresh purse (100 coins, 5 hints, 5 undos, 2 jokers, 2 magic wands). The
    // random prizes are worked out from the same seed as the reward draws them.
    struct Case {
        // The level also selects the reward kind, which is the level minus one in this table.
        int level;
        int coins, hints, undos, jokers, magic;  // gains
        bool randomCoins, randomProp;
        // Each prop stock that is paid announces once, and coins and experience announce once
        // each. Level 3 pays jokers and magic wands, giving 2 prop events, and 40 coins plus
        // experience, giving 2 infos. Level 4 pays one random prop and no coins, giving 1 and 1.
        int propEvents, infoEvents;  // the experience (0 -> 5) is one of the infos
        bool coinDialog;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, true, false, 0, 2, true},
        {2, 20, 5, 5, 0, 0, false, false, 2, 2, false},
        {3, 40, 0, 0, 2, 2, false, false, 2, 2, false},
        {4, 0, 0, 0, 0, 0, false, true, 1, 1, false},
        {5, 0, 0, 0, 0, 0, false, false, 0, 1, false},  // nothing but the experience
        {6, 0, 0, 0, 0, 2, false, false, 1, 1, false},
    };
    constexpr unsigned kSeed = 2024;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Restart();
        eng::PlayerPrefs::DeleteAll();  // every case from a fresh install
        StartRun();
        int coins = 100 + c.coins, hints = 5 + c.hints, undos = 5 + c.undos;
        // The expected prize is drawn here with the bounds the reward uses, then the generator is
        // seeded again so that the reward draws the same number. This holds only while the prize
        // is the first draw GetCurrLevelAward makes. A draw added before it would shift the
        // sequence and fail the random cases.
        eng::Random::Seed(kSeed);
        if (c.randomCoins) coins += eng::Random::Range(10, 15);
        // A draw of 0 adds 2 to the hints and a draw of 1 adds 2 to the undos. The conditional
        // yields the variable itself, so the addition changes the expected value in place.
        if (c.randomProp) (eng::Random::Range(0, 2) == 0 ? hints : undos) += 2;
        eng::Random::Seed(kSeed);
        // Set before the award because the coin dialog case expects this position to arrive in
        // coinEndPos.
        PlayerInfoData::instance().defineEndPos = {120, 2400};
        EventRecorder events;

        PQLevelGameManager::instance()->GetCurrLevelAward(c.level);

        EXPECT_EQ(Data().PQCoins(), coins);
        EXPECT_EQ(Data().HintPropNum(), hints);
        EXPECT_EQ(Data().UndoPropNum(), undos);
        EXPECT_EQ(Data().JokerPropNum(), 2 + c.jokers);
        EXPECT_EQ(Data().MagicPropNum(), 2 + c.magic);
        // 5 experience is short of the 10 that grade 1 needs, so it stays as experience instead of
        // being spent on a grade.
        EXPECT_EQ(Data().PQExperience(), 5);
        EXPECT_EQ(PQLevelGameManager::instance()->m_PQLevelTypeIcon, c.level - 1);
        EXPECT_EQ(events.Count(PQEventDefine::PQPropNumUpdate), c.propEvents);
        EXPECT_EQ(events.Count(PQEventDefine::UpdateUserInfo), c.infoEvents);
        const std::vector<bool> dialog = events.PayloadsOf<bool>(PQUIEventDefine::PQ_UI_CoinRewardPanel);
        // Comparing the whole payload list also proves that the dialog opens once at most, and not
        // at all for the other kinds.
        EXPECT_EQ(dialog, c.coinDialog ? std::vector<bool>{true} : std::vector<bool>{});
        if (c.coinDialog) {
            EXPECT_EQ(PlayerInfoData::instance().rewardType, 0);
            EXPECT_EQ(PlayerInfoData::instance().coinEndPos.x, 120);
            EXPECT_EQ(PlayerInfoData::instance().coinEndPos.y, 2400);
        }
        // Saved with the player data.
        const auto disk = OnDisk();
        EXPECT_EQ(disk->GetInt("Coins"), coins);
        EXPECT_EQ(disk->GetInt("PQHintPropNum"), hints);
        EXPECT_EQ(disk->GetInt("PQUndoPropNum"), undos);
        EXPECT_EQ(disk->GetInt("PQMagicPropNum"), 2 + c.magic);
        EXPECT_EQ(disk->GetInt("Experience"), 5);
    }
}

TEST_F(LevelProgressTest, RandomPrizesCoverTheirWholeRangeAndNothingElse) {
    std::set<int> coinPrizes;
    std::set<bool> hintPrizes;
    // The player data is not reset between seeds, so stocks keep growing and each prize is
    // measured as a difference from the values read before the award. Level 1 pays coins only,
    // which is why the hint and undo counts taken before it still serve for level 4.
    for (unsigned seed = 0; seed < 200; ++seed) {
        eng::Random::Seed(seed);
        const int coins = Data().PQCoins();
        const int hints = Data().HintPropNum();
        const int undos = Data().UndoPropNum();
        PQLevelGameManager::instance()->GetCurrLevelAward(1);
        coinPrizes.insert(Data().PQCoins() - coins);
        PQLevelGameManager::instance()->GetCurrLevelAward(4);
        const int moreHints = Data().HintPropNum() - hints;
        const int moreUndos = Data().UndoPropNum() - undos;
        // The two checks together mean that both units go to one prop: 2 and 0 or 0 and 2 pass, 1
        // and 1 does not.
        EXPECT_EQ(moreHints + moreUndos, 2);
        EXPECT_TRUE(moreHints == 0 || moreUndos == 0);
        hintPrizes.insert(moreHints == 2);
    }
    // The upper bound of Range is exclusive, so 15 does not occur. 200 seeds are enough to hit the
    // five amounts and both props.
    EXPECT_EQ(coinPrizes, (std::set<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(hintPrizes, (std::set<bool>{false, true}));
}

TEST_F(LevelProgressTest, WinningTheLastLevelAgainPaysItsRewardAgainAndRaisesTheGrade) {
    eng::PlayerPrefs::SetInt("PQGameLevel", 96);
    // SetUp has already started a run at level 1, so the player data is loaded again to pick up
    // level 96.
    StartRun();
    for (int win = 0; win < 2; ++win) {
        PQLevelGameManager::instance()->OnNextLevel();
        PQLevelGameManager::instance()->GetCurrLevelAward(Data().PQGameLevel());
    }
    // 2 x 50 experience from grade 1: 10 + 10 + 10 + 10 + 30 + 30.
    EXPECT_EQ(Data().PQGameLevel(), 96);
    // The first win pays four steps of 10 and leaves 10 at grade 5. The second brings that to 60,
    // which pays 30 for grade 5 and 30 for grade 6, leaving grade 7 with 0.
    EXPECT_EQ(Data().PQPlayerGrade(), 7);
    EXPECT_EQ(Data().PQExperience(), 0);
    EXPECT_EQ(OnDisk()->GetInt("PQGameGrade"), 7);
}

TEST_F(LevelProgressTest, ALevelTheTableDoesNotHoldPaysNothing) {
    EventRecorder events;
    // The table jumps from level 6 to 95, so 50 has no row. The award then stops before
    // experience, prizes and events, and leaves one error.
    PQLevelGameManager::instance()->GetCurrLevelAward(50);
    EXPECT_EQ(Data().PQCoins(), 100);
    EXPECT_EQ(Data().PQExperience(), 0);
    EXPECT_TRUE(events.ids.empty());
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
