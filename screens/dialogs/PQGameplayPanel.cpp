/*
 * Runs the paged guide around one shared value, the page index in PlayerInfoData. A tapped toggle
 * writes that index and shows its page, while a change made elsewhere arrives as
 * PQGameplayIndexEvent, which sets the matching toggle and shows the page. Both ways end in
 * ShowPage, which ignores the page already up, so a change that comes back through the event does
 * no harm. Closing either clears the first-opening flag or brings the settings back.
 */
#include "screens/dialogs/PQGameplayPanel.h"

#include <algorithm>

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "progress/tables/StaticDataProcess.h"
#include "screens/widgets/ScrollViewContronl.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventSystem;

int PQGameplayPanel::ToggleIndexFor(int index, int toggleCount) {
    // With no toggles the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; -1 tells the caller there is nothing to select. With four toggles, index 7 gives 3
    // and index -2 gives 0.
    if (toggleCount <= 0) return -1;
    return std::clamp(index, 0, toggleCount - 1);
}

// --- creation -------------------------------------------------------------------------

void PQGameplayPanel::OnAwake() {
    DialogPanel::OnAwake();
    const WidgetBinder widgets(gameObject());
    m_CloseBtn = widgets.Click("m_CloseBtn", this, [this] { OnCloseBtn(); });
    m_Pages = eng::Handle<eng::GameObject>(widgets.Object("m_Pages"));
    // BindSwipe looks for the swipe through m_Pages, so that handle is set first. The event is
    // registered last, when the toggles and pages it works on are bound.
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
        // Counts the toggles found so far, not the children, so a child without a Toggle leaves no
        // gap in the page numbers. It equals the position the toggle gets in the list below.
        const int index = static_cast<int>(m_ToggleGroupList.size());
        // The callback is stored in the toggle and reaches the panel through a handle, so a call
        // after the panel is gone does nothing.
        eng::Handle<PQGameplayPanel> self(this);
        toggle->onValueChanged.Add([self, index](bool on) {
            if (PQGameplayPanel* panel = self.Get()) panel->OnToggleChanged(index, on);
        });
        m_ToggleGroupList.emplace_back(toggle);
    }
}

void PQGameplayPanel::BindSwipe() {
    eng::GameObject* strip = m_Pages.Get();
    // The swipe sits on the parent of the strip, the area the strip moves in. If it is not found,
    // the null handle makes ShowPage return early, while the toggles still change the index.
    ScrollViewContronl* swipe = strip && strip->parent() ? strip->parent()->GetComponent<ScrollViewContronl>() : nullptr;
    if (!swipe) eng::Log::Error("The how-to-play guide has no page swipe around m_Pages; its pages do not move");
    m_PageSwipe = eng::Handle<ScrollViewContronl>(swipe);
}

void PQGameplayPanel::RegisterEvents() {
    m_Listeners.Listen(PQEventDefine::PQGameplayIndexEvent, this, "GameplayIndex",
                       [this](const std::any&) { OnGameplayIndex(); });
}

// The listener captures this panel directly, so it must be cancelled before the panel goes.
void PQGameplayPanel::OnDestroy() { m_Listeners.CancelAll(); }

// --- pages ----------------------------------------------------------------------------

void PQGameplayPanel::OnShow(const std::any& param) {
    DialogPanel::OnShow(param);
    // Makes ShowPage treat the next page as an opening one, even if page 0 was up when the guide
    // last closed.
    m_CurrentPage = -1;
    PlayerInfoData::instance().SetGameplayIndex(0);
    // Called directly because setting the index to 0 changes nothing when it was 0 already. If the
    // event has run as well, ShowPage finds the page up and returns.
    OnGameplayIndex();
}

void PQGameplayPanel::OnGameplayIndex() {
    const int index = ToggleIndexFor(PlayerInfoData::instance().GameplayIndex(), static_cast<int>(m_ToggleGroupList.size()));
    if (index < 0) return;
    // Setting the toggle without notice keeps OnToggleChanged from playing the click sound and
    // writing the index for a change the player did not tap.
    if (eng::Toggle* toggle = m_ToggleGroupList[static_cast<std::size_t>(index)].Get()) toggle->SetIsOnWithoutNotify(true);
    ShowPage(index);
}

void PQGameplayPanel::OnToggleChanged(int index, bool on) {
    // A toggle that goes off reports here too; the page follows the one that goes on.
    if (!on) return;
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    PlayerInfoData::instance().SetGameplayIndex(index);
    ShowPage(index);
}

void PQGameplayPanel::ShowPage(int index) {
    eng::GameObject* strip = m_Pages.Get();
    ScrollViewContronl* swipe = m_PageSwipe.Get();
    if (!strip || !swipe || index == m_CurrentPage) return;
    const bool opening = m_CurrentPage < 0;
    m_CurrentPage = index;
    // Pages further right need the strip further left: with a page size of 600, page 2 puts it at
    // x = -1200.
    const float x = -static_cast<float>(index) * swipe->pageSize;
    // The guide opens on its page at once; later turns glide there.
    if (opening) strip->SetLocalPosition({x, strip->localPosition().y});
    swipe->MoveTo(x);
}

// --- close ----------------------------------------------------------------------------

void PQGameplayPanel::OnBackKey() {
    // A second close during the closing would find the first-opening flag cleared already and
    // bring up the settings over the game.
    if (!IsClosing()) OnCloseBtn();
}

void PQGameplayPanel::OnCloseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    StaticDataProcess& record = StaticDataProcess::instance();
    if (record._StaticJsonData.IsFirstOpen) {
        // Cleared before SaveData so that the saved record holds the new value.
        record._StaticJsonData.IsFirstOpen = false;
        record.SaveData();
    } else {
        EventSystem::Broadcast(PQUIEventDefine::PQ_UI_Settingpanel, true);
    }
    Hide();
}
