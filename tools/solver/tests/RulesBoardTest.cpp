/*
 * Plays hand-made deals through RulesBoard and checks which moves it accepts and what the table
 * looks like afterwards. Two parameterized suites cover the stock and the waste tap; plain tests
 * cover column drags, the win and taking a card back from a foundation. Each test builds a fresh
 * board and feeds it moves in order, so later checks depend on the cards, steps and foundations
 * that earlier moves left behind. Refused moves are tried in between, and the moves after them
 * rely on the board being unchanged.
 */
#include "DealBuilder.h"
#include "RulesBoard.h"

#include <gtest/gtest.h>

namespace solver {
namespace {

using testing::C;
using testing::MakeDeal;

// The braces fill Move in the order kind, card, from, to, count; a stock tap names no card, so it
// carries kNoCard.
Move StockTap() { return {MoveKind::StockTap, kNoCard, 0, 0, 1}; }
Move WasteTap(const char* card, int to) { return {MoveKind::WasteTap, C(card), 0, to, 1}; }
Move Drag(const char* card, int from, int to, int count) { return {MoveKind::ColumnToColumn, C(card), from, to, count}; }

struct StockCase {
    const char* name;
    int drawCount;
    std::vector<const char*> wasteTops;  // the waste's top after each tap; "" for an empty waste
};

class RulesBoardStock : public ::testing::TestWithParam<StockCase> {};

TEST_P(RulesBoardStock, TapsDrawThenTurnTheWasteBackInDrawOrder)
{
    // Stock top last: D4 is drawn first.
    const Deal deal = MakeDeal({"", "", "", "", "", "", ""}, "C1 C2 C3 D4");
    RulesBoard board(deal, GetParam().drawCount);
    std::string error;
    for (const char* expected : GetParam().wasteTops) {
        ASSERT_TRUE(board.Play(StockTap(), error)) << error;
        // The first character is tested before C() is called, so an empty name stands for kNoCard
        // and is never parsed as a card.
        EXPECT_EQ(board.WasteTop(), *expected ? C(expected) : kNoCard) << "after " << board.Steps() << " taps";
    }
    // Turning the waste back counts as a step like a draw: the seven DrawOne taps, the fifth of
    // them a turn-over, give seven steps.
    EXPECT_EQ(board.Steps(), static_cast<int>(GetParam().wasteTops.size()));
}

INSTANTIATE_TEST_SUITE_P(Modes, RulesBoardStock,
    ::testing::Values(StockCase{"DrawOne", 1, {"D4", "C3", "C2", "C1", "", "D4", "C3"}},
        // Three, then the one left, then the turn-over, then the same three again.
        StockCase{"DrawThree", 3, {"C2", "C1", "", "C2"}}),
    [](const auto& info) { return info.param.name; });

struct WasteCase {
    const char* name;
    std::array<std::string, kColumns> columns;
    const char* stock;
    int expectedTarget;  // kNoTarget when the tap is refused
};

class RulesBoardWasteTap : public ::testing::TestWithParam<WasteCase> {};

TEST_P(RulesBoardWasteTap, SendsTheCardWhereTheGameWould)
{
    const auto& param = GetParam();
    RulesBoard board(MakeDeal(param.columns, param.stock), 1);
    std::string error;
    // An H1 alone in its column goes home first, because H2 can only follow it onto the
    // foundation.
    for (int column = 0; column < kColumns; ++column) {
        const auto& cards = param.columns[column];
        if (cards == "H1") {
            ASSERT_TRUE(board.Play({MoveKind::ToFoundation, C("H1"), column, kFoundationTarget, 1}, error));
        }
    }
    ASSERT_TRUE(board.Play(StockTap(), error)) << error;
    EXPECT_EQ(board.WasteTapTarget(), param.expectedTarget);
    const Card card = board.WasteTop();
    // A tap that names any other destination is refused.
    const int wrong = param.expectedTarget == 6 ? 5 : 6;
    // This must come before the accepted tap, which takes the card off the waste. With kNoTarget
    // expected, both taps are refused.
    EXPECT_FALSE(board.Play({MoveKind::WasteTap, card, 0, wrong, 1}, error));
    EXPECT_EQ(board.Play({MoveKind::WasteTap, card, 0, param.expectedTarget, 1}, error),
        param.expectedTarget != kNoTarget);
}

// In LowestFittingColumn, H7 fits S8 in column 1 and C8 in column 3, so 1 wins. In NowhereToGo, H6
// finds no black seven.
INSTANTIATE_TEST_SUITE_P(Cases, RulesBoardWasteTap,
    ::testing::Values(
        // H2 could go on the black 3 of column 1, but its foundation comes first.
        WasteCase{"FoundationBeforeColumn", {"H1", "S3", "", "", "", "", ""}, "H2", kFoundationTarget},
        WasteCase{"AceToFoundation", {"S5", "", "", "", "", "", ""}, "D1", kFoundationTarget},
        WasteCase{"LowestFittingColumn", {"D9", "S8", "H10", "C8", "", "", ""}, "H7", 1},
        WasteCase{"KingToFirstEmptyColumn", {"D9", "S8", "", "C8", "", "", ""}, "S13", 2},
        WasteCase{"NowhereToGo", {"D9", "S8", "H10", "C8", "C2", "D3", "S4"}, "H6", kNoTarget}),
    [](const auto& info) { return info.param.name; });

TEST(RulesBoard, OnlyKingsGoToEmptyColumns)
{
    RulesBoard board(MakeDeal({"", "S12", "H13", "", "", "", ""}, ""), 1);
    std::string error;
    EXPECT_FALSE(board.Play(Drag("S12", 1, 0, 1), error));
    EXPECT_TRUE(board.Play(Drag("H13", 2, 0, 1), error)) << error;
    // The same drag that was refused above now works, since column 0 ends in H13.
    EXPECT_TRUE(board.Play(Drag("S12", 1, 0, 1), error)) << error;
}

TEST(RulesBoard, RunsMoveWholeAndTheLastTurnedCardWins)
{
    // C5 lies face down under S10; H9 from the stock goes on S10, then the two
    // cards move together onto D11 and turn C5 up, the last face-down card.
    RulesBoard board(MakeDeal({"D11", "C5 S10", "", "", "", "", ""}, "H9"), 1);
    std::string error;
    ASSERT_TRUE(board.Play(StockTap(), error)) << error;
    ASSERT_TRUE(board.Play(WasteTap("H9", 1), error)) << error;
    EXPECT_FALSE(board.Play(Drag("H9", 1, 0, 1), error)) << "H9 does not fit on D11";
    // A count of 3 from C5 would take C5, S10 and H9.
    EXPECT_FALSE(board.Play(Drag("C5", 1, 0, 3), error)) << "a face-down card never moves";
    ASSERT_TRUE(board.Play(Drag("S10", 1, 0, 2), error)) << error;
    EXPECT_TRUE(board.Won());
    // The stock tap, the waste tap and the drag make three; the two refused drags add nothing.
    EXPECT_EQ(board.StepsAtWin(), 3);
    EXPECT_FALSE(board.Play(Drag("D11", 0, 1, 3), error)) << "no move after the win";
}

TEST(RulesBoard, TopFoundationCardComesBackToAColumn)
{
    RulesBoard board(MakeDeal({"S1", "S2", "D3", "", "", "", ""}, ""), 1);
    std::string error;
    ASSERT_TRUE(board.Play({MoveKind::ToFoundation, C("S1"), 0, kFoundationTarget, 1}, error)) << error;
    ASSERT_TRUE(board.Play({MoveKind::ToFoundation, C("S2"), 1, kFoundationTarget, 1}, error)) << error;
    EXPECT_FALSE(board.Play({MoveKind::FoundationToColumn, C("S1"), 3, 2, 1}, error)) << "S1 is under S2";
    // Here the from field is the foundation's index, 3 for spades, not a column. Black S2 fits red
    // D3, and the foundation's rank drops from 2 to 1.
    EXPECT_TRUE(board.Play({MoveKind::FoundationToColumn, C("S2"), 3, 2, 1}, error)) << error;
    EXPECT_EQ(board.FoundationRank(3), 1);
}

}  // namespace
}  // namespace solver
