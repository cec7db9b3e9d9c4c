#pragma once
// Owner of the task table: every task by its key, and the four tiers (45, 75, 100 and
// 200 coins) as lists of keys in file order.
//
// OnInit indexes the table once per run and then loads the statistics record, whose
// fresh form needs the tier sizes. Main thread only.
#include <map>
#include <vector>

#include "framework/core/Singleton.h"
#include "progress/tables/PQTaskJson.h"

class PQTaskManager : public Framework::Singleton<PQTaskManager> {
public:
    bool m_IsLoadJson = false;
    std::map<int, PQTaskJson> m_TaskJsonDic;  // task key -> row
    std::vector<int> m_TaskDesList_1;         // keys of the 45-coin tier
    std::vector<int> m_TaskDesList_2;         // 75
    std::vector<int> m_TaskDesList_3;         // 100
    std::vector<int> m_TaskDesList_4;         // 200
    // Tier coin value -> that tier's list above.
    std::map<int, std::vector<int>*> m_TaskListDesDic;

    // Counters of the current task period. 99999 stands for "no win yet" in the two
    // best-of counters. The task rotation stores them with the period.
    int m_GameWinNum = 0;
    int m_GameTotalScore = 0;
    float m_GameTimeCount = 99999.0f;
    int m_GameMoveStep = 99999;

    void OnInit();

    // The keys of a tier; empty for a coin value that names no tier.
    const std::vector<int>& GetPQTaskDesList(int awardCoin) const;
    // The row of a task key; null (with an error) for a key the table does not hold.
    const PQTaskJson* GetCurrTaskJsonData(int taskvalue) const;

private:
    friend class Framework::Singleton<PQTaskManager>;
    PQTaskManager();

    void IndexTaskTable();
    void AddTask(const PQTaskJson& task);
};
