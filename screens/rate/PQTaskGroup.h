#pragma once
// One row of the task list: the current task of one tier with its progress, and the
// buttons that play a game for it, collect its coins or skip it.
//
// The task list hands the row its task (SetTask) and whether the reward was collected,
// then shows it, which fills the row in. Completion is not stored: the row learns it
// from PQTaskAccomplish, which the task list has raised for every completed task just
// before; a row given another task forgets it. A row without a task (its tier is
// empty in the task table) shows a dash and no buttons.
//
// Collecting pays through PQTaskManager, once per period, and then raises the coin
// flight towards the coin balance of the home tab.
#include <any>
#include <optional>

#include "framework/events/EventListeners.h"
#include "framework/ui/BaseUI.h"
#include "platform/core/Handle.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class PQTaskGroup : public eng::ComponentOf<PQTaskGroup, Framework::BaseUI> {
public:
    static constexpr const char* kTypeName = "PQTaskGroup";
    static constexpr const char* kNoTaskText = "\xE2\x80\x94";  // an em dash
    // The object that holds the skip button (and its advert badge).
    static constexpr const char* kSkipContainer = "SkipTask";

    eng::Handle<eng::Button> m_TaskPlayBtn;
    eng::Handle<eng::Button> m_GetAwardBtn;
    eng::Handle<eng::Button> m_SkipTaskBtn;
    eng::Handle<eng::Image> m_CheckIcon;
    eng::Handle<eng::Text> m_TaskDes;  // the description label, handed over by the task list
    eng::Handle<eng::Text> m_FillText;
    eng::Handle<eng::Image> m_FillIcon;

    int m_taskvalue = kNoTask;
    int m_pqTaskType = 0;
    int m_AwardCoin = 0;
    int totalNum = 0;
    int memberNum = 0;
    bool m_IsGetAward = false;

    static constexpr int kNoTask = -1;

    // The row's task key, or nothing when its tier has no task.
    void SetTask(std::optional<int> taskvalue);
    bool HasTask() const { return m_taskvalue != kNoTask; }

    bool IsPerfrom() const { return m_IsPerfrom; }
    // Completed: the play button and the skip container give way to the collect button.
    void SetIsPerfrom(bool completed);

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void OnDestroy() override;

private:
    void BindWidgets();
    void RegisterEvents();
    void OnTaskAccomplish(const std::any& msg);
    void FillIn();
    void ShowNoTask();
    void ShowButtons();

    void OnPlay();
    void OnCollect();
    void OnSkip();

    bool m_IsPerfrom = false;
    Framework::EventListeners m_Listeners;
};
