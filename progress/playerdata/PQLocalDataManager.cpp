/*
 * Moves the player's values between memory and PlayerPrefs and broadcasts their changes. LoadData
 * passes each stored value through its setter, with counts floored at 0 by pq_count::Read and the
 * level capped by ReadStoredLevel; SaveData writes the fields back as they stand. A setter alone
 * changes memory only, so a caller that wants the change kept must call SaveData afterwards.
 */
#include "progress/playerdata/PQLocalDataManager.h"

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/playerdata/PQStoredCount.h"

namespace {

// Values for a player whose keys are missing. A damaged negative count does not fall back to
// these: it reads as 0.
constexpr int kStartCoins = 100;
constexpr int kStartExperience = 0;
constexpr int kStartGrade = 1;
constexpr int kStartJokers = 2;
constexpr int kStartHints = 5;
constexpr int kStartMagic = 2;
constexpr int kStartUndos = 5;

}  // namespace

void PQLocalDataManager::SetPQCoins(int value) {
    if (value == m_PQCoins) return;
    m_PQCoins = value;
    UpdateInfo();
}

void PQLocalDataManager::SetPQExperience(int value) {
    if (value == m_PQExperience) return;
    m_PQExperience = value;
    UpdateInfo();
}

void PQLocalDataManager::SetPQGameLevel(int value) {
    // Only the lower end is held here: 0 and -3 become 1, while 97 would be kept. The upper limit
    // is the caller's duty, met by ReadStoredLevel and by PQLevelGameManager::OnNextLevel.
    m_PQGameLevel = value < 2 ? kFirstLevel : value;
    UpdateInfo();
}

void PQLocalDataManager::SetPropNum(int& field, int value) {
    field = value;
    UpdatePropText();
}

void PQLocalDataManager::SetHintPropNum(int value) { SetPropNum(m_HintPropNum, value); }
void PQLocalDataManager::SetJokerPropNum(int value) { SetPropNum(m_JokerPropNum, value); }
void PQLocalDataManager::SetMagicPropNum(int value) { SetPropNum(m_MagicPropNum, value); }
void PQLocalDataManager::SetUndoPropNum(int value) { SetPropNum(m_UndoPropNum, value); }

void PQLocalDataManager::UpdateInfo() { Framework::EventSystem::Broadcast(PQEventDefine::UpdateUserInfo); }

void PQLocalDataManager::UpdatePropText() { Framework::EventSystem::Broadcast(PQEventDefine::PQPropNumUpdate); }

// Caps the upper end only: a stored 120 gives 96, while a stored -3 passes through and becomes 1
// in SetPQGameLevel.
int PQLocalDataManager::ReadStoredLevel() {
    const int level = eng::PlayerPrefs::GetInt(PQGameDefine::PQGame_Level, kFirstLevel);
    // The level table ends at the map's last level; a higher level could not be looked up.
    if (level > kLastLevel) {
        eng::Log::Warning("Stored level " + std::to_string(level) + " is beyond the last level; playing level " +
                          std::to_string(kLastLevel));
        return kLastLevel;
    }
    return level;
}

void PQLocalDataManager::LoadData() {
    SetPQCoins(pq_count::Read(PQGameDefine::COINS_KEY, kStartCoins));
    SetPQExperience(pq_count::Read(PQGameDefine::EXP_KEY, kStartExperience));
    // Taken as stored, without a range check; PQGradeManager::OnInit later brings it into 1..101
    // and writes it back here.
    SetPQPlayerGrade(eng::PlayerPrefs::GetInt(PQGameDefine::PQGame_Grade, kStartGrade));
    // This setter always broadcasts, so at least one UpdateUserInfo goes out after coins,
    // experience, grade and level are all loaded, even when the earlier setters saw no change.
    SetPQGameLevel(ReadStoredLevel());
    SetJokerPropNum(pq_count::Read(PQGameDefine::PQJokerPropNum, kStartJokers));
    SetHintPropNum(pq_count::Read(PQGameDefine::PQHintPropNum, kStartHints));
    SetMagicPropNum(pq_count::Read(PQGameDefine::PQMagicPropNum, kStartMagic));
    SetUndoPropNum(pq_count::Read(PQGameDefine::PQUndoPropNum, kStartUndos));
    SetPQIsRate(eng::PlayerPrefs::GetInt(PQGameDefine::IsRate_Key, 0) == 1);
}

// Grade and experience are written from the copies held here, so PQGradeManager must have mirrored
// its own values first, as AddExp does.
void PQLocalDataManager::SaveData() {
    eng::PlayerPrefs::SetInt(PQGameDefine::COINS_KEY, m_PQCoins);
    eng::PlayerPrefs::SetInt(PQGameDefine::EXP_KEY, m_PQExperience);
    eng::PlayerPrefs::SetInt(PQGameDefine::PQGame_Level, m_PQGameLevel);
    eng::PlayerPrefs::SetInt(PQGameDefine::PQJokerPropNum, m_JokerPropNum);
    eng::PlayerPrefs::SetInt(PQGameDefine::PQHintPropNum, m_HintPropNum);
    eng::PlayerPrefs::SetInt(PQGameDefine::PQMagicPropNum, m_MagicPropNum);
    eng::PlayerPrefs::SetInt(PQGameDefine::PQUndoPropNum, m_UndoPropNum);
    eng::PlayerPrefs::SetInt(PQGameDefine::PQGame_Grade, m_PQPlayerGrade);
    eng::PlayerPrefs::SetInt(PQGameDefine::IsRate_Key, m_IsRate ? 1 : 0);
    eng::PlayerPrefs::Save();
}
