#pragma once
// Owner of the level table: every travel-map level with its move budget and reward kind.
// Main thread only.
#include <map>

#include "framework/core/MonoSingleton.h"
#include "progress/tables/PQLevelJson.h"

class PQLevelGameManager : public Framework::MonoSingleton<PQLevelGameManager> {
public:
    static constexpr const char* kTypeName = "PQLevelGameManager";

    std::map<int, PQLevelJson> m_LevelDic;  // level number -> row
    bool m_IsLoadJson = false;
    int m_PQLevelTypeIcon = 0;  // the reward kind granted last

    // Reads the level table on the first call; later calls change nothing, even when the
    // table could not be read.
    void OnInit();

    // The row of a level; null (with an error) for a level the table does not hold.
    const PQLevelJson* GetLevelJsonData(int level) const;
    // The level's reward kind, which also picks its icon on the map; for a level the
    // table does not hold, kind 4 (no reward).
    int GetLevelTypeIconIndex(int level) const;

    static constexpr int kNoRewardKind = 4;

private:
    void AddLevel(const PQLevelJson& row);
};
