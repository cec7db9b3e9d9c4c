/*
 * Sorts the task table into tier lists, decides at start-up whether the stored period is over, and
 * tests and pays tasks against the period's counters. OnInit drives the start in a fixed order:
 * the table is indexed and the tier sizes published, then the statistics record is loaded, then
 * the period is checked. Tier positions exist twice, in the record and in the TaskIndex members:
 * start-up copies record to members, a skip copies members to record. Positions and collected
 * flags are saved through StaticDataProcess, counters and period start through PlayerPrefs, so a
 * change of period needs both saves.
 */
#include "progress/tasks/PQTaskManager.h"

#include <cstdio>

#include "framework/events/EventSystem.h"
#include "game/defines/PQConfigDefine.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/tables/PQTableReader.h"
#include "progress/tables/PQTaskTierSizes.h"
#include "progress/tables/StaticDataProcess.h"

namespace {

// TierPosition lists its members by hand, so another tier needs an entry there, in the
// constructor's map and in the record's arrays too.
constexpr std::size_t kTierCount = PQTaskManager::kTierAwards.size();

// A reference to the live record: writes through it count at once in memory but reach the store
// only with StaticDataProcess::SaveData.
StaticJsonData& Record() { return StaticDataProcess::instance()._StaticJsonData; }

// Like a time span: "1.23:59:59", or "00:00:05" under a day.
std::string FormatElapsed(PQTaskManager::Duration elapsed) {
    using namespace std::chrono;
    const bool negative = elapsed < PQTaskManager::Duration(0);
    // The sign is taken off first and printed separately, so every field below is non-negative.
    // 90061 seconds give one day and 3661 seconds over, printed as "1.01:01:01".
    const auto span = duration_cast<seconds>(negative ? -elapsed : elapsed);
    const auto d = duration_cast<days>(span);
    const hh_mm_ss clock(span - d);
    char text[48];
    if (d.count() > 0) {
        std::snprintf(text, sizeof text, "%s%d.%02d:%02d:%02d", negative ? "-" : "", static_cast<int>(d.count()),
                      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                      static_cast<int>(clock.seconds().count()));
    } else {
        std::snprintf(text, sizeof text, "%s%02d:%02d:%02d", negative ? "-" : "",
                      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                      static_cast<int>(clock.seconds().count()));
    }
    return text;
}

}  // namespace

// The map points at this object's own vectors, so it is only right for the object it was built in.
// Its keys must equal the kTierAwards values, because TierSize and CurrentTaskOf look the lists up
// by those; a tier missing here would count as empty.
PQTaskManager::PQTaskManager()
    : m_TaskListDesDic{{PQGameConst::PQTask_1, &m_TaskDesList_1},
                       {PQGameConst::PQTask_2, &m_TaskDesList_2},
                       {PQGameConst::PQTask_3, &m_TaskDesList_3},
                       {PQGameConst::PQTask_4, &m_TaskDesList_4}} {}

void PQTaskManager::OnInit() {
    // A second pass would find each key already in the map and log it as a repeat.
    if (m_IsLoadJson) return;
    m_IsLoadJson = true;
    IndexTaskTable();
    StaticDataProcess::instance().LoadData();
    InitTaskLiatIndex();
}

// --- the table ------------------------------------------------------------------------

PQTaskManager::~PQTaskManager() { PQTaskTierSizes::Clear(); }

void PQTaskManager::IndexTaskTable() {
    for (const PQTaskJson& task : PQTableReader::Read<PQTaskJson>(PQConfigDefine::pq_task)) AddTask(task);
    // Runs after the last row is added, since the sizes are copied as numbers and do not follow
    // the lists. Empty tiers are published too, with size 0.
    for (const auto& [coins, keys] : m_TaskListDesDic) PQTaskTierSizes::Set(coins, static_cast<int>(keys->size()));
}

void PQTaskManager::AddTask(const PQTaskJson& task) {
    const int key = task.Key();
    if (!m_TaskJsonDic.emplace(key, task).second) {
        // Two rows with one key would show the same task twice; the first one stays.
        eng::Log::Error(std::string(PQConfigDefine::pq_task) + ": task " + std::to_string(task.TemplateId) +
                        " repeats the key " + std::to_string(key) + "; left out");
        return;
    }
    // A row whose award names no tier stays findable by key but never becomes a current task. Keys
    // are appended in table order, and stored positions count along that order, so reordering rows
    // changes which task a saved position means.
    if (auto tier = m_TaskListDesDic.find(task.TaskAward); tier != m_TaskListDesDic.end()) {
        tier->second->push_back(key);
    }
}

const std::vector<int>& PQTaskManager::GetPQTaskDesList(int awardCoin) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<int> kNoTier;
    const auto tier = m_TaskListDesDic.find(awardCoin);
    return tier == m_TaskListDesDic.end() ? kNoTier : *tier->second;
}

const PQTaskJson* PQTaskManager::GetCurrTaskJsonData(int taskvalue) const {
    const auto found = m_TaskJsonDic.find(taskvalue);
    if (found == m_TaskJsonDic.end()) {
        eng::Log::Error("No task with the key " + std::to_string(taskvalue));
        return nullptr;
    }
    return &found->second;
}

// --- tiers ----------------------------------------------------------------------------

std::optional<int> PQTaskManager::TierIndexOf(int awardCoin) {
    for (std::size_t tier = 0; tier < kTierCount; ++tier) {
        if (kTierAwards[tier] == awardCoin) return static_cast<int>(tier);
    }
    return std::nullopt;
}

int PQTaskManager::TierSize(std::size_t tier) const {
    return static_cast<int>(GetPQTaskDesList(kTierAwards[tier]).size());
}

// Casting const away is sound here because this overload runs on a non-const object. The tier is
// not range-checked; callers pass an index below kTierCount.
int* PQTaskManager::TierPosition(std::size_t tier) {
    return const_cast<int*>(static_cast<const PQTaskManager*>(this)->TierPosition(tier));
}

const int* PQTaskManager::TierPosition(std::size_t tier) const {
    const int* positions[] = {&TaskIndex_1, &TaskIndex_2, &TaskIndex_3, &TaskIndex_4};
    return positions[tier];
}

std::optional<int> PQTaskManager::CurrentTaskOf(int tierIndex) const {
    if (tierIndex < 0 || tierIndex >= static_cast<int>(kTierCount)) return std::nullopt;
    const auto tier = static_cast<std::size_t>(tierIndex);
    const std::vector<int>& keys = GetPQTaskDesList(kTierAwards[tier]);
    const int position = *TierPosition(tier);
    // Covers the empty tier as well: position 0 is not below size 0.
    if (position < 0 || position >= static_cast<int>(keys.size())) return std::nullopt;
    return keys[static_cast<std::size_t>(position)];
}

void PQTaskManager::KeepPositionsInsideTiers() {
    // An empty tier keeps position 0, which CurrentTaskOf reads as "no task".
    for (std::size_t tier = 0; tier < kTierCount; ++tier) {
        int& position = *TierPosition(tier);
        if (position < 0 || position >= TierSize(tier)) position = 0;
    }
}

void PQTaskManager::TakePositionsFromRecord() {
    const std::vector<int>& stored = Record().TaskListIndexArr;
    // Indexes without a check, so the record must hold one entry per tier, the condition
    // StaticJsonData::ShapeError tests.
    for (std::size_t tier = 0; tier < kTierCount; ++tier) *TierPosition(tier) = stored[tier];
    KeepPositionsInsideTiers();
}

// --- evaluating, skipping and collecting ----------------------------------------------

bool PQTaskManager::IsTaskCompleted(int taskvalue) const {
    const PQTaskJson* task = GetCurrTaskJsonData(taskvalue);
    if (!task) return false;
    // Reaching the condition is enough for wins and score, while time and moves must be strictly
    // below it: with a condition of 120, 119.5 seconds complete the task and 120 do not. Before
    // the first win both hold 99999, which keeps tasks with ordinary limits open.
    switch (task->TaskType) {
        case kWinsTask: return m_GameWinNum >= task->TaskCondition;
        case kScoreTask: return m_GameTotalScore >= task->TaskCondition;
        case kTimeTask: return m_GameTimeCount < static_cast<float>(task->TaskCondition);
        case kMovesTask: return m_GameMoveStep < task->TaskCondition;
        default: return false;
    }
}

bool PQTaskManager::PQTaskState(int taskvalue) {
    const PQTaskJson* task = GetCurrTaskJsonData(taskvalue);
    if (!task) return false;
    // Set before the test, so the kind is recorded for an uncompleted task too.
    m_PQTaskType = task->TaskType;
    if (!IsTaskCompleted(taskvalue)) return false;
    Framework::EventSystem::Broadcast(PQEventDefine::PQTaskAccomplish, taskvalue);
    return true;
}

void PQTaskManager::CutCurrNestTask(int awardCoin) {
    const std::optional<int> tier = TierIndexOf(awardCoin);
    if (!tier) {
        eng::Log::Error("No task tier pays " + std::to_string(awardCoin) + " coins; nothing skipped");
        return;
    }
    *TierPosition(static_cast<std::size_t>(*tier)) += 1;
    // Does the wrapping: in a tier of five, position 4 becomes 5, lies outside the list and
    // returns to 0.
    KeepPositionsInsideTiers();
    std::vector<int>& stored = Record().TaskListIndexArr;
    for (std::size_t k = 0; k < kTierCount; ++k) stored[k] = *TierPosition(k);
    StaticDataProcess::instance().SaveData();
}

bool PQTaskManager::CollectAward(int tierIndex) {
    const std::optional<int> key = CurrentTaskOf(tierIndex);
    if (!key) return false;
    int& collected = Record().TaskGetStatuArr[static_cast<std::size_t>(tierIndex)];
    // The flag is tested first and set below before saving, which is what limits the reward to one
    // payment. A true IsTaskCompleted also proves the key is in the table, so the at() below
    // cannot throw.
    if (collected == 1 || !IsTaskCompleted(*key)) return false;
    PQLocalDataManager& data = PQLocalDataManager::instance();
    data.SetPQCoins(data.PQCoins() + m_TaskJsonDic.at(*key).TaskAward);
    collected = 1;
    StaticDataProcess::instance().SaveData();
    data.SaveData();
    return true;
}

// --- the period -----------------------------------------------------------------------

PQTaskManager::TimePoint PQTaskManager::PeriodStartNow() {
    // Fractions are cut off downwards, so a start just taken is not later than the clock.
    return std::chrono::floor<std::chrono::seconds>(eng::LocalClock::Now());
}

std::string PQTaskManager::FormatPeriodStart(TimePoint start) { return eng::LocalClock::Format(start); }

std::optional<PQTaskManager::TimePoint> PQTaskManager::ParsePeriodStart(std::string_view text) {
    return eng::LocalClock::Parse(text);
}

PQTaskManager::Duration PQTaskManager::PeriodTimeLeft() const {
    return std::chrono::duration_cast<Duration>(kTaskPeriod) - (eng::LocalClock::Now() - m_lastTaskChangeTime);
}

bool PQTaskManager::LoadLastTaskChangeTime() {
    bool usable = true;
    // Now is the fallback for a first run and for an unusable text; only a valid stored start
    // replaces it. A first run still counts as usable, so it does not advance the tiers.
    m_lastTaskChangeTime = PeriodStartNow();
    if (eng::PlayerPrefs::HasKey(kLastTaskChangeTimeKey)) {
        const std::string text = eng::PlayerPrefs::GetString(kLastTaskChangeTimeKey);
        const std::optional<TimePoint> stored = ParsePeriodStart(text);
        if (!stored) {
            eng::Log::Warning(std::string(kLastTaskChangeTimeKey) + " \"" + text +
                              "\" is no date and time; a new task period starts now");
            usable = false;
        } else if (*stored > m_lastTaskChangeTime) {
            // The clock was set back: waiting for that moment could freeze the tasks for ever.
            eng::Log::Warning(std::string(kLastTaskChangeTimeKey) + " " + text +
                              " is later than now; a new task period starts now");
            usable = false;
        } else {
            m_lastTaskChangeTime = *stored;
        }
    }
    // Read even when the start was unusable; InitTaskLiatIndex then calls MoveToNextTask, which
    // resets them.
    m_GameWinNum = eng::PlayerPrefs::GetInt(kGameWinNumKey, 0);
    m_GameTotalScore = eng::PlayerPrefs::GetInt(kGameTotalScoreKey, 0);
    m_GameMoveStep = eng::PlayerPrefs::GetInt(kGameMoveStepKey, kNoWinYet);
    m_GameTimeCount = eng::PlayerPrefs::GetFloat(kGameTimeCountKey, static_cast<float>(kNoWinYet));
    SaveLastTaskChangeTime();
    return usable;
}

void PQTaskManager::SaveLastTaskChangeTime() {
    eng::PlayerPrefs::SetString(kLastTaskChangeTimeKey, FormatPeriodStart(m_lastTaskChangeTime));
    eng::PlayerPrefs::SetInt(kGameWinNumKey, m_GameWinNum);
    eng::PlayerPrefs::SetInt(kGameTotalScoreKey, m_GameTotalScore);
    eng::PlayerPrefs::SetFloat(kGameTimeCountKey, m_GameTimeCount);
    eng::PlayerPrefs::SetInt(kGameMoveStepKey, m_GameMoveStep);
    eng::PlayerPrefs::Save();
}

void PQTaskManager::ResetCounters() {
    m_GameWinNum = 0;
    m_GameTotalScore = 0;
    m_GameTimeCount = static_cast<float>(kNoWinYet);
    m_GameMoveStep = kNoWinYet;
}

void PQTaskManager::MoveToNextTask() {
    StaticJsonData& record = Record();
    for (std::size_t tier = 0; tier < kTierCount; ++tier) {
        const int size = TierSize(tier);
        int& position = record.TaskListIndexArr[tier];
        // An empty tier has no next task. Wide arithmetic keeps a damaged stored position
        // from overflowing, and the result inside the tier.
        if (size == 0) {
            position = 0;
            continue;
        }
        // With size 4, position 3 wraps to 0. A damaged -6 gives -5 % 4 = -1, since the remainder
        // keeps the sign, and adding the size makes it 3.
        const long long next = (static_cast<long long>(position) + 1) % size;
        position = static_cast<int>(next < 0 ? next + size : next);
    }
    // The new period counts from now, not from the end of the old one, and the tiers move one step
    // however many periods went by.
    m_lastTaskChangeTime = PeriodStartNow();
    ResetCounters();
    SaveLastTaskChangeTime();
    for (int& collected : record.TaskGetStatuArr) collected = 0;
}

void PQTaskManager::InitTaskLiatIndex() {
    const bool startUsable = LoadLastTaskChangeTime();
    const Duration elapsed = eng::LocalClock::Now() - m_lastTaskChangeTime;
    eng::Log::Info("时间差：" + FormatElapsed(elapsed));
    // An age of exactly 48 hours already ends the period.
    if (!startUsable || elapsed >= kTaskPeriod) MoveToNextTask();
    // Must follow MoveToNextTask, which changes the record alone; the save after it stores the new
    // positions, the cleared flags and any position pulled back into its tier.
    TakePositionsFromRecord();
    StaticDataProcess::instance().SaveData();
}
