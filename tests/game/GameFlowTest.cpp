// The game manager's states and flow operations, the per-game record's notifying
// setters, card identity, and the board's win checks.
#include "game/cards/CardIdentity.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQUIEventDefine.h"
#include "game/cards/CardUpdateSprite.h"
#include "game/manager/BoardReport.h"
#include "platform/localization/Localization.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/game/PQGamePanel.h"
#include "tests/game/BoardFixture.h"

namespace gametest {
namespace {

// Checks how the game manager moves between states, what the per-game record announces when its
// values change, and how names, reports and layouts map to the board. EventCounter listens for
// chosen event ids and counts them by id; it has to exist before the action under test, because
// earlier events are not counted. Several tests set currentState directly to reach a state without
// playing up to it, while others start a real deal, which reaches GamePlay only after Settle.
// Tests that alter shared services or the screen work on the same objects the game uses.
class EventCounter {
public:
    explicit EventCounter(std::vector<int> ids) : ids_(std::move(ids)) {
        // Walks the member and not the parameter, whose contents have just been moved away. Each
        // handler captures this, so the events must be raised while the counter is alive.
        for (int id : ids_) {
            Framework::EventSystem::Register(id, Framework::EventHandler::Bind(this, std::to_string(id), [this, id](const std::any&) {
                ++counts_[id];
            }));
        }
    }
    // Reading an id that was never raised creates its entry with 0, so a missing event compares as
    // zero.
    int operator[](int id) { return counts_[id]; }

private:
    std::vector<int> ids_;
    std::map<int, int> counts_;
};

class CardCoreGameFlowTest : public BoardFixture {};

TEST_F(CardCoreGameFlowTest, ContinueOnlyLeavesPause) {
    const struct {
        GameState from;
        GameState to;
    } cases[] = {{GameState::Paused, GameState::GamePlay},   {GameState::GameOver, GameState::GameOver},
                 {GameState::GameWin, GameState::GameWin},   {GameState::None, GameState::None},
                 {GameState::GameStart, GameState::GameStart}};
    for (const auto& c : cases) {
        // Only Paused leads to GamePlay. A continue that also worked from GameOver or GameWin
        // would bring a finished game back to life.
        manager->currentState = c.from;
        manager->GameContinue();
        EXPECT_EQ(manager->currentState, c.to) << GameStateName(c.from);
    }
    manager->currentState = GameState::GameWin;
    manager->GamePause();
    EXPECT_EQ(manager->currentState, GameState::Paused);
}

TEST_F(CardCoreGameFlowTest, GameStartDealsClearsHistoryAndResetsTheRecord) {
    EventCounter events({PQEventDefine::PQClearHistory, PQUIEventDefine::PQ_UI_GameplayPanel});
    PQGameConst::IsJoker = true;
    Info().m_MoveStep = 4;
    manager->GameStart();
    // GameStart returns while the deal is still running, so the state is GameStart here and
    // becomes GamePlay after Settle.
    EXPECT_EQ(manager->currentState, GameState::GameStart);
    EXPECT_EQ(Info().MoveStep(), 0);
    EXPECT_EQ(Info().curGameTime, 0);
    EXPECT_FALSE(PQGameConst::IsJoker);
    EXPECT_EQ(events[PQEventDefine::PQClearHistory], 1);
    EXPECT_EQ(events[PQUIEventDefine::PQ_UI_GameplayPanel], 1);  // a first opening shows how to play
    Settle();
    EXPECT_EQ(manager->currentState, GameState::GamePlay);
}

TEST_F(CardCoreGameFlowTest, ReplayKeepsTheStateUntilTheNewDealEnds) {
    manager->GameStart();
    Settle();
    EventCounter events({PQEventDefine::PQRePlayGame});
    manager->currentState = GameState::Paused;
    manager->RePlayGame();
    // Replaying from pause leaves the state alone until the new deal ends, and that end sets
    // GamePlay. No separate GameContinue is needed.
    EXPECT_EQ(manager->currentState, GameState::Paused);
    EXPECT_EQ(events[PQEventDefine::PQRePlayGame], 1);
    Settle();
    EXPECT_EQ(manager->currentState, GameState::GamePlay);
    int cards = 0;
    for (int i = 0; i < 7; ++i) cards += static_cast<int>(board->ColumnCards(i).size());
    // 28 cards in the columns and 24 in the stock make 52; leftovers of the first game would raise
    // the sum.
    EXPECT_EQ(cards + static_cast<int>(board->deck.size()), 52);
}

TEST_F(CardCoreGameFlowTest, GameOverMidFlightClearsEverything) {
    manager->GameStart();
    Settle();
    board->DealFromDeck();
    CardBase* top = board->ColumnTop(6);
    top->OnCardBtnClick();
    // Two frames after the tap, cards can still be in flight. Ending the game now must also
    // release the player's busy state and isCardMove, or the next game would start with input
    // blocked.
    Frames(2);
    manager->GameOver();
    Frames(2);
    EXPECT_EQ(manager->currentState, GameState::GameOver);
    EXPECT_FALSE(Info().isCardMove);
    EXPECT_FALSE(player->IsBusy());
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(board->ColumnCards(i).empty());
    EXPECT_TRUE(board->WasteCards().empty());
    EXPECT_TRUE(board->MovingCards().empty());
    EXPECT_TRUE(board->deck.empty());
    // _trips returns to 23, the starting index for a fresh stock of 24, although the deck itself
    // is empty at this point.
    EXPECT_EQ(board->_trips, 23);
}

TEST_F(CardCoreGameFlowTest, RecordSettersAnnounceTheirChanges) {
    EventCounter events({PQEventDefine::UpdateUserInfo, PQEventDefine::PQGameOverLose, PQEventDefine::PQGameplayIndexEvent});
    PlayerInfoData& info = Info();
    info.InitData();  // already zero: nothing to announce
    EXPECT_EQ(events[PQEventDefine::UpdateUserInfo], 0);
    // Score and move count stay silent when the value does not change, unlike SetMaxStep below.
    info.SetGameScore(0);
    info.SetMoveStep(0);
    EXPECT_EQ(events[PQEventDefine::UpdateUserInfo], 0);
    info.SetGameScore(15);
    EXPECT_EQ(events[PQEventDefine::UpdateUserInfo], 1);
    info.SetMaxStep(5);
    info.SetMaxStep(5);  // the same value still announces
    EXPECT_EQ(events[PQEventDefine::UpdateUserInfo], 3);
    EXPECT_EQ(events[PQEventDefine::PQGameOverLose], 0);
    // A negative step count is stored as 0. Reaching 0 raises the loss event, but a further
    // decrease from 0 must not, or the lose handling would run twice.
    info.SetMaxStep(-3);
    EXPECT_EQ(info.MaxStep(), 0);
    EXPECT_EQ(events[PQEventDefine::PQGameOverLose], 1);
    info.SetMaxStep(info.MaxStep() - 1);  // a spent budget ends the game only once
    EXPECT_EQ(info.MaxStep(), 0);
    EXPECT_EQ(events[PQEventDefine::PQGameOverLose], 1);
    // Indexes above 3 are cut to 3. Setting 3 afterwards changes nothing and raises no second
    // event.
    info.SetGameplayIndex(7);
    EXPECT_EQ(info.GameplayIndex(), 3);
    info.SetGameplayIndex(3);
    EXPECT_EQ(events[PQEventDefine::PQGameplayIndexEvent], 1);
    info.InitData();
    EXPECT_EQ(info.GameScore(), 0);
    EXPECT_EQ(events[PQEventDefine::UpdateUserInfo], 6);
}

TEST_F(CardCoreGameFlowTest, GameClockKeepsTrueTimeAndSkipsTheBackground) {
    PlayerInfoData& info = Info();
    info.InitData();
    // 100 minutes of frames at 60 per second.
    for (int frame = 0; frame < 100 * 60 * 60; ++frame) info.AdvanceClock(1.0f / 60.0f);
    EXPECT_EQ(PQGamePanel::FormatClock(info.curGameTime), "100:00");
    EXPECT_NEAR(info.curGameTime, 6000.0f, 0.01f);
    // The first frame after ten minutes in the background counts as one short frame.
    info.AdvanceClock(600.0f);
    // A frame of 600 seconds is cut to kLongestClockFrame, so time spent in the background does
    // not reach the player's clock.
    EXPECT_NEAR(info.curGameTime, 6000.0f + PlayerInfoData::kLongestClockFrame, 0.01f);
    // A clock set from outside carries on from its new value.
    info.curGameTime = 10.0f;
    info.AdvanceClock(0.5f / 2);
    // The exact sum must restart from a value written to curGameTime. If it kept its old total,
    // the clock would jump back to about 6000 here.
    EXPECT_FLOAT_EQ(info.curGameTime, 10.25f);
}

TEST_F(CardCoreGameFlowTest, LastStepOfALevelEndsItAsLost) {
    EventCounter events({PQEventDefine::PQGameOverLose});
    Column(0, "#C2 D7");
    Column(1, "S8");
    // The level has a single step left. The tap moves D7 onto S8, spends it and must report the
    // loss exactly once.
    Play(true, 1);
    Card("D7")->OnCardBtnClick();
    Settle();
    EXPECT_EQ(Info().MaxStep(), 0);
    EXPECT_EQ(events[PQEventDefine::PQGameOverLose], 1);
}

TEST_F(CardCoreGameFlowTest, SetLanguageFallsBackToEnglishWithAWarning) {
    eng::Localization::Instance().Initialize({"de"});
    // Initialisation completes over the following frames, so the assertion comes first: without it
    // the language checks would mean nothing.
    Frames(2);
    ASSERT_TRUE(eng::Localization::Instance().isInitialized());
    manager->SetLanguage("fr");
    EXPECT_EQ(eng::Localization::Instance().selectedCode(), "fr");
    manager->SetLanguage("xx");
    // An unknown code selects English and does not keep fr, the language chosen just before.
    EXPECT_EQ(eng::Localization::Instance().selectedCode(), "en");
    bool warned = false;
    for (const auto& line : eng::Log::Recent(20)) {
        warned |= line.level == eng::LogLevel::Warning && line.text == "Locale with code xx not found!";
    }
    EXPECT_TRUE(warned);
    // The localization service is shared, so it is reset to keep the chosen language out of later
    // tests.
    eng::Localization::Instance().Reset();
}

TEST_F(CardCoreGameFlowTest, StartUpTimersReadTheCanvasThenOpenTheRoot) {
    eng::Screen::SetSize(540, 1170);
    Frames(1);
    // Must be set before the replacement manager is created, because start-up runs on creation.
    // The old manager is destroyed first so that instance() supplies a new one, and the checks go
    // through started from here on.
    PQGameManager::s_StartUpOnCreate = true;
    eng::Destroy(manager->gameObject());
    Frames(1);
    PQGameManager* started = PQGameManager::instance();
    EXPECT_TRUE(Info().isInLoadingPanel);
    EXPECT_EQ(started->currentState, GameState::None);
    // The two waits bracket the first timer: the scale is still 1 at 2.95 seconds and 0.5 at 3.05,
    // from a width of 540 against 1080. The loading flag clears within the following second.
    Wait(2.95f);
    EXPECT_FLOAT_EQ(Info().canvasLocalScalefact, 1.0f);
    Wait(0.1f);
    EXPECT_FLOAT_EQ(Info().canvasLocalScalefact, 0.5f);
    EXPECT_FLOAT_EQ(started->m_screenRatio, 0.5f);
    EXPECT_TRUE(Info().isInLoadingPanel);
    Wait(1.0f);
    EXPECT_FALSE(Info().isInLoadingPanel);
}

TEST_F(CardCoreGameFlowTest, CardNamesParse) {
    const struct {
        const char* name;
        int rank;
        bool error;
    } cases[] = {{"HK", 13, false}, {"HQ", 12, false}, {"HJ", 11, false}, {"HA", 1, false},
                 {"S12", 12, false}, {"H0x", 0, true}};
    for (const auto& c : cases) {
        eng::Log::ClearRecent();
        CardBase* card = board->CreateCard(c.name, board->ColumnSlot(0), {}, true);
        EXPECT_EQ(card->value, c.rank) << c.name;
        EXPECT_EQ(card->suit, std::string(1, c.name[0]));
        const auto lines = eng::Log::Recent(5);
        const bool logged = !lines.empty() && lines.back().text == "Invalid card value: 0x";
        EXPECT_EQ(logged, c.error) << c.name;
    }
}

TEST_F(CardCoreGameFlowTest, ColoursAndCanonicalOrder) {
    EXPECT_TRUE(CardIdentity::IsRed("D"));
    EXPECT_TRUE(CardIdentity::IsRed("H"));
    EXPECT_FALSE(CardIdentity::IsRed("C"));
    EXPECT_FALSE(CardIdentity::IsRed(""));  // the joker counts as black
    EXPECT_TRUE(CardIdentity::DifferentColors("", "H"));
    EXPECT_FALSE(CardIdentity::DifferentColors("", "S"));
    EXPECT_EQ(CardIdentity::CanonicalIndex("C1"), 0);
    EXPECT_EQ(CardIdentity::CanonicalIndex("S13"), 51);
    // Clubs fill 0 to 12 and diamonds start at 13, so D10 is 13 + 9 = 22. The joker is not part of
    // the deck and gives -1.
    EXPECT_EQ(CardIdentity::CanonicalIndex("D10"), 22);
    EXPECT_EQ(CardIdentity::CanonicalIndex("Joker"), -1);
    EXPECT_EQ(CardIdentity::CanonicalDeck().front(), "C1");
    EXPECT_EQ(CardIdentity::CanonicalDeck().back(), "S13");
}

TEST_F(CardCoreGameFlowTest, WinChecks) {
    EventCounter events({PQEventDefine::WinningGame, PQEventDefine::PQGameOverWin});
    board->RevealBottomCard(3);  // an empty column: nothing
    EXPECT_EQ(events[PQEventDefine::WinningGame], 0);
    // Columns without cards have nothing face down, so an empty board passes this check and raises
    // the event.
    board->CheckAllBottomCardsFaceUp();  // all seven empty
    EXPECT_EQ(events[PQEventDefine::WinningGame], 1);
    Column(0, "#C2 #H3");
    board->RevealBottomCard(0);
    EXPECT_EQ(ColumnText(0), "#C2 H3");
    // H3 has been turned up but C2 is still face down, so the count stays at 1.
    EXPECT_EQ(events[PQEventDefine::WinningGame], 1);
    board->RevealBottomCard(0);  // a face-up top: nothing
    EXPECT_EQ(events[PQEventDefine::WinningGame], 1);
    board->FlipCardAnimation(0);
    EXPECT_EQ(ColumnText(0), "#C2 #H3");

    const char* suits[] = {"C", "D", "H", "S"};
    for (int f = 0; f < 4; ++f) {
        std::string text;
        // Spades stop at 12, which leaves the foundations one card short of 52 and the game
        // unfinished.
        for (int r = 1; r <= (f == 3 ? 12 : 13); ++r) text += std::string(" ") + suits[f] + std::to_string(r);
        Foundation(f, text);
    }
    board->CheckForGameEnd();
    EXPECT_EQ(events[PQEventDefine::PQGameOverWin], 0);
    Foundation(3, "S13");
    board->CheckForGameEnd();
    // Column 0 still holds two cards, so the win here rests on the full foundations and not on
    // empty columns.
    EXPECT_EQ(events[PQEventDefine::PQGameOverWin], 1);
}

TEST_F(CardCoreGameFlowTest, ReportListsTheBoardAndResolvesTargets) {
    Column(0, "#C2 H3");
    Foundation(1, "D1");
    Stock("S5 S6");
    Waste("C9");
    Play();
    const auto state = BoardReport::BoardState();
    // Compared as text, so the order of the keys matters as well as their values: card comes
    // before up.
    EXPECT_EQ(state["columns"][0].dump(), R"([{"card":"C2","up":false},{"card":"H3","up":true}])");
    EXPECT_EQ(state["foundations"][1][0]["card"], "D1");
    EXPECT_EQ(state["stock"].dump(), R"(["S5","S6"])");
    EXPECT_EQ(state["waste"].dump(), R"(["C9"])");
    EXPECT_EQ(BoardReport::GameStateField(), "GamePlay");
    std::string error;
    EXPECT_EQ(BoardReport::ResolveTarget("card", "H3", error), Card("H3")->gameObject());
    EXPECT_EQ(BoardReport::ResolveTarget("waste", "", error), Card("C9")->gameObject());
    EXPECT_EQ(BoardReport::ResolveTarget("column", "6", error), board->ColumnSlot(6));
    // Foundations are numbered 0 to 3. A failed lookup returns null and explains itself through
    // error.
    EXPECT_EQ(BoardReport::ResolveTarget("foundation", "4", error), nullptr);
    EXPECT_EQ(error, "foundation 4 is out of range");
    EXPECT_EQ(BoardReport::ResolveTarget("card", "H4", error), nullptr);
    EXPECT_EQ(error, "no card H4");
}

TEST_F(CardCoreGameFlowTest, BoardLayoutBindsAndDeals) {
    board->ClearAllCards();
    // Removes the fixture's own board and move layer, so that binding has to succeed with the
    // slots of the loaded layout.
    eng::Destroy(canvasObject->FindChild("Board"));
    eng::Destroy(canvasObject->FindChild(PQCardLibraryManager::kMoveLayerName));
    Frames(1);
    const eng::GameObject* layout = eng::Resources::LoadTemplate("Prefabs/Game/Board");
    ASSERT_NE(layout, nullptr);
    eng::GameObject* live = eng::Instantiate(*layout, canvasObject);
    ASSERT_TRUE(board->BindBoardUnder(live));
    // Converting a slot to its index and back must agree. Slots bound in another order would send
    // cards to the wrong column.
    EXPECT_EQ(board->ColumnIndexOf(board->ColumnSlot(6)), 6);
    EXPECT_EQ(board->FoundationIndexOf(board->FoundationSlot(3)), 3);
    manager->GameStart();
    Settle();
    EXPECT_EQ(manager->currentState, GameState::GamePlay);
    EXPECT_EQ(board->ColumnCards(6).size(), 7u);
    EXPECT_EQ(board->deck.size(), 24u);
}

TEST_F(CardCoreGameFlowTest, CardLayoutLoadsWithItsComponents) {
    const eng::GameObject* prefab = eng::Resources::LoadTemplate(PQCardLibraryManager::kCardPrefabPath);
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->tag(), "Card");
    EXPECT_NE(prefab->GetComponent<eng::Image>(), nullptr);
    EXPECT_NE(prefab->GetComponent<eng::Button>(), nullptr);
    // Inspects the template itself without creating a card. CreateCard users rely on CardBase
    // being there, and taps on the button.
    EXPECT_NE(prefab->GetComponent<CardBase>(), nullptr);
    EXPECT_NE(prefab->GetComponent<CardUpdateSprite>(), nullptr);
}

}  // namespace
}  // namespace gametest
