/*
 * Lists the legal moves of a board and plays random ones from that list. LegalMoves keeps no rules
 * of its own: it writes down candidate moves and lets RulesBoard::Play accept or refuse each.
 * PlayRandomMoves asks for a fresh list before every move, so the same board and generator state
 * give the same play.
 */
#include "RandomPlay.h"

namespace solver {

std::vector<Move> LegalMoves(const RulesBoard& board)
{
    std::vector<Move> asked{{MoveKind::StockTap, kNoCard, 0, 0, 1}};
    if (board.WasteTapTarget() != kNoTarget) {
        asked.push_back({MoveKind::WasteTap, board.WasteTop(), 0, board.WasteTapTarget(), 1});
    }
    const KlondikeBoard& table = board.Table();
    for (int from = 0; from < kColumns; ++from) {
        const KlondikeBoard::Pile& pile = table.columns[from];
        if (pile.empty()) continue;
        const auto cardAt = [&](std::size_t depth) { return CardOf(pile[depth]); };
        asked.push_back({MoveKind::ToFoundation, cardAt(pile.size() - 1), from, kFoundationTarget, 1});
        for (std::size_t depth = 0; depth < pile.size(); ++depth) {
            if (!pile[depth].faceUp) continue;
            for (int to = 0; to < kColumns; ++to) {
                if (to != from) {
                    // A drag takes the card and all above it: from depth 4 in a column of 7, the
                    // count is 3.
                    asked.push_back(
                        {MoveKind::ColumnToColumn, cardAt(depth), from, to, static_cast<int>(pile.size() - depth)});
                }
            }
        }
    }
    for (int suit = 0; suit < kSuits; ++suit) {
        const int rank = board.FoundationRank(suit);
        if (rank == 0) continue;
        for (int to = 0; to < kColumns; ++to) asked.push_back({MoveKind::FoundationToColumn, MakeCard(suit, rank), suit, to, 1});
    }
    // The board itself says which of them the game allows.
    std::vector<Move> legal;
    for (const Move& move : asked) {
        // Play changes the board it accepts a move on, so each candidate gets its own copy.
        RulesBoard trial = board;
        std::string error;
        if (trial.Play(move, error)) legal.push_back(move);
    }
    return legal;
}

RulesBoard PlayRandomMoves(RulesBoard board, int moves, std::mt19937_64& random)
{
    for (int played = 0; played < moves; ++played) {
        const std::vector<Move> legal = LegalMoves(board);
        // A board already won also ends here, because Play refuses every move on it.
        if (legal.empty()) break;
        RulesBoard next = board;
        std::string error;
        next.Play(legal[random() % legal.size()], error);
        // The winning move was made on the copy only, so the board from just before it is
        // returned.
        if (next.Won()) break;
        board = next;
    }
    return board;
}

}  // namespace solver
