// The solver's line on the game screen, on the real layout with a real board and the
// real main-thread dispatcher; the search runs inline when the test says so. Verdicts
// of prepared deals, a move made while the solver thinks, no search off the table, and
// the lost-game banner with its new deal.
#include "framework/core/Core.h"
#include "game/state/GameStatus.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/PQPausePanel.h"
#include "screens/game/LostGameToast.h"
#include "screens/game/PQGamePanel.h"
#include "screens/game/SolverIndicator.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/SolverDeals.h"

namespace screentest {
namespace {

using test_support::kLostDeal;
using test_support::kWinnableDeal;

class SolverIndicatorTest : public ScreenFixture {
public:
    void SetUp() override {
        ScreenFixture::SetUp();
        SolverIndicator::s_SolverOptions = {LiveSolver::Threading::Inline, {}, {}};
        Framework::Core::instance();  // the dispatcher the verdicts come back through
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        SolverIndicator::s_SolverOptions = {};
    }

    void Play(const char* deal) {
        UseDeal(deal);
        LoadCardBacks();
        PQLevelGameManager::instance()->OnInit();
        panel = LoadScreen<PQGamePanel>("Prefabs/UI/PQGamePanel");
        ASSERT_NE(panel, nullptr);
        panel->Show();
        StartGame();
        ASSERT_EQ(State(), GameState::GamePlay);
        indicator = SolverIndicator::OnTable();
        ASSERT_NE(indicator, nullptr);
        toast = panel->gameObject()->FindDescendant("LostGameToast")->GetComponent<LostGameToast>();
        ASSERT_NE(toast, nullptr);
    }
    // The search of the waiting table, then the frame whose dispatcher drain brings
    // its verdict to the screen.
    void Think() {
        ASSERT_TRUE(indicator->liveSolver()->RunPendingJob());
        Frames(1);
    }
    void TapStock() {
        Tap(panel->m_DeckCardBtn->gameObject());
        Settle();
    }
    // The label's entry, or empty when the line is hidden.
    std::string Line() const {
        const eng::GameObject* line = panel->gameObject()->FindDescendant("m_SolverText", true);
        if (!line || !line->activeSelf()) return "";
        return line->GetComponent<eng::LocalizedText>()->key();
    }
    bool BannerUp() const {
        const eng::GameObject* banner = toast->gameObject()->FindDescendant(LostGameToast::kBannerName, true);
        return banner && banner->activeSelf();
    }

    PQGamePanel* panel = nullptr;
    SolverIndicator* indicator = nullptr;
    LostGameToast* toast = nullptr;
};

TEST_F(SolverIndicatorTest, ShowsTheVerdictOfTheTableInPlay) {
    struct Case {
        const char* deal;
        LiveVerdict verdict;
        const char* key;
        bool banner;
    };
    for (const Case& c : {Case{kWinnableDeal, LiveVerdict::Winnable, SolverIndicator::kWinnableKey, false},
                          Case{kLostDeal, LiveVerdict::Lost, SolverIndicator::kLostKey, true}}) {
        SCOPED_TRACE(c.key);
        TearDown();
        SetUp();
        Play(c.deal);
        Frames(1);
        EXPECT_EQ(indicator->reading().verdict, LiveVerdict::Thinking);
        EXPECT_EQ(Line(), "") << "a verdict that comes at once needs no thinking line";
        Think();
        EXPECT_EQ(indicator->reading().verdict, c.verdict);
        EXPECT_EQ(indicator->reading().movesToWin > 0, c.verdict == LiveVerdict::Winnable);
        EXPECT_EQ(Line(), c.key);
        EXPECT_EQ(BannerUp(), c.banner);
        EXPECT_FALSE(indicator->liveSolver()->RunPendingJob()) << "a table at rest is searched once";
    }
}

TEST_F(SolverIndicatorTest, ThinkingShowsOnlyWhenTheSearchTakesAWhile) {
    Play(kWinnableDeal);
    Frames(1);
    Wait(static_cast<float>(SolverIndicator::kThinkingShownAfter) + 0.1f);
    EXPECT_EQ(Line(), SolverIndicator::kThinkingKey);
    Think();
    EXPECT_EQ(Line(), SolverIndicator::kWinnableKey);
}

// A stock draw lands while the first table is being searched: that search stops at
// once, its verdict never shows, and the drawn table is searched next.
TEST_F(SolverIndicatorTest, AMoveMadeWhileItThinksRestartsIt) {
    std::vector<solver::Solution> searched;
    int drawsBefore = 0;
    const LiveSolver::Search real = LiveSolver::BoundedSearch(false);
    SolverIndicator::s_SolverOptions.search = [&](const SolverTable& table, const std::atomic<bool>& cancel) {
        if (searched.empty()) {
            drawsBefore = static_cast<int>(PQCardLibraryManager::instance()->WasteCards().size());
            TapStock();  // frames run: the screen sees the new table and posts it
        }
        searched.push_back(real(table, cancel));
        return searched.back();
    };
    Play(kWinnableDeal);
    Frames(1);
    Think();
    ASSERT_EQ(searched.size(), 1u);
    EXPECT_EQ(searched[0].verdict, solver::Verdict::Unknown) << "cancelled";
    EXPECT_LE(searched[0].nodes, 1u) << "at once";
    EXPECT_EQ(indicator->reading().verdict, LiveVerdict::Thinking) << "the old table's verdict is dropped";
    EXPECT_EQ(static_cast<int>(PQCardLibraryManager::instance()->WasteCards().size()), drawsBefore + 1);

    Think();
    ASSERT_EQ(searched.size(), 2u);
    EXPECT_EQ(searched[1].verdict, solver::Verdict::Solvable);
    EXPECT_EQ(indicator->reading().verdict, LiveVerdict::Winnable);
}

// With every tableau card face up the game offers auto-complete: the table is won, and
// the line says so without a search (nor a banner that calls it lost).
TEST_F(SolverIndicatorTest, ATableWithEveryColumnFaceUpIsWinnableWithoutASearch) {
    Play(kWinnableDeal);
    Frames(1);
    Think();
    PQCardLibraryManager* board = PQCardLibraryManager::instance();
    for (int i = 0; i < PQCardLibraryManager::kColumns; ++i) {
        for (CardBase* card : board->ColumnCards(i)) card->SetFaceUp(true);
    }
    Frames(1);
    EXPECT_FALSE(indicator->liveSolver()->RunPendingJob());
    EXPECT_EQ(indicator->reading(), (LiveReading{LiveVerdict::Winnable, 0}));
    EXPECT_EQ(Line(), SolverIndicator::kWinnableKey);
    EXPECT_FALSE(BannerUp());
}

TEST_F(SolverIndicatorTest, NoSearchRunsOffTheTable) {
    Play(kWinnableDeal);
    Frames(1);
    panel->gameObject()->SetActive(false);  // back to the menus
    EXPECT_FALSE(indicator->liveSolver()->RunPendingJob());
    EXPECT_EQ(indicator->reading().verdict, LiveVerdict::Unknown);
    EXPECT_EQ(SolverIndicator::OnTable(), nullptr);

    panel->gameObject()->SetActive(true);
    Frames(1);
    Think();
    EXPECT_EQ(indicator->reading().verdict, LiveVerdict::Winnable);
    GameStatus::SetState(GameState::GameWin);  // the game is being finished
    Frames(1);
    EXPECT_EQ(indicator->reading().verdict, LiveVerdict::Unknown);
    EXPECT_EQ(Line(), "");
}

TEST_F(SolverIndicatorTest, TheLostBannerComesOnceAGameAndDealsANewOne) {
    Play(kLostDeal);
    Frames(1);
    Think();
    ASSERT_TRUE(BannerUp());
    Wait(LostGameToast::kShownSeconds + 1);
    EXPECT_FALSE(BannerUp()) << "it goes by itself";

    TapStock();
    Think();
    EXPECT_EQ(indicator->reading().verdict, LiveVerdict::Lost);
    EXPECT_FALSE(BannerUp()) << "told once a game";

    // The next game is told again; its banner's button deals a fresh game.
    PQGameDifficultyManager::instance().GetDifficultyCardList(PQGameConst::Simple).push_back(kLostDeal);
    PQGameManager::instance()->RePlayGame();
    Frames(2);
    EXPECT_EQ(Line(), "") << "nothing is said of a table being dealt";
    Settle();
    Frames(1);
    Think();
    EXPECT_EQ(indicator->reading().verdict, LiveVerdict::Lost);
    ASSERT_TRUE(BannerUp());
    Wait(LostGameToast::kSlideSeconds);
    const int losses = Stats().LossesNum();
    const std::vector<std::string> stockBefore = PQCardLibraryManager::instance()->deck;
    Tap(toast->m_LostNewDealBtn->gameObject());
    EXPECT_FALSE(BannerUp());
    EXPECT_EQ(Stats().LossesNum(), losses + 1) << "the game given up counts as lost";
    Settle();
    EXPECT_EQ(State(), GameState::GamePlay);
    EXPECT_EQ(PQCardLibraryManager::instance()->WasteCards().size(), 0u) << "a fresh deal";
    EXPECT_EQ(Info().m_MoveStep, 0);
}

// A loss proven under the pause dialog waits for the table to be on top again, then
// shows once; a game given up from the dialog drops what waited for it.
TEST_F(SolverIndicatorTest, TheLostBannerWaitsForTheDialogOverTheTable) {
    Play(kLostDeal);
    PQPausePanel* pause = LoadScreen<PQPausePanel>("Prefabs/UI/PQPausePanel");
    ASSERT_NE(pause, nullptr);
    pause->Show();
    Frames(1);
    Think();
    EXPECT_EQ(indicator->reading().verdict, LiveVerdict::Lost);
    EXPECT_FALSE(BannerUp()) << "not under the dialog";
    EXPECT_TRUE(toast->isWaiting());
    Wait(LostGameToast::kShownSeconds + 1);
    EXPECT_FALSE(BannerUp()) << "still waiting while the dialog stays";

    Tap(pause->m_PauseCloseBtn->gameObject());
    Wait(1);
    EXPECT_TRUE(BannerUp()) << "the table is on top again";
    EXPECT_FALSE(toast->isWaiting());
    Wait(LostGameToast::kShownSeconds + 1);
    ASSERT_FALSE(BannerUp());
    pause->Show();
    Wait(1);
    Tap(pause->m_PauseCloseBtn->gameObject());
    Wait(1);
    EXPECT_FALSE(BannerUp()) << "shown once";

    // The next game is proven lost under the dialog too, and the dialog deals a new one.
    PQGameDifficultyManager::instance().GetDifficultyCardList(PQGameConst::Simple).push_back(kLostDeal);
    PQGameManager::instance()->RePlayGame();
    Settle();
    pause->Show();
    Frames(1);
    Think();
    EXPECT_EQ(indicator->reading().verdict, LiveVerdict::Lost);
    ASSERT_TRUE(toast->isWaiting());
    Tap(pause->m_NewDealBtn->gameObject());
    Settle();
    EXPECT_FALSE(toast->isWaiting()) << "the banner was about the game given up";
    EXPECT_FALSE(BannerUp());
}

}  // namespace
}  // namespace screentest
