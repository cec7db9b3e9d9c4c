#pragma once
// One row of the task table.
#include <limits>
#include <string>

struct PQTaskJson {
    int TemplateId = 0;
    std::string Name;
    std::string TaskDes;  // the shown description comes from the string tables instead
    int TaskAward = 0;    // coins paid; 45, 75, 100 or 200 also name the task's tier
    int TaskType = 0;     // 0 wins, 1 total score, 2 fastest time, 3 fewest moves
    int TaskCondition = 0;

    // The task's key: unique per table, and what the task screens pass around. Only
    // rows whose Problem() is empty have one; the others never leave the table reader.
    int Key() const { return TaskCondition + TaskType * kTypeStride; }

    // The key holds the condition below the type's stride and must fit an int.
    static constexpr int kTypeStride = 100000;
    static constexpr int kMaxTaskType = (std::numeric_limits<int>::max() - (kTypeStride - 1)) / kTypeStride;
    std::string Problem() const {
        if (TaskType < 0 || TaskType > kMaxTaskType) {
            return "TaskType: " + std::to_string(TaskType) + " lies outside 0.." + std::to_string(kMaxTaskType);
        }
        if (TaskCondition < 0 || TaskCondition >= kTypeStride) {
            return "TaskCondition: " + std::to_string(TaskCondition) + " lies outside 0.." +
                   std::to_string(kTypeStride - 1);
        }
        return {};
    }

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("TemplateId", TemplateId);
        v("Name", Name);
        v("TaskDes", TaskDes);
        v("TaskAward", TaskAward);
        v("TaskType", TaskType);
        v("TaskCondition", TaskCondition);
    }
};
