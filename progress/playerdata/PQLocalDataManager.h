#pragma once
// The player's purse, progress and prop stock, held in memory and stored under plain
// integer keys.
//
// Setters announce changes on the event bus: coins and experience send UpdateUserInfo
// when the value changes, the level always sends it, every prop count always sends
// PQPropNumUpdate, grade and the rated flag send nothing. Code that writes a field
// directly sends the same event itself. Values reach the store only through SaveData.
// Main thread only.
#include "framework/core/Singleton.h"

class PQLocalDataManager : public Framework::Singleton<PQLocalDataManager> {
public:
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 96;  // the travel map's last level

    int m_PQCoins = 0;
    int m_PQExperience = 0;
    int m_PQPlayerGrade = 0;
    int m_PQGameLevel = 0;
    int m_JokerPropNum = 0;
    int m_HintPropNum = 0;
    int m_MagicPropNum = 0;
    int m_UndoPropNum = 0;
    bool m_IsRate = false;

    int PQCoins() const { return m_PQCoins; }
    void SetPQCoins(int value);
    int PQExperience() const { return m_PQExperience; }
    void SetPQExperience(int value);
    int PQPlayerGrade() const { return m_PQPlayerGrade; }
    void SetPQPlayerGrade(int value) { m_PQPlayerGrade = value; }
    // Levels below 2 are stored as 1.
    int PQGameLevel() const { return m_PQGameLevel; }
    void SetPQGameLevel(int value);
    int HintPropNum() const { return m_HintPropNum; }
    void SetHintPropNum(int value);
    int JokerPropNum() const { return m_JokerPropNum; }
    void SetJokerPropNum(int value);
    int MagicPropNum() const { return m_MagicPropNum; }
    void SetMagicPropNum(int value);
    int UndoPropNum() const { return m_UndoPropNum; }
    void SetUndoPropNum(int value);
    bool PQIsRate() const { return m_IsRate; }
    void SetPQIsRate(bool value) { m_IsRate = value; }

    // Reads every key through the setters above, so the load sends their events.
    void LoadData();
    // Writes every key, then flushes the store once.
    void SaveData();

    void UpdateInfo();      // sends UpdateUserInfo
    void UpdatePropText();  // sends PQPropNumUpdate

private:
    friend class Framework::Singleton<PQLocalDataManager>;
    PQLocalDataManager() = default;

    void SetPropNum(int& field, int value);
    static int ReadStoredLevel();
    static int ReadStoredPropCount(const char* key, int fresh);
};
