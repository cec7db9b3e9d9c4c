#include "progress/tables/StaticDataProcess.h"

#include <climits>
#include <cmath>

#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "platform/core/Log.h"
#include "platform/device/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/playerdata/PQStoredCount.h"
#include "progress/playerdata/PQStoredRecord.h"
#include "progress/tables/PQTaskTierSizes.h"

namespace {

void AccountScore(int& totalScore, int& bestScore, int gameScore) {
    totalScore = pq_count::SaturatingAdd(totalScore, gameScore);
    if (bestScore == 0 || bestScore < gameScore) bestScore = gameScore;
}

// Whole seconds, toward zero; times outside the int range (never a real game) saturate.
int WholeSeconds(float seconds) {
    if (std::isnan(seconds)) return 0;
    const double whole = std::trunc(static_cast<double>(seconds));
    if (whole >= INT_MAX) return INT_MAX;
    if (whole <= INT_MIN) return INT_MIN;
    return static_cast<int>(whole);
}

void AccountStepAndTime(int& bestStep, int& bestTimer, int gameStep, float gameTime) {
    // A best of 0 means none yet, so a 0-move win is replaced by the next win with moves.
    if (bestStep == 0 || (gameStep > 0 && gameStep < bestStep)) bestStep = gameStep;
    if (bestTimer == 0 || (gameTime > 0 && gameTime < static_cast<float>(bestTimer))) {
        bestTimer = WholeSeconds(gameTime);
    }
}

}  // namespace

float StaticDataProcess::Rate(std::int64_t part, std::int64_t total) {
    // Only counts can make a rate; a negative one (never stored, see LoadData) gives 0.
    if (total <= 0 || part < 0 || part > total) return 0;
    const float ratio = static_cast<float>(part) / static_cast<float>(total);
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 1000.0) / 1000.0);
}

void StaticDataProcess::GameWinRate() {
    const std::int64_t total = std::int64_t{m_WinNum} + m_LossesNum;
    _StaticJsonData.WinProbability = Rate(m_WinNum, total);
    _StaticJsonData.LossProbability = Rate(m_LossesNum, total);
}

void StaticDataProcess::ThreeCardGameWinRate() {
    const std::int64_t total = std::int64_t{m_ThreeCardWinNum} + m_ThreeCardLossesNum;
    _StaticJsonData.ThreeCardWinProbability = Rate(m_ThreeCardWinNum, total);
    _StaticJsonData.ThreeCardLossProbability = Rate(m_ThreeCardLossesNum, total);
}

void StaticDataProcess::SetWinNum(int value) {
    m_WinNum = value;
    GameWinRate();
}

void StaticDataProcess::SetLossesNum(int value) {
    m_LossesNum = value;
    GameWinRate();
}

void StaticDataProcess::SetThreeCardWinNum(int value) {
    m_ThreeCardWinNum = value;
    ThreeCardGameWinRate();
}

void StaticDataProcess::SetThreeCardLossesNum(int value) {
    m_ThreeCardLossesNum = value;
    ThreeCardGameWinRate();
}

void StaticDataProcess::GetScoreData(int gameScore) {
    AccountScore(_StaticJsonData.TotalScore, _StaticJsonData.BestScore, gameScore);
}

void StaticDataProcess::ThreeCardGetScoreData(int gameScore) {
    AccountScore(_StaticJsonData.ThreeCardTotalScore, _StaticJsonData.ThreeCardBestScore, gameScore);
}

void StaticDataProcess::GetStepAndTimeData(int gameStep, float gameTime) {
    AccountStepAndTime(_StaticJsonData.BestStepNum, _StaticJsonData.BestTimer, gameStep, gameTime);
}

void StaticDataProcess::ThreeCardGetStepAndTimeData(int gameStep, float gameTime) {
    AccountStepAndTime(_StaticJsonData.ThreeCardBestStepNum, _StaticJsonData.ThreeCardBestTimer, gameStep,
                       gameTime);
}

void StaticDataProcess::LoadData() {
    SetWinNum(pq_count::Read(PQGameDefine::WinNum_Key, 0));
    SetLossesNum(pq_count::Read(PQGameDefine::LossNum_Key, 0));
    SetThreeCardWinNum(pq_count::Read(PQGameDefine::ThreeCardWinNum_Key, 0));
    SetThreeCardLossesNum(pq_count::Read(PQGameDefine::ThreeCardLossNum_Key, 0));

    const auto repair = [this](StaticJsonData& record) { return RepairShape(record); };
    switch (PQStoredRecord::Load<StaticJsonData>(kRecordKey, _StaticJsonData, repair)) {
        case PQStoredRecordStatus::Loaded:
            // The stored rates are taken as stored.
            eng::Log::Info("数据已加载");
            return;
        case PQStoredRecordStatus::Repaired:
            // A rate may have been among the bad fields; the counts have keys of their own.
            GameWinRate();
            ThreeCardGameWinRate();
            return;
        case PQStoredRecordStatus::Missing:
            eng::Log::Warning("没有找到保存的数据，返回默认值");
            StartFreshRecord();
            // Stored at once, so that the drawn task positions stay put across starts.
            SaveData();
            eng::PlayerPrefs::Save();
            return;
        case PQStoredRecordStatus::Broken:
            StartFreshRecord();
            return;
    }
}

void StaticDataProcess::StartFreshRecord() {
    _StaticJsonData = StaticJsonData{};
    GameWinRate();
    ThreeCardGameWinRate();
    _StaticJsonData.TaskListIndexArr = FreshTaskPositions();
}

std::string StaticDataProcess::RepairShape(StaticJsonData& record) {
    // The task screens index both lists by tier; a list of another length is replaced.
    std::string problem = record.ShapeError();
    if (problem.empty()) return problem;
    if (record.TaskGetStatuArr.size() != StaticJsonData::kTierCount) record.TaskGetStatuArr = StaticJsonData{}.TaskGetStatuArr;
    if (record.TaskListIndexArr.size() != StaticJsonData::kTierCount) record.TaskListIndexArr = FreshTaskPositions();
    return problem;
}

std::vector<int> StaticDataProcess::FreshTaskPositions() {
    const int tiers[] = {PQGameConst::PQTask_1, PQGameConst::PQTask_2, PQGameConst::PQTask_3, PQGameConst::PQTask_4};
    std::vector<int> positions;
    for (int tier : tiers) positions.push_back(RandomTaskPosition(tier));
    return positions;
}

int StaticDataProcess::RandomTaskPosition(int tierCoins) {
    // From 0 to size - 2 inclusive: a fresh record never starts a tier on its last task.
    // Drawn from the run's generator, so that a seeded run repeats them.
    const int size = PQTaskTierSizes::Of(tierCoins);
    if (size < 2) return 0;
    return eng::Random::Range(0, size - 1);
}

void StaticDataProcess::SaveData() {
    eng::PlayerPrefs::SetInt(PQGameDefine::WinNum_Key, m_WinNum);
    eng::PlayerPrefs::SetInt(PQGameDefine::LossNum_Key, m_LossesNum);
    eng::PlayerPrefs::SetInt(PQGameDefine::ThreeCardWinNum_Key, m_ThreeCardWinNum);
    eng::PlayerPrefs::SetInt(PQGameDefine::ThreeCardLossNum_Key, m_ThreeCardLossesNum);
    PQStoredRecord::Store(kRecordKey, _StaticJsonData);
    eng::PlayerPrefs::Save();
    eng::Log::Info("数据已保存");
}
