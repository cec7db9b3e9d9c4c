/*
 * Covers the life of the player data: loading it from the store with defaults and repairs,
 * changing it through setters that announce events, and saving it for the next run. LoadData fills
 * the values, setters change them in memory, and SaveData puts them on disk, where the tests read
 * them back. Values, Read and ExpectValues let a test compare the whole set at once. Events are
 * recorded around a single step, since loading and setting both raise them.
 */
#include "progress/playerdata/PQLocalDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/defines/PQEventDefine.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::EventRecorder;
using progress_test::ProgressTest;

constexpr int kInfo = PQEventDefine::UpdateUserInfo;
constexpr int kProps = PQEventDefine::PQPropNumUpdate;

// Expected sets are written as plain lists in this member order, with grade before level and the
// props as joker, hint, magic, undo. Reordering the members would silently shift the numbers in
// those lists.
struct Values {
    int coins, experience, grade, level, joker, hint, magic, undo;
    bool rated;
};

// The getters are listed in the member order of Values, because the initialisation goes by
// position.
Values Read(const PQLocalDataManager& data) {
    return {data.PQCoins(),      data.PQExperience(), data.PQPlayerGrade(), data.PQGameLevel(), data.JokerPropNum(),
            data.HintPropNum(), data.MagicPropNum(),  data.UndoPropNum(),   data.PQIsRate()};
}

// Compares member by member, so a failure names the value that differs and the others are still
// checked.
void ExpectValues(const Values& actual, const Values& expected) {
    EXPECT_EQ(actual.coins, expected.coins);
    EXPECT_EQ(actual.experience, expected.experience);
    EXPECT_EQ(actual.grade, expected.grade);
    EXPECT_EQ(actual.level, expected.level);
    EXPECT_EQ(actual.joker, expected.joker);
    EXPECT_EQ(actual.hint, expected.hint);
    EXPECT_EQ(actual.magic, expected.magic);
    EXPECT_EQ(actual.undo, expected.undo);
    EXPECT_EQ(actual.rated, expected.rated);
}

using PQLocalDataManagerTest = ProgressTest;

TEST_F(PQLocalDataManagerTest, FreshInstallLoadsTheStartingPurseAndAnnouncesIt) {
    EventRecorder events;
    PQLocalDataManager::instance().LoadData();
    ExpectValues(Read(PQLocalDataManager::instance()), {100, 0, 1, 1, 2, 5, 2, 5, false});
    // Coins change from 0 and the level always announces; experience stays 0.
    EXPECT_EQ(events.Count(kInfo), 2);
    // One event for each of the four prop stocks.
    EXPECT_EQ(events.Count(kProps), 4);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PQLocalDataManagerTest, StoredLevelAndRatedFlagAreReadWithinTheirRules) {
    struct Case {
        int storedLevel, level;
        int storedRate;
        bool rated;
        bool warns;
    };
    // Levels below 1 become 1 without a warning, while levels above 96 become 96 with one. Only a
    // stored rate of exactly 1 counts as rated; 2 and -1 read as not rated.
    const Case cases[] = {
        {0, 1, 1, true, false},     {-7, 1, 2, false, false}, {1, 1, 0, false, false},
        {2, 2, -1, false, false},   {96, 96, 1, true, false}, {97, 96, 1, true, true},
        {100000, 96, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored level " + std::to_string(c.storedLevel) + ", IsRate " + std::to_string(c.storedRate));
        Restart();
        eng::PlayerPrefs::SetInt("PQGameLevel", c.storedLevel);
        eng::PlayerPrefs::SetInt("IsRate", c.storedRate);
        PQLocalDataManager::instance().LoadData();
        EXPECT_EQ(PQLocalDataManager::instance().PQGameLevel(), c.level);
        EXPECT_EQ(PQLocalDataManager::instance().PQIsRate(), c.rated);
        EXPECT_EQ(Warnings().size(), c.warns ? 1u : 0u);
    }
}

// A damaged store may hold negative prop stocks, coins or experience; none of them can
// be below zero.
TEST_F(PQLocalDataManagerTest, NegativeStoredPropStocksReadAsZeroWithAWarningEach) {
    eng::PlayerPrefs::SetInt("PQHintPropNum", -3);
    // The smallest int checks the extreme of the range: it must read as 0 and appear in full in
    // the warning.
    eng::PlayerPrefs::SetInt("PQJokerPropNum", std::numeric_limits<int>::min());
    eng::PlayerPrefs::SetInt("PQUndoPropNum", 4);
    eng::PlayerPrefs::SetInt("Coins", -50);
    eng::PlayerPrefs::SetInt("Experience", -1);
    PQLocalDataManager::instance().LoadData();
    const PQLocalDataManager& data = PQLocalDataManager::instance();
    EXPECT_EQ(data.HintPropNum(), 0);
    EXPECT_EQ(data.JokerPropNum(), 0);
    EXPECT_EQ(data.UndoPropNum(), 4);
    EXPECT_EQ(data.PQCoins(), 0);
    EXPECT_EQ(data.PQExperience(), 0);
    const std::vector<std::string> warnings = Warnings();
    // Coins, experience, hints and jokers warn, while the valid undo stock of 4 does not. The
    // checks below also fix the order of the messages: coins come first and jokers third.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("\"Coins\" is -50"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[2].find("\"PQJokerPropNum\" is -2147483648"), std::string::npos) << warnings[2];
}

TEST_F(PQLocalDataManagerTest, SettersAnnounceByTheirOwnRules) {
    PQLocalDataManager& data = PQLocalDataManager::instance();
    data.LoadData();  // 100 coins, 0 experience, level 1, grade 1, 5 hints
    struct Case {
        const char* name;
        std::function<void()> set;
        int expectedEvent;  // 0: none
    };
    // The cases share one data object and run in this order, so an entry named "same" relies on
    // the loaded value still being there: 100 coins are set again before 140 replaces them. Coins
    // and experience announce only a change, level and props announce even an equal value, and
    // grade and the rated flag stay silent.
    const Case cases[] = {
        {"same coins", [&] { data.SetPQCoins(100); }, 0},
        {"other coins", [&] { data.SetPQCoins(140); }, kInfo},
        {"same experience", [&] { data.SetPQExperience(0); }, 0},
        {"other experience", [&] { data.SetPQExperience(8); }, kInfo},
        {"same level", [&] { data.SetPQGameLevel(1); }, kInfo},
        {"same hints", [&] { data.SetHintPropNum(5); }, kProps},
        {"other jokers", [&] { data.SetJokerPropNum(7); }, kProps},
        {"magic", [&] { data.SetMagicPropNum(2); }, kProps},
        {"undo", [&] { data.SetUndoPropNum(0); }, kProps},
        {"grade", [&] { data.SetPQPlayerGrade(9); }, 0},
        {"rated", [&] { data.SetPQIsRate(true); }, 0},
    };
    for (const Case& c : cases) {
        EventRecorder events;
        c.set();
        // The full list of ids is compared, so a second event or one of another kind fails as
        // well.
        EXPECT_EQ(events.ids, c.expectedEvent ? std::vector<int>{c.expectedEvent} : std::vector<int>{}) << c.name;
    }
    // The setter applies the same lower limit as loading: -4 becomes level 1.
    data.SetPQGameLevel(-4);
    EXPECT_EQ(data.PQGameLevel(), 1);
}

TEST_F(PQLocalDataManagerTest, SaveFlushesEveryKeyAndARestartLoadsThem) {
    PQLocalDataManager& data = PQLocalDataManager::instance();
    data.LoadData();
    // Each value differs from its loaded default, so a key left out of saving or loading shows up
    // after the restart.
    data.SetPQCoins(35);
    data.SetPQExperience(12);
    data.SetPQPlayerGrade(4);
    data.SetPQGameLevel(17);
    data.SetJokerPropNum(0);
    data.SetHintPropNum(9);
    data.SetMagicPropNum(3);
    data.SetUndoPropNum(1);
    data.SetPQIsRate(true);
    data.SaveData();

    const auto disk = OnDisk();
    const std::pair<const char*, int> expected[] = {
        {"Coins", 35},          {"Experience", 12},   {"PQGameLevel", 17},  {"PQJokerPropNum", 0}, {"PQHintPropNum", 9},
        {"PQMagicPropNum", 3}, {"PQUndoPropNum", 1}, {"PQGameGrade", 4}, {"IsRate", 1},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(disk->HasKey(key)) << key;
        // The fallback of -1 separates a stored 0, such as the joker stock here, from an absent
        // key.
        EXPECT_EQ(disk->GetInt(key, -1), value) << key;
    }

    // The restart makes the values come from the store instead of from the object that has just
    // been set.
    Restart();
    PQLocalDataManager::instance().LoadData();
    ExpectValues(Read(PQLocalDataManager::instance()), {35, 12, 4, 17, 0, 9, 3, 1, true});
}

}  // namespace
