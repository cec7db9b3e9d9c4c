#include "progress/settings/PQSettingManager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/defines/PQGameConst.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/playerdata/PQStoredRecord.h"

namespace {

// As many entries as the stored array holds, but never past the flag array: a longer
// stored array only loses its extra entries.
template <std::size_t N>
void CopyLocks(const std::vector<int>& stored, std::array<int, N>& flags) {
    const std::size_t count = std::min(stored.size(), N);
    std::copy_n(stored.begin(), count, flags.begin());
}

template <std::size_t N>
std::vector<int> LocksOf(const std::array<int, N>& flags) {
    return {flags.begin(), flags.end()};
}

}  // namespace

void PQSettingManager::OnInit() {
    LoadData();
    ApplyToGameConst();
}

void PQSettingManager::LoadData() {
    switch (PQStoredRecord::Load(kRecordKey, m_PQSettingStatuJson)) {
        case PQStoredRecordStatus::Loaded:
        case PQStoredRecordStatus::Repaired:  // the bad fields took their defaults, the rest stay
            return;
        case PQStoredRecordStatus::Missing:
            eng::Log::Warning("没有找到保存的数据，返回默认值");
            return;
        case PQStoredRecordStatus::Broken:
            m_PQSettingStatuJson = PQSettingStatuJson{};
            return;
    }
}

void PQSettingManager::SaveData() {
    CopyFromGameConst();
    PQStoredRecord::Store(kRecordKey, m_PQSettingStatuJson);
    eng::PlayerPrefs::Save();
}

void PQSettingManager::ApplyToGameConst() const {
    const PQSettingStatuJson& record = m_PQSettingStatuJson;
    PQGameConst::IsRadioOn = record.IsOpenMusic;  // effects, under the music field's name
    PQGameConst::IsVoice = record.IsOpenSound;    // music, under the sound field's name
    PQGameConst::IsShake = record.IsOpenShaKe;
    PQGameConst::Is3CardMode = record.Is3Cards;
    PQGameConst::IsUseEn = record.IsUseEn;
    PQGameConst::IsCanUseJoker = record.IsUseJoker;
    CopyLocks(record.ThemeBgLockStatuArr, PQGameConst::ThemeBgLockStatuArr);
    CopyLocks(record.CardBgLockStatuArr, PQGameConst::CardBgLockStatuArr);
    CopyLocks(record.CardFaceLockStatuArr, PQGameConst::CardFaceLockStatuArr);
    CopyLocks(record.ParticalLockStatuArr, PQGameConst::ParticalLockStatuArr);
    PQGameConst::CardBackSkinIndex = record.ThemeCardBackIndex;
    PQGameConst::PQBackGroundIconIndex = record.ThemeBackGroundIndex;
    PQGameConst::PQThemeParticleIconIndex = record.ThemeParticleIconIndex;
    PQGameConst::CardFaceSkinIndex = record.ThemeCardFaceIndex;
}

void PQSettingManager::CopyFromGameConst() {
    PQSettingStatuJson& record = m_PQSettingStatuJson;
    record.IsOpenMusic = PQGameConst::IsRadioOn;
    record.IsOpenSound = PQGameConst::IsVoice;
    record.IsOpenShaKe = PQGameConst::IsShake;
    record.Is3Cards = PQGameConst::Is3CardMode;
    record.IsUseEn = PQGameConst::IsUseEn;
    record.IsUseJoker = PQGameConst::IsCanUseJoker;
    record.ThemeBgLockStatuArr = LocksOf(PQGameConst::ThemeBgLockStatuArr);
    record.CardBgLockStatuArr = LocksOf(PQGameConst::CardBgLockStatuArr);
    record.CardFaceLockStatuArr = LocksOf(PQGameConst::CardFaceLockStatuArr);
    record.ParticalLockStatuArr = LocksOf(PQGameConst::ParticalLockStatuArr);
    record.ThemeCardBackIndex = PQGameConst::CardBackSkinIndex;
    record.ThemeBackGroundIndex = PQGameConst::PQBackGroundIconIndex;
    record.ThemeParticleIconIndex = PQGameConst::PQThemeParticleIconIndex;
    record.ThemeCardFaceIndex = PQGameConst::CardFaceSkinIndex;
}
