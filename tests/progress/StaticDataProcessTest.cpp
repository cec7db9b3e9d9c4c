/*
 * Checks the statistics record: its fresh state, the rates and bests derived from results, and how
 * it is saved, read back and rescued from damaged text. Win and loss counts live under preference
 * keys of their own, while rates, scores, bests and task arrays are stored together as one JSON
 * text. The setters update the record in memory and SaveData() flushes both parts. The task table
 * has to be indexed before the record loads, since a fresh record draws its task positions from
 * the tier sizes.
 */
#include "progress/tables/StaticDataProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/device/Random.h"
#include "progress/playerdata/PQStoredCount.h"
#include "platform/json/JsonRecord.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/tasks/PQTaskManager.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

// The tier sizes 3, 1, 0 and 8 cover the cases that matter for drawing a position: a real choice,
// a single task, no task, and a range wide enough to show both its ends.
class StaticDataProcessTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        WriteTaskTable({{45, 3}, {75, 1}, {200, 8}});  // the 100 tier is empty
    }

    // The start-up path: the task table is indexed, then the record is loaded.
    static StaticDataProcess& Load() {
        // Must come first: a record loaded before the table is indexed would find the tiers empty
        // and start them all at position 0.
        PQTaskManager::instance().OnInit();
        return StaticDataProcess::instance();
    }
};

TEST_F(StaticDataProcessTest, FreshInstallStartsEmptyAndDrawsTaskPositionsBelowEachTiersLast) {
    StaticDataProcess& data = Load();
    const StaticJsonData& record = data._StaticJsonData;
    EXPECT_EQ(data.WinNum() + data.LossesNum() + data.ThreeCardWinNum() + data.ThreeCardLossesNum(), 0);
    EXPECT_EQ(record.WinProbability, 0.0f);
    EXPECT_EQ(record.ThreeCardLossProbability, 0.0f);
    EXPECT_TRUE(record.IsFirstOpen);
    EXPECT_EQ(record.TaskGetStatuArr, (std::vector<int>{0, 0, 0, 0}));
    // A missing record is normal on a first start, so it gives this one warning and no error.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"没有找到保存的数据，返回默认值"});
    EXPECT_TRUE(Errors().empty());

    // Positions run from 0 to size - 2; tiers of fewer than two tasks start at 0.
    std::set<int> seen[4];
    const auto freshPositions = [](unsigned seed) {
        // Start-up saves the record, so each draw needs the key gone again.
        eng::PlayerPrefs::DeleteKey(StaticDataProcess::kRecordKey);
        // Only the statistics holder is dropped. The task manager stays, so the tier sizes are
        // still known when the new holder draws.
        StaticDataProcess::DestroyInstance();
        eng::Random::Seed(seed);
        StaticDataProcess::instance().LoadData();
        return StaticDataProcess::instance()._StaticJsonData.TaskListIndexArr;
    };
    // The widest tier has seven possible positions, so 200 seeds are ample for each to turn up.
    // Comparing whole sets then proves both that no position is missing and that none lies outside
    // the range.
    for (unsigned seed = 0; seed < 200; ++seed) {
        const std::vector<int> positions = freshPositions(seed);
        for (int tier = 0; tier < 4; ++tier) seen[tier].insert(positions[tier]);
    }
    // For three tasks the draw gives 0 or 1 and for eight 0 to 6; the last task of a tier is never
    // a fresh start.
    EXPECT_EQ(seen[0], (std::set<int>{0, 1}));
    EXPECT_EQ(seen[1], std::set<int>{0});
    EXPECT_EQ(seen[2], std::set<int>{0});
    EXPECT_EQ(seen[3], (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

// The run's seed repeats the fresh record's task positions, and the fresh record is
// stored at once: the next start reads the same positions instead of drawing again.
TEST_F(StaticDataProcessTest, FreshTaskPositionsFollowTheSeedAndAreStoredAtOnce) {
    // Called for its indexing of the table; the record it creates is thrown away by the loop
    // below.
    Load();
    std::vector<int> drawn[2];
    for (std::vector<int>& positions : drawn) {
        eng::PlayerPrefs::DeleteAll();
        StaticDataProcess::DestroyInstance();
        // Seeded just before the load in both rounds, so the two draws start from the same
        // generator state.
        eng::Random::Seed(77);
        StaticDataProcess::instance().LoadData();
        positions = StaticDataProcess::instance()._StaticJsonData.TaskListIndexArr;
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    // SaveData() has not been called here, so text visible through the second connection was
    // flushed by loading alone.
    EXPECT_EQ(OnDisk()->GetString("StaticGameData").empty(), false) << "stored without waiting for a save";
    // Each start gets a different seed, so a start that drew again would be expected to differ
    // from the stored positions in some of these rounds.
    for (unsigned seed = 0; seed < 20; ++seed) {
        Restart();
        eng::Random::Seed(seed);
        EXPECT_EQ(Load()._StaticJsonData.TaskListIndexArr, drawn[0]) << "start " << seed;
    }
}

TEST_F(StaticDataProcessTest, CountsRecomputeTheirModesRatesRoundedToThreeDecimalsTiesToEven) {
    struct Case {
        int wins, losses;
        float winRate, lossRate;
    };
    const Case cases[] = {
        {0, 0, 0.0f, 0.0f},
        {2, 1, 0.667f, 0.333f},
        {3, 0, 1.0f, 0.0f},
        {1, 15, 0.062f, 0.938f},  // 0.0625 and 0.9375 are exact ties
        {1, 7, 0.125f, 0.875f},
    };
    StaticDataProcess& data = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wins) + " wins, " + std::to_string(c.losses) + " losses");
        // Each setter recomputes with the other count as it stands, so between these two calls the
        // rates mix this case with the previous one. They are checked only after both are set.
        data.SetWinNum(c.wins);
        data.SetLossesNum(c.losses);
        EXPECT_EQ(data._StaticJsonData.WinProbability, c.winRate);
        EXPECT_EQ(data._StaticJsonData.LossProbability, c.lossRate);

        // With the counts swapped, 2 wins and 1 loss become 1 and 2 here, so the expected rates
        // swap too. A setter that wrote to the wrong mode would show up in one of the checks.
        data.SetThreeCardLossesNum(c.wins);  // the other mode, the other way round
        data.SetThreeCardWinNum(c.losses);
        EXPECT_EQ(data._StaticJsonData.ThreeCardWinProbability, c.lossRate);
        EXPECT_EQ(data._StaticJsonData.ThreeCardLossProbability, c.winRate);
        EXPECT_EQ(data._StaticJsonData.WinProbability, c.winRate);  // untouched by the other mode
    }
}

// Damaged counts read as 0 with a warning, and counts near the int limit stop there:
// no rate is ever made from a negative or wrapped count.
TEST_F(StaticDataProcessTest, CountsAreNeverNegativeAndSaturate) {
    // Set before Load() because the counts are read when the holder loads. No record is stored, so
    // the rates are worked out from these counts: 0 wins against the int maximum give 0 and 1.
    eng::PlayerPrefs::SetInt("WinNum", -4);
    eng::PlayerPrefs::SetInt("LossNum", std::numeric_limits<int>::max());
    StaticDataProcess& data = Load();
    EXPECT_EQ(data.WinNum(), 0);
    EXPECT_EQ(data.LossesNum(), std::numeric_limits<int>::max());
    EXPECT_EQ(data._StaticJsonData.WinProbability, 0.0f);
    EXPECT_EQ(data._StaticJsonData.LossProbability, 1.0f);
    const auto warnings = Warnings();
    // Counted by its text, since the log also holds the warning about the missing record.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("\"WinNum\" is -4") != std::string::npos; }),
              1);
    // Both counts are now at the int maximum, and their sum does not fit in an int. The rate is
    // 0.5 only if the total is formed in a wider type.
    data.SetWinNum(std::numeric_limits<int>::max());
    EXPECT_EQ(data._StaticJsonData.WinProbability, 0.5f) << "the total is not wrapped";
    EXPECT_EQ(pq_count::SaturatingAdd(data.WinNum(), 1), std::numeric_limits<int>::max());
    data.GetScoreData(std::numeric_limits<int>::max());
    // The total score is already at its maximum, so 5 more must leave it there instead of wrapping
    // to a negative number.
    data.GetScoreData(5);
    EXPECT_EQ(data._StaticJsonData.TotalScore, std::numeric_limits<int>::max());
    // Rate() guards itself as well: a negative count on either side gives 0, whatever the other
    // one is.
    EXPECT_EQ(StaticDataProcess::Rate(-1, 5), 0.0f);
    EXPECT_EQ(StaticDataProcess::Rate(1, -5), 0.0f);
}

// A score equal to the best changes only the total, as the second 500 shows: the best stays 500
// and the total goes from 800 to 1300.
TEST_F(StaticDataProcessTest, ScoresAddUpAndOnlyAHigherScoreBecomesBest) {
    StaticDataProcess& data = Load();
    struct Step {
        int score, best, total;
    };
    const Step steps[] = {{500, 500, 500}, {300, 500, 800}, {500, 500, 1300}, {900, 900, 2200}};
    for (const Step& step : steps) {
        data.GetScoreData(step.score);
        EXPECT_EQ(data._StaticJsonData.BestScore, step.best) << "after " << step.score;
        EXPECT_EQ(data._StaticJsonData.TotalScore, step.total) << "after " << step.score;
    }
    // The three-card mode keeps its own best and total; the 2200 of the other mode must not move.
    data.ThreeCardGetScoreData(200);
    EXPECT_EQ(data._StaticJsonData.ThreeCardBestScore, 200);
    EXPECT_EQ(data._StaticJsonData.ThreeCardTotalScore, 200);
    EXPECT_EQ(data._StaticJsonData.TotalScore, 2200);
}

// A stored best of 0 means there is none yet, so the next valid win replaces it whatever its size.
// After that a win must be strictly below the best, and moves and time are judged separately: 120
// moves in 75 seconds sets the moves and leaves the 59 seconds. Times are cut to whole seconds
// when stored.
TEST_F(StaticDataProcessTest, BestMovesAndWholeSecondsOfWins) {
    struct Win {
        int moves;
        float seconds;
        int bestMoves, bestTimer;
    };
    const Win wins[] = {
        {0, 59.9f, 0, 59},     // a 0-move win still sets the best, which still means none
        {120, 75.0f, 120, 59},  // so the next win with moves replaces it
        {150, 59.5f, 120, 59},  // 59.5 is not below 59
        {90, 30.99f, 90, 30},   // truncated, not rounded
        {-3, -1.0f, 90, 30},    // nothing below zero counts once a best exists
    };
    StaticDataProcess& data = Load();
    for (const Win& win : wins) {
        SCOPED_TRACE(std::to_string(win.moves) + " moves, " + std::to_string(win.seconds) + " s");
        data.GetStepAndTimeData(win.moves, win.seconds);
        EXPECT_EQ(data._StaticJsonData.BestStepNum, win.bestMoves);
        EXPECT_EQ(data._StaticJsonData.BestTimer, win.bestTimer);
        // The same wins go to the other mode, which must reach the same bests from its own fields.
        data.ThreeCardGetStepAndTimeData(win.moves, win.seconds);
        EXPECT_EQ(data._StaticJsonData.ThreeCardBestStepNum, win.bestMoves);
        EXPECT_EQ(data._StaticJsonData.ThreeCardBestTimer, win.bestTimer);
    }
}

// Fills both modes with different values, so a field written under another's key would be noticed
// when it is read back.
TEST_F(StaticDataProcessTest, SaveFlushesCountsAndRecordInFieldOrderAndARestartReadsThemBack) {
    StaticDataProcess& data = Load();
    data.SetWinNum(2);
    data.SetLossesNum(1);
    data.SetThreeCardWinNum(4);
    data.SetThreeCardLossesNum(5);
    data.GetScoreData(700);
    data.GetStepAndTimeData(110, 95.5f);
    data._StaticJsonData.IsFirstOpen = false;
    data._StaticJsonData.TaskGetStatuArr = {1, 0, 0, 1};
    data.SaveData();
    EXPECT_EQ(LogTexts(eng::LogLevel::Info).back(), "数据已保存");

    const auto disk = OnDisk();
    EXPECT_EQ(disk->GetInt("WinNum"), 2);
    EXPECT_EQ(disk->GetInt("LossNum"), 1);
    EXPECT_EQ(disk->GetInt("ThreeCardWinNum"), 4);
    EXPECT_EQ(disk->GetInt("ThreeCardLossNum"), 5);
    eng::json::Json stored;
    ASSERT_TRUE(eng::json::ParseJson(disk->GetString("StaticGameData"), stored));
    std::vector<std::string> keys;
    // The check depends on the parsed object keeping the order of the text; an alphabetical one
    // would put BestScore first.
    for (const auto& item : stored.items()) keys.push_back(item.key());
    // The win and loss counts are absent from this list because they have separate keys. Adding,
    // renaming or moving a field of the record changes the stored text and needs the same change
    // here.
    const std::vector<std::string> fieldOrder = {
        "WinProbability", "LossProbability", "NotUndoNum", "CurrWinNum", "BestWinNum", "BestStepNum", "BestTimer",
        "BestScore", "TotalScore", "ThreeCardWinProbability", "ThreeCardLossProbability", "ThreeCardNotUndoNum",
        "ThreeCardCurrWinNum", "ThreeCardBestWinNum", "ThreeCardBestStepNum", "ThreeCardBestTimer",
        "ThreeCardBestScore", "ThreeCardTotalScore", "TaskGetStatuArr", "IsFirstOpen", "TaskListIndexArr"};
    EXPECT_EQ(keys, fieldOrder);
    const std::vector<int> positions = data._StaticJsonData.TaskListIndexArr;

    Restart();
    StaticDataProcess& again = Load();
    EXPECT_EQ(again.WinNum(), 2);
    EXPECT_EQ(again.ThreeCardLossesNum(), 5);
    // Rates are compared exactly, so 0.667f must come through the JSON text unchanged. The
    // three-card rate is 4 of 9 games, 0.4444, kept as 0.444.
    EXPECT_EQ(again._StaticJsonData.WinProbability, 0.667f);
    EXPECT_EQ(again._StaticJsonData.ThreeCardWinProbability, 0.444f);
    EXPECT_EQ(again._StaticJsonData.BestScore, 700);
    EXPECT_EQ(again._StaticJsonData.BestTimer, 95);
    EXPECT_FALSE(again._StaticJsonData.IsFirstOpen);
    // The restart falls within the same task period, so the collected flags are not cleared by the
    // task manager's start-up.
    EXPECT_EQ(again._StaticJsonData.TaskGetStatuArr, (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(again._StaticJsonData.TaskListIndexArr, positions);  // not drawn again
    const std::vector<std::string> infos = LogTexts(eng::LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "数据已加载"), infos.end());
    // The log was cleared by Restart(), so this says that the second start found its record and
    // had nothing to complain about.
    EXPECT_TRUE(Warnings().empty());
}

// A readable record is trusted over the counts: 2 wins and 1 loss would make 0.667, but the stored
// 0.5 stays until a count is set. Fields missing from the text are no damage and log no error.
TEST_F(StaticDataProcessTest, StoredRatesAndMissingFieldsAreTakenAsStored) {
    eng::PlayerPrefs::SetInt("WinNum", 2);
    eng::PlayerPrefs::SetInt("LossNum", 1);
    eng::PlayerPrefs::SetString("StaticGameData", R"({"WinProbability":0.5,"BestScore":40})");
    StaticDataProcess& data = Load();
    EXPECT_EQ(data._StaticJsonData.WinProbability, 0.5f);  // not recomputed from 2 and 1
    EXPECT_EQ(data._StaticJsonData.LossProbability, 0.0f);  // absent: the fresh default
    EXPECT_EQ(data._StaticJsonData.BestScore, 40);
    // A missing position list takes the record's default and is not drawn. Position 3 lies beyond
    // the single task of the 75 tier, yet it stays in the record; the task manager reads such a
    // position as the tier's first task.
    EXPECT_EQ(data._StaticJsonData.TaskListIndexArr, (std::vector<int>{0, 3, 3, 3}));
    EXPECT_TRUE(Errors().empty());
}

// Text that is no record starts a fresh one; a record with bad fields keeps its good
// ones. Either way the whole text is backed up with one error.
TEST_F(StaticDataProcessTest, UnreadableRecordIsBackedUpReportedOnceAndOnlyItsBadFieldsReset) {
    struct Case {
        const char* text;
        int bestScore;   // after loading
        int totalScore;
    };
    // A wrong type or a wrong array length costs just that field, so TotalScore 900 survives
    // beside the bad BestScore. The number 1e999 makes the whole text unreadable, which is why the
    // valid BestScore of 3 is lost with it.
    const Case cases[] = {
        {"{\"BestScore\": 12", 0, 0},                                            // cut off
        {"not a record", 0, 0},                                                  // not JSON
        {"[1, 2, 3]", 0, 0},                                                     // JSON, but not an object
        {R"({"BestScore": "high", "TotalScore": 900})", 0, 900},                 // a field of the wrong type
        {R"({"TaskListIndexArr": [1, 2], "BestScore": 12})", 12, 0},             // too few tiers
        {R"({"TaskGetStatuArr": [0,0,0,0,1], "TotalScore": 5, "BestScore": 3})", 3, 5},  // too many tiers
        {R"({"TotalScore": 1e999, "BestScore": 3})", 0, 0},                      // a number beyond a double
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Restart();
        // Removes the backup of the previous case too. If it stayed, this case's different text
        // would be put under the next free name and the check of the first name would fail.
        eng::PlayerPrefs::DeleteAll();
        eng::PlayerPrefs::SetInt("WinNum", 3);
        eng::PlayerPrefs::SetString("StaticGameData", c.text);
        eng::PlayerPrefs::Save();
        // Ends the run that planted the text, so the load below starts from the flushed file with
        // no holder and an empty log.
        Restart();

        StaticDataProcess& data = Load();
        const std::vector<std::string> errors = Errors();
        // One error however the text is damaged, and it names both the damaged key and the key of
        // the backup, so the old data can be found from the log.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"StaticGameData\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("StaticGameData.broken"), std::string::npos) << errors[0];
        EXPECT_EQ(eng::PlayerPrefs::GetString("StaticGameData.broken"), c.text);
        EXPECT_EQ(data.WinNum(), 3);  // the counts have keys of their own
        // Three wins and no losses make 1.0. No case stores a win rate, so this value has to come
        // from the counts.
        EXPECT_EQ(data._StaticJsonData.WinProbability, 1.0f);
        EXPECT_EQ(data._StaticJsonData.BestScore, c.bestScore);
        EXPECT_EQ(data._StaticJsonData.TotalScore, c.totalScore);
        EXPECT_TRUE(data._StaticJsonData.IsFirstOpen);
        EXPECT_EQ(data._StaticJsonData.TaskGetStatuArr.size(), 4u);
        ASSERT_EQ(data._StaticJsonData.TaskListIndexArr.size(), 4u);
        // The 45 tier has three tasks, so a drawn position is 0 or 1; where the list is merely
        // absent the default is 0. Both fit this bound.
        EXPECT_LE(data._StaticJsonData.TaskListIndexArr[0], 1);

        // Saving replaces the damaged text with a readable record but must leave the backup alone,
        // since that is the last copy of what the player had.
        data.SaveData();
        const auto disk = OnDisk();
        EXPECT_EQ(disk->GetString("StaticGameData.broken"), c.text);
        StaticJsonData reread;
        EXPECT_TRUE(eng::json::ReadRecord(disk->GetString("StaticGameData"), reread));
        EXPECT_EQ(reread.TotalScore, c.totalScore);
    }
}

// Backups are never overwritten by a different text: the first goes to the plain name, the next to
// one ending in 2.
TEST_F(StaticDataProcessTest, EachDifferentBadTextGetsABackupOfItsOwn) {
    eng::PlayerPrefs::SetString("StaticGameData", "first bad");
    Load();
    StaticDataProcess::instance().LoadData();  // the same text again: no second copy
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("StaticGameData.broken.2"));

    // The plain backup name is taken by other text now, so this one needs a new name. Reusing the
    // old one would destroy the first copy.
    eng::PlayerPrefs::SetString("StaticGameData", "second bad");
    StaticDataProcess::instance().LoadData();
    EXPECT_EQ(eng::PlayerPrefs::GetString("StaticGameData.broken"), "first bad");
    EXPECT_EQ(eng::PlayerPrefs::GetString("StaticGameData.broken.2"), "second bad");
}

}  // namespace
