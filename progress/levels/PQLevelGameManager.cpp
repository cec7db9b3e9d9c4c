#include "progress/levels/PQLevelGameManager.h"

#include "game/defines/PQConfigDefine.h"
#include "platform/core/Log.h"
#include "progress/tables/PQTableReader.h"

void PQLevelGameManager::OnInit() {
    if (m_IsLoadJson) return;
    m_IsLoadJson = true;
    for (const PQLevelJson& row : PQTableReader::Read<PQLevelJson>(PQConfigDefine::pq_level)) AddLevel(row);
}

void PQLevelGameManager::AddLevel(const PQLevelJson& row) {
    if (!m_LevelDic.emplace(row.Level, row).second) {
        eng::Log::Error(std::string(PQConfigDefine::pq_level) + ": level " + std::to_string(row.Level) +
                        " appears twice; the first row stays");
    }
}

const PQLevelJson* PQLevelGameManager::GetLevelJsonData(int level) const {
    const auto found = m_LevelDic.find(level);
    if (found == m_LevelDic.end()) {
        eng::Log::Error("No level " + std::to_string(level) + " in " + PQConfigDefine::pq_level);
        return nullptr;
    }
    return &found->second;
}

int PQLevelGameManager::GetLevelTypeIconIndex(int level) const {
    const PQLevelJson* row = GetLevelJsonData(level);
    return row ? row->PassRaward : kNoRewardKind;
}
