/*
 * Binds the widgets once on awake, rebuilds the rows at each showing and rewrites the countdown
 * from Update. Labels, rows, awards and the task manager's tiers are matched by position alone, so
 * index 0 to 3 must mean the same group in each list. Completion reaches the rows indirectly:
 * FillPanel hands out the tasks, has PQTaskManager check them, and only then reads the rows'
 * flags. The buttons switch panels by broadcasting UI events, with true to open and false to
 * close.
 */
#include "screens/rate/PQActivityPanel.h"

#include <cstdio>
#include <optional>

#include "framework/events/EventSystem.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/tables/StaticDataProcess.h"
#include "progress/tasks/PQTaskManager.h"
#include "screens/widgets/WidgetBinder.h"
#include "screens/rate/PQTaskGroup.h"

using Framework::EventSystem;

namespace {

// A task key packs two numbers, type * 100000 + condition: 200030 is type 2 with condition 30. A
// condition of 100000 or more would spill into the type.
constexpr int kTaskTypeFactor = 100000;
// The sentence of each task kind, by TaskType.
constexpr const char* kTaskTextKeys[] = {"rw_neiron1", "rw_neiron2", "rw_neiron3", "rw_neiron8"};

// The search resumes behind the inserted value, so a value that contains the placeholder is not
// expanded again and the loop ends. The placeholder must not be empty, since an empty string
// matches at every position.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

// --- texts ----------------------------------------------------------------------------

std::string PQActivityPanel::TaskText(int taskvalue) {
    const int type = taskvalue / kTaskTypeFactor;
    const int condition = taskvalue % kTaskTypeFactor;
    // Keeps the index inside the sentence table. A key of 400000 gives type 4, one past the last
    // sentence, so the text stays empty but the lookup is still logged.
    const bool known = type >= 0 && type < static_cast<int>(std::size(kTaskTextKeys));
    std::string text;
    if (known) {
        text = eng::Localization::Instance().GetString(kTaskTextKeys[type]);
        // A time condition counts seconds: 150 puts 2 in %0 and 30 in %1. The seconds are not
        // padded, so 125 gives 2 and 5.
        if (type == PQTaskManager::kTimeTask) {
            ReplaceAll(text, "%0", std::to_string(condition / 60));
            ReplaceAll(text, "%1", std::to_string(condition % 60));
        } else {
            ReplaceAll(text, "%0", std::to_string(condition));
        }
    }
    eng::Log::Info(std::string(LOG_TASK_TEXT_TYPE) + std::to_string(type) + LOG_TASK_TEXT_CONDITION +
                   std::to_string(condition) + LOG_TASK_TEXT_DES + text);
    return text;
}

std::string PQActivityPanel::CountdownText(eng::LocalClock::Duration span) {
    using namespace std::chrono;
    // Cuts off the fraction, so 59.9 seconds still read as 59. Hours are not wrapped into days:
    // 90061 seconds become "25:01:01".
    const auto whole = duration_cast<seconds>(span);
    const long long totalHours = duration_cast<hours>(whole).count();
    const long long minutes = duration_cast<std::chrono::minutes>(whole).count() % 60;
    const long long secondsLeft = whole.count() % 60;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", totalHours, minutes, secondsLeft);
    return text;
}

// --- creation -------------------------------------------------------------------------

void PQActivityPanel::OnAwake() {
    DialogPanel::OnAwake();
    BindWidgets();
    // Must follow BindWidgets, because the rows are found through the description labels bound
    // there.
    BindGroups();
}

void PQActivityPanel::BindWidgets() {
    const WidgetBinder widgets(gameObject());
    m_FinishBtn = widgets.Click("m_FinishBtn", this, [this] { OnCloseBtn(); });
    m_CloseBtn = widgets.Click("m_CloseBtn", this, [this] { OnCloseBtn(); });
    m_TaskPanelBtn = widgets.Click("m_TaskPanelBtn", this, [this] { OnTaskPanelBtn(); });
    m_PQTaskDes_1 = widgets.Get<eng::Text>("m_PQTaskDes_1");
    m_PQTaskDes_2 = widgets.Get<eng::Text>("m_PQTaskDes_2");
    m_PQTaskDes_3 = widgets.Get<eng::Text>("m_PQTaskDes_3");
    m_PQTaskDes_4 = widgets.Get<eng::Text>("m_PQTaskDes_4");
    // Emptied first so that binding again would not append a second set. Names count from 1 and
    // the list from 0: group 1's label lands at index 0.
    m_RewardTextList.clear();
    for (std::size_t group = 1; group <= kGroupCount; ++group) {
        m_RewardTextList.push_back(widgets.Get<eng::Text>(kRewardTextName + std::to_string(group)));
    }
    m_FillText = widgets.Get<eng::Text>("m_FillText");
    m_FillImage = widgets.Get<eng::Image>("m_FillImage");
    m_DownTimerText = widgets.Get<eng::Text>("m_DownTimerText");
}

// The order here defines which group a label belongs to. The pointers lead to members of this
// panel and must not outlive it.
std::array<eng::Handle<eng::Text>*, PQActivityPanel::kGroupCount> PQActivityPanel::DescriptionLabels() {
    return {&m_PQTaskDes_1, &m_PQTaskDes_2, &m_PQTaskDes_3, &m_PQTaskDes_4};
}

void PQActivityPanel::BindGroups() {
    // Each description label's parent is its group's row.
    m_TaskGroupList.clear();
    for (eng::Handle<eng::Text>* label : DescriptionLabels()) {
        eng::Text* text = label->Get();
        eng::GameObject* row = text ? text->gameObject()->parent() : nullptr;
        PQTaskGroup* group = row ? row->GetComponent<PQTaskGroup>() : nullptr;
        if (text && !group) eng::Log::Error(gameObject()->name() + ": the label " + text->gameObject()->name() + " is not in a task row");
        // The row does not look this label up itself; it needs the handle to write the dash when
        // it has no task.
        if (group) group->m_TaskDes = *label;
        // Added even when no row was found. FillPanel indexes this list by group up to
        // kGroupCount, so a left-out entry would shift the later rows and let the index run past
        // the end.
        m_TaskGroupList.emplace_back(group);
    }
}

// --- show and hide --------------------------------------------------------------------

void PQActivityPanel::OnShow(const std::any& param) {
    DialogPanel::OnShow(param);
    ResetButtonScales();
    FillPanel();
    // Writes the time at once instead of leaving the label's old text until the first Update.
    RefreshCountdown();
}

void PQActivityPanel::OnHide() {
    DialogPanel::OnHide();
    PerformNum = 0;
}

// Works in passes whose order matters: give each row its task, let the task manager check
// completion, write the awards, then count and show the rows.
void PQActivityPanel::FillPanel() {
    PQTaskManager& tasks = PQTaskManager::instance();
    const auto labels = DescriptionLabels();
    std::array<std::optional<int>, kGroupCount> taskvalues;
    m_RewardCoinNumList.clear();
    for (std::size_t group = 0; group < kGroupCount; ++group) {
        taskvalues[group] = tasks.CurrentTaskOf(static_cast<int>(group));
        const PQTaskJson* task = taskvalues[group] ? tasks.GetCurrTaskJsonData(*taskvalues[group]) : nullptr;
        // A key without an entry in the task data is treated as no task, so the row, the award and
        // the completion check below all agree.
        if (!task) taskvalues[group].reset();
        // A tier without a task shows a dash, written by its row.
        if (eng::Text* label = labels[group]->Get(); label && task) label->SetText(TaskText(*taskvalues[group]));
        if (PQTaskGroup* row = m_TaskGroupList[group].Get()) row->SetTask(taskvalues[group]);
        m_RewardCoinNumList.push_back(task ? task->TaskAward : 0);
    }
    // Runs only after every row knows its key. A row accepts a completion event only when the key
    // matches its own, so a check made before SetTask would pass a row that still holds its former
    // task.
    for (const std::optional<int>& taskvalue : taskvalues) {
        if (taskvalue) tasks.PQTaskState(*taskvalue);
    }
    for (std::size_t group = 0; group < m_RewardTextList.size() && group < m_RewardCoinNumList.size(); ++group) {
        const int coins = m_RewardCoinNumList[group];
        // An award of 0 shows the dash, the same text a row without a task uses.
        if (eng::Text* label = m_RewardTextList[group].Get()) label->SetText(coins > 0 ? std::to_string(coins) : PQTaskGroup::kNoTaskText);
    }
    // Counted afresh, so a second showing without a hide in between cannot count twice.
    PerformNum = 0;
    const std::vector<int>& collected = StaticDataProcess::instance()._StaticJsonData.TaskGetStatuArr;
    for (std::size_t group = 0; group < m_TaskGroupList.size(); ++group) {
        PQTaskGroup* row = m_TaskGroupList[group].Get();
        if (!row) continue;
        if (row->HasTask() && row->IsPerfrom()) ++PerformNum;
        // A stored record shorter than the list counts as not collected for the groups it lacks;
        // only the value 1 means collected.
        row->m_IsGetAward = group < collected.size() && collected[group] == 1;
        // Comes last because showing the row fills it in from the completion and collected flags,
        // which are settled by now.
        row->Show();
    }
    if (eng::Text* fill = m_FillText.Get()) fill->SetText(std::to_string(PerformNum) + "/" + std::to_string(kGroupCount));
    // 0.25 is one group's share of four, so three done tasks fill 0.75. It has to change together
    // with kGroupCount.
    if (eng::Image* bar = m_FillImage.Get()) bar->SetFillAmount(static_cast<float>(PerformNum) * 0.25f);
}

void PQActivityPanel::Update() { RefreshCountdown(); }

void PQActivityPanel::RefreshCountdown() {
    timeSinceLastChange = eng::LocalClock::Now() - PQTaskManager::instance().m_lastTaskChangeTime;
    // With 48 hours as the period and a last change 10 hours ago, 38 hours are left.
    m_TimeOffest = taskRefreshInterval - timeSinceLastChange;
    // Once the period has run out the text stays: the tasks change at the next start-up.
    if (m_TimeOffest <= eng::LocalClock::Duration(0)) return;
    if (eng::Text* timer = m_DownTimerText.Get()) timer->SetText(CountdownText(m_TimeOffest));
    // The countdown turns on the second: no frame is needed before then.
    const auto intoSecond = m_TimeOffest % std::chrono::seconds(1);
    // With 20.4 seconds left the label reads 20 and the remainder is 0.4. At exactly 20.0 it would
    // still read 20, so the extra 2 ms carry the wake-up just past the turn to 19. After the
    // period has ended the return above is taken and no wake-up is asked for.
    WakeWithin(std::chrono::duration<float>(intoSecond.count() > 0 ? intoSecond : std::chrono::seconds(1)).count() +
               0.002f);
}

// --- buttons --------------------------------------------------------------------------

void PQActivityPanel::ResetButtonScales() {
    // Sets the scale outright, so a button left at another size when the list was hidden starts
    // this showing at its normal one.
    for (eng::Button* button : {m_FinishBtn.Get(), m_TaskPanelBtn.Get()}) {
        if (button) button->gameObject()->SetLocalScale({1.0f, 1.0f});
    }
}

void PQActivityPanel::OnTaskPanelBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    if (eng::Button* button = m_TaskPanelBtn.Get()) button->gameObject()->SetLocalScale({1.0f, 1.0f});
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_ActivityPanel, false);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_TaskPanel, true);
}

// Shared by both close buttons and the back key, so m_FinishBtn is put back to normal size
// whichever of them was used.
void PQActivityPanel::OnCloseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    if (eng::Button* button = m_FinishBtn.Get()) button->gameObject()->SetLocalScale({1.0f, 1.0f});
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_ActivityPanel, false);
}

void PQActivityPanel::OnBackKey() {
    // Ignored while the panel is already closing, so the sound and the close event are not
    // repeated.
    if (!IsClosing()) OnCloseBtn();
}
