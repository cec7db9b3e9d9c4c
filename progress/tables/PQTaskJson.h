#pragma once
// One row of the task table.
#include <string>

struct PQTaskJson {
    int TemplateId = 0;
    std::string Name;
    std::string TaskDes;  // the shown description comes from the string tables instead
    int TaskAward = 0;    // coins paid; 45, 75, 100 or 200 also name the task's tier
    int TaskType = 0;     // 0 wins, 1 total score, 2 fastest time, 3 fewest moves
    int TaskCondition = 0;

    // The task's key: unique per table, and what the task screens pass around.
    int Key() const { return TaskCondition + TaskType * 100000; }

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
