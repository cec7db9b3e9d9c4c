// A plan from the deal solver, played through the real card core by taps and
// drags as a player would make them, ends with every card face up: in a level
// game, and in a free game, where the game plays a card home by itself after
// each ace; drawing one card per tap, and drawing three; and from a table with the
// joker on it.
#include <algorithm>

#include "Solver.h"
#include "game/solver/SolverTable.h"
#include "tests/game/BoardFixture.h"
#include "tests/support/SolverDeals.h"

namespace gametest {
namespace {

constexpr const char* kDrawOneDeal = test_support::kWinnableDeal;

// A prepared deal that is won in draw three as well.
constexpr const char* kDrawThreeDeal =
    "D5,S10,D13,D11,D2,S6,H10,S5,H11,S9,S7,D3,S13,C8,D4,C13,C5,S12,C10,S2,H8,D9,S4,C2,S8,H6,"
    "H3,H13,C6,H9,S3,C3,H7,C7,H12,C4,D12,S1,S11,H2,D1,C1,D6,C11,D7,D8,D10,C9,H5,H4,H1,C12";

class SolverPlanTest : public BoardFixture {
public:
    // The deal as dealt; with `joker`, the joker on column 0's top card, where its
    // prop lays it.
    void Lay(const solver::Deal& deal, bool joker = false) {
        for (int column = 0; column < solver::kColumns; ++column) {
            std::string text;
            const auto& cards = deal.columns[column];
            for (std::size_t index = 0; index < cards.size(); ++index) {
                text += (index + 1 < cards.size() ? "#" : "") + solver::CardName(cards[index]) + " ";
            }
            if (joker && column == 0) text += "Joker";
            Column(column, text);
        }
        std::string stock;
        for (const solver::Card card : deal.stock) stock += solver::CardName(card) + " ";
        Stock(stock);
    }

    void Make(const solver::Move& move, int drawCount) {
        const std::string name = solver::CardName(move.card);
        switch (move.kind) {
        // The stock button belongs to the game screen, which asks the board to draw
        // or to turn the waste over.
        case solver::MoveKind::StockTap:
            if (board->deck.empty()) {
                ASSERT_TRUE(board->RestackTopDeck());
            } else {
                ASSERT_TRUE(drawCount == 3 ? board->DealThreeFromDeck() : board->DealFromDeck());
            }
            break;
        case solver::MoveKind::WasteTap:
        case solver::MoveKind::ToFoundation:
            ASSERT_NE(Card(name), nullptr) << name;
            TapCard(name);
            break;
        case solver::MoveKind::ColumnToColumn:
        case solver::MoveKind::FoundationToColumn: {
            ASSERT_NE(Card(name), nullptr) << name;
            CardBase* top = board->ColumnTop(move.to);
            DragCardTo(name, top ? top->gameObject()->position()
                                 : board->ColumnSlot(move.to)->position() + eng::Vec2{0, -60});
            break;
        }
        }
        Settle();
    }

    bool AllFaceUp() const {
        for (int column = 0; column < solver::kColumns; ++column) {
            if (ColumnText(column).find('#') != std::string::npos) return false;
        }
        return true;
    }

    void PlayPlan(const char* group, int drawCount, solver::GameMode mode,
        solver::SearchMode search = solver::SearchMode::Auto) {
        solver::Deal deal;
        std::string error;
        ASSERT_TRUE(solver::Deal::Parse(group, deal, error)) << error;
        solver::Solver solver(solver::SolverLimits{.searchMode = search, .maxNodes = 2'000'000});
        const solver::Solution plan = solver.Solve(deal, drawCount, mode);
        ASSERT_EQ(plan.verdict, solver::Verdict::Solvable) << plan.error;

        Lay(deal);
        Play(mode == solver::GameMode::Level, 1000);
        Follow(plan, drawCount);
    }

    // With the joker the plan comes from the table as the game reads it.
    void PlayJokerPlan(const char* group, int drawCount, solver::GameMode mode) {
        solver::Deal deal;
        std::string error;
        ASSERT_TRUE(solver::Deal::Parse(group, deal, error)) << error;
        Lay(deal, true);
        Play(mode == solver::GameMode::Level, 1000);
        const SolverTable table = SolverTable::Read(*board);
        solver::Solver solver(solver::SolverLimits{});
        const solver::Solution plan = solver.SolveTable(table.board, table.stock, drawCount, mode);
        ASSERT_EQ(plan.verdict, solver::Verdict::Solvable) << plan.error;
        const bool jokerPlays = std::any_of(plan.moves.begin(), plan.moves.end(), [](const solver::Move& move) {
            return move.card == solver::kJoker;
        });
        EXPECT_TRUE(jokerPlays) << "a plan that never moves the joker shows little";
        Follow(plan, drawCount);
    }

    void Follow(const solver::Solution& plan, int drawCount) {
        int number = 0;
        for (const solver::Move& move : plan.moves) {
            ++number;
            ASSERT_FALSE(AllFaceUp()) << "won before move " << number;
            Make(move, drawCount);
            SCOPED_TRACE("move " + std::to_string(number) + ": " + move.Describe());
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_EQ(CardMotion::RunningCount(), 0) << "after move " << number << " (" << move.Describe() << ")";
        }
        EXPECT_TRUE(AllFaceUp()) << "columns: " << ColumnText(0) << " | " << ColumnText(1) << " | " << ColumnText(2)
                                 << " | " << ColumnText(3) << " | " << ColumnText(4) << " | " << ColumnText(5)
                                 << " | " << ColumnText(6);
    }
};

TEST_F(SolverPlanTest, LevelGamePlanEndsInTheWin) { PlayPlan(kDrawOneDeal, 1, solver::GameMode::Level); }

TEST_F(SolverPlanTest, FreeGamePlanEndsInTheWin) { PlayPlan(kDrawOneDeal, 1, solver::GameMode::Free); }

// In draw three the stock shows three cards per tap and only the top one plays.
TEST_F(SolverPlanTest, DrawThreePlanEndsInTheWin) { PlayPlan(kDrawThreeDeal, 3, solver::GameMode::Level); }

// A table with the joker on it, in both kinds of game.
TEST_F(SolverPlanTest, LevelGamePlanWithTheJokerEndsInTheWin) {
    PlayJokerPlan(kDrawOneDeal, 1, solver::GameMode::Level);
}

TEST_F(SolverPlanTest, FreeGamePlanWithTheJokerEndsInTheWin) {
    PlayJokerPlan(kDrawOneDeal, 1, solver::GameMode::Free);
}

// The best-first search's short plans hold too.
TEST_F(SolverPlanTest, ShortestDrawOnePlanEndsInTheWin)
{
    PlayPlan(kDrawOneDeal, 1, solver::GameMode::Level, solver::SearchMode::Shortest);
}

TEST_F(SolverPlanTest, ShortestDrawThreePlanEndsInTheWin)
{
    PlayPlan(kDrawThreeDeal, 3, solver::GameMode::Level, solver::SearchMode::Shortest);
}

}  // namespace
}  // namespace gametest
