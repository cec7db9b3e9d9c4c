#include "screens/home/PQUIPanel.h"

#include <string>

#include "framework/events/EventSystem.h"
#include "game/defines/PQUIEventDefine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "screens/home/IBackKeyHandler.h"

using Framework::BaseUI;
using Framework::EventHandler;
using Framework::EventSystem;
using E = PQUIEventDefine;

const std::array<PQUIPanel::ChildPanel, PQUIPanel::kChildCount>& PQUIPanel::Children() {
    static const std::array<ChildPanel, kChildCount> children = {{
        {E::PQ_UI_MainPanel, "PQMainPanel", &PQUIPanel::m_PQMainPanel},
        {E::PQ_UI_GamePanel, "PQGamePanel", &PQUIPanel::m_PQGamePanel},
        {E::PQ_UI_GameoverPanel, "PQGameoverPanel", &PQUIPanel::m_PQGameoverPanel},
        {E::PQ_UI_PausePanel, "PQPausePanel", &PQUIPanel::m_PQPausePanel},
        {E::PQ_UI_GameMenuPanel, "PQGameMenuPanel", &PQUIPanel::m_PQGameMenuPanel},
        {E::PQ_UI_StatisticsPanel, "PQStatisticsPanel", &PQUIPanel::m_PQStatisticsPanel},
        {E::PQ_UI_Settingpanel, "PQSettingPanel", &PQUIPanel::m_PQSettingPanel},
        {E::PQ_UI_ShopPanel, "PQShopPanel", &PQUIPanel::m_PQShopPanel},
        {E::PQ_UI_ActivityPanel, "PQActivityPanel", &PQUIPanel::m_PQActivityPanel},
        {E::PQ_UI_TaskPanel, "PQTaskPanel", &PQUIPanel::m_PQTaskPanel},
        {E::PQ_UI_AdvertisPanel, "PQAdvertisPanel", &PQUIPanel::m_PQAdvertisPanel},
        {E::PQ_UI_GameplayPanel, "PQGameplayPanel", &PQUIPanel::m_PQGameplayPanel},
        {E::PQ_UI_RatePanel, "PQRatePanel", &PQUIPanel::m_PQRatePanel},
        {E::PQ_UI_ExitGamePanel, "PQExitPanel", &PQUIPanel::m_PQExitPanel},
        {E::PQ_UI_CoinRewardPanel, "PQCoinRewardPanel", &PQUIPanel::m_PQCoinRewardPanel},
        {E::PQ_UI_AdLoadingPanel, "PQAdLoadingPanel", &PQUIPanel::m_PQAdLoadingPanel},
    }};
    return children;
}

const std::array<PQUIPanel::BackKeyRule, 13>& PQUIPanel::BackKeyRules() {
    static const std::array<BackKeyRule, 13> rules = {{
        {&PQUIPanel::m_PQSettingPanel, BackAction::Close},
        // While a rewarded advert is awaited the key must not cancel anything.
        {&PQUIPanel::m_PQAdLoadingPanel, BackAction::Nothing},
        {&PQUIPanel::m_PQRatePanel, BackAction::Close},
        {&PQUIPanel::m_PQActivityPanel, BackAction::Close},
        {&PQUIPanel::m_PQExitPanel, BackAction::Close},
        // The task page lies over the main panel: the key returns to the task list
        // rather than offering to quit.
        {&PQUIPanel::m_PQTaskPanel, BackAction::Close},
        // The shop lies over the menu or over a prop offer: the key closes the shop
        // first, back to whatever opened it.
        {&PQUIPanel::m_PQShopPanel, BackAction::Close},
        // The skip offer of a task opens over the menu: the key closes the offer rather
        // than offering to quit over it.
        {&PQUIPanel::m_PQAdvertisPanel, BackAction::Close},
        // The guide opened from the settings lies over the menu, the first game's over
        // the table: the key closes it as its own button does.
        {&PQUIPanel::m_PQGameplayPanel, BackAction::Close},
        {&PQUIPanel::m_PQMainPanel, BackAction::OpenExit},
        {&PQUIPanel::m_PQPausePanel, BackAction::Close},
        // The game menu pauses the game as the pause dialog does, and the key closes it
        // the same way: back to the game.
        {&PQUIPanel::m_PQGameMenuPanel, BackAction::Close},
        {&PQUIPanel::m_PQStatisticsPanel, BackAction::Close},
    }};
    return rules;
}

// --- children -------------------------------------------------------------------------

void PQUIPanel::OnInit() {
    BaseUI::OnInit();
    GatherChildPanels();
}

void PQUIPanel::GatherChildPanels() {
    if (m_Gathered) return;
    m_Gathered = true;
    for (const ChildPanel& child : Children()) this->*child.field = FindOrMakeChild(child);
    // The other screens read their pictures when they first show; the game screen's are
    // read now, so a deal does not wait for them.
    if (BaseUI* game = m_PQGamePanel.Get()) game->LoadPictures();
    // Drawing order follows the table, after whatever else the layout holds.
    for (const ChildPanel& child : Children()) {
        if (BaseUI* panel = (this->*child.field).Get()) panel->gameObject()->SetAsLastSibling();
    }
}

BaseUI* PQUIPanel::FindOrMakeChild(const ChildPanel& child) {
    eng::GameObject* root = gameObject();
    if (eng::GameObject* existing = root->FindChild(child.name)) {
        if (BaseUI* panel = existing->GetComponent<BaseUI>()) return panel;
        eng::Log::Error(std::string("PQUIPanel: the child ") + child.name + " is not a panel");
        return nullptr;
    }
    const std::string path = std::string(kTemplateFolder) + child.name;
    if (!eng::Resources::Find(path, {".json"})) return nullptr;
    const eng::GameObject* layout = eng::Resources::LoadTemplate(path);
    if (!layout) return nullptr;
    // Made hidden: a screen comes to life the first time it is shown.
    std::unique_ptr<eng::GameObject> copy = eng::InstantiateDetached(*layout);
    copy->SetName(child.name);
    copy->SetActive(false);
    eng::GameObject* made = copy.get();
    root->AdoptDetachedChild(std::move(copy));
    BaseUI* panel = made->GetComponent<BaseUI>();
    if (!panel) eng::Log::Error("PQUIPanel: the layout " + path + " has no panel on its root");
    return panel;
}

BaseUI* PQUIPanel::ChildFor(int eventId) const {
    for (const ChildPanel& child : Children()) {
        if (child.eventId == eventId) return (this->*child.field).Get();
    }
    return nullptr;
}

bool PQUIPanel::IsVisible(PanelField field) const {
    const BaseUI* panel = (this->*field).Get();
    return panel && panel->gameObject()->activeInHierarchy();
}

// --- show and hide --------------------------------------------------------------------

void PQUIPanel::OnShow(const std::any& param) {
    BaseUI::OnShow(param);
    GatherChildPanels();
    RegisterPanelEvents();
    if (BaseUI* main = m_PQMainPanel.Get()) main->Show();
}

void PQUIPanel::OnHide() {
    BaseUI::OnHide();
    CancelPanelEvents();
}

void PQUIPanel::OnDestroy() { CancelPanelEvents(); }

void PQUIPanel::RegisterPanelEvents() {
    if (m_Registered) return;
    m_Registered = true;
    for (const ChildPanel& child : Children()) {
        EventSystem::Register(child.eventId, EventHandler::Bind(this, child.name, [this, &child](const std::any& msg) {
            OnPanelEvent(child, msg);
        }));
    }
}

void PQUIPanel::CancelPanelEvents() {
    if (!m_Registered) return;
    m_Registered = false;
    for (const ChildPanel& child : Children()) {
        EventSystem::Cancel(child.eventId, EventHandler::Bind(this, child.name, [](const std::any&) {}));
    }
}

void PQUIPanel::OnPanelEvent(const ChildPanel& child, const std::any& msg) {
    const bool* show = std::any_cast<bool>(&msg);
    if (!show) {
        eng::Log::Warning(std::string("PQUIPanel: the event for ") + child.name + " carries no true or false");
        return;
    }
    BaseUI* panel = (this->*child.field).Get();
    if (!panel) return;
    if (*show) {
        panel->Show();
    } else {
        panel->Hide();
    }
}

// --- back key -------------------------------------------------------------------------

void PQUIPanel::Update() {
    if (eng::Device::backKeyDown()) OnBackKey();
}

void PQUIPanel::OnBackKey() {
    for (const BackKeyRule& rule : BackKeyRules()) {
        if (!IsVisible(rule.field)) continue;
        BaseUI* panel = (this->*rule.field).Get();
        switch (rule.action) {
            case BackAction::Nothing: return;
            case BackAction::OpenExit: EventSystem::Broadcast(E::PQ_UI_ExitGamePanel, true); return;
            case BackAction::Close:
                if (rule.field == &PQUIPanel::m_PQSettingPanel) eng::Log::Info(LOG_SETTING_BACK);
                CloseByBackKey(panel);
                return;
        }
    }
}

void PQUIPanel::CloseByBackKey(BaseUI* panel) {
    if (auto* handler = dynamic_cast<IBackKeyHandler*>(panel)) {
        handler->OnBackKey();
    } else {
        panel->Hide();
    }
}
