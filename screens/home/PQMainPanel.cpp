/*
 * Drives the tab bar of the menu screen and the panels behind it. Awakening binds the widgets and
 * subscribes to two events; a show then picks a tab by switching its toggle on. The toggle
 * callbacks lead to OnTabToggle, the one place that changes the visible panel, the grown marker
 * and the label opacity, so the toggles themselves hold the current tab and no separate copy is
 * kept. Widgets are held as handles and checked for null at each use, so a layout lacking one
 * loses just that piece.
 */
#include "screens/home/PQMainPanel.h"

#include <array>

#include "ads/GoogleAdMobManager.h"
#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Toggle.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::BaseUI;
using Framework::EventSystem;

namespace {

// Any nonzero entry counts as locked, and an empty watch list gives false. The range test must
// stay ahead of the array read: with nine entries, the list {8, 9, 10} reads entry 8 and skips 9
// and 10.
template <std::size_t N>
bool AnyLocked(const std::array<int, N>& locks, const std::vector<int>& watched) {
    for (int index : watched) {
        if (index >= 0 && static_cast<std::size_t>(index) < N && locks[static_cast<std::size_t>(index)] != 0) return true;
    }
    return false;
}

}  // namespace

bool PQMainPanel::AnyWatchedLocked(const std::vector<int>& cardBacks, const std::vector<int>& backgrounds) {
    return AnyLocked(PQGameConst::CardBgLockStatuArr, cardBacks) || AnyLocked(PQGameConst::ThemeBgLockStatuArr, backgrounds);
}

// Runs on each show and on PQFreshThemePoint. Code that changes a lock array while the menu stays
// open has to broadcast that event, or the dot keeps its old state.
void PQMainPanel::UpdateThemePoint() {
    if (eng::Image* dot = m_ThemePointImg.Get()) {
        dot->gameObject()->SetActive(AnyWatchedLocked(m_CheckCardBackList, m_CheckThemeBackList));
    }
}

// --- creation -------------------------------------------------------------------------

void PQMainPanel::OnAwake() {
    BaseUI::OnAwake();
    BindWidgets();
    RegisterEvents();
}

void PQMainPanel::BindWidgets() {
    const WidgetBinder widgets(gameObject());
    m_PQMainHomePanel = widgets.Get<BaseUI>("PQMainHomePanel");
    m_PQMainThemePanel = widgets.Get<BaseUI>("PQMainThemePanel");
    m_PQMainTravelPanel = widgets.Get<BaseUI>("PQMainTravelPanel");
    m_PQMainHomeToggle = widgets.Changed("m_PQMainHomeToggle", this, [this](bool on) { OnTabToggle(Tab::Home, on); });
    m_PQMainThemeToggle = widgets.Changed("m_PQMainThemeToggle", this, [this](bool on) { OnTabToggle(Tab::Theme, on); });
    m_PQMainTravelToggle = widgets.Changed("m_PQMainTravelToggle", this, [this](bool on) { OnTabToggle(Tab::Travel, on); });
    m_HomeSelectIcon = widgets.Get<eng::Image>("m_HomeSelectIcon");
    m_ThemeSelectIcon = widgets.Get<eng::Image>("m_ThemeSelectIcon");
    m_TravelSelectIcon = widgets.Get<eng::Image>("m_TravelSelectIcon");
    m_HomeSelectText = widgets.Get<eng::Text>("m_HomeSelectText");
    m_ThemeSelectText = widgets.Get<eng::Text>("m_ThemeSelectText");
    m_TravelSelectText = widgets.Get<eng::Text>("m_TravelSelectText");
    m_ThemePointImg = widgets.Get<eng::Image>("m_ThemePointImg");
    // The colours are read here, before DimLabels first changes a label's alpha, so they keep the
    // values of the layout.
    if (eng::Text* label = m_HomeSelectText.Get()) HomeColor = label->color();
    if (eng::Text* label = m_ThemeSelectText.Get()) ThemeColor = label->color();
    if (eng::Text* label = m_TravelSelectText.Get()) TravelColor = label->color();
}

void PQMainPanel::RegisterEvents() {
    m_Listeners.Listen(PQEventDefine::PQThemePanelClose, this, "ThemePanelClose", [this](const std::any&) {
        GameCoreServices::PlaySound(PQGameDefine::btnclick);
        if (eng::Toggle* home = m_PQMainHomeToggle.Get()) home->SetIsOn(true);
    });
    m_Listeners.Listen(PQEventDefine::PQFreshThemePoint, this, "FreshThemePoint",
                       [this](const std::any&) { UpdateThemePoint(); });
}

// The listeners capture this panel, so they must not outlive it.
void PQMainPanel::OnDestroy() { m_Listeners.CancelAll(); }

// --- show -----------------------------------------------------------------------------

void PQMainPanel::OnShow(const std::any& param) {
    BaseUI::OnShow(param);
    OfferRating();
    PQGameManager::instance()->currentState = GameState::None;
    GoogleAdMobManager::Instance()->ShowBannerView(true);
    // The flag is read but not cleared here, so later shows keep choosing the travel tab until it
    // changes elsewhere.
    const Tab tab = PQGameConst::IsLevelGame ? Tab::Travel : Tab::Home;
    if (eng::Toggle* toggle = ToggleOf(tab)) toggle->SetIsOn(true);
    UpdateThemePoint();
}

void PQMainPanel::OfferRating() {
    PlayerInfoData& info = PlayerInfoData::instance();
    // A play count of 0 or 1 is too early; 2 is the first that passes.
    if (info.playtimes <= 1 || info.isshowRate || PQLocalDataManager::instance().PQIsRate()) return;
    // Set before the broadcast, so that a further show finds the offer already made.
    info.isshowRate = true;
    EventSystem::Broadcast(PQUIEventDefine::PQ_UI_RatePanel, true);
}

// --- tabs -----------------------------------------------------------------------------

eng::Toggle* PQMainPanel::ToggleOf(Tab tab) const {
    switch (tab) {
        case Tab::Home: return m_PQMainHomeToggle.Get();
        case Tab::Theme: return m_PQMainThemeToggle.Get();
        case Tab::Travel: return m_PQMainTravelToggle.Get();
    }
    return nullptr;
}

// Home needs no test of its own, being the answer whenever neither other toggle is on.
PQMainPanel::Tab PQMainPanel::currentTab() const {
    for (Tab tab : {Tab::Theme, Tab::Travel}) {
        if (const eng::Toggle* toggle = ToggleOf(tab); toggle && toggle->isOn()) return tab;
    }
    return Tab::Home;
}

void PQMainPanel::OnTabToggle(Tab tab, bool on) {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // A toggle being switched off also reports here; it gets the click sound, but the tab switched
    // on does the rest.
    if (!on) return;
    ShowTab(tab);
    GrowMarker(tab);
    DimLabels(tab);
}

void PQMainPanel::ShowTab(Tab tab) {
    // Indexed by the Tab value, so the order must match the enum: Home 0, Theme 1, Travel 2. The
    // marker and label arrays below depend on the same order.
    const std::array<BaseUI*, 3> panels = {m_PQMainHomePanel.Get(), m_PQMainThemePanel.Get(), m_PQMainTravelPanel.Get()};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (!panels[i]) continue;
        if (i == static_cast<std::size_t>(tab)) {
            panels[i]->Show();
        } else {
            panels[i]->Hide();
        }
    }
}

void PQMainPanel::GrowMarker(Tab tab) {
    const std::array<eng::Image*, 3> markers = {m_HomeSelectIcon.Get(), m_ThemeSelectIcon.Get(), m_TravelSelectIcon.Get()};
    for (eng::Image* marker : markers) {
        if (!marker) continue;
        // A tween still running from a quick earlier switch would go on writing the scale and
        // bring back a marker just set to zero.
        eng::TweenManager::Instance().KillTweensOf(marker->gameObject());
        marker->gameObject()->SetLocalScale({0, 0});
    }
    if (eng::Image* chosen = markers[static_cast<std::size_t>(tab)]) {
        // OutBack overshoots full size briefly before settling at 1.
        eng::Tweens::Scale(chosen->gameObject(), 1.0f, kMarkerGrowSeconds).SetEase(eng::Ease::OutBack);
    }
}

void PQMainPanel::DimLabels(Tab tab) {
    const std::array<eng::Text*, 3> labels = {m_HomeSelectText.Get(), m_ThemeSelectText.Get(), m_TravelSelectText.Get()};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i]) labels[i]->SetAlpha(i == static_cast<std::size_t>(tab) ? 1.0f : kDimmedLabelAlpha);
    }
}
