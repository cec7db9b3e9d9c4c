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

    // Loads the record and applies it to the flags.
    void OnInit();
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
