#pragma once

#include "Card.h"
#include "Position.h"
#include "SearchRules.h"

#include "game/rules/KlondikeBoard.h"

#include <array>
#include <cstdint>
#include <vector>

namespace solver {

// A quick proof that a table can no longer be won, without searching it.
//
// Every face-down card must turn up for a win, so every card lying on one
// must leave at some point. The proof asks which cards could ever make their
// first move at all, in a looser game where nothing, once possible, becomes
// impossible again: a card that has been a column's top stays a place to
// build on, a stock card may be played whenever it could ever have shown on
// the waste, and a card may go home once each lower card of its suit could
// have. A card's first move needs the cards on it gone (a face-up run moves
// from any of its cards) and somewhere to go: its foundation, one of the two
// cards it builds on, or, for a king, an emptied column. Every move of the
// real game is a move of the looser one, so cards that wait on each other in
// a ring never move in either; if one of them lies on a face-down card, or
// more kings than columns can be emptied must move off face-down cards, the
// table is lost.
//
// "Lost" is only ever said when no line of play wins; a table it cannot
// judge is simply not proven lost. About a microsecond a table.
class LossProof {
public:
    explicit LossProof(const SearchRules& rules);

    // True only when no line of play from the position turns every tableau card up.
    bool Lost(const Position& position) const;
    // The same for a table as the game shows it, with the stock's cards (top
    // last). A table with the joker is never proven lost.
    static bool Lost(const KlondikeBoard& table, const std::vector<Card>& stock, int drawCount);

private:
    using CardSet = std::uint64_t;
    // The table as the proof sees it: each column bottom first with its count
    // of face-down cards, the foundations, and the stock and waste in the order
    // the cards come up once the waste is turned over, `drawn` of them on the waste.
    struct Layout {
        std::array<std::array<Card, kDeckSize>, kColumns> cards;
        std::array<int, kColumns> sizes{};
        std::array<int, kColumns> down{};
        std::array<int, kSuits> foundation{};
        std::array<Card, kStockCards> talon{};
        int talonSize = 0;
        int drawn = 0;
        int drawCount = 1;
    };

    static bool Lost(Layout& layout);
    static void WaitingTwins(const Layout& layout, std::array<Card, kDeckSize>& waitsFor);
    static bool ComesUp(const Layout& layout, int place, CardSet playedBefore, CardSet playedAfter);

    std::array<std::vector<Card>, kColumns> dealt_;  // each column's cards, bottom first
    std::array<Card, kStockCards> drawOrder_{};     // the talon's cards by slot
    int drawCount_ = 1;
};

}  // namespace solver
