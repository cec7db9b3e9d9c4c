/*
 * Turns a task key, a completion flag and a collected flag into the row's texts, bar and buttons.
 * The task list calls SetTask, a matching completion event may then set the flag, and the showing
 * that follows runs FillIn. FillIn also stores the award, which collecting and skipping later use
 * to name the tier, so those buttons depend on the row having been filled in. ShowButtons alone
 * decides which buttons are visible and whether the award button reacts.
 */
#include "screens/rate/PQTaskGroup.h"

#include <string>

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/tasks/PQTaskManager.h"
#include "screens/widgets/WidgetBinder.h"
#include "screens/rate/ButtonUsable.h"

using Framework::EventSystem;

namespace {

// Switches the whole object that carries the component, so its children go with it; an empty
// handle is passed over.
template <class T>
void SetVisible(const eng::Handle<T>& widget, bool visible) {
    if (T* component = widget.Get()) component->gameObject()->SetActive(visible);
}

}  // namespace

// --- creation -------------------------------------------------------------------------

void PQTaskGroup::OnAwake() {
    BaseUI::OnAwake();
    BindWidgets();
    RegisterEvents();
    // The row starts with kNoTask, so this hides the buttons until a task has been set.
    ShowButtons();
}

void PQTaskGroup::BindWidgets() {
    const WidgetBinder widgets(gameObject());
    m_TaskPlayBtn = widgets.Click("m_TaskPlayBtn", this, [this] { OnPlay(); });
    m_GetAwardBtn = widgets.Click("m_GetAwardBtn", this, [this] { OnCollect(); });
    m_SkipTaskBtn = widgets.Click("m_SkipTaskBtn", this, [this] { OnSkip(); });
    m_CheckIcon = widgets.Get<eng::Image>("m_CheckIcon");
    m_FillText = widgets.Get<eng::Text>("m_FillText");
    m_FillIcon = widgets.Get<eng::Image>("m_FillIcon");
}

void PQTaskGroup::RegisterEvents() {
    m_Listeners.Listen(PQEventDefine::PQTaskAccomplish, this, "TaskAccomplish",
                       [this](const std::any& msg) { OnTaskAccomplish(msg); });
}

// The listener captures this row, so it has to be cancelled before the row is gone.
void PQTaskGroup::OnDestroy() { m_Listeners.CancelAll(); }

void PQTaskGroup::OnTaskAccomplish(const std::any& msg) {
    // The pointer form of any_cast yields null for a message that holds no int, where the
    // reference form would throw.
    const int* taskvalue = std::any_cast<int>(&msg);
    // Each row hears every completion and reacts only to its own key.
    if (taskvalue && HasTask() && *taskvalue == m_taskvalue) SetIsPerfrom(true);
}

// --- the task -------------------------------------------------------------------------

void PQTaskGroup::SetTask(std::optional<int> taskvalue) {
    // A missing task becomes -1. The same key as before keeps its completion, so showing the list
    // again does not reset a finished row.
    const int value = taskvalue.value_or(kNoTask);
    // Completion belongs to a task, so a row given another one starts again.
    if (value != m_taskvalue) SetIsPerfrom(false);
    // The new key alone does not redraw the row; the showing that the list triggers afterwards
    // does.
    m_taskvalue = value;
}

void PQTaskGroup::SetIsPerfrom(bool completed) {
    m_IsPerfrom = completed;
    ShowButtons();
}

void PQTaskGroup::ShowButtons() {
    const bool task = HasTask();
    SetVisible(m_TaskPlayBtn, task && !m_IsPerfrom);
    SetVisible(m_GetAwardBtn, task && m_IsPerfrom);
    if (eng::Button* skip = m_SkipTaskBtn.Get()) {
        eng::GameObject* container = skip->gameObject()->parent();
        // Hides the parent only if it really is the skip container, so the badge goes along with
        // the button. With any other parent just the button is switched, which leaves unrelated
        // neighbours alone.
        if (!container || container->name() != kSkipContainer) container = skip->gameObject();
        container->SetActive(task && !m_IsPerfrom);
    }
    // After collecting, the award button stays visible but no longer reacts.
    SetButtonUsable(m_GetAwardBtn.Get(), !m_IsGetAward);
}

void PQTaskGroup::OnShow(const std::any& param) {
    BaseUI::OnShow(param);
    FillIn();
}

void PQTaskGroup::FillIn() {
    const PQTaskJson* task = HasTask() ? PQTaskManager::instance().GetCurrTaskJsonData(m_taskvalue) : nullptr;
    // Also taken when the key has no entry in the task data, so the code below can rely on a task.
    if (!task) {
        ShowNoTask();
        return;
    }
    m_pqTaskType = task->TaskType;
    m_AwardCoin = task->TaskAward;
    // Only a wins task has a running count: 2 wins of 5 give "2/5" and a bar of 0.4. The other
    // kinds are either open, "0/1", or done, "1/1".
    if (m_pqTaskType == PQTaskManager::kWinsTask) {
        totalNum = task->TaskCondition;
        memberNum = PQTaskManager::instance().GameWinNum();
    } else {
        totalNum = 1;
        memberNum = m_IsPerfrom ? 1 : 0;
    }
    if (eng::Text* fill = m_FillText.Get()) fill->SetText(std::to_string(memberNum) + "/" + std::to_string(totalNum));
    // A wins task of no wins at all is done from the start.
    const float amount = totalNum > 0 ? static_cast<float>(memberNum) / static_cast<float>(totalNum) : 1.0f;
    if (eng::Image* bar = m_FillIcon.Get()) bar->SetFillAmount(amount);
    SetVisible(m_CheckIcon, m_IsGetAward);
    ShowButtons();
}

void PQTaskGroup::ShowNoTask() {
    m_AwardCoin = 0;
    totalNum = memberNum = 0;
    if (eng::Text* description = m_TaskDes.Get()) description->SetText(kNoTaskText);
    if (eng::Text* fill = m_FillText.Get()) fill->SetText(kNoTaskText);
    if (eng::Image* bar = m_FillIcon.Get()) bar->SetFillAmount(0.0f);
    SetVisible(m_CheckIcon, false);
    ShowButtons();
}

// --- buttons --------------------------------------------------------------------------

void PQTaskGroup::OnPlay() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // Set before the game panel opens and the game starts, so both already find the new mode.
    PQGameConst::IsLevelGame = false;
    GameCoreServices::ShowInterstitialAd();
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_MainPanel, false);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_ActivityPanel, false);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_GamePanel, true);
    PQGameManager::instance()->GameStart();
}

void PQTaskGroup::OnCollect() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    if (m_IsGetAward || !HasTask()) return;
    // The tier is looked up by its coin award rather than by the task key, so m_AwardCoin must
    // hold the value FillIn stored.
    const std::optional<int> tier = PQTaskManager::TierIndexOf(m_AwardCoin);
    // When the manager refuses, the row keeps its state and the button stays usable.
    if (!tier || !PQTaskManager::instance().CollectAward(*tier)) {
        eng::Log::Warning("The reward of task " + std::to_string(m_taskvalue) + " cannot be collected");
        return;
    }
    // Set only after the manager has accepted; from here on the check above stops a second press.
    m_IsGetAward = true;
    SetVisible(m_CheckIcon, true);
    ShowButtons();
    PlayerInfoData& info = PlayerInfoData::instance();
    // Written before the event goes out, so the reward panel finds the type and the end position
    // of the flight in place.
    info.rewardType = 0;
    info.coinEndPos = info.defineEndPos;
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_CoinRewardPanel, true);
}

void PQTaskGroup::OnSkip() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // A finished task has nothing left to skip; its reward is collected instead.
    if (m_IsPerfrom || !HasTask()) return;
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_ActivityPanel, false);
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_AdvertisPanel, true);
    // Carries the coin award, not the task key, and goes out after the advert panel has been asked
    // to open.
    EventSystem::Broadcast(PQEventDefine::PQSkipTaskEvent, m_AwardCoin);
}
