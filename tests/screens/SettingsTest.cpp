// The settings dialog inside the root panel: each control with the flag it sets and
// what it saves, the music switch, English and the start-up language, the draw mode
// refused while a game screen is open, the guide, rate and close buttons, the back
// key, and the brightness slider.
#include <gtest/gtest.h>

#include <string>

#include "framework/audio/SoundObject.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/json/JsonRecord.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "progress/settings/PQSettingStatuJson.h"
#include "progress/sounds/PQSoundManager.h"
#include "screens/home/PQUIPanel.h"
#include "screens/settings/BrightnessSet.h"
#include "screens/settings/PQSettingPanel.h"
#include "tests/screens/ScreenFixture.h"

namespace screentest {
namespace {

using Framework::EventSystem;
using UI = PQUIEventDefine;

// Runs the settings dialog inside the real root layout, so that taps, events and the back key take
// the same path as in the game. Each test starts with the dialog open and an empty in-memory
// preference store.
class SettingsTest : public ScreenFixture {
public:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The settings are initialised before the root panel is loaded, so the dialog opens on
        // flags that are already set up.
        PQSettingManager::instance().OnInit();
        root = LoadScreen<PQUIPanel>("Prefabs/UI/PQUIPanel");
        ASSERT_NE(root, nullptr);
        root->UIInit();
        root->Show();
        Wait(0.2f);
        settings = Open();
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override {
        // The slider test changes the brightness of the device, so it is put back to full for
        // whatever runs next.
        eng::Device::SetBrightness(1.0f);
        ScreenFixture::TearDown();
    }

    // Opens the dialog by its event and runs 24 frames (0.4 s at 60 a second) before the tests tap
    // on it. Gives null if the root panel holds no PQSettingPanel, which SetUp checks for.
    PQSettingPanel* Open() {
        EventSystem::Broadcast(UI::PQ_UI_Settingpanel, true);
        Wait(0.4f);
        return dynamic_cast<PQSettingPanel*>(root->m_PQSettingPanel.Get());
    }
    // A missing panel counts as not up. Otherwise the whole chain of parents must be active too,
    // not only the panel.
    bool Up(const Framework::BaseUI* panel) const { return panel && panel->gameObject()->activeInHierarchy(); }
    // Parses the saved text anew on each call, so the tests compare what was really stored and not
    // the flags in memory.
    static PQSettingStatuJson Stored() {
        PQSettingStatuJson record;
        eng::json::ReadRecord(eng::PlayerPrefs::GetString("SettingGameData"), record);
        return record;
    }
    // Reads the picture's own active state, which does not depend on the dialog being visible. The
    // button must have a child of the given name.
    static bool Shows(eng::Button* button, const char* child) { return button->gameObject()->FindChild(child)->activeSelf(); }

    PQUIPanel* root = nullptr;
    PQSettingPanel* settings = nullptr;
};

TEST_F(SettingsTest, EachControlSetsItsFlagAndSavesItAtOnce) {
    // Ties a control to the address of its live flag and to a reader for the matching saved field.
    // The readers capture nothing, which lets them be held as plain function pointers.
    struct Case {
        const char* control;
        bool* flag;
        bool (*stored)(const PQSettingStatuJson&);
    };
    const Case cases[] = {
        {"m_MusicToggle", &PQGameConst::IsRadioOn, [](const PQSettingStatuJson& r) { return r.IsOpenMusic; }},
        {"m_SoundToggle", &PQGameConst::IsVoice, [](const PQSettingStatuJson& r) { return r.IsOpenSound; }},
        {"m_ShakeToggle", &PQGameConst::IsShake, [](const PQSettingStatuJson& r) { return r.IsOpenShaKe; }},
        {"m_JokerButtonBtn", &PQGameConst::IsCanUseJoker, [](const PQSettingStatuJson& r) { return r.IsUseJoker; }},
        {"m_3CardsBtn", &PQGameConst::Is3CardMode, [](const PQSettingStatuJson& r) { return r.Is3Cards; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        eng::GameObject* control = settings->gameObject()->FindDescendant(c.control);
        // The starting value is read rather than assumed, so the case holds whichever way the flag
        // begins.
        const bool before = *c.flag;
        Tap(control);
        EXPECT_EQ(*c.flag, !before);
        EXPECT_EQ(c.stored(Stored()), !before);
        // Controls that are an eng::Button show their state with two child pictures, exactly one
        // of which may be active; the others have no such pictures to check here.
        if (auto* button = control->GetComponent<eng::Button>()) {
            EXPECT_EQ(Shows(button, "on"), !before);
            EXPECT_EQ(Shows(button, "off"), before);
        }
        // The second tap checks the way back and also leaves the flag as it was found for the next
        // case.
        Tap(control);
        EXPECT_EQ(*c.flag, before);
        EXPECT_EQ(c.stored(Stored()), before);
    }
}

TEST_F(SettingsTest, ShowingTheDialogShowsTheFlagsWithoutActingOnThem) {
    // The dialog is closed while the flags are changed behind its back, so the controls can only
    // pick up the new values by being shown again.
    EventSystem::Broadcast(UI::PQ_UI_Settingpanel, false);
    Wait(0.3f);
    PQGameConst::IsRadioOn = false;
    PQGameConst::IsShake = false;
    PQGameConst::Is3CardMode = true;
    PQGameConst::IsCanUseJoker = false;
    Open();
    EXPECT_FALSE(settings->m_MusicToggle->isOn());
    EXPECT_FALSE(settings->m_ShakeToggle->isOn());
    EXPECT_TRUE(Shows(settings->m_3CardsBtn.Get(), "on"));
    EXPECT_TRUE(Shows(settings->m_JokerButtonBtn.Get(), "off"));
    // Setting a toggle from code could run the same handler as a tap and write the record. The
    // store began empty, so a missing key proves that this did not happen.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("SettingGameData")) << "nothing changed, nothing saved";
}

TEST_F(SettingsTest, DrawThreeIsRefusedWhileAGameScreenIsOpen) {
    // The game screen opens while the dialog is already up, so the refusal has to be decided at
    // the moment of the tap.
    EventSystem::Broadcast(UI::PQ_UI_GamePanel, true);
    Wait(0.2f);
    Tap(settings->m_3CardsBtn->gameObject());
    EXPECT_FALSE(PQGameConst::Is3CardMode);
    EXPECT_TRUE(Shows(settings->m_3CardsBtn.Get(), "off"));
    // A refused tap must not write the record either, even with the old value.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("SettingGameData"));

    EventSystem::Broadcast(UI::PQ_UI_GamePanel, false);
    Wait(0.2f);
    Tap(settings->m_3CardsBtn->gameObject());
    EXPECT_TRUE(PQGameConst::Is3CardMode);
}

TEST_F(SettingsTest, EnglishOffRestoresTheStartUpLanguageNotTheOneShownBefore) {
    eng::Localization& text = eng::Localization::Instance();
    PQGameManager::instance()->initialLocale = "de";
    // Three different languages are in play: de at start-up, fr on screen and en from the switch.
    // That way the final de cannot be mistaken for a return to fr.
    ASSERT_TRUE(text.SelectLocale("fr"));  // shown before English was switched on
    int languageEvents = 0;
    EventSystem::Register(PQEventDefine::PQUpdateLanguageEvent,
                          Framework::EventHandler::Bind(this, "lang", [&languageEvents](const std::any&) { ++languageEvents; }));
    Tap(settings->m_UseEnBtn->gameObject());
    EXPECT_TRUE(PQGameConst::IsUseEn);
    EXPECT_EQ(text.selectedCode(), "en");
    EXPECT_TRUE(Stored().IsUseEn);
    Tap(settings->m_UseEnBtn->gameObject());
    EXPECT_FALSE(PQGameConst::IsUseEn);
    EXPECT_EQ(text.selectedCode(), "de");
    // One event for switching on and one for switching off.
    EXPECT_EQ(languageEvents, 2);

    // A start-up language the game does not have keeps the current one, with a warning.
    PQGameManager::instance()->initialLocale = "xx";
    Tap(settings->m_UseEnBtn->gameObject());
    // Cleared between the two taps, so the warning can only come from switching English off, when
    // the unknown code is looked up.
    eng::Log::ClearRecent();
    Tap(settings->m_UseEnBtn->gameObject());
    EXPECT_EQ(text.selectedCode(), "en");
    bool warned = false;
    for (const auto& line : eng::Log::Recent(50)) warned |= line.text == "Locale with code xx not found!";
    EXPECT_TRUE(warned);
    EventSystem::Cancel(PQEventDefine::PQUpdateLanguageEvent, Framework::EventHandler::Bind(this, "lang", [](const std::any&) {}));
}

TEST_F(SettingsTest, TheMusicSwitchStopsAndReplaysTheMusic) {
    eng::AudioSystem::Instance().UseSilent();
    // The flag is set directly, so the dialog is closed and opened again below to make the toggle
    // show it. Despite the names, it is m_SoundToggle with IsVoice that governs the background
    // music here, not m_MusicToggle.
    PQGameConst::IsVoice = true;
    PQSoundManager* sounds = PQSoundManager::instance();
    sounds->OnLoadRes();
    EventSystem::Broadcast(UI::PQ_UI_Settingpanel, false);
    Wait(0.3f);
    Open();
    // Has to hold before going on, because a tap on a toggle that is off would start the music
    // instead of stopping it.
    ASSERT_TRUE(settings->m_SoundToggle->isOn());
    Tap(settings->m_SoundToggle->gameObject());
    EXPECT_FALSE(sounds->GetBGSoundObject());
    // With no music player left, switching on starts the music of the chosen background.
    PQGameConst::PQBackGroundIconIndex = 10;
    Tap(settings->m_SoundToggle->gameObject());
    ASSERT_TRUE(sounds->GetBGSoundObject());
    EXPECT_EQ(sounds->GetBGSoundObject()->gameObject()->name(), "shengdan");
}

TEST_F(SettingsTest, GuideRateAndCloseOpenTheirScreensAndLeaveTheDialog) {
    struct Case {
        const char* button;
        int opens;
    };
    const Case cases[] = {{"m_GameplayBtn", UI::PQ_UI_GameplayPanel}, {"m_RateBtn", UI::PQ_UI_RatePanel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EventCounter events({c.opens, UI::PQ_UI_Settingpanel});
        Tap(settings->gameObject()->FindDescendant(c.button));
        Wait(0.3f);
        EXPECT_EQ(events[c.opens], 1);
        // The count alone would also accept a request to close, so the payload is checked as well.
        EXPECT_TRUE(events.LastFlag(c.opens));
        EXPECT_FALSE(Up(settings));
        // The opened screen is closed and the dialog brought back, so the next button can be
        // tapped with nothing over it.
        EventSystem::Broadcast(c.opens, false);
        Wait(0.3f);
        Open();
    }
}

TEST_F(SettingsTest, CloseAndTheBackKeyLetAPausedGameGoOn) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        // The paused state is set by hand with no game running, so only the change of state on
        // leaving the dialog is tested.
        PQGameManager::instance()->currentState = GameState::Paused;
        if (byKey) {
            PressBackKey();
        } else {
            Tap(settings->m_SettingCloseBtn->gameObject());
        }
        Wait(0.3f);
        EXPECT_FALSE(Up(settings));
        EXPECT_EQ(State(), GameState::GamePlay);
        // Both ways of closing leave the dialog hidden, so it is opened again for the next pass.
        Open();
    }
}

TEST_F(SettingsTest, BrightnessFollowsTheSliderButNeverGoesBlack) {
    auto* slider = settings->gameObject()->FindDescendant("m_Brightness")->GetComponent<eng::Slider>();
    EXPECT_FLOAT_EQ(eng::Device::brightness(), 1.0f) << "full brightness when it starts";
    // Pairs of slider value and expected brightness. A value of 0 is raised to kDarkest, while
    // 0.25 passes through unchanged, so the lower limit must not be above 0.25.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {0.0f, BrightnessSet::kDarkest}, {0.25f, 0.25f}, {1.0f, 1.0f}};
    for (const auto& [value, brightness] : cases) {
        // No frame runs before the check, so the brightness has to follow within the SetValue call
        // itself.
        slider->SetValue(value);
        EXPECT_FLOAT_EQ(eng::Device::brightness(), brightness) << value;
    }
}

}  // namespace
}  // namespace screentest
