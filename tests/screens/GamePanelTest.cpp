// The game screen on the real layout with a real board: the stock and its lock, the
// read-outs and the clock, auto-complete, the win sequence and the lost level.
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Text.h"
#include "progress/tasks/PQTaskManager.h"
#include "screens/game/PQGamePanel.h"
#include "tests/screens/ScreenFixture.h"

namespace screentest {
namespace {

using Framework::EventSystem;

// A full deck in canonical order: columns take the first 28 names, the stock the rest.
std::string CanonicalDeal() {
    // Yields "C1,C2,...,C13,D1,...,S13", 52 names. The first 28 run from C1 to H2 (13 clubs, 13
    // diamonds, 2 hearts) and go to the columns, so H3 to S13 leave 24 cards in the stock, the
    // number the restack check below expects.
    std::string names;
    for (const char* suit : {"C", "D", "H", "S"}) {
        // The comma depends on the whole string being empty, not on the rank, so C1 alone goes
        // without one and each later suit joins on correctly.
        for (int rank = 1; rank <= 13; ++rank) names += (names.empty() ? "" : ",") + std::string(suit) + std::to_string(rank);
    }
    return names;
}

// Common ground for the panel tests. A test calls either ShowPanel, for a panel with no game
// started, or PlayDeal, which shows the panel itself and then starts a game on the fixed deal.
// Mode switches such as IsLevelGame and Is3CardMode are set before that call. Many tests then
// broadcast game events directly instead of playing up to them.
class GamePanelTest : public ScreenFixture {
public:
    // ASSERT_NE compiles only in a function returning void, so the results are handed over through
    // panel and board. The card backs and the level manager are made ready before the screen is
    // loaded and shown.
    void ShowPanel() {
        LoadCardBacks();
        PQLevelGameManager::instance()->OnInit();
        panel = LoadScreen<PQGamePanel>("Prefabs/UI/PQGamePanel");
        ASSERT_NE(panel, nullptr);
        panel->Show();
        board = PQCardLibraryManager::instance();
    }
    // The deal is chosen before anything is loaded or started, so the game that starts uses it.
    // The closing ASSERT makes GamePlay a condition for whatever the test does next.
    void PlayDeal() {
        UseDeal(CanonicalDeal());
        ShowPanel();
        StartGame();
        ASSERT_EQ(State(), GameState::GamePlay);
    }
    // Goes through the button, so the stock lock and the move count take part. Tests that only
    // want the stock emptied call DealFromDeck on the board instead.
    void TapStock() { Tap(panel->m_DeckCardBtn->gameObject()); }
    std::size_t WasteSize() const { return board->WasteCards().size(); }
    // Turns every tableau card face up, as play does before auto-complete is offered.
    void RevealEveryColumn() {
        for (int i = 0; i < PQCardLibraryManager::kColumns; ++i) {
            for (CardBase* card : board->ColumnCards(i)) card->SetFaceUp(true);
        }
    }

    // Both are null until ShowPanel. A test that calls SetUp again inside its loop has to go
    // through ShowPanel or PlayDeal again before it uses them, since they still point at what the
    // previous round loaded.
    PQGamePanel* panel = nullptr;
    PQCardLibraryManager* board = nullptr;
};

TEST_F(GamePanelTest, BindsEveryWidgetAndTheBoard) {
    ShowPanel();
    // A log line at Error level among the latest 500 fails the test, and its own text is printed
    // as the reason.
    for (const auto& line : eng::Log::Recent(500)) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    EXPECT_TRUE(board->IsBound());
    EXPECT_EQ(board->deckButton.Get(), panel->m_DeckCardBtn->gameObject());
    // A lower bound, because the win needs a slot for each of the 52 cards and spare ones do no
    // harm. The two list sizes below are exact and have to change together with the layout.
    EXPECT_GE(panel->m_WinAniPosList.size(), 52u) << "a win-animation slot for every card";
    EXPECT_EQ(panel->m_GameBackGroundList.size(), 11u);
    EXPECT_EQ(panel->m_ParticleMatIconList.size(), 8u);
    EXPECT_EQ(PQGamePlayer::instance()->m_TopParticleSystem.Get(), panel->m_TopParticleSystem.Get());
    // StartGame has not been called here: showing the panel is enough for one play to be counted.
    EXPECT_EQ(Info().playtimes, 1);
}

TEST_F(GamePanelTest, QuickStockTapsEachDrawACard) {
    PlayDeal();
    // Ten taps 0.1 s apart, each checked before the next, so a tap that is swallowed or draws
    // twice fails at its own number and not just in the final total.
    for (int tap = 1; tap <= 10; ++tap) {
        TapStock();
        Wait(0.1f);  // well inside the lock of the draw before
        EXPECT_EQ(WasteSize(), static_cast<std::size_t>(tap));
    }
    EXPECT_EQ(Info().MoveStep(), 10);
    EXPECT_EQ(panel->m_MoveStepNum->text(), "10");
    Settle();
    // The fan is whole: the top card in front, the two under it behind.
    const std::vector<CardBase*> waste = board->WasteCards();
    ASSERT_EQ(waste.size(), 10u);
    // The waste lists its newest card last while the fan counts from the front: card 9 of 10
    // stands at fan place 0, card 8 at place 1 and card 7 at place 2. Positions are compared only
    // after Settle, when the cards have stopped moving.
    EXPECT_FLOAT_EQ(waste[9]->gameObject()->localPosition().x, board->WasteFanX(0));
    EXPECT_FLOAT_EQ(waste[8]->gameObject()->localPosition().x, board->WasteFanX(1));
    EXPECT_FLOAT_EQ(waste[7]->gameObject()->localPosition().x, board->WasteFanX(2));
    EXPECT_EQ(waste[9]->gameObject()->localScale(), (eng::Vec2{1, 1}));
}

// The two kinds of game count in opposite directions. A free game raises MoveStep from 0 to 1 and
// has no budget to check, while a level leaves MoveStep at 0 and takes one from MaxStep. Turning
// the waste back into the stock costs the same as a draw.
TEST_F(GamePanelTest, EveryStockTapCountsAMoveOrSpendsAStep) {
    const struct {
        bool level;
        bool threeCards;
        bool emptyStock;
        std::size_t waste;  // after the tap
    } cases[] = {
        {false, false, false, 1}, {false, true, false, 3}, {false, false, true, 0},
        {true, false, false, 1},  {true, false, true, 0},
    };
    for (const auto& c : cases) {
        SetUp();  // a fresh world for each case
        PQGameConst::IsLevelGame = c.level;
        PQGameConst::Is3CardMode = c.threeCards;
        PQLocalDataManager::instance().SetPQGameLevel(1);
        PlayDeal();
        if (c.emptyStock) {
            // Draws straight from the board until it reports that nothing is left. These draws
            // must not count as moves, or the MoveStep of 1 expected after the single tap would
            // not hold.
            while (board->DealFromDeck()) {
            }
            Settle();
        }
        // Read after the stock has been emptied, so the difference checked below belongs to the
        // tap alone.
        const int steps = Info().MaxStep();
        TapStock();
        Settle();
        const std::string what = std::string(c.level ? "level" : "free") + (c.emptyStock ? " restack" : " draw");
        EXPECT_EQ(WasteSize(), c.waste) << what;
        EXPECT_EQ(Info().MoveStep(), c.level ? 0 : 1) << what;
        if (c.level) {
            EXPECT_EQ(Info().MaxStep(), steps - 1) << what;
        }
        if (c.emptyStock) {
            // All 24 stock cards are back in one tap, and the waste size of 0 in the table shows
            // that the same tap does not also draw.
            EXPECT_EQ(board->deck.size(), 24u) << what;
            EXPECT_NE(panel->m_DeckImage->spritePath(), panel->m_DeckIcon) << "the card back is shown again";
        }
    }
}

TEST_F(GamePanelTest, EmptyStockShowsItsOwnPicture) {
    PlayDeal();
    // No tap is involved, so the picture has to follow the state of the stock itself, within the
    // single frame that runs next.
    while (board->DealFromDeck()) {
    }
    Frames(1);
    EXPECT_EQ(panel->m_DeckImage->spritePath(), panel->m_DeckIcon);
}

TEST_F(GamePanelTest, ClockFormatsMinutesWithoutALimit) {
    // Fractions are cut off, not rounded (59.9 gives 00:59), and minutes run on past 99 without
    // turning into hours: 7322.5 s is 122 full minutes, 7320 s, and 2 s over, hence 122:02. A
    // negative time reads as zero.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"},   {59.9f, "00:59"},  {61.0f, "01:01"},    {5999.0f, "99:59"},
        {6000.0f, "100:00"}, {7322.5f, "122:02"}, {-1.0f, "00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(PQGamePanel::FormatClock(seconds), text) << seconds;
}

TEST_F(GamePanelTest, ClockRunsOnlyInPlay) {
    PlayDeal();
    // Time may already have passed while the game started, so the clock is set back to make the
    // 2.1 s below an exact expectation.
    Info().curGameTime = 0;
    Wait(2.1f);
    EXPECT_NEAR(Info().curGameTime, 2.1f, 0.05f);
    EXPECT_EQ(panel->m_TimerText->text(), "00:02");
    PQGameManager::instance()->GamePause();
    // Had the clock gone on during the pause it would stand near 5.1 s, far outside the tolerance.
    Wait(3.0f);
    EXPECT_NEAR(Info().curGameTime, 2.1f, 0.05f);
    PQGameManager::instance()->GameContinue();
    // 6001 s is 100 minutes and 1 s. The value is written into the game data and the label picks
    // it up on the next frame.
    Info().curGameTime = 6001.0f;
    Frames(1);
    EXPECT_EQ(panel->m_TimerText->text(), "100:01");
}

// The window's loop sleeps between frames on a quiet table: the clock asks for a frame
// at the turn of its second, which is sooner than the longest frame it counts in full,
// so no slept time is lost.
TEST_F(GamePanelTest, TheRunningClockAsksForItsNextFrameInTime) {
    PlayDeal();
    eng::Scheduler& scheduler = eng::Engine::Instance().scheduler();
    struct Case {
        float clock;
        double wake;  // seconds until the frame it asks for
    };
    // Frames(1) moves the clock on by this amount before the wake time is read, so each start
    // value is set one frame early: 10.9 s is reached exactly when measured, leaving 0.1 s until
    // second 11.
    const float frame = eng::Time::kFixedFrame;
    const Case cases[] = {
        {10.9f - frame, 0.1},
        {10.0f - frame, 1.0},  // the turn is a second away
    };
    for (const Case& c : cases) {
        Info().curGameTime = c.clock;
        Frames(1);
        EXPECT_NEAR(scheduler.SecondsToNextWake(), c.wake, 0.005) << c.clock;
        // A longer sleep than kLongestClockFrame would not be counted in full, and the clock would
        // fall behind real time.
        EXPECT_LT(scheduler.SecondsToNextWake(), PlayerInfoData::kLongestClockFrame) << c.clock;
    }
}

TEST_F(GamePanelTest, LevelStripShowsTheMovesLeft) {
    // Both places marked %0 take the same number, so a template may show it more than once.
    EXPECT_EQ(PQGamePanel::FormatLevelStrip("Moves: %0 / %0", 12), "Moves: 12 / 12");
    PQLocalDataManager::instance().SetPQGameLevel(1);
    PQGameConst::IsLevelGame = true;
    ShowPanel();
    // The budget is read from the level table instead of being written out here, so the test holds
    // when the level's content is retuned.
    const int budget = PQLevelGameManager::instance()->GetLevelJsonData(1)->PassStep;
    EXPECT_EQ(Info().MaxStep(), budget);
    EXPECT_EQ(panel->m_LevelGameTopText->text(), "Moves left: " + std::to_string(budget));
    // The two strips share the top of the screen and are switched by scale, not by being
    // deactivated: (1,1) shows the level strip and (0,0) hides the one for free games.
    EXPECT_EQ(panel->m_LevelGameTopMessage->localScale(), eng::Vec2(1, 1));
    EXPECT_EQ(panel->m_GameTopMessage->localScale(), eng::Vec2(0, 0));
}

// A level the table lacks (damaged content) still shows a number, not the template's
// placeholder.
TEST_F(GamePanelTest, LevelStripOfALevelMissingFromTheTableShowsANumber) {
    PQLocalDataManager::instance().SetPQGameLevel(PQLocalDataManager::kLastLevel + 1);
    PQGameConst::IsLevelGame = true;
    // With no table entry to supply a budget, the strip falls back on what is stored here. Setting
    // it to 0 gives the expected text a known number.
    Info().m_MaxStep = 0;
    ShowPanel();
    EXPECT_EQ(panel->m_LevelGameTopText->text(), "Moves left: 0");
}

TEST_F(GamePanelTest, AutoCompleteStopsTheClockAndTheStock) {
    PlayDeal();
    EventCounter collect({PQEventDefine::AutoCollectCard});
    eng::GameObject* button = panel->m_AutoCompleteBtn->gameObject();
    EXPECT_EQ(button->localScale(), eng::Vec2(0, 0));
    RevealEveryColumn();
    // The event only offers auto-complete: it sets gameiswin and shows the button. The state turns
    // to GameWin when the button is tapped, which is accepted here because every column card was
    // turned up first.
    EventSystem::Broadcast(PQEventDefine::WinningGame);
    Wait(0.1f);
    EXPECT_TRUE(Info().gameiswin);
    EXPECT_EQ(button->localScale(), eng::Vec2(1, 1));

    Tap(button);
    EXPECT_EQ(State(), GameState::GameWin);
    EXPECT_EQ(collect[PQEventDefine::AutoCollectCard], 1);
    // Both values are taken right after the tap and compared for equality, without a tolerance,
    // because neither the clock nor the waste may move at all from here on.
    const float time = Info().curGameTime;
    const std::size_t waste = WasteSize();
    Wait(0.5f);
    TapStock();
    EXPECT_EQ(Info().curGameTime, time);
    EXPECT_EQ(WasteSize(), waste) << "the stock refuses taps once the board is being finished";
    EXPECT_EQ(button->localScale(), eng::Vec2(0, 0));

    // The pause button is dead once the board is being finished. Otherwise its tap would replace
    // GameWin with Paused in the middle of the collection.
    EventCounter pause({PQUIEventDefine::PQ_UI_PausePanel});
    Tap(panel->m_GamePauseBtn->gameObject());
    EXPECT_EQ(pause[PQUIEventDefine::PQ_UI_PausePanel], 0);
    EXPECT_EQ(State(), GameState::GameWin);
}

// The hidden auto-complete button must not catch taps meant for what lies under the
// world's origin (the Menu button), and even when shown it collects nothing on a board
// that still has face-down cards.
TEST_F(GamePanelTest, AutoCompleteNeverCollectsAnUnfinishedBoard) {
    PlayDeal();
    EventCounter events({PQEventDefine::AutoCollectCard, PQUIEventDefine::PQ_UI_GameMenuPanel});
    eng::GameObject* button = panel->m_AutoCompleteBtn->gameObject();
    ASSERT_EQ(button->localScale(), eng::Vec2(0, 0));
    Tap(panel->m_GameMenuBtn->gameObject());
    EXPECT_EQ(events[PQUIEventDefine::PQ_UI_GameMenuPanel], 1);
    EXPECT_EQ(events[PQEventDefine::AutoCollectCard], 0) << "a button at scale zero takes no tap";

    // The menu tap has paused the game. Play is restored by hand so that the refusal below comes
    // from the face-down cards and not from the pause.
    PQGameManager::instance()->currentState = GameState::GamePlay;
    EventSystem::Broadcast(PQEventDefine::WinningGame);
    Wait(0.1f);
    // This has to be an ASSERT: if the button were still hidden, the tap would do nothing anyway
    // and the checks below would prove nothing about the board.
    ASSERT_EQ(button->localScale(), eng::Vec2(1, 1));
    Tap(button);
    EXPECT_EQ(events[PQEventDefine::AutoCollectCard], 0);
    EXPECT_EQ(State(), GameState::GamePlay);
}

TEST_F(GamePanelTest, PauseAndMenuButtonsPauseTheGame) {
    PlayDeal();
    const std::pair<eng::Button*, int> cases[] = {{panel->m_GamePauseBtn.Get(), PQUIEventDefine::PQ_UI_PausePanel},
                                                  {panel->m_GameMenuBtn.Get(), PQUIEventDefine::PQ_UI_GameMenuPanel}};
    for (const auto& [button, event] : cases) {
        // The first round leaves the game paused, so the second button needs play restored before
        // its tap means anything. The counter is also new in each round and starts from zero.
        PQGameManager::instance()->currentState = GameState::GamePlay;
        EventCounter opened({event});
        Tap(button->gameObject());
        EXPECT_EQ(opened[event], 1);
        EXPECT_EQ(State(), GameState::Paused);
    }
}

TEST_F(GamePanelTest, NoHintIconShowsForHalfASecond) {
    ShowPanel();
    // The broadcast reaches the panel at once, which is why the icon is checked without running a
    // frame. The waits then enclose the half second: still shown at 0.4 s, gone at 0.55 s.
    EventSystem::Broadcast(PQEventDefine::PQHighlightHint);
    EXPECT_TRUE(panel->m_HintIcon->activeSelf());
    Wait(0.4f);
    EXPECT_TRUE(panel->m_HintIcon->activeSelf());
    Wait(0.15f);
    EXPECT_FALSE(panel->m_HintIcon->activeSelf());
}

// --- the win ----------------------------------------------------------------------

class WinSequenceTest : public GamePanelTest {
public:
    // Every card on its foundation, as at the end of a game.
    void FillFoundations() {
        // Needs the board, so ShowPanel has to come first. Ranks are laid in rising order, which
        // leaves each king last and on top, and clubs go to foundation 0. The flight test counts
        // on both when it looks for C13 in the first slot.
        const char* suits[] = {"C", "D", "H", "S"};
        for (int f = 0; f < 4; ++f) {
            eng::GameObject* slot = board->FoundationSlot(f);
            for (int rank = 1; rank <= 13; ++rank) {
                CardBase* card = board->CreateCard(suits[f] + std::to_string(rank), slot, slot->position(), true);
                // The cards are created in place and not moved there by play, so their foundation
                // marks are filled in by hand.
                card->top = true;
                card->topId = f;
            }
        }
    }
    int CardsInWinSlots() const {
        int count = 0;
        for (const auto& slot : panel->m_WinAniObj->children()) {
            // Destroyed cards can still hang under their slot until the engine removes them, so
            // those already marked are left out. Each remaining card adds 1, as the condition is a
            // bool.
            for (const auto& child : slot->children()) count += !child->isDestroying() && child->GetComponent<CardBase>();
        }
        return count;
    }
};

TEST_F(WinSequenceTest, RecordsAndSavesTheStatisticsOfItsDrawMode) {
    // Each case must change only the figures of its own draw mode. Using undo still counts as a
    // win and still enters the best values; it only keeps the win out of the no-undo count.
    const struct {
        bool threeCards;
        bool undoUsed;
    } cases[] = {{false, false}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        SetUp();  // a fresh world for each case
        PQGameConst::Is3CardMode = c.threeCards;
        ShowPanel();
        Stats().IsUseUndo = c.undoUsed;
        // No game is played: the result is written straight into the game data, after ShowPanel so
        // that showing the panel cannot overwrite it. The time of 187.6 s is recorded as whole
        // seconds, 187.
        Info().m_GameScore = 640;
        Info().m_MoveStep = 95;
        Info().curGameTime = 187.6f;
        EventSystem::Broadcast(PQEventDefine::PQGameOverWin);
        const StaticJsonData& record = Stats()._StaticJsonData;
        const std::string what = std::string(c.threeCards ? "draw three" : "draw one") + (c.undoUsed ? ", undo" : "");
        EXPECT_EQ(State(), GameState::GameWin) << what;
        EXPECT_EQ(c.threeCards ? Stats().ThreeCardWinNum() : Stats().WinNum(), 1) << what;
        EXPECT_EQ(c.threeCards ? Stats().WinNum() : Stats().ThreeCardWinNum(), 0) << what;
        EXPECT_EQ(c.threeCards ? record.ThreeCardNotUndoNum : record.NotUndoNum, c.undoUsed ? 0 : 1) << what;
        EXPECT_EQ(c.threeCards ? record.ThreeCardBestScore : record.BestScore, 640) << what;
        EXPECT_EQ(c.threeCards ? record.ThreeCardTotalScore : record.TotalScore, 640) << what;
        EXPECT_EQ(c.threeCards ? record.ThreeCardBestStepNum : record.BestStepNum, 95) << what;
        EXPECT_EQ(c.threeCards ? record.ThreeCardBestTimer : record.BestTimer, 187) << what;
        // Saved at once: the store holds the counts and the record.
        EXPECT_EQ(eng::PlayerPrefs::GetInt(c.threeCards ? PQGameDefine::ThreeCardWinNum_Key : PQGameDefine::WinNum_Key), 1)
            << what;
        EXPECT_NE(eng::PlayerPrefs::GetString(StaticDataProcess::kRecordKey).find("\"BestStepNum\""), std::string::npos);
    }
}

TEST_F(WinSequenceTest, TaskCountersKeepTheFastestAndShortestWin) {
    PQTaskManager& tasks = PQTaskManager::instance();
    // Starting values worse than any win in the table, so the first win replaces both.
    tasks.m_GameTimeCount = 99999.0f;
    tasks.m_GameMoveStep = 99999;
    const struct {
        float time;
        int moves;
        float bestTime;
        // Time and moves are kept as separate minima. The second win improves the time to 250 but
        // its 140 moves leave 120 standing; the third is slower at 400 s yet lowers the moves to
        // 90. The two bests can therefore come from different games.
        int bestMoves;
    } wins[] = {{300.5f, 120, 300.5f, 120}, {250.0f, 140, 250.0f, 120}, {400.0f, 90, 250.0f, 90}};
    ShowPanel();
    for (const auto& w : wins) {
        Info().curGameTime = w.time;
        Info().m_MoveStep = w.moves;
        EventSystem::Broadcast(PQEventDefine::PQGameOverWin);
        EXPECT_FLOAT_EQ(tasks.m_GameTimeCount, w.bestTime);
        EXPECT_EQ(tasks.m_GameMoveStep, w.bestMoves);
    }
}

// A pause dialog or menu opened while the last card was still on its way closes when
// the card lands: its buttons would leave or deal again a won game and count a loss.
TEST_F(WinSequenceTest, ClosesAPauseDialogOrMenuOpenedJustBeforeTheWin) {
    PlayDeal();
    for (eng::Button* button : {panel->m_GamePauseBtn.Get(), panel->m_GameMenuBtn.Get()}) {
        // The win of the first round would otherwise still be in force, and the second button
        // would not open its dialog.
        PQGameManager::instance()->currentState = GameState::GamePlay;
        EventCounter dialogs({PQUIEventDefine::PQ_UI_PausePanel, PQUIEventDefine::PQ_UI_GameMenuPanel});
        Tap(button->gameObject());
        ASSERT_EQ(State(), GameState::Paused);
        EventSystem::Broadcast(PQEventDefine::PQGameOverWin);
        EXPECT_EQ(State(), GameState::GameWin);
        EXPECT_FALSE(dialogs.LastFlag(PQUIEventDefine::PQ_UI_PausePanel));
        EXPECT_FALSE(dialogs.LastFlag(PQUIEventDefine::PQ_UI_GameMenuPanel));
        // Three events in each round: one from the tap that opens a dialog, and two from the win,
        // which tells both dialogs to close whichever of them is open.
        EXPECT_EQ(dialogs[PQUIEventDefine::PQ_UI_PausePanel] + dialogs[PQUIEventDefine::PQ_UI_GameMenuPanel], 3);
    }
}

TEST_F(WinSequenceTest, GameOverDialogOpensFiveSecondsLater) {
    ShowPanel();
    EventCounter dialog({PQUIEventDefine::PQ_UI_GameoverPanel});
    EventSystem::Broadcast(PQEventDefine::PQGameOverWin);
    EXPECT_TRUE(panel->m_GameoverAnimationObj->activeSelf());
    // Checks 0.1 s before the delay ends and 0.1 s after it, so the test follows the constant if
    // it is changed. The flag of true on the event means open, and the win animation is switched
    // off by then.
    Wait(PQGamePanel::kGameOverDialogDelay - 0.1f);
    EXPECT_EQ(dialog[PQUIEventDefine::PQ_UI_GameoverPanel], 0);
    Wait(0.2f);
    EXPECT_EQ(dialog[PQUIEventDefine::PQ_UI_GameoverPanel], 1);
    EXPECT_TRUE(dialog.LastFlag(PQUIEventDefine::PQ_UI_GameoverPanel));
    EXPECT_FALSE(panel->m_GameoverAnimationObj->activeSelf());
}

TEST_F(WinSequenceTest, ADealAfterTheWinCancelsItsDialog) {
    ShowPanel();
    EventCounter dialog({PQUIEventDefine::PQ_UI_GameoverPanel});
    EventSystem::Broadcast(PQEventDefine::PQGameOverWin);
    Wait(1.0f);
    EventSystem::Broadcast(PQEventDefine::PQRePlayGame);
    // Together with the second before the new deal this reaches 6 s after the win, past the moment
    // when the dialog would have opened.
    Wait(5.0f);
    EXPECT_EQ(dialog[PQUIEventDefine::PQ_UI_GameoverPanel], 0);
}

TEST_F(WinSequenceTest, FinishedFoundationsFlyRoundTheScreen) {
    ShowPanel();
    FillFoundations();
    // The panel was shown without starting a game, so the state a win normally arrives in is set
    // by hand.
    PQGameManager::instance()->currentState = GameState::GamePlay;
    EventSystem::Broadcast(PQEventDefine::PQGameOverWin);
    Wait(2.0f);
    EXPECT_EQ(CardsInWinSlots(), 52);
    // The cards are moved into the slots and not copied, so the foundations must end up empty
    // while the slots hold all 52.
    for (int f = 0; f < 4; ++f) EXPECT_TRUE(board->FoundationCards(f).empty()) << f;
    // The first slot takes the first foundation's king, and every slot holds one card.
    eng::GameObject* first = panel->m_WinAniObj->child(0);
    EXPECT_EQ(first->name(), "0");
    ASSERT_EQ(first->childCount(), 1u);
    EXPECT_EQ(first->child(0)->name(), "C13");
    // The card rests at the origin of its slot and is carried along by it; the movement belongs to
    // the slot, whose own position is compared next.
    EXPECT_EQ(first->child(0)->localPosition(), eng::Vec2(0, 0));
    EXPECT_NE(first->localPosition(), panel->m_WinAniPosList[0]) << "the slots travel along their path";

    // A new deal in the middle of the flight has to clear the cards and hide the whole animation
    // within one frame, or the old cards would lie over the new table.
    EventSystem::Broadcast(PQEventDefine::PQRePlayGame);
    Frames(1);
    EXPECT_EQ(CardsInWinSlots(), 0);
    EXPECT_FALSE(panel->m_WinAniObj->activeSelf());
}

// --- a level lost for lack of moves --------------------------------------------------

// The budget runs out on the tap that draws; the offer waits until the drawn card has
// landed. When that last move finishes the board (the win arrives while it flies), the
// game is won and no loss is counted.
TEST_F(GamePanelTest, LastStepOfALevelOffersMovesAndCountsALossUnlessItWins) {
    const struct {
        bool threeCards;
        bool lastMoveWins;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SetUp();  // a fresh world for each case
        const std::string what = std::string(c.threeCards ? "draw three" : "draw one") + (c.lastMoveWins ? ", wins" : "");
        PQGameConst::IsLevelGame = true;
        PQGameConst::Is3CardMode = c.threeCards;
        PlayDeal();
        EventCounter events({PQUIEventDefine::PQ_UI_AdvertisPanel, PQEventDefine::PQAddMoveStep});
        // A budget of one step makes the next tap the last: it brings MaxStep to 0 while the drawn
        // card is still in the air.
        Info().SetMaxStep(1);
        TapStock();
        EXPECT_EQ(Info().MaxStep(), 0) << what;
        // Sent with no wait after the tap, so the win comes before the card lands and before the
        // offer is due.
        if (c.lastMoveWins) EventSystem::Broadcast(PQEventDefine::PQGameOverWin);
        Wait(PQGamePanel::kStockLockSeconds + 0.1f);  // the draw has landed
        Settle();
        const int offers = c.lastMoveWins ? 0 : 1;
        EXPECT_EQ(events[PQUIEventDefine::PQ_UI_AdvertisPanel], offers) << what;
        EXPECT_EQ(events.LastFlag(PQUIEventDefine::PQ_UI_AdvertisPanel), !c.lastMoveWins) << what;
        EXPECT_EQ(events[PQEventDefine::PQAddMoveStep], offers) << what;
        // The loss is counted together with the offer, so a win that cancels one cancels the
        // other. It goes to the count of the current draw mode alone, and the saved value has to
        // agree with the one in memory.
        const int losses = offers;
        EXPECT_EQ(c.threeCards ? Stats().ThreeCardLossesNum() : Stats().LossesNum(), losses) << what;
        EXPECT_EQ(c.threeCards ? Stats().LossesNum() : Stats().ThreeCardLossesNum(), 0) << what;
        EXPECT_EQ(eng::PlayerPrefs::GetInt(c.threeCards ? PQGameDefine::ThreeCardLossNum_Key : PQGameDefine::LossNum_Key), losses)
            << what;
    }
}

}  // namespace
}  // namespace screentest
