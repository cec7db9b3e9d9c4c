// The rules over prepared boards: where taps and drops send a card, the joker's wild
// rules, the counting of both modes, and what the hint and the wand would pick.
#include "game/rules/KlondikeRules.h"

#include <gtest/gtest.h>

#include "tests/game/rules/RulesBoardText.h"

namespace rulestest {
namespace {

// The board is text for BoardOf: piles parted by semicolons, the top card last, and a column that
// is not named is empty.
struct TapCase {
    const char* name;
    const char* board;
    const char* tapped;
    const char* expected;  // a pile name, or "-" for nowhere
};

class RulesTapTest : public ::testing::TestWithParam<TapCase> {};

// Find looks through the columns, then the foundations, then the waste, and returns the first
// match, so a card that appears twice means its earliest copy. The assertion stops a case whose
// card is not on the board before the rules are asked about it.
TEST_P(RulesTapTest, TapGoesToTheFirstPileThatTakesTheCard) {
    const TapCase& c = GetParam();
    const KlondikeBoard board = BoardOf(c.board);
    const CardRef ref = Find(board, c.tapped);
    ASSERT_TRUE(ref.pile) << c.tapped;
    EXPECT_EQ(PileName(KlondikeRules::TapDestination(board, ref)), c.expected);
}

// Foundations are tried before columns, and the lower index wins. With r0 and D1 on f1, the ace C1
// goes to f2, since a reserved foundation counts as taken even when empty. H2 with S1 on it skips
// f0 and goes to c3, because a foundation takes a single card only. In JokerDoesNotTakeTheJoker,
// Find returns the joker on S4 in c0; the joker in c1 refuses it, and D9 in c2 is the first to
// take it.
const TapCase kTaps[] = {
    {"LowerOfTwoFittingColumns", "c0 #C2 D7; c2 #D2 S8; c5 #H3 C8", "D7", "c2"},
    {"FoundationBeforeColumn", "f0 H1; c1 #D9 H2; c3 S3", "H2", "f0"},
    {"CoveredCardSkipsFoundation", "f0 H1; c1 #D9 H2 S1; c3 S3", "H2", "c3"},
    {"KingToLowerEmptyColumn", "c0 #C2; c1 #C3; c3 #C5; c5 #C7; c6 #C8 H13", "H13", "c2"},
    {"AceToFirstFreeFoundation", "r0; f1 D1; c3 #S9 C1", "C1", "f2"},
    {"AceWithCardOnItStays", "c3 #S9 C1 D13", "C1", "-"},
    {"AceWithNoFreeFoundationStays", "r0; r1; r2; r3; c0 H1; c1 S2", "H1", "-"},
    {"LoneAceOnFoundationStays", "f0 C1; f1 D1 D2; f3 S1", "C1", "-"},
    {"FoundationAceGoesDownOnlyToAColumn", "f0 C1; c4 H2", "C1", "c4"},
    {"FoundationTopToFirstFittingColumn", "f0 H1 H2 H3 H4 H5; c0 D6; c3 S6; c5 C6", "H5", "c3"},
    {"BuriedFoundationCardCannotMove", "f0 C1 C2 C3; c0 D3", "C2", "-"},
    {"WasteCardToColumn", "c4 #D3 C10; w S2 H9", "H9", "c4"},
    {"WasteCardUnderTheTopCannotMove", "c4 #D3 C10; w H9 S2", "H9", "-"},
    {"RunMovesWithItsCard", "c0 #S2 D9 C8 H7; c6 S10", "D9", "c6"},
    {"FaceDownCardCannotMove", "c0 #S9 D4; c1 H10", "#S9", "-"},
    {"NoDestination", "c0 #S2 D9 C8; c1 H5", "D9", "-"},
    {"OwnColumnNeverTakesIt", "c0 Joker D4", "D4", "-"},
    // the joker's wild rules
    {"JokerTopTakesAnyCard", "c0 #S2 Joker; c3 #D5 C4", "C4", "c0"},
    {"JokerGoesOnAnyCard", "c0 #S2 D4; c1 #S3 Joker", "Joker", "c0"},
    {"JokerGoesIntoEmptyColumn", "c0 #S2 D4 Joker; c1 #C3 Joker", "Joker", "c2"},
    {"JokerCarryingACardStays", "c0 #S2 D4; c1 #S3 Joker H5", "Joker", "-"},
    {"JokerAloneGoesToAColumnNotAFoundation", "f0 C1; c1 Joker", "Joker", "c0"},
    {"JokerDoesNotTakeTheJoker", "c0 S4 Joker; c1 Joker; c2 D9; c3 D9; c4 D9; c5 D9; c6 D9", "Joker", "c2"},
    {"FaceDownTopTakesNothing", "c0 #S8; c1 D7", "D7", "-"},
};

INSTANTIATE_TEST_SUITE_P(Taps, RulesTapTest, ::testing::ValuesIn(kTaps),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a tap, which searches for a pile, a drop names its target and gets a yes or no.
struct DropCase {
    const char* name;
    const char* board;
    const char* dragged;
    PileRef target;
    bool accepted;
};

class RulesDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(RulesDropTest, DropIsTakenByTheRules) {
    const DropCase& c = GetParam();
    const KlondikeBoard board = BoardOf(c.board);
    EXPECT_EQ(KlondikeRules::DropAccepts(board, Find(board, c.dragged), c.target), c.accepted);
}

// Drops are looser than taps on one point: a joker may be dropped onto another joker. A joker
// carrying a card is held tighter. It may go onto H9 when it lies on S4 and no column is empty,
// but is refused when c6 is empty, when the joker is the bottom card of its column, or when the
// target itself is an empty column.
const DropCase kDrops[] = {
    {"OntoFittingCard", "c0 D7; c1 S8", "D7", PileRef::Column(1), true},
    {"OntoSameColour", "c0 D7; c1 H8", "D7", PileRef::Column(1), false},
    {"OntoFaceDownCard", "c0 D7; c1 #S8", "D7", PileRef::Column(1), false},
    {"KingIntoEmptyColumn", "c0 #C2 S13", "S13", PileRef::Column(3), true},
    {"QueenIntoEmptyColumn", "c0 #C2 S12", "S12", PileRef::Column(3), false},
    {"JokerOntoAnyCard", "c0 Joker; c1 H2", "Joker", PileRef::Column(1), true},
    {"AnyCardOntoJoker", "c0 Joker; c1 H2", "H2", PileRef::Column(0), true},
    {"JokerOntoJoker", "c0 Joker; c1 S5 Joker", "Joker", PileRef::Column(1), true},
    {"JokerCarryingACardIntoEmptyColumn", "c0 S4 Joker D3", "Joker", PileRef::Column(2), false},
    {"JokerCarryingACardOntoACard", "c0 S4 Joker D3; c1 H9; c2 D9; c3 D9; c4 D9; c5 D9; c6 D9", "Joker",
     PileRef::Column(1), true},
    {"JokerCarryingACardWhileAColumnIsEmpty", "c0 S4 Joker D3; c1 H9; c2 D9; c3 D9; c4 D9; c5 D9", "Joker",
     PileRef::Column(1), false},
    {"JokerCarryingACardOffTheBottom", "c0 Joker D3; c1 H9; c2 D9; c3 D9; c4 D9; c5 D9; c6 D9", "Joker",
     PileRef::Column(1), false},
    {"LoneCardOntoItsFoundation", "f2 H1 H2; c0 H3", "H3", PileRef::Foundation(2), true},
    {"RunOntoFoundation", "f2 H1 H2; c0 H3 S2", "H3", PileRef::Foundation(2), false},
    {"AceOntoReservedFoundation", "r1; c0 C1", "C1", PileRef::Foundation(1), false},
    {"FoundationTopDownOntoColumn", "f0 C1 C2; c4 H3", "C2", PileRef::Column(4), true},
    {"OwnColumn", "c0 S8 D7", "D7", PileRef::Column(0), false},
};

INSTANTIATE_TEST_SUITE_P(Drops, RulesDropTest, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// The third number is 0 for every kind in free mode. The first two agree between the modes except
// for DropOnCard, which falls from 10 and 1 to 0 and 0 in a level, and StockTap, whose second
// number falls from 1 to 0. The last three kinds but StockTap, and AutoPlayAfterAce, count the
// same in both modes.
TEST(RulesCountTest, EachMoveCountsAsInItsMode) {
    struct Case {
        MoveKind kind;
        MoveCount free;
        MoveCount level;
    };
    const Case cases[] = {
        {MoveKind::TapToFoundation, {15, 1, 0}, {15, 1, 1}},
        {MoveKind::TapToColumn, {10, 1, 0}, {10, 1, 1}},
        {MoveKind::DropOnCard, {10, 1, 0}, {0, 0, 1}},
        {MoveKind::DropInEmptyColumn, {10, 1, 0}, {10, 1, 1}},
        {MoveKind::DropOnFoundation, {15, 1, 0}, {15, 1, 1}},
        {MoveKind::AutoPlayAfterAce, {15, 0, 0}, {15, 0, 0}},
        {MoveKind::CollectAce, {0, 1, 0}, {0, 1, 0}},
        {MoveKind::CollectCard, {10, 1, 0}, {10, 1, 0}},
        {MoveKind::StockTap, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // Names the failing row by the number of its move kind, since all the rows share the same
        // two checks.
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(KlondikeRules::Count(c.kind, false), c.free);
        EXPECT_EQ(KlondikeRules::Count(c.kind, true), c.level);
    }
}

// A budget below zero refuses moves just as zero does, while free mode ignores the number
// altogether.
TEST(RulesCountTest, LevelBudgetStopsTakingMovesAtZero) {
    EXPECT_TRUE(KlondikeRules::TakesMoves(true, 1));
    EXPECT_FALSE(KlondikeRules::TakesMoves(true, 0));
    EXPECT_FALSE(KlondikeRules::TakesMoves(true, -1));
    EXPECT_TRUE(KlondikeRules::TakesMoves(false, 0));
}

// The ledger remembers each card by itself, so S13 still counts after H5 has been used up. The
// joker never counts, not even the first time, and Clear lets H5 count again.
TEST(RulesCountTest, FoundationPointsOncePerCardPerGame) {
    FoundationLedger ledger;
    const RulesCard fiveOfHearts = RulesCard::FromName("H5");
    EXPECT_TRUE(ledger.FirstArrival(fiveOfHearts));
    EXPECT_FALSE(ledger.FirstArrival(fiveOfHearts));  // down to the tableau and back up
    EXPECT_TRUE(ledger.FirstArrival(RulesCard::FromName("S13")));
    EXPECT_FALSE(ledger.FirstArrival(RulesCard::Joker()));
    ledger.Clear();
    EXPECT_TRUE(ledger.FirstArrival(fiveOfHearts));
}

struct HintCase {
    const char* name;
    const char* board;
    const char* card;  // "-" when nothing is hinted
    const char* to;
};

class RulesHintTest : public ::testing::TestWithParam<HintCase> {};

// The expected card is compared as a pile and a depth, not just by name, so the hint must point at
// the very card that Find returns.
TEST_P(RulesHintTest, HintPicksTheFirstMovableColumnCard) {
    const HintCase& c = GetParam();
    const KlondikeBoard board = BoardOf(c.board);
    const std::optional<RulesMove> hint = KlondikeRules::Hint(board);
    // Wrapped in a string because comparing two char pointers would compare addresses, not text.
    if (std::string(c.card) == "-") {
        EXPECT_FALSE(hint.has_value());
        return;
    }
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->card, Find(board, c.card));
    EXPECT_EQ(PileName(hint->to), c.to);
}

// In ColumnOrderThenBottomUp, c1 is searched first and from its lowest face-up card, so D8 onto C9
// is found before S7 onto H8. Hints differ from taps: a reserved but empty f0 is still offered to
// an ace, the joker neither moves nor receives, and the waste is not searched, so C8 that would
// fit on H9 gives no hint. H5 is not sent onto S6 when S6 lies in the run it would carry.
const HintCase kHints[] = {
    {"AceToEmptyFoundation", "c3 C1; c4 #D9 S9", "C1", "f0"},
    {"ReservationIsIgnored", "r0; c3 C1", "C1", "f0"},
    {"CoveredCardWithItsRun", "c0 #S2 H5 S4; c2 C6", "H5", "c2"},
    {"ColumnOrderThenBottomUp", "c1 #C9 D8 S7; c2 C9; c4 H8", "D8", "c2"},
    {"OnlyTheWasteCardCouldMove", "c0 S5; c1 H9; w C8", "-", "-"},
    {"JokerFitsNowhere", "c0 Joker; c1 #H2 S9; c2", "-", "-"},
    {"NothingFitsOnTheJoker", "c0 #H2 Joker; c1 #S2 D4", "-", "-"},
    {"KingToEmptyColumn", "c0 #C2 H13; c1 #C3", "H13", "c2"},
    {"NotOntoItsOwnRun", "c0 H5 Joker S6", "-", "-"},
};

INSTANTIATE_TEST_SUITE_P(Hints, RulesHintTest, ::testing::ValuesIn(kHints),
                         [](const auto& info) { return std::string(info.param.name); });

// Picks are listed in the order the wand makes them, at most two; an empty list means it finds
// nothing.
struct WandCase {
    const char* name;
    const char* board;
    std::vector<const char*> picks;  // "card>pile"
};

class RulesWandTest : public ::testing::TestWithParam<WandCase> {};

TEST_P(RulesWandTest, WandPicksUpToTwoPlayableFaceDownCards) {
    const WandCase& c = GetParam();
    const KlondikeBoard board = BoardOf(c.board);
    std::vector<std::string> picks;
    for (const RulesMove& pick : KlondikeRules::WandPicks(board)) {
        // The board is left unchanged by the picking, so each card is looked up where it lay at
        // the start, even for a second pick that builds on the first. Name leaves out the '#',
        // which is why a face-down #H6 is expected as "H6>c2".
        picks.push_back(board.CardAt(pick.card)->Name() + ">" + PileName(pick.to));
    }
    EXPECT_EQ(picks, std::vector<std::string>(c.picks.begin(), c.picks.end()));
}

// H6 takes the only black seven, so D6 finds no place and one pick remains. With S2 sent to f0 and
// D8 to C9, H8 would fit on S9 but comes third and is left out. In the case for a column, H6 lands
// on S7 in c2 and C5 then goes onto H6 there. A card may also go onto the top of its own column,
// and here, unlike in a hint, a reserved foundation refuses an ace.
const WandCase kWands[] = {
    {"TwoSixesForOneSeven", "c0 #H6 S2; c1 #D6 C3; c2 S7", {"H6>c2"}},
    {"AceTakesFirstFreeFoundation", "f0 C1; c0 #D1 S9; c1 #H1 S8; c2 #C2 D8", {"D1>f1", "C2>f0"}},
    {"ReservedFoundationTakesNoAce", "r0; c0 #D1 S9", {"D1>f1"}},
    {"OnlyTheFirstTwoInColumnOrder", "f0 S1; c0 #S2 D9; c1 #D8 H9; c3 #H8 C9; c4 S9", {"S2>f0", "D8>c3"}},
    {"KingIntoEmptyColumn", "c0 #S13 H2; c1 #C3 S4", {"S13>c2"}},
    {"OntoTheTopOfItsOwnColumn", "c0 #H6 S7", {"H6>c0"}},
    // The second card is tested against the board the first leaves behind.
    {"SecondBuildsOnTheFirstOnAFoundation", "f0 C1; c0 #C2 S9; c1 #C3 H9", {"C2>f0", "C3>f0"}},
    {"SecondBuildsOnTheFirstInAColumn", "c0 #H6 S9; c1 #C5 H9; c2 S7", {"H6>c2", "C5>c2"}},
    {"NothingPlayable", "c0 #H6 S2; c1 #C3 S4; c2 S3; c3 C5; c4 D5; c5 H5; c6 S5", {}},
};

INSTANTIATE_TEST_SUITE_P(Wand, RulesWandTest, ::testing::ValuesIn(kWands),
                         [](const auto& info) { return std::string(info.param.name); });

// An unknown suit, a rank above 13 and a missing rank all read as suit -1 and rank 0, face up. The
// joker has those same values, so only its joker flag tells it from a name that could not be read.
TEST(RulesCardTest, NamesReadAndWriteBack) {
    struct Case {
        const char* name;
        int suit;
        int rank;
        bool joker;
        bool up;
    };
    const Case cases[] = {{"H12", 2, 12, false, true}, {"#S1", 3, 1, false, false}, {"C13", 0, 13, false, true},
                          {"Joker", -1, 0, true, true}, {"X5", -1, 0, false, true}, {"H14", -1, 0, false, true},
                          {"D", -1, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RulesCard card = RulesCard::FromName(c.name);
        EXPECT_EQ(card.suit, c.suit);
        EXPECT_EQ(card.rank, c.rank);
        EXPECT_EQ(card.joker, c.joker);
        EXPECT_EQ(card.faceUp, c.up);
    }
    EXPECT_EQ(RulesCard::FromName("D10").Name(), "D10");
    // Agrees with thirteen cards to a suit and D as suit 1: 13 + 10 - 1 = 22.
    EXPECT_EQ(RulesCard::FromName("D10").Index(), 22);
}

}  // namespace
}  // namespace rulestest
