/*
 * Carries the player's settings between the stored record and the live flags in PQGameConst.
 * Loading turns text into the record, repairs what is out of range and copies the result into
 * PQGameConst; saving runs the other way. In between, PQGameConst holds the current values and
 * m_PQSettingStatuJson may lag behind. OnInit must therefore run before SaveData, which would
 * otherwise write PQGameConst's starting values over the stored settings.
 */
#include "progress/settings/PQSettingManager.h"

#include <algorithm>
#include <array>
#include <string>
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
    // With 3 stored entries and 5 flags, 3 are copied and the last two flags keep what they
    // already held.
    const std::size_t count = std::min(stored.size(), N);
    std::copy_n(stored.begin(), count, flags.begin());
}

// A stored value outside the range the game knows falls back to the fresh one.
void RepairIndex(int& index, int lowest, int highest, int fresh, const char* field) {
    if (index >= lowest && index <= highest) return;
    eng::Log::Warning(std::string("Settings: ") + field + " " + std::to_string(index) + " is out of range; " +
                      std::to_string(fresh) + " is used");
    index = fresh;
}

// A lock array holds 0 or 1 per item; any other entry makes the whole array suspect, so
// the fresh one is used. Entries past the item count are never read.
void RepairLocks(std::vector<int>& locks, const std::vector<int>& fresh, const char* field) {
    // Only the length both arrays share is checked: with 6 stored and 4 fresh entries, a stray 7
    // in the fifth place does not discard the rest. An empty array passes, since all_of is true
    // for an empty range.
    const auto used = locks.begin() + static_cast<std::ptrdiff_t>(std::min(locks.size(), fresh.size()));
    if (std::all_of(locks.begin(), used, [](int entry) { return entry == 0 || entry == 1; })) return;
    eng::Log::Warning(std::string("Settings: ") + field + " holds entries other than 0 and 1; the fresh locks are used");
    locks = fresh;
}

// The chosen item is always one the player may use.
void KeepUnlocked(std::vector<int>& locks, int item) {
    // 0 means unlocked. The bounds test matters because a stored array may be shorter than the
    // item list.
    if (item >= 0 && static_cast<std::size_t>(item) < locks.size()) locks[static_cast<std::size_t>(item)] = 0;
}

template <std::size_t N>
std::vector<int> LocksOf(const std::array<int, N>& flags) {
    return {flags.begin(), flags.end()};
}

}  // namespace

void PQSettingManager::OnInit() {
    LoadData();
    RepairRecord();
    ApplyToGameConst();
}

// The order matters: KeepUnlocked needs indices already in range, and RepairLocks may swap in the
// fresh array, which would undo an unlock made earlier. Only the record in memory changes here;
// nothing is stored until SaveData.
void PQSettingManager::RepairRecord() {
    const PQSettingStatuJson fresh;
    PQSettingStatuJson& record = m_PQSettingStatuJson;
    RepairIndex(record.ThemeCardFaceIndex, 1, 4, fresh.ThemeCardFaceIndex, "ThemeCardFaceIndex");
    RepairIndex(record.ThemeCardBackIndex, 0, 8, fresh.ThemeCardBackIndex, "ThemeCardBackIndex");
    RepairIndex(record.ThemeBackGroundIndex, 0, 10, fresh.ThemeBackGroundIndex, "ThemeBackGroundIndex");
    RepairIndex(record.ThemeParticleIconIndex, -1, 7, fresh.ThemeParticleIconIndex, "ThemeParticleIconIndex");
    RepairLocks(record.ThemeBgLockStatuArr, fresh.ThemeBgLockStatuArr, "ThemeBgLockStatuArr");
    RepairLocks(record.CardBgLockStatuArr, fresh.CardBgLockStatuArr, "CardBgLockStatuArr");
    RepairLocks(record.CardFaceLockStatuArr, fresh.CardFaceLockStatuArr, "CardFaceLockStatuArr");
    RepairLocks(record.ParticalLockStatuArr, fresh.ParticalLockStatuArr, "ParticalLockStatuArr");
    KeepUnlocked(record.ThemeBgLockStatuArr, record.ThemeBackGroundIndex);
    KeepUnlocked(record.CardBgLockStatuArr, record.ThemeCardBackIndex);
    // Card faces count from 1, so faces 1 to 4 use entries 0 to 3.
    KeepUnlocked(record.CardFaceLockStatuArr, record.ThemeCardFaceIndex - 1);
    // The particle choice starts at -1, so it is shifted up by one: -1 uses entry 0 and 7 uses
    // entry 8.
    KeepUnlocked(record.ParticalLockStatuArr, record.ThemeParticleIconIndex + 1);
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
            // Load leaves the record untouched when the text is broken, so the reset here keeps
            // values from an earlier load from surviving.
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

// Counterpart of ApplyToGameConst: a setting added to one must be added to the other, or it is
// lost on saving or loading. The lock arrays are rebuilt at the flag arrays' full length, so a
// short or overlong stored array has the right length after the next save.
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
