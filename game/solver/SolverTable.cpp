/*
 * Builds the solver's table from the live board or from a bare deal, and compares two such tables.
 * ReadSettled adds only a test that nothing is moving before it hands over to Read, so a direct
 * caller of Read gets whatever lies there at that moment.
 */
#include "game/solver/SolverTable.h"

#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQGameConst.h"
#include "game/rules/BoardSnapshot.h"
#include "game/rules/PQGamePlayer.h"

namespace {

// Cards compare with their face-up flag, so turning a card over makes the piles differ.
bool SamePiles(const KlondikeBoard& a, const KlondikeBoard& b) {
    return a.columns == b.columns && a.foundations == b.foundations && a.reserved == b.reserved &&
           a.waste == b.waste && a.stockCount == b.stockCount;
}

}  // namespace

std::optional<SolverTable> SolverTable::ReadSettled(const PQCardLibraryManager& board, const PQGamePlayer& player) {
    if (board.IsDealing() || player.IsBusy() || !board.MovingCards().empty()) return std::nullopt;
    return Read(board);
}

SolverTable SolverTable::Read(const PQCardLibraryManager& board) {
    SolverTable table;
    table.board = BoardSnapshot::Read(board).board();
    table.stock.reserve(board.deck.size());
    for (const std::string& name : board.deck) {
        const std::optional<solver::Card> card = solver::ParseCardName(name);
        if (!card) {
            // The name is left out, so the stock comes out shorter than the deck; this flag is
            // what makes the search refuse the table.
            table.playable = false;
            continue;
        }
        table.stock.push_back(*card);
    }
    table.drawCount = PQGameConst::Is3CardMode ? 3 : 1;
    table.mode = PQGameConst::IsLevelGame ? solver::GameMode::Level : solver::GameMode::Free;
    return table;
}

SolverTable SolverTable::FromDeal(const solver::Deal& deal, int drawCount, solver::GameMode mode) {
    SolverTable table;
    for (int column = 0; column < solver::kColumns; ++column) {
        const std::vector<solver::Card>& cards = deal.columns[column];
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // With three cards, only i = 2 gives 3 == 3 and lies face up; an empty column adds
            // nothing.
            const bool top = i + 1 == cards.size();
            table.board.columns[column].push_back(RulesCard::Of(solver::SuitOf(cards[i]), solver::RankOf(cards[i]), top));
        }
    }
    table.stock = deal.stock;
    table.board.stockCount = static_cast<int>(deal.stock.size());
    table.drawCount = drawCount;
    table.mode = mode;
    return table;
}

bool operator==(const SolverTable& a, const SolverTable& b) {
    return SamePiles(a.board, b.board) && a.stock == b.stock && a.drawCount == b.drawCount && a.mode == b.mode &&
           a.playable == b.playable;
}
