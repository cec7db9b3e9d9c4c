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
// Some cards must also wait for others to move first: a twin that would only
// cover the one base left to a card that must move, and a king that would
// take the one column that can empty before a king that must move gets its
// turn (see WaitingTwins and FirstMoveWaits). Such a card makes no move in
// the looser game either until the card it waits for has moved.
//
// "Lost" is only ever said when no line of play wins; a table it cannot
// judge is simply not proven lost. It takes about 1.3 µs a position, and
// working out the waits at a search's start about 30 to 40 µs.
class LossProof {
public:
    // Works out the waits the search's start shows, for all its positions.
    explicit LossProof(const SearchRules& rules);

    // True only when no line of play from the position turns every tableau
    // card up. The position must be reachable from the rules' start.
    bool Lost(const Position& position) const;
    // The same for a table as the game shows it, with the stock's cards (top
    // last), working its waits out afresh. A table with the joker is never
    // proven lost.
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

    // A card that makes no move before another has moved, as a table showed
    // it: it holds on every line of play from that table while `until` lies
    // where it was dealt (column, and place from the bottom).
    struct Wait {
        Card card;
        Card until;
        std::uint8_t column;
        std::uint8_t index;
    };
    struct Waits {
        std::array<Wait, 2 * kDeckSize> list{};  // a card may wait for several
        int count = 0;
    };
    // For each card, the cards it waits for: it makes no move before all of
    // them have moved. A card waiting for itself never moves.
    using WaitsFor = std::array<CardSet, kDeckSize>;
    // What the looser game reached: the cards that have been a column's top,
    // and those that can go home.
    struct Reach {
        CardSet buildable = 0;
        CardSet homeable = 0;
        int emptied = 0;  // columns that can be empty at some time
    };

    // The waits the position shows, for the positions reachable from it.
    Waits WaitsAt(const Position& position) const;
    Layout LayoutOf(const Position& position) const;
    static void TurnUpTops(Layout& layout);
    template <typename Visit>
    static void ForEachFirstMover(const Layout& layout, Visit visit);
    static void WaitingTwins(const Layout& layout, WaitsFor& waits);
    // Adds to `waits` those of `known` that still hold.
    static void KeepWaits(const Layout& layout, const Waits& known, WaitsFor& waits);
    static void FirstMoveWaits(const Layout& layout, WaitsFor& waits, Waits* found);
    // Plays the looser game to its end; true when the table is lost. With
    // `reach`, plays it out in full and says what it reached.
    static bool Settle(const Layout& layout, const WaitsFor& waits, Reach* reach);
    static int MostAtOnce(int rank, bool red, CardSet inColumns, const Reach& reach);
    static bool ComesUp(const Layout& layout, int place, CardSet playedBefore, CardSet playedAfter);

    std::array<std::vector<Card>, kColumns> dealt_;  // each column's cards, bottom first
    std::array<Card, kStockCards> drawOrder_{};     // the talon's cards by slot
    int drawCount_ = 1;
    Waits startWaits_;
};

}  // namespace solver
