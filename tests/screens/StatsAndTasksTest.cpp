// The statistics dialog, the task list with its rows, and the task page.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/device/LocalClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/home/PQUIPanel.h"
#include "screens/rate/PQActivityPanel.h"
#include "screens/rate/PQTaskGroup.h"
#include "screens/stats/PQStatisticsPanel.h"
#include "screens/stats/PQTaskPanel.h"
#include "tests/screens/ScreenFixture.h"

namespace screentest {
namespace {

using Framework::EventSystem;
using E = PQUIEventDefine;
using namespace std::chrono_literals;

// The screens inside the real root panel, which turns their events into showing and
// hiding them.
class DialogsFixture : public ScreenFixture {
public:
    // Loads the real root panel and keeps it in root, where Open and the tests read the dialogs'
    // handles. UIInit runs before Show. A prefab that fails to load gives null, so callers assert
    // on the result before going on.
    PQUIPanel* ShowRoot() {
        root = LoadScreen<PQUIPanel>("Prefabs/UI/PQUIPanel");
        if (!root) return nullptr;
        root->UIInit();
        root->Show();
        return root;
    }
    // Broadcasts the dialog's event with true, waits 0.4 s for it to come up, then reads the
    // root's handle through the member pointer. Root must already be shown, since it is
    // dereferenced here. The cast gives null both for an empty handle and for a panel of another
    // type, so a wrong event and field pair ends in a failed null check.
    template <class T>
    T* Open(int panelEvent, PQUIPanel::PanelField field) {
        EventSystem::Broadcast(panelEvent, true);
        Wait(0.4f);
        return dynamic_cast<T*>((root->*field).Get());
    }
    // Judges by the whole chain of parents, so a panel whose own flag is on still counts as down
    // under a hidden parent. Null counts as down too, which is why the tests assert that a dialog
    // exists before they expect it to be gone.
    static bool Up(const Framework::BaseUI* panel) { return panel && panel->gameObject()->activeInHierarchy(); }

    PQUIPanel* root = nullptr;
};

// --- the layouts ----------------------------------------------------------------------

class DialogLayoutsTest : public DialogsFixture {};

// The bindings are not looked at one by one: a dialog passes when opening it leaves no error among
// the latest 200 log lines. The same event with false must then hide it again.
TEST_F(DialogLayoutsTest, EachDialogOpensFromItsEventWithEveryWidgetBound) {
    PQTaskManager::instance().OnInit();
    ASSERT_NE(ShowRoot(), nullptr);
    const std::pair<int, PQUIPanel::PanelField> dialogs[] = {
        {E::PQ_UI_StatisticsPanel, &PQUIPanel::m_PQStatisticsPanel},
        {E::PQ_UI_TaskPanel, &PQUIPanel::m_PQTaskPanel},
        {E::PQ_UI_ActivityPanel, &PQUIPanel::m_PQActivityPanel},
        {E::PQ_UI_RatePanel, &PQUIPanel::m_PQRatePanel},
    };
    for (const auto& [event, field] : dialogs) {
        // Cleared for each dialog, so an error logged during set-up or by the dialog before it is
        // not counted against this one.
        eng::Log::ClearRecent();
        auto* dialog = Open<DialogPanel>(event, field);
        ASSERT_NE(dialog, nullptr) << event;
        EXPECT_TRUE(Up(dialog)) << event;
        for (const auto& line : eng::Log::Recent(200)) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
        EventSystem::Broadcast(event, false);
        Wait(0.3f);
        EXPECT_FALSE(Up(dialog)) << event;
    }
}

// --- statistics -------------------------------------------------------------------------

class StatisticsTest : public DialogsFixture {};

// FiguresOf is static and works from a record and a mode flag, so the texts are checked here
// without loading a screen.
TEST_F(StatisticsTest, FiguresAreWrittenAsThePlayerReadsThem) {
    StaticJsonData none;
    // The two modes get different values in every field, so a figure read from the wrong mode's
    // field fails its row.
    StaticJsonData played;
    played.WinProbability = 0.667f;
    played.LossProbability = 0.333f;
    played.NotUndoNum = 1;
    played.TotalScore = 1930;
    played.BestScore = 1210;
    played.BestStepNum = 96;
    // 125 seconds are 2 * 60 + 5 and read "02:05". The untouched record has no best time and reads
    // "--:--" instead of "00:00", while its other figures read as zeros.
    played.BestTimer = 125;
    played.ThreeCardWinProbability = 1.0f;
    played.ThreeCardLossProbability = 0.0f;
    played.ThreeCardNotUndoNum = 4;
    played.ThreeCardTotalScore = 5000;
    played.ThreeCardBestScore = 1400;
    played.ThreeCardBestStepNum = 88;
    played.ThreeCardBestTimer = 59;
    StaticJsonData noise;  // rates whose single-precision percentage is not exact
    noise.WinProbability = 0.571f;
    noise.LossProbability = 0.429f;
    // An hour stays in minutes: 3600 / 60 gives "60:00", with no hours part.
    noise.BestTimer = 3600;

    // The rows hold references to the records above, so those locals must outlive the table.
    const struct {
        const char* name;
        const StaticJsonData& record;
        bool threeCards;
        PQStatisticsPanel::Figures expected;
    } cases[] = {
        {"no games", none, false, {0, 0, "0%", "0%", "0", "0", "0", "0", "--:--"}},
        {"no games, draw three", none, true, {0, 0, "0%", "0%", "0", "0", "0", "0", "--:--"}},
        {"draw one", played, false, {0.667f, 0.333f, "66.7%", "33.3%", "1", "1930", "1210", "96", "02:05"}},
        {"draw three", played, true, {1.0f, 0.0f, "100%", "0%", "4", "5000", "1400", "88", "00:59"}},
        {"float noise", noise, false, {0.571f, 0.429f, "57.1%", "42.9%", "0", "0", "0", "0", "60:00"}},
    };
    for (const auto& c : cases) {
        const PQStatisticsPanel::Figures got = PQStatisticsPanel::FiguresOf(c.record, c.threeCards);
        // The bars take the rate as a fraction and the labels show it as a percentage with at most
        // one decimal: 0.667 fills the bar to 0.667 and reads "66.7%", while 1.0 reads "100%"
        // without a trailing ".0". Fractions are compared with float tolerance, texts exactly.
        EXPECT_FLOAT_EQ(got.winFill, c.expected.winFill) << c.name;
        EXPECT_FLOAT_EQ(got.lossFill, c.expected.lossFill) << c.name;
        EXPECT_EQ(got.winRate, c.expected.winRate) << c.name;
        EXPECT_EQ(got.lossRate, c.expected.lossRate) << c.name;
        EXPECT_EQ(got.notUndo, c.expected.notUndo) << c.name;
        EXPECT_EQ(got.totalScore, c.expected.totalScore) << c.name;
        EXPECT_EQ(got.bestScore, c.expected.bestScore) << c.name;
        EXPECT_EQ(got.bestStep, c.expected.bestStep) << c.name;
        EXPECT_EQ(got.bestTime, c.expected.bestTime) << c.name;
    }
}

TEST_F(StatisticsTest, OpensOnDrawOneShowsTheOtherModeOnItsToggleAndCloseContinuesTheGame) {
    // A reference to the live record, filled before the dialog opens. The two modes get different
    // rates and times, so the texts tell which mode is on show.
    StaticJsonData& record = Stats()._StaticJsonData;
    record.WinProbability = 0.667f;
    record.BestTimer = 125;
    record.ThreeCardWinProbability = 0.25f;
    record.ThreeCardBestTimer = 59;
    ASSERT_NE(ShowRoot(), nullptr);
    EventSystem::Broadcast(E::PQ_UI_MainPanel, false);  // it opens over a game
    auto* stats = Open<PQStatisticsPanel>(E::PQ_UI_StatisticsPanel, &PQUIPanel::m_PQStatisticsPanel);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->m_WinFillText->text(), "66.7%");
    EXPECT_FLOAT_EQ(stats->m_WinFillIcon->fillAmount(), 0.667f);
    EXPECT_EQ(stats->m_BestGameTimeText->text(), "02:05");

    // Both toggles are checked after the tap, because turning one on has to turn the other off.
    Tap(stats->m_Draw3Toggle->gameObject());
    EXPECT_TRUE(stats->m_Draw3Toggle->isOn());
    EXPECT_FALSE(stats->m_Draw1Toggle->isOn());
    EXPECT_EQ(stats->m_WinFillText->text(), "25%");
    EXPECT_EQ(stats->m_BestGameTimeText->text(), "00:59");

    // Paused by hand, because the dialog was opened by its event and not from a running game's
    // menu. Without this the GamePlay check below would not show that closing resumes anything.
    PQGameManager::instance()->GamePause();
    Tap(stats->m_CloseBtn->gameObject());
    Wait(0.3f);
    EXPECT_FALSE(Up(stats));
    EXPECT_EQ(State(), GameState::GamePlay) << "closing lets the paused game go on";

    // The dialog was closed with draw-three on, so this showing proves that the toggles and the
    // figures go back to draw-one.
    stats = Open<PQStatisticsPanel>(E::PQ_UI_StatisticsPanel, &PQUIPanel::m_PQStatisticsPanel);
    EXPECT_TRUE(stats->m_Draw1Toggle->isOn()) << "every showing starts on draw-one";
    EXPECT_FALSE(stats->m_Draw3Toggle->isOn());
    EXPECT_EQ(stats->m_WinFillText->text(), "66.7%");

    PQGameManager::instance()->GamePause();
    PressBackKey();
    Wait(0.3f);
    EXPECT_FALSE(Up(stats)) << "the back key closes it as its button does";
    EXPECT_EQ(State(), GameState::GamePlay);
}

// --- the task list ----------------------------------------------------------------------

// A small task table of the test's own: tier 45 holds a wins task and a time task, 75 a
// score task, 100 a moves task and 200 a wins task (or nothing at all).
class TaskListTest : public DialogsFixture {
public:
    // The value a row carries for its task is type * 100000 + condition: 2 * 100000 + 125 = 200125
    // for the time task and 1 * 100000 + 1000 = 101000 for the score task. Wins are type 0, so
    // their value is the bare condition, 5.
    static constexpr int kTime125 = 200125;
    static constexpr int kScore1000 = 101000;
    static constexpr int kMoves100 = 300100;
    static constexpr int kWins5 = 5;

    // The clock is pinned before UseTaskTable calls OnInit, so the task period begins exactly at
    // periodStart and the countdown texts can be worked out to the second.
    void SetUp() override {
        DialogsFixture::SetUp();
        periodStart = *eng::LocalClock::Parse("2026-03-01T09:00:00");
        eng::LocalClock::Start(periodStart, true);
    }
    // The overlay path stays empty in a test that never called UseTaskTable, and then there is no
    // directory to remove.
    void TearDown() override {
        eng::LocalClock::Reset();
        if (!overlay.empty()) std::filesystem::remove_all(overlay);
        DialogsFixture::TearDown();
    }

    // Writes the test's own task table into a temporary directory, puts that directory ahead of
    // the default root and has the task manager load it. Other resources still come from the
    // default root. The process id in the name keeps test processes that run side by side out of
    // each other's tables. Call it before OpenList, so that the rows are filled from this table.
    void UseTaskTable(bool withTopTier) {
        overlay = std::filesystem::temp_directory_path() / ("klondike-tasks-overlay-" + std::to_string(getpid()));
        std::filesystem::create_directories(overlay / "Config");
        std::ofstream table(overlay / "Config" / "pq_task.json");
        // TaskAward decides the tier a task belongs to, and two tasks share 45. TaskType is 0 for
        // wins, 1 for total score, 2 for seconds and 3 for moves.
        table << R"([
            {"TemplateId": 1, "TaskAward": 45, "TaskType": 0, "TaskCondition": 3},
            {"TemplateId": 2, "TaskAward": 45, "TaskType": 2, "TaskCondition": 125},
            {"TemplateId": 3, "TaskAward": 75, "TaskType": 1, "TaskCondition": 1000},
            {"TemplateId": 4, "TaskAward": 100, "TaskType": 3, "TaskCondition": 100})";
        // The comma is written with the optional entry, so the array is valid JSON with or without
        // it.
        if (withTopTier) table << R"(, {"TemplateId": 5, "TaskAward": 200, "TaskType": 0, "TaskCondition": 5})";
        table << "]";
        // Closing flushes the stream. Left open, the table could still sit in the buffer when
        // OnInit reads the file below.
        table.close();
        eng::Resources::SetRoots({overlay, eng::Resources::DefaultRoot()});
        PQTaskManager::instance().OnInit();
    }

    // The root is made on the first call and reused afterwards, so a second opening shows the same
    // panels with whatever state they kept.
    PQActivityPanel* OpenList() {
        if (!root && !ShowRoot()) return nullptr;
        return Open<PQActivityPanel>(E::PQ_UI_ActivityPanel, &PQUIPanel::m_PQActivityPanel);
    }
    // Tiers count from 0 here, while the list's description labels count from 1: tier 0 is the 45
    // award and goes with m_PQTaskDes_1.
    static PQTaskGroup* Row(PQActivityPanel* list, std::size_t tier) { return list->m_TaskGroupList[tier].Get(); }
    static PQTaskManager& Tasks() { return PQTaskManager::instance(); }

    std::filesystem::path overlay;
    eng::LocalClock::TimePoint periodStart;
};

TEST_F(TaskListTest, RowsShowTheCurrentTasksTheirAwardsAndProgress) {
    UseTaskTable(true);
    // Picks the second of the two tasks in the 45 tier. Left alone, the tier shows its first one,
    // "Win 3 games", as the tests below expect.
    Tasks().TaskIndex_1 = 1;  // the time task
    Tasks().SetGameWinNum(5);
    Tasks().SetGameTotalScore(900);
    // Just under the limit of 125 s, so the time task is done. The moves task gets exactly its
    // limit and is not: both limits are strict.
    Tasks().SetGameTimeCount(124.9f);
    Tasks().SetGameMoveStep(100);
    PQActivityPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_TaskGroupList.size(), 4u);

    // A wins task shows its count against its condition, "5/5". The other kinds are done or not,
    // so they read "1/1" or "0/1", and a score of 900 out of 1000 is still "0/1".
    const struct {
        const char* description;
        const char* award;
        int taskvalue;
        bool done;
        const char* progress;
    } rows[] = {
        {"Win a game in under 2 min 5 s", "45", kTime125, true, "1/1"},
        {"Score 1000 points in total", "75", kScore1000, false, "0/1"},
        {"Win a game in under 100 moves", "100", kMoves100, false, "0/1"},  // 100 is not under 100
        {"Win 5 games", "200", kWins5, true, "5/5"},
    };
    const eng::Handle<eng::Text>* labels[] = {&list->m_PQTaskDes_1, &list->m_PQTaskDes_2, &list->m_PQTaskDes_3,
                                              &list->m_PQTaskDes_4};
    for (std::size_t tier = 0; tier < 4; ++tier) {
        const auto& expected = rows[tier];
        PQTaskGroup* row = Row(list, tier);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((*labels[tier])->text(), expected.description) << tier;
        EXPECT_EQ(list->m_RewardTextList[tier]->text(), expected.award) << tier;
        EXPECT_EQ(row->m_taskvalue, expected.taskvalue) << tier;
        EXPECT_EQ(row->IsPerfrom(), expected.done) << tier;
        EXPECT_EQ(row->m_FillText->text(), expected.progress) << tier;
        // Play gives way to the collect button once the task is done, and skipping is no longer
        // offered. The check mark is a separate matter: it waits for the award to be collected, so
        // no row has it yet.
        EXPECT_EQ(row->m_TaskPlayBtn->gameObject()->activeSelf(), !expected.done) << tier;
        EXPECT_EQ(row->m_GetAwardBtn->gameObject()->activeSelf(), expected.done) << tier;
        EXPECT_EQ(row->m_SkipTaskBtn->gameObject()->activeInHierarchy(), !expected.done) << tier;
        EXPECT_FALSE(row->m_CheckIcon->gameObject()->activeSelf()) << tier;
    }
    // Two of the four rows are done, the time task and the wins task, so the bar stands at 2 / 4 =
    // 0.5.
    EXPECT_EQ(list->m_FillText->text(), "2/4");
    EXPECT_FLOAT_EQ(list->m_FillImage->fillAmount(), 0.5f);
    EXPECT_EQ(list->m_RewardCoinNumList, (std::vector<int>{45, 75, 100, 200}));

    bool logged = false;
    // The line is compared whole, spacing included, so a change to the log format fails here.
    for (const auto& line : eng::Log::Recent(100)) {
        logged |= line.text == "type:2   taskcondition:125  des:Win a game in under 2 min 5 s";
    }
    EXPECT_TRUE(logged);
}

TEST_F(TaskListTest, AWinsTaskPastItsConditionShowsTheCountAndAFullBar) {
    UseTaskTable(true);
    Tasks().SetGameWinNum(5);
    PQActivityPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    PQTaskGroup* row = Row(list, 0);
    // The text keeps the real count while the bar is capped: 5 / 3 would be about 1.67, and the
    // fill stops at 1.
    EXPECT_EQ(row->m_FillText->text(), "5/3");
    EXPECT_FLOAT_EQ(row->m_FillIcon->fillAmount(), 1.0f);
}

TEST_F(TaskListTest, CollectingPaysOnceAndSendsTheCoinsFlying) {
    UseTaskTable(true);
    Tasks().SetGameWinNum(3);
    PQLocalDataManager::instance().SetPQCoins(100);
    PQActivityPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Collecting has to pass this point on as coinEndPos, the target of the flight, which is
    // checked below.
    Info().defineEndPos = {120, 2200};
    PQTaskGroup* row = Row(list, 0);
    ASSERT_TRUE(row->IsPerfrom());

    EventCounter coinFlight({E::PQ_UI_CoinRewardPanel});
    Tap(row->m_GetAwardBtn->gameObject());
    // The second tap follows at once, with no wait between. Paying twice would give 100 + 45 + 45
    // = 190 instead of 145 and raise a second coin flight.
    Tap(row->m_GetAwardBtn->gameObject());
    EXPECT_EQ(PQLocalDataManager::instance().PQCoins(), 145);
    EXPECT_EQ(coinFlight[E::PQ_UI_CoinRewardPanel], 1);
    EXPECT_TRUE(coinFlight.LastFlag(E::PQ_UI_CoinRewardPanel));
    EXPECT_EQ(Info().rewardType, 0);
    EXPECT_EQ(Info().coinEndPos, eng::Vec2(120, 2200));
    EXPECT_TRUE(row->m_CheckIcon->gameObject()->activeSelf());
    // One flag per tier in tier order, 1 for collected.
    EXPECT_EQ(Stats()._StaticJsonData.TaskGetStatuArr, (std::vector<int>{1, 0, 0, 0}));

    // Stored: a fresh run sees the tier collected and the coins paid.
    StaticDataProcess::DestroyInstance();
    // Both singletons are destroyed before loading, so the checks below see what was stored and
    // not values left in memory.
    PQLocalDataManager::DestroyInstance();
    Stats().LoadData();
    PQLocalDataManager::instance().LoadData();
    EXPECT_EQ(Stats()._StaticJsonData.TaskGetStatuArr[0], 1);
    EXPECT_EQ(PQLocalDataManager::instance().PQCoins(), 145);

    // Shown again, the row remembers the collection.
    EventSystem::Broadcast(E::PQ_UI_ActivityPanel, false);
    Wait(0.3f);
    list = OpenList();
    row = Row(list, 0);
    EXPECT_TRUE(row->m_IsGetAward);
    EXPECT_TRUE(row->m_CheckIcon->gameObject()->activeSelf());
    Tap(row->m_GetAwardBtn->gameObject());
    EXPECT_EQ(PQLocalDataManager::instance().PQCoins(), 145);
}

TEST_F(TaskListTest, SkipRaisesTheOfferWithTheTiersCoinsAndHidesTheList) {
    UseTaskTable(true);
    PQActivityPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    EventCounter offer({E::PQ_UI_AdvertisPanel, PQEventDefine::PQSkipTaskEvent});
    // The counter gives the number of events and their last flag. The coins travel as the event's
    // payload, so a handler of the test's own has to catch them.
    int skippedCoins = 0;
    EventSystem::Register(PQEventDefine::PQSkipTaskEvent,
                          Framework::EventHandler::Bind(this, "skip", [&skippedCoins](const std::any& msg) {
                              // The pointer form of any_cast gives null for a payload of another
                              // type instead of throwing, and skippedCoins then stays 0 and fails
                              // the check.
                              if (const int* coins = std::any_cast<int>(&msg)) skippedCoins = *coins;
                          }));
    Tap(Row(list, 1)->m_SkipTaskBtn->gameObject());
    Wait(0.3f);
    EXPECT_EQ(offer[E::PQ_UI_AdvertisPanel], 1);
    EXPECT_TRUE(offer.LastFlag(E::PQ_UI_AdvertisPanel));
    EXPECT_EQ(offer[PQEventDefine::PQSkipTaskEvent], 1);
    EXPECT_EQ(skippedCoins, 75);
    EXPECT_FALSE(Up(list));
    // The handler refers to a local variable, so it must be gone before the test returns. The
    // lambda passed here is a different one: the owner and the name "skip" identify the
    // registration.
    EventSystem::Cancel(PQEventDefine::PQSkipTaskEvent, Framework::EventHandler::Bind(this, "skip", [](const std::any&) {}));
}

TEST_F(TaskListTest, ACompletedTaskCannotBeSkipped) {
    UseTaskTable(true);
    Tasks().SetGameWinNum(3);
    PQActivityPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    EventCounter offer({E::PQ_UI_AdvertisPanel});
    // The button of a done row is hidden, so its click is invoked directly. The handler itself has
    // to refuse.
    Row(list, 0)->m_SkipTaskBtn->onClick.Invoke();
    EXPECT_EQ(offer[E::PQ_UI_AdvertisPanel], 0);
    EXPECT_TRUE(Up(list));
}

TEST_F(TaskListTest, PlayStartsAFreeGameOverTheMenu) {
    UseTaskTable(true);
    LoadCardBacks();
    // Set to true first, so that the false expected below can come only from pressing Play.
    PQGameConst::IsLevelGame = true;
    PQActivityPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    Tap(Row(list, 1)->m_TaskPlayBtn->gameObject());
    // The state is GameStart right after the tap and turns to GamePlay when the deal has settled,
    // so the two checks belong on either side of Settle.
    EXPECT_EQ(State(), GameState::GameStart);
    Settle();
    EXPECT_FALSE(PQGameConst::IsLevelGame);
    EXPECT_FALSE(Up(list));
    EXPECT_FALSE(Up(root->m_PQMainPanel.Get()));
    EXPECT_TRUE(Up(root->m_PQGamePanel.Get()));
    EXPECT_EQ(State(), GameState::GamePlay);
}

TEST_F(TaskListTest, CountdownShowsTheTimeLeftEveryFrameAndStopsAtZero) {
    UseTaskTable(true);
    ASSERT_EQ(Tasks().m_lastTaskChangeTime, periodStart);
    PQActivityPanel* list = OpenList();  // 0.4 s into the period
    ASSERT_NE(list, nullptr);
    // The period is 48 hours and fractions are cut off: 0.4 s in, 47:59:59.6 is left and reads
    // "47:59:59". One second later 47:59:58.6 reads "47:59:58".
    EXPECT_EQ(list->m_DownTimerText->text(), "47:59:59");
    Wait(1.0f);
    EXPECT_EQ(list->m_DownTimerText->text(), "47:59:58");

    // With the 1.4 s already gone, the jump leaves a little over 28 s of the 48 hours, hence
    // "00:00:28" on the next frame.
    eng::LocalClock::Jump(std::chrono::duration_cast<eng::LocalClock::Duration>(47h + 59min + 30s));
    Frames(1);
    EXPECT_EQ(list->m_DownTimerText->text(), "00:00:28");
    Wait(28.5f);  // past the end of the period
    const std::string last = list->m_DownTimerText->text();
    EXPECT_EQ(last, "00:00:00");
    Wait(5.0f);
    EXPECT_EQ(list->m_DownTimerText->text(), last) << "frozen once the period has run out";

    // Hours run past 24 without turning into days, as 26 hours show, and a remainder below one
    // second already reads as zero.
    const std::pair<eng::LocalClock::Duration, const char*> spans[] = {
        {48h, "48:00:00"}, {26h + 3min + 9s + 999ms, "26:03:09"}, {999ms, "00:00:00"}};
    for (const auto& [span, expected] : spans) EXPECT_EQ(PQActivityPanel::CountdownText(span), expected);
}

TEST_F(TaskListTest, AnEmptyTierShowsADash) {
    UseTaskTable(false);
    PQActivityPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    // A tier without a task keeps its row: it shows the dash in its texts and offers no button,
    // and the row count stays the same.
    PQTaskGroup* row = Row(list, 3);
    EXPECT_FALSE(row->HasTask());
    EXPECT_EQ(list->m_PQTaskDes_4->text(), PQTaskGroup::kNoTaskText);
    EXPECT_EQ(list->m_RewardTextList[3]->text(), PQTaskGroup::kNoTaskText);
    EXPECT_EQ(row->m_FillText->text(), PQTaskGroup::kNoTaskText);
    EXPECT_FALSE(row->m_TaskPlayBtn->gameObject()->activeSelf());
    EXPECT_FALSE(row->m_GetAwardBtn->gameObject()->activeSelf());
    EXPECT_FALSE(row->m_SkipTaskBtn->gameObject()->activeInHierarchy());
    EXPECT_EQ(list->m_PQTaskDes_1->text(), "Win 3 games") << "the other rows are whole";
}

TEST_F(TaskListTest, TaskPageReplacesTheListAndReturnsToIt) {
    UseTaskTable(true);
    PQActivityPanel* list = OpenList();
    ASSERT_NE(list, nullptr);
    Tap(list->m_TaskPanelBtn->gameObject());
    Wait(0.4f);
    // The page was opened by the list's own button and not through Open, so it is fetched from the
    // root here.
    auto* page = dynamic_cast<PQTaskPanel*>(root->m_PQTaskPanel.Get());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Up(page));
    EXPECT_FALSE(Up(list));
    Tap(page->m_CloseBtn->gameObject());
    Wait(0.4f);
    EXPECT_FALSE(Up(page));
    EXPECT_TRUE(Up(list));
}

TEST_F(TaskListTest, BothButtonsAndTheBackKeyCloseTheList) {
    UseTaskTable(true);
    const struct {
        const char* how;
        std::function<void(PQActivityPanel*)> close;
    } cases[] = {
        {"close button", [](PQActivityPanel* list) { Tap(list->m_CloseBtn->gameObject()); }},
        {"finish button", [](PQActivityPanel* list) { Tap(list->m_FinishBtn->gameObject()); }},
        {"back key", [](PQActivityPanel*) { PressBackKey(); }},
    };
    // The list is opened afresh for each way of closing it, on the same root, so the cases also
    // show that it can be reopened after each one.
    for (const auto& c : cases) {
        PQActivityPanel* list = OpenList();
        ASSERT_NE(list, nullptr) << c.how;
        c.close(list);
        Wait(0.3f);
        EXPECT_FALSE(Up(list)) << c.how;
        EXPECT_EQ(list->PerformNum, 0) << c.how;
        EXPECT_FALSE(Up(root->m_PQExitPanel.Get())) << c.how << ": the key closed the list, nothing more";
    }
}

}  // namespace
}  // namespace screentest
