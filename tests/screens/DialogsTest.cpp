// The game's dialogs inside the real root panel: the game-over dialog (result, the
// once-per-win counting, level advance and rewards), the pause dialog and the game menu
// (paused while up, every close continues, a game given up is a saved loss), the exit
// dialog and the back key, and the how-to-play guide (pages, toggles, swipes, closes).
#include "platform/device/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/dialogs/PQExitPanel.h"
#include "screens/dialogs/PQGameMenuPanel.h"
#include "screens/dialogs/PQGameoverPanel.h"
#include "screens/dialogs/PQGameplayPanel.h"
#include "screens/dialogs/PQPausePanel.h"
#include "screens/widgets/ScrollViewContronl.h"
#include "screens/game/PQGamePanel.h"
#include "screens/home/PQMainPanel.h"
#include "screens/home/PQUIPanel.h"
#include "tests/screens/ScreenFixture.h"

namespace screentest {
namespace {

using Framework::BaseUI;
using Framework::EventSystem;
using E = PQUIEventDefine;

// Stands in for a screen another part of the game provides (statistics, settings).
class StandInScreen : public eng::ComponentOf<StandInScreen, BaseUI> {
public:
    static constexpr const char* kTypeName = "StandInScreen";
};

// Drives the dialogs as a player does, with taps, the back key and show events. The helpers depend
// on each other in order: ShowRoot fills `root`, EnterGame deals a game under it, and WinGame
// needs that game's panel.
class DialogsTest : public ScreenFixture {
public:
    // Tests that loop over cases call this again for each case, so it has to give a fresh start
    // even with no TearDown before it.
    void SetUp() override {
        ScreenFixture::SetUp();
        LoadCardBacks();
        // Level games take their step budget and reward from this manager's level data, which the
        // tests also read to know what to expect.
        PQLevelGameManager::instance()->OnInit();
        // The guide opens by itself at the first game; most cases here are later games.
        Stats()._StaticJsonData.IsFirstOpen = false;
    }
    void TearDown() override {
        // The quit test leaves a request to end the application behind; without this it would
        // carry over into later tests.
        eng::Application::Reset();
        ScreenFixture::TearDown();
    }

    // The real root layout, with stand-ins for the named screens it may not hold yet.
    PQUIPanel* ShowRoot(std::vector<std::string> standIns = {}) {
        // Gives null when the layout can't be loaded, so callers check the result before they go
        // on.
        root = LoadScreen<PQUIPanel>("Prefabs/UI/PQUIPanel");
        if (!root) return nullptr;
        for (const std::string& name : standIns) {
            if (eng::GameObject* existing = root->gameObject()->FindChild(name)) {
                eng::Destroy(existing);
                // One frame lets the destruction take place before a new child with the same name
                // is made.
                Frames(1);
            }
            eng::GameObject* screen = eng::GameObject::Create(name, root->gameObject());
            screen->AddComponent<StandInScreen>();
            // Starts hidden, so a test that later finds it up knows that an event opened it.
            screen->SetActive(false);
        }
        root->UIInit();
        root->Show();
        return root;
    }

    // Takes a pointer to a member of the root panel, so one helper serves whichever panel a test
    // names.
    bool Up(PQUIPanel::PanelField field) const { return root->IsVisible(field); }
    template <class T>
    T* Panel(PQUIPanel::PanelField field) const {
        return dynamic_cast<T*>((root->*field).Get());
    }
    PQGamePanel* Game() const { return Panel<PQGamePanel>(&PQUIPanel::m_PQGamePanel); }
    PQGameoverPanel* GameOver() const { return Panel<PQGameoverPanel>(&PQUIPanel::m_PQGameoverPanel); }
    PQPausePanel* Pause() const { return Panel<PQPausePanel>(&PQUIPanel::m_PQPausePanel); }
    PQGameMenuPanel* Menu() const { return Panel<PQGameMenuPanel>(&PQUIPanel::m_PQGameMenuPanel); }
    PQGameplayPanel* Guide() const { return Panel<PQGameplayPanel>(&PQUIPanel::m_PQGameplayPanel); }

    // From the menu into a dealt game, as the home tab's buttons do.
    void EnterGame(bool levelGame) {
        // Set before the game screen opens, so the game is dealt in the right mode.
        PQGameConst::IsLevelGame = levelGame;
        EventSystem::Broadcast(E::PQ_UI_MainPanel, false);
        EventSystem::Broadcast(E::PQ_UI_GamePanel, true);
        StartGame();
    }
    // Finishes the game in play with this result and waits for the game-over dialog.
    void WinGame(int moves, int score, float seconds) {
        // The result is written straight into the game's data, so any score or time can be tried
        // without playing cards. It has to be in place before the win sequence, which counts it.
        Info().m_MoveStep = moves;
        Info().m_GameScore = score;
        Info().curGameTime = seconds;
        Game()->RunWinSequence();
        // The half second on top of the delay leaves the dialog time to finish opening.
        Wait(PQGamePanel::kGameOverDialogDelay + 0.5f);
    }
    // A button press, and the dialog's close animation after it.
    void Press(const eng::Handle<eng::Button>& button) {
        // A failed ASSERT leaves only this helper: the test is marked as failed but its caller
        // carries on.
        ASSERT_NE(button.Get(), nullptr);
        Tap(button->gameObject());
        Wait(DialogPanel::kCloseSeconds + 0.1f);
    }
    // Sends one press, ten even moves and a release, with a frame after each, so the screen sees a
    // steady movement and not a jump. A drag of 400 units moves 40 per step.
    static void Drag(eng::Vec2 fromWorld, eng::Vec2 toWorld) {
        const eng::Vec2 from = eng::Canvas::WorldToScreen(fromWorld);
        const eng::Vec2 to = eng::Canvas::WorldToScreen(toWorld);
        eng::InputQueue::PushPointer({eng::PointerPhase::Down, from});
        Frames(1);
        for (int step = 1; step <= 10; ++step) {
            eng::InputQueue::PushPointer({eng::PointerPhase::Move, from + (to - from) * (static_cast<float>(step) / 10.0f)});
            Frames(1);
        }
        eng::InputQueue::PushPointer({eng::PointerPhase::Up, to});
        Frames(1);
    }

    // Belongs to the world of the latest SetUp, so a loop that calls SetUp again has to call
    // ShowRoot before using it.
    PQUIPanel* root = nullptr;
};

// --- game over ------------------------------------------------------------------------

TEST_F(DialogsTest, GameOverShowsTheResultAndCountsTheWinOncePerGame) {
    PQLocalDataManager::instance().SetPQGameLevel(1);
    ASSERT_NE(ShowRoot(), nullptr);
    EnterGame(false);
    WinGame(76, 780, 75.9f);
    ASSERT_TRUE(Up(&PQUIPanel::m_PQGameoverPanel));
    PQGameoverPanel* dialog = GameOver();
    EXPECT_EQ(dialog->m_MoveStepNum->text(), "76");
    EXPECT_EQ(dialog->m_ScoreText->text(), "780");
    // 75.9 seconds shows as one minute and 15: the fraction is cut off, not rounded up.
    EXPECT_EQ(dialog->m_TimerText->text(), "01:15");
    EXPECT_EQ(dialog->m_RewardText->text(), "+40");
    PQTaskManager& tasks = PQTaskManager::instance();
    EXPECT_EQ(tasks.m_GameWinNum, 1);
    EXPECT_EQ(tasks.m_GameTotalScore, 780);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(PQTaskManager::kGameWinNumKey, 0), 1) << "the counters are stored";
    EXPECT_EQ(eng::PlayerPrefs::GetInt(PQTaskManager::kGameTotalScoreKey, 0), 780);

    // Shown again for the same game: a second show event, and back after a hide.
    EventSystem::Broadcast(E::PQ_UI_GameoverPanel, true);
    dialog->Hide();
    Wait(0.5f);
    dialog->Show();
    EXPECT_EQ(tasks.m_GameWinNum, 1);
    EXPECT_EQ(tasks.m_GameTotalScore, 780);
    EXPECT_EQ(PQLocalDataManager::instance().PQGameLevel(), 1) << "a free game does not advance the level";

    // The next game's win counts again.
    Press(dialog->m_NewDealBtn);
    // Lets the new deal finish before the next result is written into the game's data.
    Settle();
    WinGame(90, 500, 200.0f);
    EXPECT_EQ(tasks.m_GameWinNum, 2);
    // The total runs on over games: 780 + 500 = 1280. The 200 seconds below are 3 × 60 + 20, shown
    // as 03:20.
    EXPECT_EQ(tasks.m_GameTotalScore, 1280);
    EXPECT_EQ(dialog->m_TimerText->text(), "03:20");
}

TEST_F(DialogsTest, WonLevelAdvancesOnceAndNewDealPlaysTheNextLevel) {
    const struct {
        int won;
        // A win at 96 stays at 96, so a won level does not always lead to a higher one.
        int next;
    } cases[] = {{7, 8}, {9, 10}, {96, 96}};
    for (const auto& c : cases) {
        SetUp();
        PQLocalDataManager& data = PQLocalDataManager::instance();
        data.SetPQGameLevel(c.won);
        ASSERT_NE(ShowRoot(), nullptr);
        EnterGame(true);
        // Lowers the budget on purpose, so the check of the next level's budget fails if this
        // game's remainder is carried over.
        Info().SetMaxStep(120);  // part of the budget spent
        WinGame(95, 0, 300.0f);
        EXPECT_EQ(data.PQGameLevel(), c.next) << c.won;
        EXPECT_EQ(eng::PlayerPrefs::GetInt(PQGameDefine::PQGame_Level, 0), c.next) << c.won << ": the level is saved";
        // The stored level has already moved on by now, so the dialog has to remember which level
        // was won: after 7 it shows "Level 7" while the data says 8.
        EXPECT_EQ(GameOver()->m_LevelText->text(), "Level " + std::to_string(c.won)) << c.won;
        EventSystem::Broadcast(E::PQ_UI_GameoverPanel, true);
        EXPECT_EQ(data.PQGameLevel(), c.next) << c.won << ": shown again, it does not advance again";

        // Taken after the win and before the press, so only what the new deal pays can make a
        // difference.
        const int coins = data.PQCoins();
        Press(GameOver()->m_NewDealBtn);
        Settle();
        const PQLevelJson* next = PQLevelGameManager::instance()->GetLevelJsonData(c.next);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(PQLevelGameManager::instance()->m_PQLevelTypeIcon, next->PassRaward) << c.won << ": the next level's reward";
        // These kinds of reward may add coins of their own, so an unchanged balance is expected
        // only when the next level has none of them.
        const bool paysCoins = next->PassRaward == PQLevelGameManager::kCoinRewardKind ||
                               next->PassRaward == PQLevelGameManager::kBoxRewardKind ||
                               next->PassRaward == PQLevelGameManager::kBigBoxRewardKind;
        if (!paysCoins) {
            EXPECT_EQ(data.PQCoins(), coins) << c.won << ": no 40 coins in a level game";
        }
        EXPECT_FALSE(Up(&PQUIPanel::m_PQGameoverPanel)) << c.won;
        EXPECT_EQ(State(), GameState::GamePlay) << c.won;
        EXPECT_EQ(Info().MaxStep(), next->PassStep) << c.won << ": the next level's budget";
        EXPECT_EQ(Info().MoveStep(), 0) << c.won;
    }
}

// The win is stored as it happens, before the dialog: a game closed (or killed) during
// the win animation keeps the task period's win and the level reached.
TEST_F(DialogsTest, AWinIsStoredBeforeItsDialogOpens) {
    for (bool levelGame : {false, true}) {
        SetUp();
        PQLocalDataManager::instance().SetPQGameLevel(5);
        ASSERT_NE(ShowRoot(), nullptr);
        EnterGame(levelGame);
        Info().m_GameScore = 640;
        Game()->RunWinSequence();
        // No frame has run since the win sequence was called, so whatever the next checks find was
        // stored by that call itself.
        EXPECT_FALSE(Up(&PQUIPanel::m_PQGameoverPanel)) << levelGame;
        EXPECT_EQ(eng::PlayerPrefs::GetInt(PQTaskManager::kGameWinNumKey, 0), 1) << levelGame;
        EXPECT_EQ(eng::PlayerPrefs::GetInt(PQTaskManager::kGameTotalScoreKey, 0), 640) << levelGame;
        // Only a level game moves the level, here from 5 to 6; a free game leaves it at 5.
        EXPECT_EQ(PQLocalDataManager::instance().PQGameLevel(), levelGame ? 6 : 5) << levelGame;
        if (levelGame) {
            EXPECT_EQ(eng::PlayerPrefs::GetInt(PQGameDefine::PQGame_Level, 0), 6) << "saved";
        }
        Wait(PQGamePanel::kGameOverDialogDelay + 0.5f);
        ASSERT_TRUE(Up(&PQUIPanel::m_PQGameoverPanel)) << levelGame;
        // The counters were raised before the dialog opened, so the dialog has to recognise a game
        // that is already counted.
        EXPECT_EQ(PQTaskManager::instance().m_GameWinNum, 1) << levelGame << ": the dialog does not count it again";
        if (levelGame) {
            EXPECT_EQ(GameOver()->m_LevelText->text(), "Level 5");
        }
    }
}

TEST_F(DialogsTest, FreeGameHomePaysFortyCoinsOnceAndReturnsToTheHomeTab) {
    ASSERT_NE(ShowRoot(), nullptr);
    PQLocalDataManager& data = PQLocalDataManager::instance();
    // A known balance makes the payment plain: 100 + 40 = 140, and still 140 after the second
    // press.
    data.SetPQCoins(100);
    EnterGame(false);
    WinGame(80, 700, 90.0f);
    Press(GameOver()->m_HomeBtn);
    EXPECT_EQ(data.PQCoins(), 140);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(PQGameDefine::COINS_KEY, 0), 140) << "saved";
    EXPECT_FALSE(Up(&PQUIPanel::m_PQGameoverPanel));
    EXPECT_FALSE(Up(&PQUIPanel::m_PQGamePanel));
    ASSERT_TRUE(Up(&PQUIPanel::m_PQMainPanel));
    EXPECT_EQ(Panel<PQMainPanel>(&PQUIPanel::m_PQMainPanel)->currentTab(), PQMainPanel::Tab::Home);
    EXPECT_EQ(State(), GameState::None) << "the menu is up";
    // A fresh deal puts seven cards in this column, so finding it empty shows that the cards were
    // taken away.
    EXPECT_TRUE(PQCardLibraryManager::instance()->ColumnCards(6).empty()) << "the board is cleared";

    // Shown once more for the same game, it pays nothing more.
    EventSystem::Broadcast(E::PQ_UI_GameoverPanel, true);
    Wait(0.5f);
    // The dialog is now open over the menu for a game that has already paid, and its home button
    // must work without paying again.
    Press(GameOver()->m_HomeBtn);
    EXPECT_EQ(data.PQCoins(), 140);
}

TEST_F(DialogsTest, LevelGameHomeOpensTheTravelTab) {
    PQLocalDataManager::instance().SetPQGameLevel(3);
    ASSERT_NE(ShowRoot(), nullptr);
    EnterGame(true);
    WinGame(60, 0, 100.0f);
    Press(GameOver()->m_HomeBtn);
    ASSERT_TRUE(Up(&PQUIPanel::m_PQMainPanel));
    // A free game goes back to the Home tab, a level game to the Travel tab, so the tab depends on
    // the mode of the game just won.
    EXPECT_EQ(Panel<PQMainPanel>(&PQUIPanel::m_PQMainPanel)->currentTab(), PQMainPanel::Tab::Travel);
    EXPECT_EQ(PQLocalDataManager::instance().PQGameLevel(), 4);
}

// --- pause and menu -------------------------------------------------------------------

TEST_F(DialogsTest, PauseCloseAndBackKeyContinueTheGame) {
    ASSERT_NE(ShowRoot(), nullptr);
    EnterGame(false);
    // Both ways of closing are tried in one game, so the second round also shows that a continued
    // game can be paused again.
    for (bool byBackKey : {false, true}) {
        Tap(Game()->m_GamePauseBtn->gameObject());
        Wait(0.5f);
        ASSERT_TRUE(Up(&PQUIPanel::m_PQPausePanel)) << byBackKey;
        EXPECT_EQ(State(), GameState::Paused) << byBackKey;
        if (byBackKey) {
            PressBackKey();
            // Takes the place of the wait that Press() does for a button.
            Wait(0.3f);
        } else {
            Press(Pause()->m_PauseCloseBtn);
        }
        EXPECT_FALSE(Up(&PQUIPanel::m_PQPausePanel)) << byBackKey;
        EXPECT_EQ(State(), GameState::GamePlay) << byBackKey;
    }
    EXPECT_EQ(Stats().LossesNum(), 0) << "closing gives nothing up";
}

TEST_F(DialogsTest, LeavingThroughPauseCountsOneSavedLossForTheDrawMode) {
    const struct {
        bool home;
        bool threeCards;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SetUp();
        // Set before the deal, so the game that is given up was played in this draw mode.
        PQGameConst::Is3CardMode = c.threeCards;
        ASSERT_NE(ShowRoot(), nullptr);
        EnterGame(false);
        // A loss counts even when the player has done nothing yet, so leaving is what matters and
        // not the moves made.
        ASSERT_EQ(Info().MoveStep(), 0) << "not a card moved";
        Tap(Game()->m_GamePauseBtn->gameObject());
        Wait(0.5f);
        Press(c.home ? Pause()->m_HomeBackBtn : Pause()->m_NewDealBtn);
        Settle();
        EXPECT_FALSE(Up(&PQUIPanel::m_PQPausePanel));
        if (c.home) {
            EXPECT_TRUE(Up(&PQUIPanel::m_PQMainPanel)) << "home";
            EXPECT_FALSE(Up(&PQUIPanel::m_PQGamePanel)) << "home";
        } else {
            EXPECT_TRUE(Up(&PQUIPanel::m_PQGamePanel)) << "new deal";
            EXPECT_EQ(State(), GameState::GamePlay) << "new deal: the next game is in play";
            // Seven cards in this column show that a new game was really dealt.
            EXPECT_EQ(PQCardLibraryManager::instance()->ColumnCards(6).size(), 7u);
        }
        // The store read back afresh, as at the next start.
        StaticDataProcess::DestroyInstance();
        Stats().LoadData();
        // The counters exclude each other: a loss with three cards leaves LossesNum at 0 and
        // raises ThreeCardLossesNum to 1, and the other way round.
        EXPECT_EQ(Stats().LossesNum(), c.threeCards ? 0 : 1) << c.home << c.threeCards;
        EXPECT_EQ(Stats().ThreeCardLossesNum(), c.threeCards ? 1 : 0) << c.home << c.threeCards;
    }
}

TEST_F(DialogsTest, MenuClosesIntoTheGameAndGivesWayOnlyToAScreenThatOpens) {
    ASSERT_NE(ShowRoot({"PQStatisticsPanel"}), nullptr);
    // Takes the settings screen away if the layout has one, so that the event the menu sends later
    // has no screen to open.
    if (BaseUI* settings = root->m_PQSettingPanel.Get()) {
        eng::Destroy(settings->gameObject());
        Frames(1);
    }
    EnterGame(false);
    // Checks the pause each time the menu opens, so each part below starts from the same state.
    const auto openMenu = [this] {
        Tap(Game()->m_GameMenuBtn->gameObject());
        Wait(0.5f);
        EXPECT_TRUE(Up(&PQUIPanel::m_PQGameMenuPanel));
        EXPECT_EQ(State(), GameState::Paused);
    };

    openMenu();
    Press(Menu()->m_MenuCloseBtn);
    EXPECT_FALSE(Up(&PQUIPanel::m_PQGameMenuPanel));
    EXPECT_EQ(State(), GameState::GamePlay);

    openMenu();
    Press(Menu()->m_StatisticsBtn);
    EXPECT_FALSE(Up(&PQUIPanel::m_PQGameMenuPanel));
    EXPECT_TRUE(Up(&PQUIPanel::m_PQStatisticsPanel));
    EXPECT_EQ(State(), GameState::Paused) << "the statistics screen continues the game when it closes";
    EventSystem::Broadcast(E::PQ_UI_StatisticsPanel, false);
    PQGameManager::instance()->GameContinue();

    openMenu();
    // Cleared so that a warning found below comes from this press and not from an earlier step.
    eng::Log::ClearRecent();
    Press(Menu()->m_SettingBtn);
    EXPECT_TRUE(Up(&PQUIPanel::m_PQGameMenuPanel)) << "no settings screen: the menu stays";
    EXPECT_EQ(State(), GameState::Paused);
    bool warned = false;
    // Any line of warning level among the latest 20 is enough; its wording is left open.
    for (const auto& line : eng::Log::Recent(20)) warned |= line.level == eng::LogLevel::Warning;
    EXPECT_TRUE(warned);
    // The menu that stayed must still be usable, and closing it has to end the pause as usual.
    Press(Menu()->m_MenuCloseBtn);
    EXPECT_EQ(State(), GameState::GamePlay);
}

TEST_F(DialogsTest, MenuSettingsGivesWayToTheSettingsScreen) {
    ASSERT_NE(ShowRoot({"PQSettingPanel"}), nullptr);
    EnterGame(false);
    Tap(Game()->m_GameMenuBtn->gameObject());
    Wait(0.5f);
    Press(Menu()->m_SettingBtn);
    EXPECT_FALSE(Up(&PQUIPanel::m_PQGameMenuPanel));
    EXPECT_TRUE(Up(&PQUIPanel::m_PQSettingPanel));
    // Changing from the menu to the settings must not continue the game in between, as the player
    // is still away from the board.
    EXPECT_EQ(State(), GameState::Paused);
}

// --- exit and the back key ------------------------------------------------------------

TEST_F(DialogsTest, BackKeyWithEachDialog) {
    const struct {
        const char* what;
        int openEvent;          // the dialog opened over the game (0: the menu screen alone)
        PQUIPanel::PanelField dialog;
        bool closes;            // the key closes the dialog (else it stays)
        // Only the pause dialog and the game menu lead back into play. The game-over dialog
        // ignores the key, and the guide returns to a state that is still paused.
        GameState after;        // the game's state once the key has acted
    } cases[] = {
        {"pause", E::PQ_UI_PausePanel, &PQUIPanel::m_PQPausePanel, true, GameState::GamePlay},
        {"game over", E::PQ_UI_GameoverPanel, &PQUIPanel::m_PQGameoverPanel, false, GameState::Paused},
        {"game menu", E::PQ_UI_GameMenuPanel, &PQUIPanel::m_PQGameMenuPanel, true, GameState::GamePlay},
        // Opened from the settings: closing it goes back to them, still paused.
        {"how to play", E::PQ_UI_GameplayPanel, &PQUIPanel::m_PQGameplayPanel, true, GameState::Paused},
    };
    for (const auto& c : cases) {
        SetUp();
        ASSERT_NE(ShowRoot(), nullptr);
        EnterGame(false);
        // The event opens the dialog directly, without the button that would have paused the game,
        // so the pause is made here.
        PQGameManager::instance()->GamePause();
        EventSystem::Broadcast(c.openEvent, true);
        Wait(0.5f);
        ASSERT_TRUE(Up(c.dialog)) << c.what;
        PressBackKey();
        Wait(0.3f);
        // A dialog should be up exactly when the key does not close it.
        EXPECT_EQ(Up(c.dialog), !c.closes) << c.what;
        EXPECT_EQ(State(), c.after) << c.what;
        EXPECT_FALSE(Up(&PQUIPanel::m_PQExitPanel)) << c.what << ": no exit question over a game";
    }
}

TEST_F(DialogsTest, BackKeyOnTheMenuAsksToQuitAndASecondPressCloses) {
    ASSERT_NE(ShowRoot(), nullptr);
    // No game has been entered, so the key acts on the main menu, the one place where it brings up
    // the exit question.
    PressBackKey();
    Wait(0.5f);
    ASSERT_TRUE(Up(&PQUIPanel::m_PQExitPanel));
    // The second press answers the question with no: the dialog goes and the menu stays.
    PressBackKey();
    Wait(0.3f);
    EXPECT_FALSE(Up(&PQUIPanel::m_PQExitPanel));
    EXPECT_TRUE(Up(&PQUIPanel::m_PQMainPanel));

    // Its own buttons: close hides it, quit asks the application to end.
    auto* exitPanel = Panel<PQExitPanel>(&PQUIPanel::m_PQExitPanel);
    EventSystem::Broadcast(E::PQ_UI_ExitGamePanel, true);
    Wait(0.5f);
    Press(exitPanel->m_ExitCloseBtn);
    EXPECT_FALSE(Up(&PQUIPanel::m_PQExitPanel));
    // Checked before the quit button is used, so the request found at the end can come only from
    // that button.
    EXPECT_FALSE(eng::Application::quitRequested());
    EventSystem::Broadcast(E::PQ_UI_ExitGamePanel, true);
    Wait(0.5f);
    // Tap is enough, as there is no closing animation to wait for. The request is only a flag, so
    // the test itself runs on.
    Tap(exitPanel->m_ExitQuitBtn->gameObject());
    EXPECT_TRUE(eng::Application::quitRequested());
}

// --- how to play ----------------------------------------------------------------------

TEST_F(DialogsTest, GuidePageFollowsTheClampedIndexTogglesAndSwipes) {
    ASSERT_NE(ShowRoot(), nullptr);
    EventSystem::Broadcast(E::PQ_UI_GameplayPanel, true);
    Wait(0.5f);
    PQGameplayPanel* guide = Guide();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->m_ToggleGroupList.size(), 4u);
    ASSERT_EQ(guide->m_Pages->childCount(), 4u);
    // The strip has glided to the page: its left edge one page width per page to the left.
    const float pageWidth = guide->m_PageSwipe->pageSize;
    // Checks that the index, the strip and the toggles agree. Page 2 means the strip stands at -2
    // × pageWidth and only the toggle at index 2 is on; the half unit allows for a glide that
    // stops just short.
    const auto expectPage = [guide, pageWidth](int page, const std::string& what) {
        EXPECT_EQ(guide->currentPage(), page) << what;
        EXPECT_NEAR(guide->m_Pages->localPosition().x, -pageWidth * static_cast<float>(page), 0.5f) << what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(guide->m_ToggleGroupList[static_cast<std::size_t>(i)]->isOn(), i == page) << what << " toggle " << i;
        }
    };
    expectPage(0, "opens at the first page");

    // Each pair is the index that is set and the page that should show. Four pages allow 0 to 3,
    // so 7 becomes 3 and -4 becomes 0.
    const std::pair<int, int> indexes[] = {{2, 2}, {7, 3}, {-4, 0}, {1, 1}};
    for (const auto& [index, page] : indexes) {
        Info().SetGameplayIndex(index);
        // The strip glides to its page, so its position is right only after some time.
        Wait(1.0f);
        expectPage(page, "index " + std::to_string(index));
    }
    // A layout with fewer toggles than the index allows selects its last.
    EXPECT_EQ(PQGameplayPanel::ToggleIndexFor(3, 2), 1);

    Tap(guide->m_ToggleGroupList[3]->gameObject());
    Wait(1.0f);
    expectPage(3, "tapped toggle 4");
    // The link works both ways: a tapped toggle also writes the shared index.
    EXPECT_EQ(Info().GameplayIndex(), 3);

    // Taken from the strip's parent, because the strip itself moves with every page and would move
    // the drag along with it.
    const eng::Vec2 centre = guide->m_Pages->parent()->position();
    Drag(centre + eng::Vec2{200, 0}, centre - eng::Vec2{200, 0});
    Wait(1.0f);
    expectPage(3, "no page after the last");
    Drag(centre - eng::Vec2{200, 0}, centre + eng::Vec2{200, 0});
    Wait(1.0f);
    expectPage(2, "dragged right: the page before");
    // 20 units sideways against 200 upwards, so the main direction decides, not just any sideways
    // movement.
    Drag(centre, centre + eng::Vec2{20, 200});
    Wait(1.0f);
    expectPage(2, "a drag mostly upwards turns nothing");
}

TEST_F(DialogsTest, ASwipeOfMoreThanFiftyPixelsTurnsOnePageWithinTheListsBounds) {
    eng::GameObject* area = eng::GameObject::Create("area", canvas);
    eng::GameObject* strip = eng::GameObject::Create("strip", area);
    ScrollViewContronl* swipe = area->AddComponent<ScrollViewContronl>();
    // The strip is given by name, so the object and these fields have to be ready before Awake is
    // called.
    swipe->scrollRect = "strip";
    swipe->pageSize = 400;
    // Three page widths of 400 to the left of 0, which makes four pages with indexes 0 to 3.
    swipe->minPosition = -1200;
    swipe->maxPosition = 0;
    swipe->Awake();
    // From page 1 the strip starts at -400. A swipe of 51 to the right goes back to index 0 at x
    // 0, one of 51 to the left goes on to index 2 at x -800, and one of exactly 50 changes
    // nothing.
    const struct {
        float startIndex;
        float dx;
        int index;
        float x;
    } cases[] = {
        {1, 50, 1, -400}, {1, -50, 1, -400},   // the dead zone
        {1, 51, 0, 0},    {1, -51, 2, -800},   // one page either way
        {0, 300, 0, 0},                        // right on the first page: nothing before it
        {3, -300, 3, -1200},                   // nor anything after the last
    };
    for (const auto& c : cases) {
        strip->SetLocalPosition({-400 * c.startIndex, 0});
        // The strip and the shared index are set together, because a swipe starts from both and
        // they have to name the same page.
        Info().SetGameplayIndex(static_cast<int>(c.startIndex));
        // Cleared so that a glide left over from the case before cannot affect this swipe.
        swipe->isMoving = false;
        // The finger also rises by 30, less than any sideways distance in the table, so a slightly
        // slanted swipe still counts as sideways.
        swipe->Swipe({500, 900}, {500 + c.dx, 930});
        Wait(1.5f);
        EXPECT_EQ(Info().GameplayIndex(), c.index) << c.startIndex << " by " << c.dx;
        EXPECT_FLOAT_EQ(strip->localPosition().x, c.x) << c.startIndex << " by " << c.dx;
    }
    // A list found outside its bounds is put back on the nearer one at once.
    strip->SetLocalPosition({300, 0});
    swipe->Swipe({0, 0}, {-100, 0});
    // Checked with no wait, so the strip has to be back at the limit of 0 by the time Swipe
    // returns.
    EXPECT_FLOAT_EQ(strip->localPosition().x, 0);
}

TEST_F(DialogsTest, GuideAtTheFirstGameClosesIntoTheGameLaterIntoTheSettings) {
    // Undoes what SetUp chose for the other tests, and has to come before the game starts, since
    // that is when the guide decides to open.
    Stats()._StaticJsonData.IsFirstOpen = true;
    ASSERT_NE(ShowRoot(), nullptr);
    // Made before any game starts, so it also counts a settings event sent by mistake during the
    // first close.
    EventCounter settings({E::PQ_UI_Settingpanel});
    EnterGame(false);
    Wait(0.5f);
    ASSERT_TRUE(Up(&PQUIPanel::m_PQGameplayPanel)) << "the first game opens the guide";
    Press(Guide()->m_CloseBtn);
    EXPECT_FALSE(Up(&PQUIPanel::m_PQGameplayPanel));
    EXPECT_FALSE(Stats()._StaticJsonData.IsFirstOpen);
    // The first close must send no settings event, because the player came from the game and not
    // from the settings.
    EXPECT_EQ(settings[E::PQ_UI_Settingpanel], 0) << "straight back to the game";
    // Removes the copy in memory, so the flag read next is the stored one.
    StaticDataProcess::DestroyInstance();
    Stats().LoadData();
    EXPECT_FALSE(Stats()._StaticJsonData.IsFirstOpen) << "saved";

    // Another game starts in the same session; a flag that was still set would open the guide
    // again.
    PQGameManager::instance()->RePlayGame();
    Settle();
    EXPECT_FALSE(Up(&PQUIPanel::m_PQGameplayPanel)) << "not again";

    EventSystem::Broadcast(E::PQ_UI_GameplayPanel, true);
    Wait(0.5f);
    Press(Guide()->m_CloseBtn);
    EXPECT_FALSE(Up(&PQUIPanel::m_PQGameplayPanel));
    // The count goes from 0 to 1 with this close alone, so the same button leads to the settings
    // once the first game is past.
    EXPECT_EQ(settings[E::PQ_UI_Settingpanel], 1);
    EXPECT_TRUE(settings.LastFlag(E::PQ_UI_Settingpanel));
}

}  // namespace
}  // namespace screentest
