#include "screens/dialogs/PQGameplayPanel.h"

#include <algorithm>

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/state/PlayerInfoData.h"
#include "platform/render/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "progress/tables/StaticDataProcess.h"
#include "screens/dialogs/PageSwipe.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventHandler;
using Framework::EventSystem;

int PQGameplayPanel::ToggleIndexFor(int index, int toggleCount) {
    if (toggleCount <= 0) return -1;
    return std::clamp(index, 0, toggleCount - 1);
}

// --- creation -------------------------------------------------------------------------

void PQGameplayPanel::OnAwake() {
    DialogPanel::OnAwake();
    const WidgetBinder widgets(gameObject());
    m_CloseBtn = widgets.Click("m_CloseBtn", this, [this] { OnCloseBtn(); });
    m_Pages = eng::Handle<eng::GameObject>(widgets.Object("m_Pages"));
    BindToggles();
    BindSwipe();
    RegisterEvents();
}

void PQGameplayPanel::BindToggles() {
    m_ToggleGroupList.clear();
    eng::GameObject* row = WidgetBinder(gameObject()).Object("m_ToggleGroupList");
    if (!row) return;
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        eng::Toggle* toggle = row->child(i)->GetComponent<eng::Toggle>();
        if (!toggle) continue;
        const int index = static_cast<int>(m_ToggleGroupList.size());
        eng::Handle<PQGameplayPanel> self(this);
        toggle->onValueChanged.Add([self, index](bool on) {
            if (PQGameplayPanel* panel = self.Get()) panel->OnToggleChanged(index, on);
        });
        m_ToggleGroupList.emplace_back(toggle);
    }
}

void PQGameplayPanel::BindSwipe() {
    eng::GameObject* area = m_Pages.Get();
    if (!area) return;
    PageSwipe* swipe = area->GetComponent<PageSwipe>();
    if (!swipe) swipe = area->AddComponent<PageSwipe>();
    eng::Handle<PQGameplayPanel> self(this);
    swipe->onStep = [self](int step) {
        if (!self.Get()) return;
        PlayerInfoData& info = PlayerInfoData::instance();
        info.SetGameplayIndex(info.GameplayIndex() + step);
    };
}

void PQGameplayPanel::RegisterEvents() {
    if (m_Registered) return;
    m_Registered = true;
    EventSystem::Register(PQEventDefine::PQGameplayIndexEvent,
                          EventHandler::Bind(this, "GameplayIndex", [this](const std::any&) { OnGameplayIndex(); }));
}

void PQGameplayPanel::CancelEvents() {
    if (!m_Registered) return;
    m_Registered = false;
    EventSystem::Cancel(PQEventDefine::PQGameplayIndexEvent, EventHandler::Bind(this, "GameplayIndex", [](const std::any&) {}));
}

void PQGameplayPanel::OnDestroy() { CancelEvents(); }

// --- pages ----------------------------------------------------------------------------

void PQGameplayPanel::OnShow(const std::any& param) {
    DialogPanel::OnShow(param);
    m_CurrentPage = -1;
    PlayerInfoData::instance().SetGameplayIndex(0);
    OnGameplayIndex();
}

void PQGameplayPanel::OnGameplayIndex() {
    const int index = ToggleIndexFor(PlayerInfoData::instance().GameplayIndex(), static_cast<int>(m_ToggleGroupList.size()));
    if (index < 0) return;
    if (eng::Toggle* toggle = m_ToggleGroupList[static_cast<std::size_t>(index)].Get()) toggle->SetIsOnWithoutNotify(true);
    ShowPage(index);
}

void PQGameplayPanel::OnToggleChanged(int index, bool on) {
    if (!on) return;
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    PlayerInfoData::instance().SetGameplayIndex(index);
    ShowPage(index);
}

void PQGameplayPanel::ShowPage(int index) {
    eng::GameObject* pages = m_Pages.Get();
    if (!pages || index == m_CurrentPage) return;
    const int from = m_CurrentPage;
    m_CurrentPage = index;
    for (std::size_t i = 0; i < pages->childCount(); ++i) pages->child(i)->SetActive(static_cast<int>(i) == index);
    if (index < 0 || static_cast<std::size_t>(index) >= pages->childCount()) return;
    // The new page slides in from the side it was turned from.
    eng::GameObject* page = pages->child(static_cast<std::size_t>(index));
    m_PageFade.Kill();
    m_PageSlide.Kill();
    const float side = from < 0 ? 0.0f : (index > from ? kPageInOffset : -kPageInOffset);
    page->SetLocalPosition({side, page->localPosition().y});
    m_PageSlide = eng::Tweens::LocalMoveX(page, 0.0f, kPageInSeconds).SetEase(eng::Ease::OutQuad).SetUpdate(true);
    if (eng::CanvasGroup* group = page->GetComponent<eng::CanvasGroup>()) {
        group->SetAlpha(from < 0 ? 1.0f : 0.0f);
        m_PageFade = eng::Tweens::Fade(group, 1.0f, kPageInSeconds).SetUpdate(true);
    }
}

// --- close ----------------------------------------------------------------------------

void PQGameplayPanel::OnCloseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    StaticDataProcess& record = StaticDataProcess::instance();
    if (record._StaticJsonData.IsFirstOpen) {
        record._StaticJsonData.IsFirstOpen = false;
        record.SaveData();
    } else {
        EventSystem::Broadcast(PQUIEventDefine::PQ_UI_Settingpanel, true);
    }
    Hide();
}
