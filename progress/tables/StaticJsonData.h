#pragma once
// The player's long-lived statistics and task bookkeeping, stored as one JSON record
// under "StaticGameData". The field order below is the order of the written object.
#include <string>
#include <vector>

struct StaticJsonData {
    // Draw-one statistics.
    float WinProbability = 0;  // wins / (wins + losses), three decimals
    float LossProbability = 0;
    int NotUndoNum = 0;  // wins of games in which undo was never used
    int CurrWinNum = 0;  // kept in the record, never changed
    int BestWinNum = 0;  // kept in the record, never changed
    int BestStepNum = 0;  // fewest moves of a win; 0 = none yet
    int BestTimer = 0;    // shortest win in whole seconds; 0 = none yet
    int BestScore = 0;
    int TotalScore = 0;

    // Draw-three statistics, the same meanings.
    float ThreeCardWinProbability = 0;
    float ThreeCardLossProbability = 0;
    int ThreeCardNotUndoNum = 0;
    int ThreeCardCurrWinNum = 0;
    int ThreeCardBestWinNum = 0;
    int ThreeCardBestStepNum = 0;
    int ThreeCardBestTimer = 0;
    int ThreeCardBestScore = 0;
    int ThreeCardTotalScore = 0;

    // Per task tier (45, 75, 100, 200 coins): 1 once the current task's reward is collected.
    std::vector<int> TaskGetStatuArr{0, 0, 0, 0};
    bool IsFirstOpen = true;  // the how-to-play panel has not been closed yet
    // Per task tier: position of the current task in the tier's list.
    std::vector<int> TaskListIndexArr{0, 3, 3, 3};

    static constexpr std::size_t kTierCount = 4;

    // Empty when the per-tier arrays have one entry per tier, else what is wrong.
    std::string ShapeError() const;

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("WinProbability", WinProbability);
        v("LossProbability", LossProbability);
        v("NotUndoNum", NotUndoNum);
        v("CurrWinNum", CurrWinNum);
        v("BestWinNum", BestWinNum);
        v("BestStepNum", BestStepNum);
        v("BestTimer", BestTimer);
        v("BestScore", BestScore);
        v("TotalScore", TotalScore);
        v("ThreeCardWinProbability", ThreeCardWinProbability);
        v("ThreeCardLossProbability", ThreeCardLossProbability);
        v("ThreeCardNotUndoNum", ThreeCardNotUndoNum);
        v("ThreeCardCurrWinNum", ThreeCardCurrWinNum);
        v("ThreeCardBestWinNum", ThreeCardBestWinNum);
        v("ThreeCardBestStepNum", ThreeCardBestStepNum);
        v("ThreeCardBestTimer", ThreeCardBestTimer);
        v("ThreeCardBestScore", ThreeCardBestScore);
        v("ThreeCardTotalScore", ThreeCardTotalScore);
        v("TaskGetStatuArr", TaskGetStatuArr);
        v("IsFirstOpen", IsFirstOpen);
        v("TaskListIndexArr", TaskListIndexArr);
    }
};
