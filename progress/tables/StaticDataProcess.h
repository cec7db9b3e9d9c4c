#pragma once
// Owner of the player's statistics record and of the four game counts.
//
// The counts live under their own integer keys; everything else under "StaticGameData".
// Values change in memory and reach the store only through SaveData. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "progress/tables/StaticJsonData.h"

class StaticDataProcess : public Framework::Singleton<StaticDataProcess> {
public:
    static constexpr const char* kRecordKey = "StaticGameData";

    StaticJsonData _StaticJsonData;
    bool IsUseUndo = false;  // an undo was used in the game being played; not persisted

    // The game counts. Setting one stores it and at once recomputes its mode's rates.
    int WinNum() const { return m_WinNum; }
    void SetWinNum(int value);
    int LossesNum() const { return m_LossesNum; }
    void SetLossesNum(int value);
    int ThreeCardWinNum() const { return m_ThreeCardWinNum; }
    void SetThreeCardWinNum(int value);
    int ThreeCardLossesNum() const { return m_ThreeCardLossesNum; }
    void SetThreeCardLossesNum(int value);

    // Reads the counts, then the record. A fresh record draws each tier's task position,
    // so the task table must be indexed first.
    void LoadData();
    // Writes the counts and the record, then flushes the store.
    void SaveData();

    void GameWinRate();
    void ThreeCardGameWinRate();

    // One winning score: added to the total, and kept when it beats the best.
    void GetScoreData(int gameScore);
    void ThreeCardGetScoreData(int gameScore);
    // The moves and seconds of one win.
    void GetStepAndTimeData(int gameStep, float gameTime);
    void ThreeCardGetStepAndTimeData(int gameStep, float gameTime);

    // part / total in single precision, rounded to three decimals with ties to even;
    // 0 when total is 0.
    static float Rate(std::int64_t part, std::int64_t total);

private:
    friend class Framework::Singleton<StaticDataProcess>;
    StaticDataProcess() = default;

    void StartFreshRecord();
    std::string RepairShape(StaticJsonData& record);
    std::vector<int> FreshTaskPositions();
    int RandomTaskPosition(int tierCoins);

    int m_WinNum = 0;
    int m_LossesNum = 0;
    int m_ThreeCardWinNum = 0;
    int m_ThreeCardLossesNum = 0;
};
