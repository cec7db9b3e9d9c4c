#include "progress/tasks/PQTaskManager.h"

#include "game/defines/PQConfigDefine.h"
#include "game/defines/PQGameConst.h"
#include "platform/core/Log.h"
#include "progress/tables/PQTableReader.h"
#include "progress/tables/StaticDataProcess.h"

PQTaskManager::PQTaskManager()
    : m_TaskListDesDic{{PQGameConst::PQTask_1, &m_TaskDesList_1},
                       {PQGameConst::PQTask_2, &m_TaskDesList_2},
                       {PQGameConst::PQTask_3, &m_TaskDesList_3},
                       {PQGameConst::PQTask_4, &m_TaskDesList_4}} {}

void PQTaskManager::OnInit() {
    if (m_IsLoadJson) return;
    m_IsLoadJson = true;
    IndexTaskTable();
    StaticDataProcess::instance().LoadData();
}

void PQTaskManager::IndexTaskTable() {
    for (const PQTaskJson& task : PQTableReader::Read<PQTaskJson>(PQConfigDefine::pq_task)) AddTask(task);
}

void PQTaskManager::AddTask(const PQTaskJson& task) {
    const int key = task.Key();
    if (!m_TaskJsonDic.emplace(key, task).second) {
        // Two rows with one key would show the same task twice; the first one stays.
        eng::Log::Error(std::string(PQConfigDefine::pq_task) + ": task " + std::to_string(task.TemplateId) +
                        " repeats the key " + std::to_string(key) + "; left out");
        return;
    }
    if (auto tier = m_TaskListDesDic.find(task.TaskAward); tier != m_TaskListDesDic.end()) {
        tier->second->push_back(key);
    }
}

const std::vector<int>& PQTaskManager::GetPQTaskDesList(int awardCoin) const {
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
