// Tap-to-move on prepared boards: where a tapped card goes, and what it counts.
#include <functional>

#include "tests/game/BoardFixture.h"

namespace gametest {
namespace {

// Checks where a tapped card lands and what the tap does to score, move count and step budget.
// Each TapCase row lays a small board, starts play, taps one card and compares a single pile and
// the counters once everything has settled. The later tests drive the board step by step, with
// several taps, changed game states or looks at a card in mid-flight. Cards are laid before Play,
// and piles read as text from the bottom card up, with # before a face-down card. Settle must run
// before a finished move is read.
struct TapCase {
    const char* name;
    // The table is built before any fixture exists, so a row keeps a function that receives the
    // running test's fixture and lays the cards on it.
    std::function<void(BoardFixture&)> prepare;
    const char* tapped;
    bool levelGame;
    // Expected afterwards: one pile's content, and the counts.
    enum Pile { Column, Foundation } pile;
    int index;
    const char* content;
    int score;
    int moves;
    int stepsLeft;  // level games start with 10
};

class CardCoreTapRulesTest : public BoardFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CardCoreTapRulesTest, CardGoesWhereTheRulesSay) {
    const TapCase& c = GetParam();
    c.prepare(*this);
    Play(c.levelGame, 10);
    // Calls the card's handler directly, so a row can also tap a covered card, such as C2 under
    // C3.
    Card(c.tapped)->OnCardBtnClick();
    Settle();
    const std::string content = c.pile == TapCase::Column ? ColumnText(c.index) : FoundationText(c.index);
    EXPECT_EQ(content, c.content);
    EXPECT_EQ(Info().GameScore(), c.score);
    EXPECT_EQ(Info().MoveStep(), c.moves);
    if (c.levelGame) {
        EXPECT_EQ(Info().MaxStep(), c.stepsLeft);
    }
}

// Landing on a column is worth 10 points and on a foundation 15, and either counts one move. A tap
// that finds no place, or hits a covered foundation card, leaves score and moves at 0.
const TapCase kTapCases[] = {
    {"RedSevenGoesToLowerOfTwoBlackEights",
     [](BoardFixture& b) {
         // D7 fits on S8 and on C8 alike. The lower column index decides, so it lands in column 2.
         b.Column(0, "#C2 D7");
         b.Column(2, "#D2 S8");
         b.Column(5, "#H3 C8");
     },
     "D7", false, TapCase::Column, 2, "#D2 S8 D7", 10, 1, 0},
    {"FoundationPreferredOverColumn",
     [](BoardFixture& b) {
         b.Foundation(0, "H1");
         b.Column(1, "#D9 H2");
         b.Column(3, "S3");
     },
     "H2", false, TapCase::Foundation, 0, "H1 H2", 15, 1, 0},
    {"KingGoesToLowerEmptyColumn",
     [](BoardFixture& b) {
         for (int i = 0; i < 7; ++i) {
             if (i != 2 && i != 4) b.Column(i, "#C" + std::to_string(i + 2));
         }
         b.Column(6, "#C8 HK");
     },
     "HK", false, TapCase::Column, 2, "HK", 10, 1, 0},
    {"LevelTapOntoCardScoresCountsAndSpendsStep",
     [](BoardFixture& b) {
         b.Column(0, "#C2 D7");
         b.Column(1, "S8");
     },
     "D7", true, TapCase::Column, 1, "S8 D7", 10, 1, 9},
    // A card on a foundation never hops to another foundation: no points, no move.
    {"LoneAceOnFoundationStaysWhereItIs",
     [](BoardFixture& b) {
         b.Foundation(0, "C1");
         b.Foundation(1, "D1 D2");
         b.Foundation(3, "S1");
         // Foundation 2 is marked free and no column is laid, so that empty foundation is the one
         // place the ace could try. Staying put shows that it is not sent there.
         b.board->topHasFlag[2] = false;
     },
     "C1", false, TapCase::Foundation, 0, "C1", 0, 0, 0},
    {"LoneAceOnFoundationGoesDownToAColumn",
     [](BoardFixture& b) {
         b.Foundation(0, "C1");
         b.Column(4, "#S5 H2");
     },
     "C1", false, TapCase::Column, 4, "#S5 H2 C1", 10, 1, 0},
    {"FoundationTopGoesToFirstFittingColumn",
     [](BoardFixture& b) {
         // H5 is red, so D6 in column 0 is passed over although its rank fits. S6 and C6 both take
         // it, and column 3 comes before column 5.
         b.Foundation(0, "H1 H2 H3 H4 H5");
         b.Column(0, "D6");
         b.Column(3, "S6");
         b.Column(5, "C6");
     },
     "H5", false, TapCase::Column, 3, "S6 H5", 10, 1, 0},
    {"WasteCardToColumn",
     [](BoardFixture& b) {
         b.Column(4, "#D3 C10");
         b.Waste("S2 H9");
     },
     "H9", false, TapCase::Column, 4, "#D3 C10 H9", 10, 1, 0},
    {"RunMovesWithItsCard",
     [](BoardFixture& b) {
         b.Column(0, "#S2 D9 C8 H7");
         b.Column(6, "S10");
     },
     "D9", false, TapCase::Column, 6, "S10 D9 C8 H7", 10, 1, 0},
    {"NoDestinationShakesAndCountsNothing",
     [](BoardFixture& b) {
         b.Column(0, "#S2 D9 C8");
         b.Column(1, "H5");
     },
     "D9", false, TapCase::Column, 0, "#S2 D9 C8", 0, 0, 0},
    {"RevealsTheCardItLeft",
     [](BoardFixture& b) {
         // This row reads the column the card left: D4 turns face up once H6 is gone, while S2
         // below it stays face down.
         b.Column(0, "#S2 #D4 H6");
         b.Column(1, "C7");
     },
     "H6", false, TapCase::Column, 0, "#S2 D4", 10, 1, 0},
    {"BuriedFoundationCardDoesNotMove",
     [](BoardFixture& b) {
         // C2 would fit on the red D3, so the C3 lying on it is what holds it back.
         b.Foundation(0, "C1 C2 C3");
         b.Column(0, "D3");
     },
     "C2", false, TapCase::Foundation, 0, "C1 C2 C3", 0, 0, 0},
    {"JokerTopTakesAnyCard",
     [](BoardFixture& b) {
         b.Column(0, "#S2 Joker");
         b.Column(3, "#D5 C4");
     },
     "C4", false, TapCase::Column, 0, "#S2 Joker C4", 10, 1, 0},
    {"JokerGoesToFirstColumnThatIsNotItsOwn",
     [](BoardFixture& b) {
         b.Column(0, "#S2 D4");
         b.Column(1, "#S3 Joker");
     },
     "Joker", false, TapCase::Column, 0, "#S2 D4 Joker", 10, 1, 0},
    {"JokerWithCardOnItStays",
     [](BoardFixture& b) {
         b.Column(0, "#S2 D4");
         b.Column(1, "#S3 Joker H5");
     },
     "Joker", false, TapCase::Column, 1, "#S3 Joker H5", 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(CardTaps, CardCoreTapRulesTest, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CardCoreTapTest : public BoardFixture {};

TEST_F(CardCoreTapTest, CardOnJokerGivesJokerTheOtherColour) {
    struct Case {
        const char* placed;
        const char* jokerSuit;
    };
    for (const Case& c : {Case{"H7", "C"}, Case{"S7", "D"}}) {
        SCOPED_TRACE(c.placed);
        board->ClearAllCards();
        Frames(1);
        Column(0, "Joker");
        Column(1, std::string("#C2 ") + c.placed);
        Play();
        Card(c.placed)->OnCardBtnClick();
        // Read before Settle: the joker takes the opposite colour at the tap itself, a black suit
        // under H7 and a red one under S7, not when the card lands.
        EXPECT_EQ(Card("Joker")->suit, c.jokerSuit);
        Settle();
        EXPECT_EQ(ColumnText(0), std::string("Joker ") + c.placed);
    }
}

TEST_F(CardCoreTapTest, AceTapScoresCountsAndReservesFoundation) {
    Column(2, "#S9 D1");
    Play(true, 5);
    Card("D1")->OnCardBtnClick();
    // The flag goes up at the tap, while the ace is still flying, so the foundation counts as
    // taken before the card lies on it.
    EXPECT_TRUE(board->topHasFlag[0]);
    EXPECT_TRUE(Info().isCardMove);
    Settle();
    EXPECT_EQ(FoundationText(0), "D1");
    EXPECT_EQ(ColumnText(2), "S9");
    EXPECT_EQ(Info().GameScore(), 15);
    EXPECT_EQ(Info().MoveStep(), 1);
    EXPECT_EQ(Info().MaxStep(), 4);
    EXPECT_FALSE(Info().isCardMove);
}

TEST_F(CardCoreTapTest, AceWithNoFreeFoundationDoesNothing) {
    // The foundations hold no cards; the raised flags alone make them count as taken.
    for (int f = 0; f < 4; ++f) board->topHasFlag[f] = true;
    Column(0, "H1");
    Play();
    Card("H1")->OnCardBtnClick();
    Settle();
    EXPECT_EQ(ColumnText(0), "H1");
    EXPECT_EQ(Info().MoveStep(), 0);
}

TEST_F(CardCoreTapTest, TapsAreRefusedOutsidePlayAndWaitForAFlight) {
    Column(0, "#C2 D7");
    Column(1, "S8");
    Column(2, "#C3 H9");
    Column(3, "C10");
    Play();
    // D7 could go onto S8 the whole time, so the state is the one thing that holds the tap back.
    for (GameState state : {GameState::GameStart, GameState::Paused, GameState::GameWin, GameState::None}) {
        manager->currentState = state;
        Card("D7")->OnCardBtnClick();
        Settle();
        EXPECT_EQ(ColumnText(0), "#C2 D7") << GameStateName(state);
    }
    manager->currentState = GameState::GamePlay;
    Card("D7")->OnCardBtnClick();
    Frames(1);
    Card("H9")->OnCardBtnClick();  // the first card still flies: this tap waits for it
    EXPECT_EQ(ColumnText(3), "C10");
    Settle();
    EXPECT_EQ(ColumnText(1), "S8 D7");
    EXPECT_EQ(ColumnText(2), "C3");
    EXPECT_EQ(ColumnText(3), "C10 H9");
    EXPECT_EQ(Info().MoveStep(), 2);
}

// A waiting tap is judged against the board after the landing. H7 fits on S8 when tapped, but D7
// then covers S8, so the waiting tap is dropped, with no move counted and nothing left in the
// buffer.
TEST_F(CardCoreTapTest, TapDuringAFlightIsPlayedOnlyIfStillLegal) {
    Column(0, "#C2 D7");
    Column(1, "S8");
    Column(2, "#C3 H7");
    Play();
    Card("D7")->OnCardBtnClick();
    Frames(1);
    Card("H7")->OnCardBtnClick();  // S8 will be covered by D7 when the flight lands
    Settle();
    EXPECT_EQ(ColumnText(1), "S8 D7");
    EXPECT_EQ(ColumnText(2), "#C3 H7");
    EXPECT_EQ(Info().MoveStep(), 1);
    EXPECT_FALSE(player->HasBufferedTap());
}

struct DoubleTapCase {
    const char* tapped;
    const char* secondPlace;  // a column top the card could go on to from where the first tap sends it
    int firstColumn;          // where the first tap sends it: a column, or -1 for foundation 0
    const char* firstPile;
};

class CardCoreDoubleTapTest : public BoardFixture, public ::testing::WithParamInterface<DoubleTapCase> {};

// The case leaves a second place open in column 2. A tap kept until the landing would carry the
// card on there, for instance H1 from foundation 0 onto S2, and count a second move.
TEST_P(CardCoreDoubleTapTest, SecondTapOnTheFlyingCardIsDropped) {
    const DoubleTapCase& c = GetParam();
    Column(0, std::string("#C2 ") + c.tapped);
    if (c.firstColumn == 1) Column(1, "S8");
    Column(2, c.secondPlace);
    Play();
    Card(c.tapped)->OnCardBtnClick();
    Frames(2);
    Card(c.tapped)->OnCardBtnClick();  // the card itself, still in the air
    Settle();
    EXPECT_EQ(c.firstColumn < 0 ? FoundationText(0) : ColumnText(c.firstColumn), c.firstPile);
    EXPECT_EQ(ColumnText(2), c.secondPlace);
    EXPECT_EQ(Info().MoveStep(), 1);
    EXPECT_FALSE(player->HasBufferedTap());
}

INSTANTIATE_TEST_SUITE_P(Cards, CardCoreDoubleTapTest,
                         ::testing::Values(DoubleTapCase{"H1", "S2", -1, "H1"},  // an ace may come back down
                                           DoubleTapCase{"D7", "C8", 1, "S8 D7"}),
                         [](const auto& info) { return std::string(info.param.tapped); });

// H9 could go onto C10, so only the spent budget stops it. The refused tap neither counts as a
// move nor takes the steps below 0.
TEST_F(CardCoreTapTest, SpentLevelBudgetTakesNoMoreMoves) {
    Column(0, "#C2 D7");
    Column(1, "S8");
    Column(2, "#C3 H9");
    Column(3, "C10");
    Play(true, 1);
    Card("D7")->OnCardBtnClick();
    Settle();
    ASSERT_EQ(Info().MaxStep(), 0);
    Card("H9")->OnCardBtnClick();
    Settle();
    EXPECT_EQ(ColumnText(2), "#C3 H9");
    EXPECT_EQ(Info().MaxStep(), 0);
    EXPECT_EQ(Info().MoveStep(), 1);
}

TEST_F(CardCoreTapTest, FlightLandsExactlyOnItsPile) {
    Column(0, "#C2 D7");
    Column(4, "#H2 #D3 S8");
    Play();
    TapCard("D7");  // through the engine's pointer dispatch
    Wait(0.35f);
    EXPECT_TRUE(Info().isCardMove);  // a tapped card flies for 0.4 s
    Wait(0.1f);
    EXPECT_FALSE(Info().isCardMove);
    Settle();
    ASSERT_EQ(ColumnText(4), "#H2 #D3 S8 D7");
    const eng::Vec2 expected = Card("S8")->gameObject()->position() - eng::Vec2{0, 70};
    EXPECT_EQ(Card("D7")->gameObject()->position(), expected);
    // Landing links the two cards in both directions and gives D7 the index of its new column.
    EXPECT_EQ(Card("D7")->beforeCard.Get(), Card("S8"));
    EXPECT_EQ(Card("S8")->nextCard.Get(), Card("D7"));
    EXPECT_EQ(Card("D7")->row, 4);
}

TEST_F(CardCoreTapTest, AutomaticPlayAfterAceSendsOneCardHome) {
    Column(0, "C1");
    Column(1, "#D5 C2");
    Column(2, "#S5 C3");
    Play();
    Card("C1")->OnCardBtnClick();
    Wait(0.3f);
    EXPECT_EQ(ColumnText(1), "#D5 C2");
    Wait(0.3f);
    Settle();
    EXPECT_EQ(FoundationText(0), "C1 C2");
    EXPECT_EQ(ColumnText(1), "D5");
    EXPECT_EQ(ColumnText(2), "#S5 C3");  // only one card goes
    // The ace and the automatic C2 score 15 each, hence 30, but only the tap counts as a move. C3
    // would fit on C2 and still stays.
    EXPECT_EQ(Info().GameScore(), 30);
    EXPECT_EQ(Info().MoveStep(), 1);
}

// C2 would follow the ace in a free game. The extra second leaves time for a late automatic move
// to show up.
TEST_F(CardCoreTapTest, NoAutomaticPlayInLevelGames) {
    Column(0, "C1");
    Column(1, "#D5 C2");
    Play(true, 10);
    Card("C1")->OnCardBtnClick();
    Settle();
    Wait(1.0f);
    EXPECT_EQ(ColumnText(1), "#D5 C2");
}

}  // namespace
}  // namespace gametest
