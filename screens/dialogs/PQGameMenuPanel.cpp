/*
 * Runs the in-game menu, which either closes and lets the game go on or hands over to the
 * statistics or settings panel. Only OnCloseBtn calls GameContinue; the hand-over leaves the game
 * paused. GiveWayTo broadcasts the open request first and hides the menu only once the other panel
 * is found on screen.
 */
#include "screens/dialogs/PQGameMenuPanel.h"

#include <string>

#include "framework/events/EventSystem.h"
#include "framework/ui/BaseUI.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventSystem;

void PQGameMenuPanel::OnAwake() {
    DialogPanel::OnAwake();
    const WidgetBinder widgets(gameObject());
    m_MenuCloseBtn = widgets.Click("m_MenuCloseBtn", this, [this] { OnCloseBtn(); });
    m_StatisticsBtn = widgets.Click("m_StatisticsBtn", this, [this] { OnStatisticsBtn(); });
    m_SettingBtn = widgets.Click("m_SettingBtn", this, [this] { OnSettingBtn(); });
}

void PQGameMenuPanel::OnBackKey() {
    // On its way out to the statistics or settings, the game stays paused for them.
    if (!IsClosing()) OnCloseBtn();
}

void PQGameMenuPanel::OnCloseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    Hide();
    PQGameManager::instance()->GameContinue();
}

void PQGameMenuPanel::OnStatisticsBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    GiveWayTo(PQUIEventDefine::PQ_UI_StatisticsPanel, kStatisticsPanelName);
}

void PQGameMenuPanel::OnSettingBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    GiveWayTo(PQUIEventDefine::PQ_UI_Settingpanel, kSettingPanelName);
}

void PQGameMenuPanel::GiveWayTo(int panelEvent, const char* panelName) {
    // The check follows directly, so the panel has to be active by the time Broadcast returns; one
    // that appeared later would leave the menu open beneath it.
    EventSystem::Broadcast(panelEvent, true);
    if (!IsScreenUp(panelName)) {
        eng::Log::Warning(std::string("PQGameMenuPanel: there is no ") + panelName + " to open; the menu stays");
        return;
    }
    Hide();
}

bool PQGameMenuPanel::IsScreenUp(const char* panelName) {
    for (eng::GameObject* object : eng::Scene::Current().FindAll(panelName, false)) {
        // The name alone is not enough: the object must be active along with its parents and carry
        // a BaseUI, so a hidden panel does not count.
        if (object->activeInHierarchy() && object->GetComponent<Framework::BaseUI>()) return true;
    }
    return false;
}
