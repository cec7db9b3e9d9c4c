#pragma once
// Owner of the level table (every travel-map level with its move budget and reward
// kind), of the advance to the next level and of the level rewards.
//
// The current level itself is player data (PQLocalDataManager); both operations below
// change it or the purse in memory and then save the player data. Random rewards draw
// from the run's one generator (eng::Random), so a seeded run pays the same. Main
// thread only.
#include <map>
#include <set>

#include "framework/core/MonoSingleton.h"
#include "progress/tables/PQLevelJson.h"

class PQLevelGameManager : public Framework::MonoSingleton<PQLevelGameManager> {
public:
    static constexpr const char* kTypeName = "PQLevelGameManager";

    std::map<int, PQLevelJson> m_LevelDic;  // level number -> row
    bool m_IsLoadJson = false;
    int m_PQLevelTypeIcon = 0;  // the reward kind granted last
    mutable std::set<int> m_MissingReported;  // levels whose absence was logged

    // Reads the level table on the first call; later calls change nothing, even when the
    // table could not be read.
    void OnInit();

    // The row of a level; null for a level the table does not hold, with an error the
    // first time that level is asked for (the travel map asks for every level each time
    // it shows).
    const PQLevelJson* GetLevelJsonData(int level) const;
    // The level's reward kind, which also picks its icon on the map; for a level the
    // table does not hold, kind 4 (no reward).
    int GetLevelTypeIconIndex(int level) const;

    // The current level becomes the next one, never beyond the map's last level;
    // announced with UpdateUserInfo and saved. Called when a won level game ends.
    void OnNextLevel();
    // Pays the reward of `level` (the new current level, after OnNextLevel): its
    // experience through the grade, then the prizes of its reward kind, then saves.
    // Kind 0 also opens the coin reward dialog, which plays the coin flight. A level the
    // table does not hold pays nothing (with an error).
    void GetCurrLevelAward(int level);

    // Reward kinds, the values of a level's PassRaward.
    static constexpr int kCoinRewardKind = 0;
    static constexpr int kBoxRewardKind = 1;
    static constexpr int kBigBoxRewardKind = 2;
    static constexpr int kPropRewardKind = 3;
    static constexpr int kNoRewardKind = 4;
    static constexpr int kMagicRewardKind = 5;

private:
    void AddLevel(const PQLevelJson& row);
    void GrantReward(int kind);

    // One function per reward kind.
    static void GetCoin();
    static void BoxAward();
    static void BigBoxAward();
    static void PropAward();
    static void MagicAward();
};
