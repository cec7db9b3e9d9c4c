// The undo button on prepared boards: each case plays a few moves, undoes, and checks
// the piles, the waste fan and the foundations' reservations.
#include <sstream>

#include "tests/game/props/PropFixture.h"

namespace gametest {
namespace {

// One board, the moves played on it and the state expected at the end. A '#' marks a face-down
// card and the last card of a pile is its top. Only the columns listed in expectColumns are
// checked.
struct UndoCase {
    const char* name;
    std::vector<const char*> columns;  // column 0 first
    const char* waste;
    const char* stock;
    // "tap CARD", "drag CARD ONTO", "draw", "undo", "undo2" (two presses in one frame)
    std::vector<const char*> script;
    std::vector<const char*> expectColumns;
    const char* expectWaste;
    const char* expectFoundation0;
    bool expectReserved0;
    // Undo props used up: the stock before the script less the stock after it.
    int expectSpent;
    int expectHistory;
};

class UndoPropTest : public PropFixture, public ::testing::WithParamInterface<UndoCase> {
public:
    // Words a line lacks stay empty, so "draw" leaves card and onto unused. The board settles
    // after every line, so the next move starts from cards at rest.
    void Run(const std::string& line) {
        std::istringstream words(line);
        std::string verb, card, onto;
        words >> verb >> card >> onto;
        if (verb == "tap") TapCard(card);
        // The drop point is taken from where the target card lies at that moment, 40 lower in y.
        if (verb == "drag") DragCardTo(card, Card(onto)->gameObject()->position() - eng::Vec2{0, 40});
        if (verb == "draw") board->DealFromDeck();
        if (verb == "undo") Press(undo);
        if (verb == "undo2") {
            Press(undo);
            // The second press comes three frames after the first, soon enough that it must be
            // refused.
            Frames(3);
            Press(undo);
        }
        Settle();
    }
};

TEST_P(UndoPropTest, UndoPutsTheBoardBack) {
    const UndoCase& c = GetParam();
    for (std::size_t i = 0; i < c.columns.size(); ++i) Column(static_cast<int>(i), c.columns[i]);
    Stock(c.stock);
    Waste(c.waste);
    // A level game, so that the budget of moves is seen to stay as it was too.
    Play(true, 50);
    // Cleared after Play, so that historySize counts only the entries the script makes.
    undo->ClearHistory();
    const int stock = Data().UndoPropNum();
    // -1 means not yet taken. The totals are read just before the first undo, with the earlier
    // moves already counted, and must still hold at the end, so a script needs an undo and no
    // counted move after it.
    int moves = -1;
    int score = -1;
    int budget = -1;
    for (const char* line : c.script) {
        if (std::string(line).starts_with("undo") && moves < 0) {
            moves = Info().MoveStep();
            score = Info().GameScore();
            budget = Info().MaxStep();
        }
        Run(line);
    }
    for (std::size_t i = 0; i < c.expectColumns.size(); ++i) {
        EXPECT_EQ(ColumnText(static_cast<int>(i)), c.expectColumns[i]) << "column " << i;
        const auto cards = board->ColumnCards(static_cast<int>(i));
        for (std::size_t k = 0; k < cards.size(); ++k) {
            // The lowest card has none beneath it and passes nullptr; each later one rests on the
            // card before it.
            EXPECT_EQ(cards[k]->gameObject()->position(), board->RestingPointOn(static_cast<int>(i), k ? cards[k - 1] : nullptr))
                << cards[k]->gameObject()->name();
            EXPECT_EQ(cards[k]->gameObject()->parent(), board->ColumnSlot(static_cast<int>(i)));
        }
    }
    EXPECT_EQ(WasteText(), c.expectWaste);
    const auto waste = board->WasteCards();
    for (std::size_t i = 0; i < waste.size(); ++i) {
        // The last waste card is the top: of three cards, indices 0, 1 and 2 lie 2, 1 and 0 from
        // the top, and only the last may be touched.
        const int fromTop = static_cast<int>(waste.size() - 1 - i);
        EXPECT_EQ(waste[i]->gameObject()->localPosition().x, board->WasteFanX(fromTop)) << waste[i]->gameObject()->name();
        EXPECT_EQ(waste[i]->touchable(), fromTop == 0);
    }
    EXPECT_EQ(FoundationText(0), c.expectFoundation0);
    EXPECT_EQ(board->topHasFlag[0], c.expectReserved0);
    EXPECT_EQ(stock - Data().UndoPropNum(), c.expectSpent);
    EXPECT_EQ(undo->historySize(), c.expectHistory);
    // Undo changes neither score nor moves.
    EXPECT_EQ(Info().MoveStep(), moves);
    EXPECT_EQ(Info().GameScore(), score);
    EXPECT_EQ(Info().MaxStep(), budget);
    EXPECT_TRUE(board->MovingCards().empty());
    EXPECT_FALSE(Info().isCardMove);
}

// In the second case H9 leaves the waste for S10, C3 is drawn, and the undo puts H9 on top of C3
// rather than back beneath it. In the two-press case H4 and D3 have both moved; one undo returns
// D3 and hides S2 again, leaving H4 on C5, D9 face up and one entry in the history.
const UndoCase kUndoCases[] = {
    {"RevealedCardIsHiddenAgain", {"#D9 H4", "C5"}, "", "", {"tap H4", "undo"}, {"#D9 H4", "C5"}, "", "", false, 1, 0},
    {"WasteCardReturnsAboveANewerDraw", {"", "S10"}, "S2 D7 H9", "C3", {"tap H9", "draw", "undo"},
     {"", "S10"}, "S2 D7 C3 H9", "", false, 1, 0},
    {"DropReturnsToWhereTheDragBegan", {"#D9 H4", "C5"}, "", "", {"drag H4 C5", "undo"}, {"#D9 H4", "C5"}, "", "", false, 1, 0},
    {"FoundationAceGoesBackAndFreesItsFoundation", {"#D9 C1"}, "", "", {"tap C1", "undo"}, {"#D9 C1"}, "", "", false, 1, 0},
    {"RunRidesBackWithItsCard", {"#D9 H5 S4", "C6"}, "", "", {"tap H5", "undo"}, {"#D9 H5 S4", "C6"}, "", "", false, 1, 0},
    {"TwoPressesWithinTheGuardUndoOnce", {"#D9 H4", "C5", "#S2 D3", "S4"}, "", "", {"tap H4", "tap D3", "undo2"},
     {"D9", "C5 H4", "#S2 D3", "S4"}, "", "", false, 1, 1},
    {"NoEntriesSpendNothing", {"C5"}, "", "", {"undo"}, {"C5"}, "", "", false, 0, 0},
};

// GoogleTest appends the case name to the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Undo, UndoPropTest, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

using UndoPropEdgeTest = PropFixture;

TEST_F(UndoPropEdgeTest, AnEntryWhoseCardDiedIsDroppedAndSpendsNothing) {
    Column(0, "#D9 H4");
    Column(1, "C5");
    Play();
    TapCard("H4");
    Settle();
    ASSERT_EQ(undo->historySize(), 1);
    // The entry outlives its card here. Dropping it leaves the rest of the move alone, so D9 stays
    // face up and the count stays at 5.
    eng::Destroy(Card("H4")->gameObject());
    Frames(1);
    Press(undo);
    Settle();
    EXPECT_EQ(undo->historySize(), 0);
    EXPECT_EQ(Data().UndoPropNum(), 5);
    EXPECT_EQ(ColumnText(0), "D9");
}

TEST_F(UndoPropEdgeTest, AFlyingCardIsNeverFlownTwice) {
    Column(0, "#D9 H4");
    Column(1, "C5");
    Play();
    TapCard("H4");
    Settle();
    Press(undo);
    Frames(2);
    // Taps on the card flying back and a second undo both wait for the flight.
    TapCard("H4");
    Press(undo);
    Settle();
    // Five less the one undo that flew: the press made during the flight costs nothing.
    EXPECT_EQ(Data().UndoPropNum(), 4);
    EXPECT_TRUE(board->MovingCards().empty());
    const std::string column0 = ColumnText(0);
    const std::string column1 = ColumnText(1);
    // The waiting tap may replay once the flight has landed, as one whole move.
    EXPECT_TRUE((column0 == "#D9 H4" && column1 == "C5") || (column0 == "D9" && column1 == "C5 H4"))
        << column0 << " | " << column1;
}

// The dimming follows the history: the clear broadcast dims the face, the tap's new entry restores
// full alpha, and the replay broadcast empties the history and dims it again.
TEST_F(UndoPropEdgeTest, ANewMoveLightsTheDimmedButtonAndTheHistoryEndsWithTheGame) {
    Column(0, "#D9 H4");
    Column(1, "C5");
    Play();
    Framework::EventSystem::Broadcast(PQEventDefine::PQClearHistory);
    EXPECT_FLOAT_EQ(UndoAlpha(), UndoProp::kDimmedAlpha);
    TapCard("H4");
    Settle();
    EXPECT_FLOAT_EQ(UndoAlpha(), 1.0f);
    EXPECT_EQ(undo->historySize(), 1);
    Framework::EventSystem::Broadcast(PQEventDefine::PQRePlayGame);
    EXPECT_EQ(undo->historySize(), 0);
    EXPECT_FLOAT_EQ(UndoAlpha(), UndoProp::kDimmedAlpha);
}

}  // namespace
}  // namespace gametest
