/*
 * Runs the tab bar of the themes screen and places its groups for the screen's shape. OnAwake
 * binds the widgets and then shifts the layout once. OnShow wakes and refreshes the selectors,
 * then leaves only the current tab's one showing. Toggle changes come in through OnTabToggle,
 * which updates the icons and hands over to ShowSelector. The tab's number is the shared index
 * into icons and selectors.
 */
#include "screens/themes/PQMainThemePanel.h"

#include <sstream>

#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "game/state/GameCoreServices.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::BaseUI;

// Each limit belongs to the band above it, so exactly 0.49 already gets the second set. The values
// follow the field order background, title, cards, tabBar, selectors. For example, 1080 x 2400
// gives 0.45 and moves nothing; 1080 x 1920 gives 0.5625 and moves the title by 80 and the cards
// by 150; 1536 x 2048 gives 0.75 and takes the last set.
PQMainThemePanel::LayoutOffsets PQMainThemePanel::OffsetsFor(double r) {
    if (r < 0.49) return {};
    if (r < 0.57) return {0, 80, 150, 100, 150};
    if (r < 0.63) return {30, 120, 250, 120, 200};
    return {20, 100, 100, 100, 200};
}

// --- creation -------------------------------------------------------------------------

void PQMainThemePanel::OnAwake() {
    BaseUI::OnAwake();
    // Must come before ApplyLayout, which reaches the groups through the handles bound here and
    // skips those that are empty.
    BindWidgets();
    ApplyLayout();
}

// A selector binds its widgets when it first comes up; each is brought up once here so
// that all of them can fill the stage from the start.
void PQMainThemePanel::WakeSelectors() {
    for (ThemeSelectorPanel* selector : Selectors()) {
        if (selector && !selector->isAwake()) selector->Show();
    }
}

void PQMainThemePanel::BindWidgets() {
    const WidgetBinder widgets(gameObject());
    m_ThemeCloseBtn = widgets.Click("m_ThemeCloseBtn", this, [this] { OnCloseBtn(); });
    m_BackGroundToggle = widgets.Changed("m_BackGroundToggle", this, [this](bool on) { OnTabToggle(Tab::BackGround, on); });
    m_CardFaceToggle = widgets.Changed("m_CardFaceToggle", this, [this](bool on) { OnTabToggle(Tab::CardFace, on); });
    m_CardBackToggle = widgets.Changed("m_CardBackToggle", this, [this](bool on) { OnTabToggle(Tab::CardBack, on); });
    m_EffectToggle = widgets.Changed("m_EffectToggle", this, [this](bool on) { OnTabToggle(Tab::Effect, on); });
    m_BackGroundToggleIcon = widgets.Get<eng::Image>("m_BackGroundToggleIcon");
    m_CardFaceToggleIcon = widgets.Get<eng::Image>("m_CardFaceToggleIcon");
    m_CardBackToggleIcon = widgets.Get<eng::Image>("m_CardBackToggleIcon");
    m_EffectToggleIcon = widgets.Get<eng::Image>("m_EffectToggleIcon");
    m_PQThemeBackGroundPanel = widgets.Get<ThemeSelectorPanel>("PQThemeBackGroundPanel");
    m_PQThemeCardFacePanel = widgets.Get<ThemeSelectorPanel>("PQThemeCardFacePanel");
    m_PQThemeCardBackPanel = widgets.Get<ThemeSelectorPanel>("PQThemeCardBackPanel");
    m_PQThemeParticleSelectPanel = widgets.Get<ThemeSelectorPanel>("PQThemeParticleSelectPanel");
    m_CardsTrans = eng::Handle<eng::GameObject>(widgets.Object("m_CardsTrans"));
    m_TitleTextTrans = eng::Handle<eng::GameObject>(widgets.Object("m_TitleTextTrans"));
    m_BgImgTrans = eng::Handle<eng::GameObject>(widgets.Object("m_BgImgTrans"));
}

namespace {

// Adds to the present position rather than setting a fixed one, so applying the layout twice would
// move everything twice as far.
void MoveUp(eng::GameObject* object, float amount) {
    if (!object || amount == 0) return;
    const eng::Vec2 at = object->localPosition();
    object->SetLocalPosition({at.x, at.y + amount});
}

eng::GameObject* ObjectOf(const eng::Component* component) { return component ? component->gameObject() : nullptr; }

}  // namespace

void PQMainThemePanel::ApplyLayout() {
    const double r = static_cast<double>(eng::Screen::width()) / static_cast<double>(eng::Screen::height());
    std::ostringstream line;
    line << LOG_ASPECT_RATIO << r;
    eng::Log::Info(line.str());
    const LayoutOffsets offsets = OffsetsFor(r);
    MoveUp(m_BgImgTrans.Get(), offsets.background);
    MoveUp(m_TitleTextTrans.Get(), offsets.title);
    // The close button uses the title's offset, which keeps the two level with each other.
    MoveUp(ObjectOf(m_ThemeCloseBtn.Get()), offsets.title);
    MoveUp(m_CardsTrans.Get(), offsets.cards);
    // Moves the toggle's parent, so whatever else sits under that parent moves along with it.
    if (eng::GameObject* toggle = ObjectOf(m_BackGroundToggle.Get())) MoveUp(toggle->parent(), offsets.tabBar);
    for (ThemeSelectorPanel* selector : Selectors()) MoveUp(ObjectOf(selector), offsets.selectors);
}

// --- show -----------------------------------------------------------------------------

void PQMainThemePanel::OnShow(const std::any& param) {
    BaseUI::OnShow(param);
    // Waking calls Show on each selector that is not awake yet, so several may be visible for a
    // moment. The refresh needs them bound, and ShowSelector at the end hides all but the current
    // one.
    WakeSelectors();
    for (ThemeSelectorPanel* selector : Selectors()) {
        if (selector) selector->Refresh();
    }
    ShowSelector(currentTab());
}

// --- tabs -----------------------------------------------------------------------------

eng::Toggle* PQMainThemePanel::ToggleOf(Tab tab) const {
    switch (tab) {
        case Tab::BackGround: return m_BackGroundToggle.Get();
        case Tab::CardFace: return m_CardFaceToggle.Get();
        case Tab::CardBack: return m_CardBackToggle.Get();
        case Tab::Effect: return m_EffectToggle.Get();
    }
    return nullptr;
}

// The order here and in Selectors must match the values of Tab, because the loops compare the
// array index with the tab's number.
std::array<eng::Image*, PQMainThemePanel::kTabCount> PQMainThemePanel::Icons() const {
    return {m_BackGroundToggleIcon.Get(), m_CardFaceToggleIcon.Get(), m_CardBackToggleIcon.Get(), m_EffectToggleIcon.Get()};
}

std::array<ThemeSelectorPanel*, PQMainThemePanel::kTabCount> PQMainThemePanel::Selectors() const {
    return {m_PQThemeBackGroundPanel.Get(), m_PQThemeCardFacePanel.Get(), m_PQThemeCardBackPanel.Get(),
            m_PQThemeParticleSelectPanel.Get()};
}

// Backgrounds are not tested, being the answer when no other toggle is on. Should several be on,
// the first in this list wins.
PQMainThemePanel::Tab PQMainThemePanel::currentTab() const {
    for (Tab tab : {Tab::CardFace, Tab::CardBack, Tab::Effect}) {
        if (const eng::Toggle* toggle = ToggleOf(tab); toggle && toggle->isOn()) return tab;
    }
    return Tab::BackGround;
}

void PQMainThemePanel::OnTabToggle(Tab tab, bool on) {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    // A toggle going off changes nothing here; the one going on sets all four icons and selectors
    // itself.
    if (!on) return;
    const std::array<eng::Image*, kTabCount> icons = Icons();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Icons of the other tabs are shrunk to nothing instead of being deactivated. For CardBack
        // the scales are 0, 0, 1, 0.
        const float scale = i == static_cast<std::size_t>(tab) ? 1.0f : 0.0f;
        if (icons[i]) icons[i]->gameObject()->SetLocalScale({scale, scale});
    }
    ShowSelector(tab);
}

void PQMainThemePanel::ShowSelector(Tab tab) {
    const std::array<ThemeSelectorPanel*, kTabCount> selectors = Selectors();
    for (std::size_t i = 0; i < selectors.size(); ++i) {
        if (!selectors[i]) continue;
        if (i == static_cast<std::size_t>(tab)) {
            selectors[i]->Show();
        } else {
            selectors[i]->Hide();
        }
    }
}

void PQMainThemePanel::OnCloseBtn() {
    GameCoreServices::PlaySound(PQGameDefine::btnclick);
    Framework::EventSystem::Broadcast(PQEventDefine::PQThemePanelClose);
}
