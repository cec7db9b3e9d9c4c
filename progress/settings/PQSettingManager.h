#pragma once
// Keeper of the settings record. The running game reads and writes the flags of
// PQGameConst; this copies the record into them at start-up and the flags back into
// the record on every save. Main thread only.
#include "framework/core/Singleton.h"
#include "progress/settings/PQSettingStatuJson.h"

class PQSettingManager : public Framework::Singleton<PQSettingManager> {
public:
    static constexpr const char* kRecordKey = "SettingGameData";

    PQSettingStatuJson m_PQSettingStatuJson;

    // Loads the record, repairs it and applies it to the flags.
    void OnInit();
    // A stored theme index outside its range, or a lock array with entries other than 0
    // and 1 among those the game reads, falls back to the fresh value with a warning.
    // The chosen item of each theme ends unlocked.
    void RepairRecord();
    // The stored record, or the fresh one when there is none (or it cannot be read).
    void LoadData();
    // Copies the flags into the record, writes it and flushes the store.
    void SaveData();

private:
    friend class Framework::Singleton<PQSettingManager>;
    PQSettingManager() = default;

    void ApplyToGameConst() const;
    void CopyFromGameConst();
};
