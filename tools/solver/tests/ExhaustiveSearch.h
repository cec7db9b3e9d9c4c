#pragma once

#include "RulesBoard.h"

#include <deque>
#include <optional>
#include <string>
#include <unordered_set>

namespace solver::testing {

// A second, deliberately plain search for small deals: breadth first over every
// move the game accepts on the replay board, no shortcuts, no pruning, no
// symmetry. It shares nothing with the solver but the replay board, so it is the
// yardstick the solver's verdicts are checked against.
class ExhaustiveSearch {
public:
    explicit ExhaustiveSearch(std::size_t maxTables) : maxTables_(maxTables) {}

    // Whether the deal can be won; nothing when it has more tables than the budget.
    std::optional<bool> Winnable(const RulesBoard& start)
    {
        std::unordered_set<std::string> seen{KeyOf(start)};
        std::deque<RulesBoard> waiting{start};
        while (!waiting.empty()) {
            const RulesBoard board = waiting.front();
            waiting.pop_front();
            for (const Move& move : EveryMove(board)) {
                RulesBoard next = board;
                std::string error;
                if (!next.Play(move, error)) continue;
                if (next.Won()) return true;
                if (!seen.insert(KeyOf(next)).second) continue;
                if (seen.size() > maxTables_) return std::nullopt;
                waiting.push_back(next);
            }
        }
        return false;
    }

private:
    // Every move worth asking the board about; the board refuses those the game would.
    static std::vector<Move> EveryMove(const RulesBoard& board)
    {
        std::vector<Move> moves{{MoveKind::StockTap, kNoCard, 0, 0, 1}};
        if (board.WasteTapTarget() != kNoTarget) {
            moves.push_back({MoveKind::WasteTap, board.WasteTop(), 0, board.WasteTapTarget(), 1});
        }
        const KlondikeBoard& table = board.Table();
        for (int from = 0; from < kColumns; ++from) {
            const KlondikeBoard::Pile& pile = table.columns[from];
            if (pile.empty()) continue;
            const auto cardAt = [&](std::size_t depth) { return CardOf(pile[depth]); };
            moves.push_back({MoveKind::ToFoundation, cardAt(pile.size() - 1), from, kFoundationTarget, 1});
            for (std::size_t depth = 0; depth < pile.size(); ++depth) {
                if (!pile[depth].faceUp) continue;
                for (int to = 0; to < kColumns; ++to) {
                    if (to == from) continue;
                    moves.push_back({MoveKind::ColumnToColumn, cardAt(depth), from, to,
                        static_cast<int>(pile.size() - depth)});
                }
            }
        }
        for (int suit = 0; suit < kSuits; ++suit) {
            const int rank = board.FoundationRank(suit);
            if (rank == 0) continue;
            for (int to = 0; to < kColumns; ++to) {
                moves.push_back({MoveKind::FoundationToColumn, MakeCard(suit, rank), suit, to, 1});
            }
        }
        return moves;
    }

    // The stock keeps its draw order whatever is played, so the waste and the
    // stock's size pin it down.
    static std::string KeyOf(const RulesBoard& board)
    {
        const KlondikeBoard& table = board.Table();
        std::string key;
        for (const KlondikeBoard::Pile& pile : table.columns) {
            for (const RulesCard& card : pile) {
                key += static_cast<char>(CardOf(card) + (card.faceUp ? 64 : 0));
            }
            key += '|';
        }
        for (int suit = 0; suit < kSuits; ++suit) key += static_cast<char>('a' + board.FoundationRank(suit));
        for (const RulesCard& card : table.waste) key += static_cast<char>(CardOf(card));
        key += '#' + std::to_string(table.stockCount);
        return key;
    }

    std::size_t maxTables_;
};

}  // namespace solver::testing
