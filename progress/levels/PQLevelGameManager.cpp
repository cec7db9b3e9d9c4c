/*
 * Turns a won level into progress: loads the level table once, moves the player's current level on
 * and pays what a level's row promises. OnInit must run before the lookups, which find nothing in
 * an empty table. After a win OnNextLevel comes first and GetCurrLevelAward second, with the level
 * that is now current. Both change PQLocalDataManager in memory through its setters, which send
 * the events, and save at the end.
 */
#include "progress/levels/PQLevelGameManager.h"

#include <algorithm>

#include "framework/events/EventSystem.h"
#include "game/defines/PQConfigDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/device/Random.h"
#include "progress/levels/PQGradeManager.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/tables/PQTableReader.h"

namespace {

// What the reward kinds pay.
constexpr int kCoinPrizeMin = 10;
constexpr int kCoinPrizeEnd = 15;  // half-open: 10 to 14 coins
constexpr int kBoxHints = 5;
constexpr int kBoxUndos = 5;
constexpr int kBoxCoins = 20;
constexpr int kBigBoxJokers = 2;
constexpr int kBigBoxMagic = 2;
constexpr int kBigBoxCoins = 40;
constexpr int kPropPrize = 2;
constexpr int kMagicPrize = 2;

PQLocalDataManager& Data() { return PQLocalDataManager::instance(); }

}  // namespace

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
        if (m_MissingReported.insert(level).second) {
            eng::Log::Error("No level " + std::to_string(level) + " in " + PQConfigDefine::pq_level);
        }
        return nullptr;
    }
    // The pointer leads into the map's own node: it stays valid while other levels are added, but
    // not past an erase of this level or a clear of m_LevelDic.
    return &found->second;
}

int PQLevelGameManager::GetLevelTypeIconIndex(int level) const {
    const PQLevelJson* row = GetLevelJsonData(level);
    return row ? row->PassRaward : kNoRewardKind;
}

// From level 95 the sum 96 is kept; from 96 the sum 97 is clamped back to 96, and UpdateUserInfo
// still goes out because the level setter does not compare values.
void PQLevelGameManager::OnNextLevel() {
    PQLocalDataManager& data = Data();
    // The setter announces the level; the last level is won again and again.
    data.SetPQGameLevel(std::clamp(data.PQGameLevel() + 1, PQLocalDataManager::kFirstLevel,
                                   PQLocalDataManager::kLastLevel));
    data.SaveData();
}

// Experience goes first: AddExp raises the grade and copies grade and experience into the player
// data, so the one SaveData at the end stores them together with the prizes. A null row returns
// before anything is paid or saved.
void PQLevelGameManager::GetCurrLevelAward(int level) {
    const PQLevelJson* row = GetLevelJsonData(level);
    if (!row) return;
    PQGradeManager::instance().AddExp(row->ExpReward);
    // Set before the prize is paid, so the kind is already in place when GetCoin broadcasts its
    // dialog event.
    m_PQLevelTypeIcon = row->PassRaward;
    GrantReward(row->PassRaward);
    Data().SaveData();
}

void PQLevelGameManager::GrantReward(int kind) {
    switch (kind) {
        case kCoinRewardKind: GetCoin(); return;
        case kBoxRewardKind: BoxAward(); return;
        case kBigBoxRewardKind: BigBoxAward(); return;
        case kPropRewardKind: PropAward(); return;
        case kMagicRewardKind: MagicAward(); return;
        default: return;  // kind 4, or a kind the game does not know: experience only
    }
}

// The coins are in the purse and both PlayerInfoData fields are set before the dialog event goes
// out, so a listener finds them ready.
void PQLevelGameManager::GetCoin() {
    Data().SetPQCoins(Data().PQCoins() + eng::Random::Range(kCoinPrizeMin, kCoinPrizeEnd));
    // The coin reward dialog flies the coins to the home panel's coin counter.
    PlayerInfoData& info = PlayerInfoData::instance();
    info.rewardType = 0;
    info.coinEndPos = info.defineEndPos;
    Framework::EventSystem::Broadcast(PQUIEventDefine::PQ_UI_CoinRewardPanel, true);
}

void PQLevelGameManager::BoxAward() {
    PQLocalDataManager& data = Data();
    data.SetHintPropNum(data.HintPropNum() + kBoxHints);
    data.SetUndoPropNum(data.UndoPropNum() + kBoxUndos);
    data.SetPQCoins(data.PQCoins() + kBoxCoins);
}

void PQLevelGameManager::BigBoxAward() {
    PQLocalDataManager& data = Data();
    data.SetJokerPropNum(data.JokerPropNum() + kBigBoxJokers);
    data.SetMagicPropNum(data.MagicPropNum() + kBigBoxMagic);
    data.SetPQCoins(data.PQCoins() + kBigBoxCoins);
}

void PQLevelGameManager::PropAward() {
    PQLocalDataManager& data = Data();
    // 0 or 1 with equal chance: hints or undos.
    if (eng::Random::Range(0, 2) == 0) {
        data.SetHintPropNum(data.HintPropNum() + kPropPrize);
    } else {
        data.SetUndoPropNum(data.UndoPropNum() + kPropPrize);
    }
}

void PQLevelGameManager::MagicAward() { Data().SetMagicPropNum(Data().MagicPropNum() + kMagicPrize); }
