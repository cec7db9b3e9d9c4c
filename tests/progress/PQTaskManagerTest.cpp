/*
 * Checks how the task manager indexes its table, keeps a current task in an award tier and runs a
 * two-day task period on stored preferences. A test writes a table and often an earlier period,
 * then starts a run; start-up loads the statistics record and decides whether the period goes on
 * or a new one begins. The same state is then compared in three places: the manager's fields, the
 * record's arrays and the flushed file. Restart() destroys the singletons, so references taken
 * before it must be fetched again afterwards.
 */
#include "progress/tasks/PQTaskManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/defines/PQEventDefine.h"
#include "platform/device/LocalClock.h"
#include "platform/json/JsonRecord.h"
#include "progress/playerdata/PQStoredRecord.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using progress_test::ProgressTest;

using PQTaskManagerTest = ProgressTest;

// A task's key is its type times 100000 plus its condition: type 1 with condition 1500 gives
// 101500, and type 0 with condition 3 gives plain 3. The tier lists hold these keys, not
// TemplateIds. Task 4 awards 50, which is no tier, so it can be looked up by key 300150 but
// appears in no list.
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
    // The rejected duplicate is left out of its own tier as well, so 200 does not list key 3,
    // which would resolve to the 45 task.
    EXPECT_TRUE(tasks.GetPQTaskDesList(200).empty());
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(StaticDataProcess::HasInstance());  // the statistics record is loaded with the table

    // Emptying the log first makes the count below belong to the failed lookup alone, not to the
    // duplicate reported during OnInit().
    eng::Log::ClearRecent();
    EXPECT_EQ(tasks.GetCurrTaskJsonData(4), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace

namespace {

using progress_test::EventRecorder;
using progress_test::ProgressTest;
using std::chrono::hours;
using std::chrono::seconds;

using Positions = std::vector<int>;

// Starts the clock at a fixed moment before the test body runs. Later comparisons with Now() are
// exact, so they need a clock that moves only when a test jumps it.
class TaskPeriodTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        eng::LocalClock::Start(At("2026-03-01T09:30:00"), /*followFrames=*/true);
    }

    // Dereferences the parse result unchecked, so it is meant for well-formed literals. Bad texts
    // are tested by putting them in the store instead.
    static eng::LocalClock::TimePoint At(const char* text) { return *eng::LocalClock::Parse(text); }

    // What an earlier run left in the store: a period start, its counters, the tier
    // positions and the collected flags.
    static void StorePeriod(const std::string& start, const Positions& positions, const Positions& collected,
                            int wins = 3, int score = 500, float time = 250.5f, int moves = 80) {
        // The default counters all differ from fresh ones (0, 0, 99999 and 99999), so a test can
        // tell a kept period from a reset one.
        eng::PlayerPrefs::SetString("LastTaskChangeTime", start);
        eng::PlayerPrefs::SetInt("TaskGameWinNum", wins);
        eng::PlayerPrefs::SetInt("TaskGameTotalScore", score);
        eng::PlayerPrefs::SetFloat("TaskGameTimeCount", time);
        eng::PlayerPrefs::SetInt("TaskGameMoveStep", moves);
        StaticJsonData record;
        record.TaskListIndexArr = positions;
        record.TaskGetStatuArr = collected;
        // Storing a record as well keeps start-up from drawing random positions and from warning
        // that no saved data was found, which tests that count warnings depend on.
        PQStoredRecord::Store(StaticDataProcess::kRecordKey, record);
        eng::PlayerPrefs::Save();
    }

    // Performs the start-up in order: player data first, then the tasks, whose OnInit() also loads
    // the statistics record. A test must have written its table and stored state before calling
    // this, because that is when they are read.
    static PQTaskManager& StartRun() {
        PQLocalDataManager::instance().LoadData();
        PQTaskManager::instance().OnInit();
        return PQTaskManager::instance();
    }

    // Gathers the four positions in tier order 45, 75, 100, 200, the same order as
    // TaskListIndexArr, so the two can be compared directly.
    static Positions TaskIndexes() {
        const PQTaskManager& tasks = PQTaskManager::instance();
        return {tasks.TaskIndex_1, tasks.TaskIndex_2, tasks.TaskIndex_3, tasks.TaskIndex_4};
    }
    static const StaticJsonData& Record() { return StaticDataProcess::instance()._StaticJsonData; }

    // Wins and score must climb to a target, so they start at 0. Time and moves must end below a
    // limit, so they start at 99999: with a limit of 600 seconds, 99999 is not below it, and the
    // task stays open until a real result is set. Starting them at 0 would complete such tasks at
    // once.
    static void ExpectFreshCounters(const PQTaskManager& tasks) {
        EXPECT_EQ(tasks.GameWinNum(), 0);
        EXPECT_EQ(tasks.GameTotalScore(), 0);
        EXPECT_EQ(tasks.GameTimeCount(), 99999.0f);
        EXPECT_EQ(tasks.GameMoveStep(), 99999);
    }
};

// With no stored start the period begins at the current time, and the drawn positions are used as
// they are, without moving on by one.
TEST_F(TaskPeriodTest, FirstRunStartsThePeriodNowAndStoresItWithFreshCounters) {
    WriteTaskTable({{45, 3}, {75, 3}, {100, 3}, {200, 3}});
    PQTaskManager& tasks = StartRun();
    EXPECT_EQ(tasks.m_lastTaskChangeTime, At("2026-03-01T09:30:00"));
    ExpectFreshCounters(tasks);
    EXPECT_EQ(TaskIndexes(), Record().TaskListIndexArr);  // drawn by the fresh record
    const std::vector<std::string> infos = LogTexts(eng::LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "时间差：00:00:00"), infos.end());

    // Nothing in this test asks for a save, so whatever the second connection sees was flushed by
    // start-up itself.
    const auto disk = OnDisk();
    EXPECT_EQ(disk->GetString("LastTaskChangeTime"), "2026-03-01T09:30:00");
    EXPECT_EQ(disk->GetInt("TaskGameMoveStep"), 99999);
    EXPECT_EQ(disk->GetFloat("TaskGameTimeCount"), 99999.0f);
    EXPECT_TRUE(disk->HasKey("StaticGameData"));  // the record is saved at start-up
}

TEST_F(TaskPeriodTest, CountersAndPeriodStartReadBackExactly) {
    WriteTaskTable({{45, 3}});
    // The start is taken at 09:30:00.750, but its text has no fraction. The equality after the
    // restart can hold only if the value in memory has dropped the 750 ms too.
    eng::LocalClock::Jump(std::chrono::milliseconds(750));  // the stored start keeps whole seconds
    PQTaskManager& tasks = StartRun();
    tasks.m_GameWinNum = 4;
    tasks.m_GameTotalScore = 2310;
    tasks.m_GameTimeCount = 599.9f;
    tasks.m_GameMoveStep = 97;
    // Saves the four counters along with the period start; the fields were set directly above, so
    // this call is what carries them over to the next run.
    tasks.SaveLastTaskChangeTime();
    const auto start = tasks.m_lastTaskChangeTime;

    // Twenty hours is well inside the two days, so the next start must read the counters back
    // rather than reset them. The float is compared exactly: 599.9f has to survive storage without
    // losing a bit.
    eng::LocalClock::Jump(hours(20));
    Restart();
    const PQTaskManager& again = StartRun();
    EXPECT_EQ(again.m_lastTaskChangeTime, start);
    EXPECT_EQ(again.GameWinNum(), 4);
    EXPECT_EQ(again.GameTotalScore(), 2310);
    EXPECT_EQ(again.GameTimeCount(), 599.9f);
    EXPECT_EQ(again.GameMoveStep(), 97);
}

// The period ends at exactly 48 hours, not after it: 47:59:59 keeps everything and 48:00:00 starts
// anew. The logged difference has the form days.hours:minutes:seconds.
TEST_F(TaskPeriodTest, TwoDaysAfterItsStartThePeriodEndsAndEveryTierMovesOn) {
    struct Case {
        std::chrono::milliseconds later;
        bool newPeriod;
        const char* logged;
    };
    // At 100 hours two whole periods have gone by, yet the expected positions are the same as at
    // 48: one start-up moves a tier by a single step, however long the absence.
    const Case cases[] = {
        {hours(47), false, "时间差：1.23:00:00"},
        {hours(48) - seconds(1), false, "时间差：1.23:59:59"},
        {hours(48), true, "时间差：2.00:00:00"},
        {hours(100), true, "时间差：4.04:00:00"},
    };
    // The 45 tier of three tasks wraps from its last task to its first.
    WriteTaskTable({{45, 3}, {75, 2}, {100, 4}, {200, 5}});
    // Moving on is one step modulo the tier size: position 2 of 3 goes to 0, 0 of 2 to 1, 1 of 4
    // to 2, and 3 of 5 to 4, which gives the {0, 1, 2, 4} expected below.
    const Positions stored{2, 0, 1, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Setting the clock back for each case keeps the jumps from adding up. Restart() then
        // drops the previous case's singletons before StorePeriod() overwrites its stored values.
        eng::LocalClock::Start(At("2026-03-01T09:30:00"), true);
        Restart();
        StorePeriod("2026-03-01T09:30:00", stored, {1, 1, 0, 1});
        eng::LocalClock::Jump(c.later);
        PQTaskManager& tasks = StartRun();

        const std::vector<std::string> infos = LogTexts(eng::LogLevel::Info);
        EXPECT_NE(std::find(infos.begin(), infos.end(), c.logged), infos.end());
        const Positions expected = c.newPeriod ? Positions{0, 1, 2, 4} : stored;
        EXPECT_EQ(Record().TaskListIndexArr, expected);
        EXPECT_EQ(TaskIndexes(), expected);
        EXPECT_EQ(Record().TaskGetStatuArr, (c.newPeriod ? Positions{0, 0, 0, 0} : Positions{1, 1, 0, 1}));
        if (c.newPeriod) {
            ExpectFreshCounters(tasks);
            // The new period counts from this start-up, not from the moment the old one ran out 48
            // hours after its start.
            EXPECT_EQ(tasks.m_lastTaskChangeTime, eng::LocalClock::Now());
        } else {
            EXPECT_EQ(tasks.GameWinNum(), 3);
            EXPECT_EQ(tasks.GameTimeCount(), 250.5f);
            EXPECT_EQ(tasks.m_lastTaskChangeTime, At("2026-03-01T09:30:00"));
        }
        // The start-up's outcome is on disk: a crash now would not undo it.
        const auto disk = OnDisk();
        EXPECT_EQ(disk->GetString("LastTaskChangeTime"), PQTaskManager::FormatPeriodStart(tasks.m_lastTaskChangeTime));
        EXPECT_EQ(disk->GetInt("TaskGameWinNum"), tasks.GameWinNum());
        StaticJsonData onDisk;
        ASSERT_TRUE(eng::json::ReadRecord(disk->GetString("StaticGameData"), onDisk));
        EXPECT_EQ(onDisk.TaskListIndexArr, expected);
        EXPECT_TRUE(Warnings().empty());
    }
}

// A start that does not parse and a start in the future are handled alike: the period is treated
// as over, so tiers move on, collected flags clear and counters reset. There is no tolerance for
// the future, as one second ahead is enough.
TEST_F(TaskPeriodTest, AStoredStartThatCannotBeUsedStartsANewPeriodNowWithOneWarning) {
    WriteTaskTable({{45, 3}, {75, 3}, {100, 3}, {200, 3}});
    const char* starts[] = {
        "last Tuesday",
        "",
        "2026-02-30T10:00:00",  // no such day
        "2026-03-03T09:30:00",  // two days ahead: the clock was set back
        "2026-03-01T09:30:01",  // one second ahead
    };
    for (const char* start : starts) {
        SCOPED_TRACE(std::string("stored start \"") + start + "\"");
        eng::LocalClock::Start(At("2026-03-01T09:30:00"), true);
        Restart();
        // Every tier has three tasks, so one step turns {0, 1, 2, 0} into {1, 2, 0, 1}.
        StorePeriod(start, {0, 1, 2, 0}, {1, 0, 0, 0});
        PQTaskManager& tasks = StartRun();
        EXPECT_EQ(Warnings().size(), 1u);
        EXPECT_EQ(tasks.m_lastTaskChangeTime, At("2026-03-01T09:30:00"));
        EXPECT_EQ(TaskIndexes(), (Positions{1, 2, 0, 1}));
        EXPECT_EQ(Record().TaskGetStatuArr, (Positions{0, 0, 0, 0}));
        ExpectFreshCounters(tasks);
        EXPECT_EQ(OnDisk()->GetString("LastTaskChangeTime"), "2026-03-01T09:30:00");

        // From then on the period runs as any other: kept 47 hours later, over at 48.
        eng::LocalClock::Jump(hours(47));
        Restart();
        StartRun();
        EXPECT_EQ(TaskIndexes(), (Positions{1, 2, 0, 1}));
        // This hour brings the total since the replaced start to 48. The restart at 47 hours must
        // have left the stored start alone, or the period would not end here.
        eng::LocalClock::Jump(hours(1));
        Restart();
        StartRun();
        EXPECT_EQ(TaskIndexes(), (Positions{2, 0, 1, 2}));
        EXPECT_TRUE(Warnings().empty());
    }
}

// The tiers hold 2, 0, 0 and 1 tasks, so the stored positions 5, 3 and -2 fit none of theirs. An
// empty tier and a tier index outside 0 to 3 both answer with no task instead of reading past a
// list.
TEST_F(TaskPeriodTest, AnEmptyTierHasNoTaskAndNothingBreaksOnIt) {
    WriteTaskTable({{45, 2}, {200, 1}});  // the 75 and 100 tiers are empty
    StorePeriod("2026-03-01T09:30:00", {5, 3, -2, 0}, {0, 0, 0, 0});
    PQTaskManager& tasks = StartRun();
    // Positions beyond their tier (or before it) read as its first task.
    EXPECT_EQ(TaskIndexes(), (Positions{0, 0, 0, 0}));
    // WriteTaskTable() makes win tasks with a condition of award times 100 plus position, so the
    // first key is 4500 in the 45 tier and 20000 in the 200 tier.
    EXPECT_EQ(tasks.CurrentTaskOf(0), std::optional<int>(4500));
    EXPECT_EQ(tasks.CurrentTaskOf(1), std::nullopt);
    EXPECT_EQ(tasks.CurrentTaskOf(2), std::nullopt);
    EXPECT_EQ(tasks.CurrentTaskOf(3), std::optional<int>(20000));
    EXPECT_EQ(tasks.CurrentTaskOf(-1), std::nullopt);
    EXPECT_EQ(tasks.CurrentTaskOf(4), std::nullopt);

    // With this many wins no refusal below can be put down to an unreached target: the award is
    // refused because tier 1 is empty and tier 7 does not exist.
    tasks.m_GameWinNum = 100000;
    // A tier of size 0 has no next position, and taking a remainder by its size would divide by
    // zero, so the skip has to leave the position at 0.
    tasks.CutCurrNestTask(75);
    EXPECT_EQ(tasks.TaskIndex_2, 0);
    EXPECT_EQ(tasks.CurrentTaskOf(1), std::nullopt);
    EXPECT_FALSE(tasks.CollectAward(1));
    EXPECT_FALSE(tasks.CollectAward(7));

    // A new period: the one-task tier stays on it, the empty tiers at 0.
    eng::LocalClock::Jump(hours(48));
    Restart();
    StartRun();
    EXPECT_EQ(Record().TaskListIndexArr, (Positions{1, 0, 0, 0}));
    EXPECT_EQ(PQTaskManager::instance().CurrentTaskOf(3), std::optional<int>(20000));
    // Restart() cleared the log, so this covers the start-up of the new period and not the calls
    // before it.
    EXPECT_TRUE(Errors().empty());
}

// Win and score tasks are complete when the counter reaches the condition; time and move tasks
// only when it is strictly below. So 1500 points complete 101500, while exactly 600 seconds fails
// 200600 and exactly 150 moves fails 300150.
TEST_F(TaskPeriodTest, EachKindIsCompletedByItsOwnCounter) {
    WriteContent("Config/pq_task.json", R"([
        {"TemplateId": 1, "TaskAward": 45, "TaskType": 0, "TaskCondition": 3},
        {"TemplateId": 2, "TaskAward": 75, "TaskType": 1, "TaskCondition": 1500},
        {"TemplateId": 3, "TaskAward": 100, "TaskType": 2, "TaskCondition": 600},
        {"TemplateId": 4, "TaskAward": 200, "TaskType": 3, "TaskCondition": 150}])");
    struct Case {
        int key;
        int wins, score;
        float time;
        int moves;
        bool completed;
    };
    // The failing rows often give the other counters values that would satisfy their own kinds,
    // such as 9 wins, 1 second and 1 move beside 1499 points. A check that read the wrong counter
    // would then report completion.
    const Case cases[] = {
        {3, 3, 0, 99999, 99999, true},          {3, 5, 0, 99999, 99999, true},
        {3, 2, 9000, 1, 1, false},              {101500, 0, 1500, 99999, 99999, true},
        {101500, 9, 1499, 1, 1, false},         {200600, 0, 0, 599.9f, 99999, true},
        {200600, 0, 0, 600, 99999, false},      {200600, 50, 9000, 99999, 1, false},  // no win yet
        {300150, 0, 0, 99999, 149, true},       {300150, 0, 0, 99999, 150, false},
        {300150, 50, 9000, 1, 99999, false},
    };
    PQTaskManager& tasks = StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.key) + " at " + std::to_string(c.wins) + " wins, " +
                     std::to_string(c.score) + " points, " + std::to_string(c.time) + " s, " +
                     std::to_string(c.moves) + " moves");
        tasks.SetGameWinNum(c.wins);
        tasks.SetGameTotalScore(c.score);
        tasks.SetGameTimeCount(c.time);
        tasks.SetGameMoveStep(c.moves);
        // Created after the setters, so it records just what PQTaskState() broadcasts: the task's
        // key when it is complete, nothing otherwise.
        EventRecorder events;
        EXPECT_EQ(tasks.PQTaskState(c.key), c.completed);
        // The check also leaves the kind in m_PQTaskType, the integer quotient of the key: 200600
        // / 100000 is 2.
        EXPECT_EQ(tasks.m_PQTaskType, c.key / 100000);
        EXPECT_EQ(events.PayloadsOf<int>(PQEventDefine::PQTaskAccomplish),
                  c.completed ? std::vector<int>{c.key} : std::vector<int>{});
    }

    // An unknown key is not completed, announces nothing and logs an error. The count of one also
    // shows that none of the cases above logged any.
    EventRecorder events;
    EXPECT_FALSE(tasks.PQTaskState(42));
    EXPECT_TRUE(events.ids.empty());
    EXPECT_EQ(Errors().size(), 1u);
}

// CollectAward() takes a tier index, not an award. With 7500 wins tier 1 is just complete, and the
// coins go from the starting 100 to 175. The second claim is refused by the collected flag, the
// claim on tier 2 by its target of 10000; neither changes the coins or sends an event.
TEST_F(TaskPeriodTest, ACompletedTaskPaysOncePerPeriod) {
    WriteTaskTable({{45, 2}, {75, 2}, {100, 2}, {200, 2}});  // win tasks of 4500, 7500, ... wins
    StorePeriod("2026-03-01T09:30:00", {0, 0, 0, 0}, {0, 0, 0, 0}, /*wins=*/7500);
    PQTaskManager& tasks = StartRun();
    PQLocalDataManager& data = PQLocalDataManager::instance();
    {
        EventRecorder events;
        EXPECT_TRUE(tasks.CollectAward(1));
        EXPECT_EQ(data.PQCoins(), 100 + 75);
        EXPECT_EQ(events.Count(PQEventDefine::UpdateUserInfo), 1);
        EXPECT_FALSE(tasks.CollectAward(1));
        EXPECT_FALSE(tasks.CollectAward(2));  // 10000 wins are not reached
        EXPECT_EQ(data.PQCoins(), 175);
        EXPECT_EQ(events.Count(PQEventDefine::UpdateUserInfo), 1);
    }
    // Tier 0 was complete too, as 7500 wins exceed 4500, but its flag stays 0: the flag records
    // collecting, not completing.
    EXPECT_EQ(Record().TaskGetStatuArr, (Positions{0, 1, 0, 0}));
    // Coins and flag must both be on disk after the award. If the coins were stored without the
    // flag, the next run could pay the same task again.
    const auto disk = OnDisk();
    EXPECT_EQ(disk->GetInt("Coins"), 175);
    StaticJsonData onDisk;
    ASSERT_TRUE(eng::json::ReadRecord(disk->GetString("StaticGameData"), onDisk));
    EXPECT_EQ(onDisk.TaskGetStatuArr, (Positions{0, 1, 0, 0}));

    // A later run in the same period remembers; the next period pays again once won.
    eng::LocalClock::Jump(hours(1));
    Restart();
    EXPECT_FALSE(StartRun().CollectAward(1));
    EXPECT_EQ(PQLocalDataManager::instance().PQCoins(), 175);
    // Now 49 hours after the stored start, so the flags are cleared, the wins are back at 0 and
    // the tier has moved from 7500 to 7501.
    eng::LocalClock::Jump(hours(48));
    Restart();
    PQTaskManager& next = StartRun();
    next.SetGameWinNum(7501);  // the tier is on its second task, 7501 wins
    EXPECT_TRUE(next.CollectAward(1));
    EXPECT_EQ(PQLocalDataManager::instance().PQCoins(), 250);
}

// CutCurrNestTask() takes the award that names the tier, unlike CollectAward(). A skip changes the
// manager's index, the record and the file together, so all three are compared after each step.
TEST_F(TaskPeriodTest, SkippingATaskMovesOnlyItsTier) {
    WriteTaskTable({{45, 3}, {75, 3}, {100, 3}, {200, 3}});
    StorePeriod("2026-03-01T09:30:00", {0, 2, 1, 0}, {0, 0, 0, 0});
    PQTaskManager& tasks = StartRun();
    const struct {
        int award;
        Positions after;
    } steps[] = {
        {75, {0, 0, 1, 0}},  // the last task of three wraps to the first
        {100, {0, 0, 2, 0}},
        {45, {1, 0, 2, 0}},
        {50, {1, 0, 2, 0}},  // names no tier: an error, nothing moves
    };
    for (const auto& step : steps) {
        SCOPED_TRACE("skip the " + std::to_string(step.award) + " task");
        tasks.CutCurrNestTask(step.award);
        EXPECT_EQ(TaskIndexes(), step.after);
        EXPECT_EQ(Record().TaskListIndexArr, step.after);
        StaticJsonData onDisk;
        ASSERT_TRUE(eng::json::ReadRecord(OnDisk()->GetString("StaticGameData"), onDisk));
        EXPECT_EQ(onDisk.TaskListIndexArr, step.after);
    }
    // The lone error comes from award 50; the three real skips logged none. Tier 2 ends on
    // position 2, which is key 100 * 100 + 2 = 10002.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(tasks.CurrentTaskOf(2), std::optional<int>(10002));
}

TEST_F(TaskPeriodTest, TimeLeftCountsDownTheTwoDays) {
    WriteTaskTable({{45, 3}});
    PQTaskManager& tasks = StartRun();
    EXPECT_EQ(tasks.PeriodTimeLeft(), hours(48));
    // 59 * 60 + 30 seconds is 59:30, so the clock stands at 47:59:30 and 30 seconds remain.
    eng::LocalClock::Jump(hours(47) + seconds(59 * 60 + 30));
    EXPECT_EQ(tasks.PeriodTimeLeft(), seconds(30));
    eng::LocalClock::Jump(hours(1));
    // Past the end the value goes negative rather than stopping at 0, here to about minus an hour.
    // Asking for the time left does not begin a new period, so callers must be ready for a
    // negative duration.
    EXPECT_LT(tasks.PeriodTimeLeft(), PQTaskManager::Duration(0));
}

}  // namespace
