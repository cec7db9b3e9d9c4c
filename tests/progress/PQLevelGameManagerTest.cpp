#include "progress/levels/PQLevelGameManager.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(Errors().size(), 2u);

    WriteContent("Config/pq_level.json", R"([{"Level": 7}])");
    levels->OnInit();  // read once per run
    EXPECT_EQ(levels->GetLevelJsonData(7), nullptr);
    EXPECT_NE(levels->GetLevelJsonData(1), nullptr);
}

}  // namespace
