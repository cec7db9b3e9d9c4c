#include "progress/tasks/PQTaskManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

using PQTaskManagerTest = ProgressTest;

TEST_F(PQTaskManagerTest, TasksAreIndexedByKeyAndTiersListTheirKeysInFileOrder) {
    WriteContent("Config/pq_task.json", R"([
        {"TemplateId": 1, "TaskAward": 75, "TaskType": 1, "TaskCondition": 1500},
        {"TemplateId": 2, "TaskAward": 45, "TaskType": 0, "TaskCondition": 3},
        {"TemplateId": 3, "TaskAward": 75, "TaskType": 2, "TaskCondition": 600},
        {"TemplateId": 4, "TaskAward": 50, "TaskType": 3, "TaskCondition": 150},
        {"TemplateId": 5, "TaskAward": 200, "TaskType": 0, "TaskCondition": 3}])");
    PQTaskManager& tasks = PQTaskManager::instance();
    tasks.OnInit();

    EXPECT_EQ(tasks.GetPQTaskDesList(45), std::vector<int>{3});
    EXPECT_EQ(tasks.GetPQTaskDesList(75), (std::vector<int>{101500, 200600}));
    EXPECT_TRUE(tasks.GetPQTaskDesList(100).empty());
    EXPECT_TRUE(tasks.GetPQTaskDesList(50).empty());  // indexed, but in no tier
    ASSERT_NE(tasks.GetCurrTaskJsonData(300150), nullptr);
    EXPECT_EQ(tasks.GetCurrTaskJsonData(300150)->TemplateId, 4);

    // Task 5 repeats the key of task 2: reported, and the first stays.
    EXPECT_EQ(tasks.GetCurrTaskJsonData(3)->TemplateId, 2);
    EXPECT_TRUE(tasks.GetPQTaskDesList(200).empty());
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(StaticDataProcess::HasInstance());  // the statistics record is loaded with the table

    eng::Log::ClearRecent();
    EXPECT_EQ(tasks.GetCurrTaskJsonData(4), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
