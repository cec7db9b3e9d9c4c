#pragma once
// Owner of the task table, the four tiers (45, 75, 100 and 200 coins, in that order),
// the task period and its counters.
//
// The table is indexed once per run. A period lasts two days from its start; it is
// examined only at start-up (OnInit), where a period that has run out moves every tier
// to its next task and starts the counters again. A tier whose list is empty has no
// current task: its position stays 0 and CurrentTaskOf reports nothing.
//
// The period start is local time from eng::LocalClock, stored as
// "YYYY-MM-DDTHH:MM:SS". Tier positions and collected flags live in the statistics
// record (StaticDataProcess); the counters and the period start under keys of their own.
// Main thread only.
#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/device/LocalClock.h"
#include "progress/tables/PQTaskJson.h"

class PQTaskManager : public Framework::Singleton<PQTaskManager> {
public:
    using TimePoint = eng::LocalClock::TimePoint;
    using Duration = eng::LocalClock::Duration;

    static constexpr const char* kLastTaskChangeTimeKey = "LastTaskChangeTime";
    static constexpr const char* kGameWinNumKey = "TaskGameWinNum";
    static constexpr const char* kGameTotalScoreKey = "TaskGameTotalScore";
    static constexpr const char* kGameMoveStepKey = "TaskGameMoveStep";
    static constexpr const char* kGameTimeCountKey = "TaskGameTimeCount";

    static constexpr int kNoWinYet = 99999;  // the best-of counters before the period's first win
    static constexpr std::chrono::hours kTaskPeriod{48};
    // The tiers by their coin reward, in the order of the record's per-tier arrays.
    static constexpr std::array<int, 4> kTierAwards{45, 75, 100, 200};

    // Task kinds, a row's TaskType.
    static constexpr int kWinsTask = 0;
    static constexpr int kScoreTask = 1;
    static constexpr int kTimeTask = 2;
    static constexpr int kMovesTask = 3;

    bool m_IsLoadJson = false;
    std::map<int, PQTaskJson> m_TaskJsonDic;  // task key -> row
    std::vector<int> m_TaskDesList_1;         // keys of the 45-coin tier
    std::vector<int> m_TaskDesList_2;         // 75
    std::vector<int> m_TaskDesList_3;         // 100
    std::vector<int> m_TaskDesList_4;         // 200
    // Tier coin value -> that tier's list above.
    std::map<int, std::vector<int>*> m_TaskListDesDic;

    // Position of each tier's current task in its list; always inside the list, or 0
    // for an empty tier.
    int TaskIndex_1 = 0;
    int TaskIndex_2 = 0;
    int TaskIndex_3 = 0;
    int TaskIndex_4 = 0;

    TimePoint m_lastTaskChangeTime{};  // start of the current period

    // Counters of the current task period. kNoWinYet stands for "no win yet" in the two
    // best-of counters. Stored with the period by SaveLastTaskChangeTime.
    int m_GameWinNum = 0;
    int m_GameTotalScore = 0;
    float m_GameTimeCount = static_cast<float>(kNoWinYet);  // seconds
    int m_GameMoveStep = kNoWinYet;

    int m_PQTaskType = 0;  // the kind of the task evaluated last

    int GameWinNum() const { return m_GameWinNum; }
    void SetGameWinNum(int value) { m_GameWinNum = value; }
    int GameTotalScore() const { return m_GameTotalScore; }
    void SetGameTotalScore(int value) { m_GameTotalScore = value; }
    float GameTimeCount() const { return m_GameTimeCount; }
    void SetGameTimeCount(float value) { m_GameTimeCount = value; }
    int GameMoveStep() const { return m_GameMoveStep; }
    void SetGameMoveStep(int value) { m_GameMoveStep = value; }

    // Indexes the table (once per run), loads the statistics record, whose fresh form
    // needs the tier sizes, and then examines the task period.
    void OnInit();

    // The keys of a tier; empty for a coin value that names no tier.
    const std::vector<int>& GetPQTaskDesList(int awardCoin) const;
    // The row of a task key; null (with an error) for a key the table does not hold.
    const PQTaskJson* GetCurrTaskJsonData(int taskvalue) const;

    // The tier index (0 to 3) of a coin value; nothing for a value that names no tier.
    static std::optional<int> TierIndexOf(int awardCoin);
    // The key of a tier's current task; nothing for an empty tier or a tier index
    // outside 0..3.
    std::optional<int> CurrentTaskOf(int tierIndex) const;

    // Whether the period's counters complete a task: wins and score reach the
    // condition, time and moves stay below it. False for an unknown key or kind.
    bool IsTaskCompleted(int taskvalue) const;
    // Evaluates one task: records its kind in m_PQTaskType and, when it is completed,
    // broadcasts PQTaskAccomplish with the key (int). Returns whether it is completed.
    bool PQTaskState(int taskvalue);

    // Skips the current task of the tier named by its coin value: the tier moves on by
    // one (wrapping to its first task) and the positions are saved with the record.
    void CutCurrNestTask(int awardCoin);

    // Pays the reward of a tier's current task, once per period: the coins go to the
    // purse (announced), the tier is marked collected, and the record and then the
    // player data are saved. False, and nothing changes, when the tier has no task, its
    // task is not completed or its reward was collected already. Showing the coin
    // flight is the caller's.
    bool CollectAward(int tierIndex);

    // What is left of the current period; zero or less once it has run out.
    Duration PeriodTimeLeft() const;

    // Reads the period start and the counters, then writes them all back, so a first
    // run stores the current time. Returns false when the stored start could not be used
    // (unreadable, or later than now because the clock was set back): the start is then
    // now and one warning is logged.
    bool LoadLastTaskChangeTime();
    // Writes the period start and the four counters, then flushes the store.
    void SaveLastTaskChangeTime();
    // Starts a new period now: every tier moves to its next task (wrapping), the
    // counters start again, the period is saved and nothing is collected yet. The
    // record is not saved here.
    void MoveToNextTask();
    // The start-up check of the period: starts a new one when the stored one has lasted
    // two days or could not be used, sets the tier positions and saves the record.
    void InitTaskLiatIndex();

    // The period start as stored, and read back; nothing for text that is no local
    // date-time.
    static std::string FormatPeriodStart(TimePoint start);
    static std::optional<TimePoint> ParsePeriodStart(std::string_view text);

private:
    friend class Framework::Singleton<PQTaskManager>;
    PQTaskManager();
    ~PQTaskManager();

    void IndexTaskTable();
    void AddTask(const PQTaskJson& task);

    int TierSize(std::size_t tier) const;
    int* TierPosition(std::size_t tier);
    const int* TierPosition(std::size_t tier) const;
    // Each tier's position from the record, kept inside its list.
    void TakePositionsFromRecord();
    void KeepPositionsInsideTiers();
    void ResetCounters();
    // Now, in whole seconds, so that the stored text reads back as the same moment.
    static TimePoint PeriodStartNow();
};
