#pragma once
// The task list: the current task of each of the four tiers (45, 75, 100 and 200
// coins) as a row (PQTaskGroup) with its award, how many of the four are done, and a
// countdown to the next change of tasks.
//
// Every showing fills the rows afresh from PQTaskManager: completion is worked out
// again from the period's counters, collection read from the stored record. The
// countdown runs every frame while the list is up and stops at zero: tasks change only
// at the next start-up. The task page (m_TaskPanelBtn) replaces the list and returns to
// it; both close buttons and the back key close it.
#include <any>
#include <array>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/device/LocalClock.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/widgets/DialogPanel.h"

class PQTaskGroup;

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class PQActivityPanel : public eng::ComponentOf<PQActivityPanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQActivityPanel";
    static constexpr std::size_t kGroupCount = 4;
    // The award labels are named after their list with the group's number (1 to 4).
    static constexpr const char* kRewardTextName = "m_RewardTextList";
    static constexpr const char* LOG_TASK_TEXT_TYPE = "type:";
    static constexpr const char* LOG_TASK_TEXT_CONDITION = "   taskcondition:";
    static constexpr const char* LOG_TASK_TEXT_DES = "  des:";

    eng::Handle<eng::Button> m_FinishBtn;
    eng::Handle<eng::Button> m_CloseBtn;
    eng::Handle<eng::Button> m_TaskPanelBtn;
    eng::Handle<eng::Text> m_PQTaskDes_1;
    eng::Handle<eng::Text> m_PQTaskDes_2;
    eng::Handle<eng::Text> m_PQTaskDes_3;
    eng::Handle<eng::Text> m_PQTaskDes_4;
    std::vector<eng::Handle<eng::Text>> m_RewardTextList;
    std::vector<int> m_RewardCoinNumList;  // 0 for a tier without a task
    std::vector<eng::Handle<PQTaskGroup>> m_TaskGroupList;
    int PerformNum = 0;
    eng::Handle<eng::Text> m_FillText;
    eng::Handle<eng::Image> m_FillImage;
    eng::Handle<eng::Text> m_DownTimerText;

    // Working values of the countdown.
    eng::LocalClock::Duration taskRefreshInterval = std::chrono::hours(48);
    eng::LocalClock::Duration timeSinceLastChange{0};
    eng::LocalClock::Duration m_TimeOffest{0};

    // The localised text of a task key: its kind's sentence with the condition filled
    // in (a time task as minutes and seconds); empty for an unknown kind. Logs the lookup.
    static std::string TaskText(int taskvalue);
    // A span as total hours, minutes and seconds: "47:59:59".
    static std::string CountdownText(eng::LocalClock::Duration span);

    // Fills every row, the awards and the done count from the task system.
    void FillPanel();
    // Writes the time left of the task period, while there is some.
    void RefreshCountdown();

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void OnHide() override;
    void Update() override;
    void OnBackKey() override;

private:
    void BindWidgets();
    void BindGroups();
    std::array<eng::Handle<eng::Text>*, kGroupCount> DescriptionLabels();
    void OnTaskPanelBtn();
    void OnCloseBtn();
    void ResetButtonScales();
};
