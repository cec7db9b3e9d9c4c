#pragma once
// The settings dialog: three toggles (sound effects, music, vibration), three on/off
// buttons (always English, the joker switch, draw three), the way to the how-to-play
// guide and to the rating prompt, and a close button that lets a paused game go on.
// Every change is written into the game-wide flags and saved at once.
//
// The toggles are crossed over on purpose: m_MusicToggle switches the sound effects
// (IsRadioOn) and m_SoundToggle the music (IsVoice); the labels in the layout say which
// is which. An on/off button has two children, "on" and "off", exactly one of them shown.
//
// The draw mode cannot change while a game screen is open (the sibling "PQGamePanel" is
// active): the button then does nothing. English off returns to the language the device
// had when the game started, not to the one shown before English was switched on.
#include <any>

#include "platform/core/Handle.h"
#include "screens/home/IBackKeyHandler.h"
#include "screens/widgets/DialogPanel.h"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

class PQSettingPanel : public eng::ComponentOf<PQSettingPanel, DialogPanel>, public IBackKeyHandler {
public:
    static constexpr const char* kTypeName = "PQSettingPanel";
    static constexpr const char* kOnChild = "on";
    static constexpr const char* kOffChild = "off";
    static constexpr const char* kGamePanelName = "PQGamePanel";

    eng::Handle<eng::Toggle> m_MusicToggle;  // the sound effects
    eng::Handle<eng::Toggle> m_SoundToggle;  // the music
    eng::Handle<eng::Toggle> m_ShakeToggle;
    eng::Handle<eng::Button> m_UseEnBtn;
    eng::Handle<eng::Button> m_JokerButtonBtn;
    eng::Handle<eng::Button> m_3CardsBtn;
    eng::Handle<eng::Button> m_GameplayBtn;
    eng::Handle<eng::Button> m_RateBtn;
    eng::Handle<eng::Button> m_SettingCloseBtn;

    // Shows "on" or "off" under an on/off button (after a click sound).
    static void FreshBtnStatus(eng::Button* btn, bool isuse);

    // The control actions, as the widgets call them.
    void OnMusicToggle(bool on);
    void OnSoundToggle(bool on);
    void OnShakeToggle(bool on);
    void OnUseEnBtn();
    void OnJokerBtn();
    void On3CardsBtn();
    void OnGameplayBtn();
    void OnRateBtn();
    void OnCloseBtn();

    void OnAwake() override;
    void OnShow(const std::any& param) override;
    void OnBackKey() override;

private:
    void BindWidgets();
    bool GameScreenOpen() const;
    static void SelectLanguage(const std::string& code);
    static void Save();
};
