/*
 * Links the settings widgets to the static flags in PQGameConst. OnAwake binds the widgets to
 * their handlers, and OnShow copies the flags back into the widgets. The toggles and on/off
 * buttons set or flip a flag and call Save. The remaining buttons broadcast show and hide events
 * for panels. Closing, by button or back key, also tells PQGameManager to continue the game.
 */
#include "screens/settings/PQSettingPanel.h"

#include <string>

#include "framework/audio/SoundObject.h"
#include "framework/events/EventSystem.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/manager/PQGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "progress/settings/PQSettingManager.h"
#include "progress/sounds/PQSoundManager.h"
#include "screens/widgets/WidgetBinder.h"

using Framework::EventSystem;
using UI = PQUIEventDefine;

namespace {

void Click() { GameCoreServices::PlaySound(PQGameDefine::btnclick); }

void ShowToggle(eng::Toggle* toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

}  // namespace

// --- creation -------------------------------------------------------------------------

void PQSettingPanel::OnAwake() {
    DialogPanel::OnAwake();
    BindWidgets();
}

void PQSettingPanel::BindWidgets() {
    // The strings are the names the binder looks widgets up by, so a widget renamed in the layout
    // has to be renamed here too.
    const WidgetBinder widgets(gameObject());
    m_MusicToggle = widgets.Changed("m_MusicToggle", this, [this](bool on) { OnMusicToggle(on); });
    m_SoundToggle = widgets.Changed("m_SoundToggle", this, [this](bool on) { OnSoundToggle(on); });
    m_ShakeToggle = widgets.Changed("m_ShakeToggle", this, [this](bool on) { OnShakeToggle(on); });
    m_UseEnBtn = widgets.Click("m_UseEnBtn", this, [this] { OnUseEnBtn(); });
    m_JokerButtonBtn = widgets.Click("m_JokerButtonBtn", this, [this] { OnJokerBtn(); });
    m_3CardsBtn = widgets.Click("m_3CardsBtn", this, [this] { On3CardsBtn(); });
    m_GameplayBtn = widgets.Click("m_GameplayBtn", this, [this] { OnGameplayBtn(); });
    m_RateBtn = widgets.Click("m_RateBtn", this, [this] { OnRateBtn(); });
    m_SettingCloseBtn = widgets.Click("m_SettingCloseBtn", this, [this] { OnCloseBtn(); });
}

// --- show -----------------------------------------------------------------------------

// The toggles show the flags without acting on them: showing the dialog must not
// restart the music.
void PQSettingPanel::OnShow(const std::any& param) {
    DialogPanel::OnShow(param);
    ShowToggle(m_MusicToggle.Get(), PQGameConst::IsRadioOn);
    ShowToggle(m_SoundToggle.Get(), PQGameConst::IsVoice);
    ShowToggle(m_ShakeToggle.Get(), PQGameConst::IsShake);
    FreshBtnStatus(m_3CardsBtn.Get(), PQGameConst::Is3CardMode);
    FreshBtnStatus(m_JokerButtonBtn.Get(), PQGameConst::IsCanUseJoker);
    FreshBtnStatus(m_UseEnBtn.Get(), PQGameConst::IsUseEn);
}

void PQSettingPanel::FreshBtnStatus(eng::Button* btn, bool isuse) {
    Click();
    if (!btn) return;
    eng::GameObject* object = btn->gameObject();
    // The two children get opposite states, so one call both shows the right face and hides the
    // other. Each is checked on its own, so a button with only one of them still has that one
    // updated.
    if (eng::GameObject* on = object->FindChild(kOnChild)) on->SetActive(isuse);
    if (eng::GameObject* off = object->FindChild(kOffChild)) off->SetActive(!isuse);
}

// --- toggles --------------------------------------------------------------------------

void PQSettingPanel::OnMusicToggle(bool on) {
    Click();
    // Save passes no values along, so the flag must already hold the new state when it is called.
    // The other handlers keep the same order.
    PQGameConst::IsRadioOn = on;
    Save();
}

void PQSettingPanel::OnSoundToggle(bool on) {
    Click();
    PQGameConst::IsVoice = on;
    PQSoundManager* sounds = PQSoundManager::instance();
    Framework::SoundObject* music = sounds->GetBGSoundObject().Get();
    // Off stops the current sound object, if there is one. On replays that object when it still
    // exists and asks for fresh background music only when there is none. The flag is set above,
    // before these calls, so code they reach that reads IsVoice sees the new state.
    if (!on) {
        if (music) music->Stop(false);
    } else if (music) {
        music->Replay();
    } else {
        sounds->PlayBackgroundMusic();
    }
    Save();
}

void PQSettingPanel::OnShakeToggle(bool on) {
    Click();
    PQGameConst::IsShake = on;
    Save();
}

// --- on/off buttons -------------------------------------------------------------------

void PQSettingPanel::OnUseEnBtn() {
    Click();
    PQGameConst::IsUseEn = !PQGameConst::IsUseEn;
    FreshBtnStatus(m_UseEnBtn.Get(), PQGameConst::IsUseEn);
    // With an initialLocale of "de", switching English on selects "en" and switching it off
    // selects "de" again.
    SelectLanguage(PQGameConst::IsUseEn ? std::string("en") : PQGameManager::instance()->initialLocale);
    Save();
    // Sent last, so listeners run after the locale has been selected and the flag saved.
    EventSystem::Broadcast(PQEventDefine::PQUpdateLanguageEvent);
}

// Selects a locale only if its code is in the available list. The comparison is exact: "en" does
// not match an entry "en-US". Without a match the current locale stays and a warning is logged;
// the caller is not told and carries on.
void PQSettingPanel::SelectLanguage(const std::string& code) {
    for (const std::string& available : GameCoreServices::AvailableLocaleCodes()) {
        if (available == code) {
            GameCoreServices::SelectLocale(code);
            return;
        }
    }
    eng::Log::Warning("Locale with code " + code + " not found!");
}

void PQSettingPanel::OnJokerBtn() {
    Click();
    PQGameConst::IsCanUseJoker = !PQGameConst::IsCanUseJoker;
    FreshBtnStatus(m_JokerButtonBtn.Get(), PQGameConst::IsCanUseJoker);
    Save();
}

void PQSettingPanel::On3CardsBtn() {
    Click();
    // Leaves before the flag is flipped, so the flag, the button's face and the saved data stay in
    // step. Only the click sound is heard.
    if (GameScreenOpen()) return;
    PQGameConst::Is3CardMode = !PQGameConst::Is3CardMode;
    FreshBtnStatus(m_3CardsBtn.Get(), PQGameConst::Is3CardMode);
    Save();
}

// Finds the game screen among the children of this dialog's own parent, so it relies on both being
// siblings. No parent, or no child of that name, counts as not open.
bool PQSettingPanel::GameScreenOpen() const {
    const eng::GameObject* parent = gameObject()->parent();
    const eng::GameObject* game = parent ? parent->FindChild(kGamePanelName) : nullptr;
    return game && game->activeSelf();
}

// --- the other screens ----------------------------------------------------------------

void PQSettingPanel::OnGameplayBtn() {
    Click();
    // Unlike OnCloseBtn, the two handlers that lead to another panel do not call GameContinue
    // themselves.
    EventSystem::Broadcast(UI::PQ_UI_GameplayPanel, true);
    EventSystem::Broadcast(UI::PQ_UI_Settingpanel, false);
}

void PQSettingPanel::OnRateBtn() {
    Click();
    EventSystem::Broadcast(UI::PQ_UI_RatePanel, true);
    EventSystem::Broadcast(UI::PQ_UI_Settingpanel, false);
}

void PQSettingPanel::OnCloseBtn() {
    Click();
    EventSystem::Broadcast(UI::PQ_UI_Settingpanel, false);
    PQGameManager::instance()->GameContinue();
}

void PQSettingPanel::OnBackKey() {
    // A further back press while the dialog is closing would broadcast the hide event and call
    // GameContinue a second time.
    if (!IsClosing()) OnCloseBtn();
}

void PQSettingPanel::Save() { PQSettingManager::instance().SaveData(); }
