// The themes tab: the four selectors with their markers, previews, click lock and
// rewarded unlocks through the simulated network, the saved choices, the music of
// background 10, and the layout by screen shape.
#include <gtest/gtest.h>

#include <string>

#include "framework/audio/SoundObject.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Toggle.h"
#include "progress/settings/PQSettingStatuJson.h"
#include "progress/skins/PQCardSkinManager.h"
#include "progress/sounds/PQSoundManager.h"
#include "platform/json/JsonRecord.h"
#include "screens/home/PQMainPanel.h"
#include "screens/themes/PQMainThemePanel.h"
#include "screens/themes/PQThemeBackGroundPanel.h"
#include "screens/themes/PQThemeCardBackPanel.h"
#include "screens/themes/PQThemeCardFacePanel.h"
#include "screens/themes/PQThemeParticleSelectPanel.h"
#include "tests/ads/AdsWorld.h"

namespace {

using E = PQEventDefine;
using Tab = PQMainThemePanel::Tab;
using screentest::EventCounter;

// The themes screen on top of the simulated adverts. Selector, Item and Marker read panel, so Open
// must run first, unless a test sets panel itself as the menu dot test does.
class ThemesTest : public adstest::AdsWorld {
public:
    void SetUp() override {
        AdsWorld::SetUp();
        PQSettingManager::instance().OnInit();
        PQCardSkinManager::instance()->OnLoad();
        Ready();
    }

    // The prefab is loaded once and later calls show the same panel again. The frame lets the
    // shown screen run before a test looks at it.
    PQMainThemePanel* Open() {
        if (!panel) panel = LoadScreen<PQMainThemePanel>("Prefabs/UI/PQMainThemePanel");
        panel->Show();
        Frames(1);
        return panel;
    }
    ThemeSelectorPanel* Selector(Tab tab) {
        switch (tab) {
            case Tab::BackGround: return panel->m_PQThemeBackGroundPanel.Get();
            case Tab::CardFace: return panel->m_PQThemeCardFacePanel.Get();
            case Tab::CardBack: return panel->m_PQThemeCardBackPanel.Get();
            case Tab::Effect: return panel->m_PQThemeParticleSelectPanel.Get();
        }
        return nullptr;
    }
    // Index is the button's position in the selector, which is not always the stored choice: card
    // face button 1 stores 2, and effect button 3 stores 2.
    eng::GameObject* Item(Tab tab, int index) { return Selector(tab)->ItemButtons()[static_cast<std::size_t>(index)]->gameObject(); }
    bool Marker(Tab tab, int index, const char* marker) { return Item(tab, index)->FindChild(marker)->activeSelf(); }
    // Parses the saved settings text again on each call, so the checks see what was written to the
    // preferences and not the flags in memory.
    static PQSettingStatuJson Stored() {
        PQSettingStatuJson record;
        eng::json::ReadRecord(eng::PlayerPrefs::GetString("SettingGameData"), record);
        return record;
    }
    // Watches (or closes) the rewarded advert a tap asked for.
    void FinishAdvert(bool watched) {
        // The advert needs time to come up after the tap, and its result needs time to reach the
        // selector after it closes. The ASSERT leaves this helper alone, not the test that called
        // it, so a missing advert also shows up in the checks that follow.
        Wait(1.2f);
        ASSERT_EQ(Showing(), "rewarded");
        ads->CloseFullScreen(watched);
        Wait(0.5f);
    }

    PQMainThemePanel* panel = nullptr;
};

// The stored choice of each selector, as the flags hold it.
int Choice(Tab tab) {
    switch (tab) {
        case Tab::BackGround: return PQGameConst::PQBackGroundIconIndex;
        case Tab::CardFace: return PQGameConst::CardFaceSkinIndex;
        case Tab::CardBack: return PQGameConst::CardBackSkinIndex;
        case Tab::Effect: return PQGameConst::PQThemeParticleIconIndex;
    }
    // Reached only for a value outside the four tabs. No case expects -99, so it cannot pass for a
    // choice.
    return -99;
}

// The saved counterpart of Choice, tab by tab. Comparing both with the same expected number shows
// that a tap changed the flag and also saved it.
int StoredChoice(Tab tab, const PQSettingStatuJson& record) {
    switch (tab) {
        case Tab::BackGround: return record.ThemeBackGroundIndex;
        case Tab::CardFace: return record.ThemeCardFaceIndex;
        case Tab::CardBack: return record.ThemeCardBackIndex;
        case Tab::Effect: return record.ThemeParticleIconIndex;
    }
    return -99;
}

TEST_F(ThemesTest, FreshMarkersShowTheChoiceTheLockedItemsAndTheirAdverts) {
    Open();
    struct Case {
        Tab tab;
        int items, selected, firstLocked;
    };
    // Items from firstLocked to the end carry the lock and the advert mark together: for the
    // backgrounds those are 4 to 10 of the 11. All numbers are button positions, so effect 0 is
    // the button for no effect.
    const Case cases[] = {{Tab::BackGround, 11, 0, 4}, {Tab::CardFace, 4, 0, 2}, {Tab::CardBack, 9, 1, 4}, {Tab::Effect, 8, 0, 4}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.items; ++i) {
            const std::string what = "tab " + std::to_string(static_cast<int>(c.tab)) + " item " + std::to_string(i);
            EXPECT_EQ(Marker(c.tab, i, "select"), i == c.selected) << what;
            EXPECT_EQ(Marker(c.tab, i, "lock"), i >= c.firstLocked) << what;
            EXPECT_EQ(Marker(c.tab, i, "ad"), i >= c.firstLocked) << what;
        }
    }
    // The stage: the chosen background, backs of card back 1, no particle effect.
    EXPECT_EQ(panel->gameObject()->FindDescendant("m_ExampleBcakGround")->GetComponent<eng::Image>()->spritePath(),
              "Img/background/preview_0");
    // The picture's number is not the card back's index: back 1 is drawn with b4, and back 8
    // further down with b10.
    EXPECT_EQ(panel->gameObject()->FindDescendant("Back1")->GetComponent<eng::Image>()->spritePath(), "Skin/CardBack/b4");
    EXPECT_FALSE(panel->gameObject()->FindDescendant("m_ParticleObj")->activeSelf());
}

TEST_F(ThemesTest, TapsOnSelectedFreeAndLockedItemsAndWithinTheClickLock) {
    Open();
    struct Case {
        const char* what;
        Tab tab;
        int item;
        int choiceAfter;   // the flag right after the tap
        bool clickLock;    // whether the tap took the click lock
        bool advert;       // whether a rewarded advert shows
    };
    // The rows run in order on one open panel and build on each other. The locked background
    // leaves the choice at 2 because the second row chose 2, and the locked card face leaves it at
    // 2 because of the free face before it. Tapping what is already chosen takes the click lock in
    // the card back and effect rows, but not for the background.
    const Case cases[] = {
        {"the chosen background", Tab::BackGround, 0, 0, false, false},
        {"a free background", Tab::BackGround, 2, 2, true, false},
        {"the chosen card back", Tab::CardBack, 1, 1, true, false},
        {"a free card back", Tab::CardBack, 3, 3, true, false},
        {"a free card face", Tab::CardFace, 1, 2, true, false},
        {"the chosen particle, button 0 for none", Tab::Effect, 0, -1, true, false},
        {"a free particle", Tab::Effect, 3, 2, true, false},
        {"a locked background", Tab::BackGround, 6, 2, true, true},
        {"a locked card face", Tab::CardFace, 3, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThemeSelectorPanel* selector = Selector(c.tab);
        const int showsBefore = Shows("rewarded");
        // Calls the handler with the button's number as text, the form in which a selector gets
        // its item, so no tab has to be switched for the tap.
        selector->OnItemClick(std::to_string(c.item));
        EXPECT_EQ(Choice(c.tab), c.choiceAfter);
        EXPECT_EQ(StoredChoice(c.tab, Stored()), c.choiceAfter) << "saved at once";
        EXPECT_EQ(selector->locked, c.clickLock);
        // A second tap within the lock changes nothing.
        if (c.clickLock) {
            // Picks a free item other than the one just tapped, 0 after item 1 and 1 otherwise, so
            // a second tap that got through would show as a changed choice.
            const int other = c.item == 1 ? 0 : 1;
            selector->OnItemClick(std::to_string(other));
            EXPECT_EQ(Choice(c.tab), c.choiceAfter) << "within the click lock";
        }
        if (c.advert) {
            Wait(1.2f);
            EXPECT_EQ(Shows("rewarded"), showsBefore + 1);
            ads->CloseFullScreen(false);  // closed early: nothing changes
            Wait(0.5f);
            EXPECT_EQ(Choice(c.tab), c.choiceAfter);
            EXPECT_TRUE(Marker(c.tab, c.item, "lock"));
        }
        // Outlasts the click lock, so the next row starts with its selector open to taps.
        Wait(0.55f);
        EXPECT_FALSE(selector->locked);
    }
    EXPECT_EQ(PQCardSkinManager::instance()->m_SkinCardType, 2) << "the deal reads the face set from the skins";
    eng::GameObject* particles = panel->gameObject()->FindDescendant("m_ParticleObj");
    EXPECT_TRUE(particles->activeSelf());
    Selector(Tab::Effect)->OnItemClick("0");  // from effect 2 back to none
    EXPECT_EQ(PQGameConst::PQThemeParticleIconIndex, -1);
    EXPECT_FALSE(particles->activeSelf());
}

TEST_F(ThemesTest, AWatchedAdvertUnlocksForGoodSelectsSavesAndTellsTheMenu) {
    Open();
    struct Case {
        Tab tab;
        int item, choice;
        bool toldMenu;
    };
    // The second number is the button and the third the choice it stores: card face button 2 gives
    // 3 and effect button 5 gives 4. The menu is told of the background and the card back, not of
    // the face or the effect.
    const Case cases[] = {{Tab::BackGround, 8, 8, true}, {Tab::CardBack, 8, 8, true}, {Tab::CardFace, 2, 3, false}, {Tab::Effect, 5, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        EventCounter events({E::PQFreshThemePoint});
        Selector(c.tab)->OnItemClick(std::to_string(c.item));
        FinishAdvert(true);
        EXPECT_EQ(Choice(c.tab), c.choice);
        EXPECT_EQ(StoredChoice(c.tab, Stored()), c.choice);
        EXPECT_FALSE(Marker(c.tab, c.item, "lock"));
        EXPECT_TRUE(Marker(c.tab, c.item, "select"));
        EXPECT_EQ(events[E::PQFreshThemePoint] > 0, c.toldMenu);
    }
    const PQSettingStatuJson stored = Stored();
    // The lock arrays go by button position and not by stored choice: the face that stores 3 is
    // unlocked at [2], the effect that stores 4 at [5]. Zero means unlocked.
    EXPECT_EQ(stored.ThemeBgLockStatuArr[8], 0);
    EXPECT_EQ(stored.CardBgLockStatuArr[8], 0);
    EXPECT_EQ(stored.CardFaceLockStatuArr[2], 0);
    EXPECT_EQ(stored.ParticalLockStatuArr[5], 0);
    // Chosen on the stage at once.
    EXPECT_EQ(panel->gameObject()->FindDescendant("Back2")->GetComponent<eng::Image>()->spritePath(), "Skin/CardBack/b10");
    eng::GameObject* particles = panel->gameObject()->FindDescendant("m_ParticleObj");
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_EQ(particles->GetComponent<eng::ParticleEmitter>()->texture()->path(), "Img/particle/particle_4");
}

TEST_F(ThemesTest, UnlockingTheLastWatchedCardBackHidesTheMenuDot) {
    // The menu's dot stays while one of the watched items is locked. Opening these three
    // backgrounds beforehand leaves card back 8 as the last, so a single advert is enough to clear
    // the dot.
    for (int background : {8, 9, 10}) PQGameConst::ThemeBgLockStatuArr[static_cast<std::size_t>(background)] = 0;
    auto* menu = LoadScreen<PQMainPanel>("Prefabs/UI/PQMainPanel");
    ASSERT_NE(menu, nullptr);
    menu->Show();
    Frames(1);
    eng::GameObject* dot = menu->m_ThemePointImg->gameObject();
    EXPECT_TRUE(dot->activeSelf()) << "card back 8 is still locked";
    Tap(menu->m_PQMainThemeToggle->gameObject());
    // The themes panel inside the menu is used here instead of one loaded by Open, and setting it
    // lets Selector and FinishAdvert work on the menu's own copy.
    panel = menu->gameObject()->FindDescendant("PQMainThemePanel")->GetComponent<PQMainThemePanel>();
    Selector(Tab::CardBack)->OnItemClick("8");
    FinishAdvert(true);
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(ThemesTest, BackgroundTenSwitchesTheMusicAndBack) {
    // The silent output is chosen before the sounds load, so the music can be followed without an
    // audio device.
    eng::AudioSystem::Instance().UseSilent();
    PQGameConst::IsVoice = true;
    PQSoundManager* sounds = PQSoundManager::instance();
    sounds->OnLoadRes();
    // Names the object that is playing as background music, or gives an empty text when there is
    // none.
    auto music = [sounds] {
        const Framework::SoundObject* playing = sounds->GetBGSoundObject().Get();
        return playing ? playing->gameObject()->name() : std::string();
    };
    ASSERT_EQ(music(), "background");
    // Unlocked by hand so that the tap on 10 selects it at once, with no advert in between.
    PQGameConst::ThemeBgLockStatuArr[10] = 0;
    Open();
    ThemeSelectorPanel* backgrounds = Selector(Tab::BackGround);
    backgrounds->OnItemClick("10");
    EXPECT_EQ(music(), "shengdan");
    // Lets the click lock run out. Without the wait the tap on 3 would be ignored and the music
    // would not change back.
    Wait(0.6f);
    backgrounds->OnItemClick("3");
    EXPECT_EQ(music(), "background");

    // Music that already fits keeps playing rather than starting over.
    const Framework::SoundObject* before = sounds->GetBGSoundObject().Get();
    Wait(0.6f);
    backgrounds->OnItemClick("2");
    // The same object must still be playing. Comparing names would not do, because music started
    // over has the same name.
    EXPECT_EQ(sounds->GetBGSoundObject().Get(), before);
}

TEST_F(ThemesTest, ABadlyNamedItemButtonDoesNothingAndIsReportedOnce) {
    Open();
    for (Tab tab : {Tab::BackGround, Tab::CardFace}) {
        eng::GameObject* button = Item(tab, 1);
        // The item's number comes from the button's name, and "first" is no number. The original
        // is renamed before it is copied, so the copy is built with the bad name already in place.
        button->SetName("first");
        eng::Log::ClearRecent();
        // A selector made from such a layout reports the button once.
        std::unique_ptr<eng::GameObject> copy = eng::InstantiateDetached(*Selector(tab)->gameObject());
        // Kept inactive until it hangs under the panel, so that it becomes active in its final
        // place.
        copy->SetActive(false);
        // The plain pointer is taken before the move, which hands ownership of the copy to the
        // panel.
        eng::GameObject* made = copy.get();
        panel->gameObject()->AdoptDetachedChild(std::move(copy));
        made->SetActive(true);
        int warnings = 0;
        for (const auto& line : eng::Log::Recent(50)) warnings += line.text.find("\"first\"") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, 1);

        auto* selector = made->GetComponent<ThemeSelectorPanel>();
        const int before = Choice(tab);
        // Invoked twice, so that a click on the bad name is seen to leave the choice alone both
        // times and to ask for no advert.
        made->FindDescendant("first")->GetComponent<eng::Button>()->onClick.Invoke();
        made->FindDescendant("first")->GetComponent<eng::Button>()->onClick.Invoke();
        EXPECT_EQ(Choice(tab), before);
        // Only the card faces take the click lock for it.
        EXPECT_EQ(selector->locked, tab == Tab::CardFace);
        EXPECT_EQ(Shows("rewarded"), 0);
        Wait(0.6f);
    }
}

TEST_F(ThemesTest, TabsShowTheirSelectorAndIcon) {
    Open();
    // The background tab comes last, which leaves its selector on screen for the real tap after
    // the loop.
    const std::pair<Tab, eng::Toggle*> tabs[] = {{Tab::CardBack, panel->m_CardBackToggle.Get()},
                                                 {Tab::Effect, panel->m_EffectToggle.Get()},
                                                 {Tab::CardFace, panel->m_CardFaceToggle.Get()},
                                                 {Tab::BackGround, panel->m_BackGroundToggle.Get()}};
    // In the order of the Tab values, because the loop uses one index for both the icon and the
    // tab.
    const eng::Image* icons[] = {panel->m_BackGroundToggleIcon.Get(), panel->m_CardFaceToggleIcon.Get(),
                                 panel->m_CardBackToggleIcon.Get(), panel->m_EffectToggleIcon.Get()};
    for (const auto& [tab, toggle] : tabs) {
        Tap(toggle->gameObject());
        EXPECT_EQ(panel->currentTab(), tab);
        for (int i = 0; i < PQMainThemePanel::kTabCount; ++i) {
            const bool chosen = i == static_cast<int>(tab);
            EXPECT_EQ(Selector(static_cast<Tab>(i))->gameObject()->activeSelf(), chosen) << i;
            // An icon is hidden by scaling it to 0 and not by deactivating it, so the scale is
            // what has to be checked.
            EXPECT_EQ(icons[i]->gameObject()->localScale().x, chosen ? 1.0f : 0.0f) << i;
        }
    }
    // A tap on a real button goes through the same path.
    Tap(Item(Tab::BackGround, 1));
    EXPECT_EQ(PQGameConst::PQBackGroundIconIndex, 1);
}

// OffsetsFor is static and takes the shape as width divided by height, so the bands are checked
// without the fixture or a loaded screen.
TEST(ThemeLayoutTest, GroupsMoveUpByScreenShape) {
    struct Case {
        double r;
        PQMainThemePanel::LayoutOffsets expected;
    };
    // The samples sit inside the bands and near their edges. The last edge is pinned closely:
    // 0.6299 still gets the third set of offsets and 0.63 already the fourth.
    const Case cases[] = {{0.4615, {0, 0, 0, 0, 0}},        {0.49, {0, 80, 150, 100, 150}}, {0.5, {0, 80, 150, 100, 150}},
                          {0.5625, {0, 80, 150, 100, 150}}, {0.57, {30, 120, 250, 120, 200}}, {0.6299, {30, 120, 250, 120, 200}},
                          {0.63, {20, 100, 100, 100, 200}}, {0.6667, {20, 100, 100, 100, 200}}};
    for (const Case& c : cases) {
        const PQMainThemePanel::LayoutOffsets got = PQMainThemePanel::OffsetsFor(c.r);
        EXPECT_EQ(got.background, c.expected.background) << c.r;
        EXPECT_EQ(got.title, c.expected.title) << c.r;
        EXPECT_EQ(got.cards, c.expected.cards) << c.r;
        EXPECT_EQ(got.tabBar, c.expected.tabBar) << c.r;
        EXPECT_EQ(got.selectors, c.expected.selectors) << c.r;
    }
}

TEST_F(ThemesTest, AHalfWideScreenMovesTheSelectorsAndTheTabBarUp) {
    // Set before Open, because the panel places its groups for the screen it finds. 1000 / 2000 is
    // 0.5, whose row in the table above has 150 for the selectors and 100 for the tab bar.
    eng::Screen::SetSize(1000, 2000);
    // The untouched template gives the positions before any shift, so the expected values follow
    // the layout if the prefab is edited.
    const eng::GameObject* original = eng::Resources::LoadTemplate("Prefabs/UI/PQMainThemePanel");
    const float selectorsAt = original->FindDescendant("PQThemeBackGroundPanel")->localPosition().y;
    const float tabsAt = original->FindDescendant("TabBar")->localPosition().y;
    Open();
    EXPECT_EQ(panel->gameObject()->FindDescendant("PQThemeBackGroundPanel")->localPosition().y, selectorsAt + 150);
    EXPECT_EQ(panel->gameObject()->FindDescendant("TabBar")->localPosition().y, tabsAt + 100);
}

}  // namespace
