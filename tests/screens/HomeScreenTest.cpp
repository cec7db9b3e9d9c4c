// The menu screen and its home tab: layout by screen shape, the grade badge, the texts,
// the tabs, the themes dot and the rating offer.
#include "platform/localization/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/home/PQMainHomePanel.h"
#include "screens/home/PQMainPanel.h"
#include "tests/screens/ScreenFixture.h"

namespace screentest {
namespace {

using Framework::EventSystem;

// Loads the real menu prefabs, shows them and reads back positions, texts, sprites and visibility
// after changing the data or the screen size. Expected positions are taken from the untouched
// prefab template, so moving a button in the layout does not break the position tests. Player
// data, the game constants and the events are shared global state: the tests set them before Show,
// or broadcast the matching event when an already shown panel has to follow.
class HomeScreenTest : public ScreenFixture {
public:
    PQMainHomePanel* ShowHome() {
        auto* home = LoadScreen<PQMainHomePanel>("Prefabs/UI/PQMainHomePanel");
        if (home) home->Show();
        return home;
    }
    PQMainPanel* ShowMain() {
        auto* main = LoadScreen<PQMainPanel>("Prefabs/UI/PQMainPanel");
        if (main) main->Show();
        return main;
    }
    static eng::Vec2 LaidOut(const char* field) {
        // Reads the template itself and not a shown instance, so the position is the one before
        // the panel shifts anything for the screen shape.
        const eng::GameObject* layout = eng::Resources::LoadTemplate("Prefabs/UI/PQMainHomePanel");
        return layout->FindDescendant(field)->localPosition();
    }
};

TEST_F(HomeScreenTest, GameButtonsMoveDownOnShorterScreens) {
    const eng::Vec2 travel = LaidOut("m_TravelGameBtn");
    const eng::Vec2 newGame = LaidOut("m_NewGameBtn");
    // The shift does not grow steadily as screens get shorter: it is 0 at 2400, jumps to 250 at
    // 2100 and then falls to 200 and 180. With a travel button laid out at y = -300, a 2100 screen
    // would put it at -550.
    const struct {
        int width, height;
        float down;
    } cases[] = {{1080, 2400, 0}, {1080, 2100, 250}, {1080, 1920, 200}, {1080, 1620, 180}};
    for (const auto& c : cases) {
        // The size has to be set before the panel is shown, because the layout is checked right
        // after Show.
        eng::Screen::SetSize(c.width, c.height);
        PQMainHomePanel* home = ShowHome();
        ASSERT_NE(home, nullptr);
        const eng::Vec2 travelAt = home->m_TravelGameBtn->gameObject()->localPosition();
        const eng::Vec2 newGameAt = home->m_NewGameBtn->gameObject()->localPosition();
        EXPECT_FLOAT_EQ(travelAt.y, travel.y - c.down) << c.height;
        EXPECT_FLOAT_EQ(travelAt.x, travel.x) << c.height;
        // New game is placed relative to the shifted travel button and not to its own laid-out y,
        // so the gap between the two is the same on each screen.
        EXPECT_FLOAT_EQ(newGameAt.y, travelAt.y + PQMainHomePanel::kNewGameAboveTravel) << c.height;
        EXPECT_FLOAT_EQ(newGameAt.x, newGame.x) << c.height;
        // Each size gets a fresh panel; the frame after the destroy keeps the old one from
        // overlapping the next.
        eng::Destroy(home->gameObject());
        Frames(1);
    }
}

TEST_F(HomeScreenTest, CardFanNeverCoversTheTitle) {
    const eng::Vec2 fanLaidOut = LaidOut("CardFan");
    for (const int height : {1620, 1800, 2000, 2340, 2400}) {
        SCOPED_TRACE(height);
        eng::Screen::SetSize(1080, height);
        Frames(1);  // the canvas takes the new shape
        PQMainHomePanel* home = ShowHome();
        ASSERT_NE(home, nullptr);
        Frames(1);
        // Compares spans in world space, since the fan, the logo and the button need not share a
        // parent. With y growing upwards, the fan must lie strictly between the button's top and
        // the logo's bottom.
        const auto fan = PQMainHomePanel::WorldSpanY(home->gameObject()->FindDescendant("CardFan"));
        const auto logo = PQMainHomePanel::WorldSpanY(home->gameObject()->FindDescendant("Logo"));
        const auto newGame = PQMainHomePanel::WorldSpanY(home->m_NewGameBtn->gameObject());
        EXPECT_LT(fan.high, logo.low);
        EXPECT_GT(fan.low, newGame.high);
        // Tall screens keep the fan where the layout puts it.
        if (height >= 2340) {
            EXPECT_EQ(home->gameObject()->FindDescendant("CardFan")->localPosition(), fanLaidOut);
        }
        eng::Destroy(home->gameObject());
        Frames(1);
    }
}

TEST_F(HomeScreenTest, GradeBadgeGoesUpEveryFiveGrades) {
    // The pairs fit grade / 5 + 1 in whole numbers, held at 5: grade 12 gives 2 + 1 = 3, 19 gives
    // 4, and 37 would give 8 but stays at 5.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {4, 1}, {5, 2}, {9, 2}, {12, 3}, {19, 4}, {20, 5}, {37, 5}};
    for (const auto& [grade, picture] : cases) EXPECT_EQ(PQMainHomePanel::GradePictureIndex(grade), picture) << grade;
}

TEST_F(HomeScreenTest, ShowsCoinsGradeAndLevelAndMarksTheCoinTarget) {
    PQLocalDataManager& data = PQLocalDataManager::instance();
    data.SetPQCoins(350);
    data.SetPQPlayerGrade(12);
    data.SetPQGameLevel(7);
    PQMainHomePanel* home = ShowHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->m_CoinNumText->text(), "350");
    EXPECT_EQ(home->m_GradeText->text(), "Lv.12");
    EXPECT_EQ(home->m_LevelGameText->text(), "Level 7");
    EXPECT_EQ(home->m_GradeImg->spritePath(), "Img/levelImg/lv3");
    EXPECT_EQ(home->m_GradeImg->gameObject()->sizeSetting(), eng::Vec2(100, 100)) << "the badge takes its picture's size";
    // The coin target is the counter's position() and not its localPosition(), because coins fly
    // to it from another panel.
    EXPECT_EQ(Info().defineEndPos, home->m_CoinNumText->gameObject()->position());

    data.SetPQCoins(390);
    EXPECT_EQ(home->m_CoinNumText->text(), "390") << "coins follow UpdateUserInfo";
}

TEST_F(HomeScreenTest, ButtonsOpenTheirScreens) {
    PQMainHomePanel* home = ShowHome();
    ASSERT_NE(home, nullptr);
    const std::pair<eng::Button*, int> cases[] = {
        {home->m_ShoppingBtn.Get(), PQUIEventDefine::PQ_UI_ShopPanel},
        {home->m_ActivityBtn.Get(), PQUIEventDefine::PQ_UI_ActivityPanel},
        {home->m_SettingBtn.Get(), PQUIEventDefine::PQ_UI_Settingpanel},
    };
    for (const auto& [button, event] : cases) {
        ASSERT_NE(button, nullptr);
        // The counter has to exist before the tap, or the event would go by uncounted.
        EventCounter opened({event});
        Tap(button->gameObject());
        EXPECT_EQ(opened[event], 1) << button->gameObject()->name();
        EXPECT_TRUE(opened.LastFlag(event));
    }
}

TEST_F(HomeScreenTest, MenuOpensTheTabOfTheLastGameKindAndSwitchesTabs) {
    PQGameConst::IsLevelGame = true;
    PQMainPanel* main = ShowMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->currentTab(), PQMainPanel::Tab::Travel);
    EXPECT_TRUE(main->m_PQMainTravelPanel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(main->m_PQMainHomePanel->gameObject()->activeInHierarchy());

    PQGameConst::IsLevelGame = false;
    // The game kind was changed while the menu was up; hiding and showing it again makes the menu
    // choose its tab anew.
    main->Hide();
    main->Show();
    EXPECT_EQ(main->currentTab(), PQMainPanel::Tab::Home);
    EXPECT_TRUE(main->m_PQMainHomePanel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(main->m_PQMainTravelPanel->gameObject()->activeInHierarchy());

    Tap(main->m_PQMainThemeToggle->gameObject());
    // Gives the icon and label changes time to finish, since the checks below expect exact end
    // values: the chosen icon at full scale, the one left behind at zero.
    Wait(0.6f);
    EXPECT_TRUE(main->m_PQMainThemePanel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(main->m_PQMainHomePanel->gameObject()->activeInHierarchy());
    EXPECT_EQ(main->m_ThemeSelectIcon->gameObject()->localScale(), eng::Vec2(1, 1));
    EXPECT_EQ(main->m_HomeSelectIcon->gameObject()->localScale(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(main->m_ThemeSelectText->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(main->m_HomeSelectText->alpha(), PQMainPanel::kDimmedLabelAlpha);

    EventSystem::Broadcast(PQEventDefine::PQThemePanelClose);
    EXPECT_EQ(main->currentTab(), PQMainPanel::Tab::Home) << "closing a theme screen goes home";
    EXPECT_EQ(State(), GameState::None);
}

TEST_F(HomeScreenTest, ThemesDotShowsWhileAWatchedItemIsLocked) {
    PQMainPanel* main = ShowMain();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->m_ThemePointImg->gameObject()->activeSelf()) << "card back 8 starts locked";
    PQGameConst::CardBgLockStatuArr[8] = 0;
    // In both arrays 0 means unlocked. Card back 8 and backgrounds 8, 9 and 10 are enough to put
    // the dot out, and the broadcast makes the open menu look again.
    for (int background : {8, 9, 10}) PQGameConst::ThemeBgLockStatuArr[background] = 0;
    EventSystem::Broadcast(PQEventDefine::PQFreshThemePoint);
    EXPECT_FALSE(main->m_ThemePointImg->gameObject()->activeSelf());
    // The first list holds card backs and the second backgrounds. Card back 8 was unlocked above,
    // so only the out-of-range 40 and 99 are left, and they must not count as locked.
    EXPECT_FALSE(PQMainPanel::AnyWatchedLocked({8, 40}, {99})) << "entries beyond the arrays are skipped";
    PQGameConst::ThemeBgLockStatuArr[9] = 1;
    EXPECT_TRUE(PQMainPanel::AnyWatchedLocked({}, {9}));
}

TEST_F(HomeScreenTest, RatingIsOfferedOnceAfterTheSecondGame) {
    EventCounter rating({PQUIEventDefine::PQ_UI_RatePanel});
    Info().playtimes = 1;
    PQMainPanel* main = ShowMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(rating[PQUIEventDefine::PQ_UI_RatePanel], 0);
    // The offer is checked on Show, so each new play count is followed by Hide and Show: one game
    // gives no offer, two give the first.
    Info().playtimes = 2;
    main->Hide();
    main->Show();
    EXPECT_EQ(rating[PQUIEventDefine::PQ_UI_RatePanel], 1);
    Info().playtimes = 3;
    main->Hide();
    main->Show();
    EXPECT_EQ(rating[PQUIEventDefine::PQ_UI_RatePanel], 1) << "once per run";

    // Clears isshowRate as well as marking the game rated, so that flag is not what keeps the
    // prompt away in this last showing.
    Info().isshowRate = false;
    PQLocalDataManager::instance().SetPQIsRate(true);
    main->Hide();
    main->Show();
    EXPECT_EQ(rating[PQUIEventDefine::PQ_UI_RatePanel], 1) << "never after the player has rated";
}

}  // namespace
}  // namespace screentest
