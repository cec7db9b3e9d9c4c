// A plan from the deal solver, played through the real card core by taps and
// drags as a player would make them, ends with every card face up: in a level
// game, and in a free game, where the game plays a card home by itself after
// each ace.
#include "Solver.h"
#include "tests/game/BoardFixture.h"

namespace gametest {
namespace {

// A prepared deal that is won in draw one.
constexpr const char* kDeal =
    "S2,H13,H9,S1,S4,H2,S12,S7,C5,D4,D13,C6,D2,D5,H1,S6,H11,C9,H4,H10,C3,D12,S8,D9,C13,S9,H8,H7,C2,S3,C1,D3,D8,D1,"
    "S10,C8,H12,C10,S13,C11,H3,S5,S11,C7,D11,D7,H5,D6,C4,D10,C12,H6";

class SolverPlanTest : public BoardFixture {
public:
    void Lay(const solver::Deal& deal) {
        for (int column = 0; column < solver::kColumns; ++column) {
            std::string text;
            const auto& cards = deal.columns[column];
            for (std::size_t index = 0; index < cards.size(); ++index) {
                text += (index + 1 < cards.size() ? "#" : "") + solver::CardName(cards[index]) + " ";
            }
            Column(column, text);
        }
        std::string stock;
        for (const solver::Card card : deal.stock) stock += solver::CardName(card) + " ";
        Stock(stock);
    }

    void Make(const solver::Move& move) {
        const std::string name = solver::CardName(move.card);
        switch (move.kind) {
        // The stock button belongs to the game screen, which asks the board to draw
        // or to turn the waste over.
        case solver::MoveKind::StockTap:
            ASSERT_TRUE(board->deck.empty() ? board->RestackTopDeck() : board->DealFromDeck());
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

    void PlayPlan(solver::GameMode mode) {
        solver::Deal deal;
        std::string error;
        ASSERT_TRUE(solver::Deal::Parse(kDeal, deal, error)) << error;
        solver::Solver solver(solver::SolverLimits{.maxNodes = 2'000'000});
        const solver::Solution plan = solver.Solve(deal, 1, mode);
        ASSERT_EQ(plan.verdict, solver::Verdict::Solvable) << plan.error;

        Lay(deal);
        Play(mode == solver::GameMode::Level, 1000);
        int number = 0;
        for (const solver::Move& move : plan.moves) {
            ++number;
            ASSERT_FALSE(AllFaceUp()) << "won before move " << number;
            Make(move);
            SCOPED_TRACE("move " + std::to_string(number) + ": " + move.Describe());
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_EQ(CardMotion::RunningCount(), 0) << "after move " << number << " (" << move.Describe() << ")";
        }
        EXPECT_TRUE(AllFaceUp()) << "columns: " << ColumnText(0) << " | " << ColumnText(1) << " | " << ColumnText(2)
                                 << " | " << ColumnText(3) << " | " << ColumnText(4) << " | " << ColumnText(5)
                                 << " | " << ColumnText(6);
    }
};

TEST_F(SolverPlanTest, LevelGamePlanEndsInTheWin) { PlayPlan(solver::GameMode::Level); }

TEST_F(SolverPlanTest, FreeGamePlanEndsInTheWin) { PlayPlan(solver::GameMode::Free); }

}  // namespace
}  // namespace gametest
