#pragma once
// The rules of the game over a plain board value: which piles take a card or a run,
// where a tap sends a card, what a move scores and counts, and what the hint and the
// wand would pick. Nothing here touches the scene: the move controller asks, then
// animates and announces; the solver asks the same questions of its own boards.
//
// Piles: an empty foundation takes an ace unless it is reserved; a foundation takes the
// next rank of its suit. An empty column takes a king or the joker; a column takes a card
// one rank lower of the other colour, or the joker; a column topped by the joker takes
// any card but the joker. The joker never goes to a foundation and moves alone.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/KlondikeBoard.h"

// Every way a card reaches a pile, as far as counting is concerned.
enum class MoveKind : std::uint8_t {
    TapToFoundation,
    TapToColumn,
    DropOnCard,
    DropInEmptyColumn,
    DropOnFoundation,
    AutoPlayAfterAce,
    CollectAce,
    CollectCard,
    StockTap,
};

// What one move adds to the game's record. `steps` is what it spends of a level game's
// move budget.
struct MoveCount {
    int score = 0;
    int moves = 0;
    int steps = 0;

    friend constexpr bool operator==(const MoveCount&, const MoveCount&) = default;
};

// Which cards have already earned their foundation points in this game: a card that
// goes back down to the tableau and up again scores only the first time.
class FoundationLedger {
public:
    // Whether this is the card's first arrival on a foundation; marks it either way.
    bool FirstArrival(const RulesCard& card);
    bool HasArrived(const RulesCard& card) const;
    void Clear() { m_Arrived = 0; }

private:
    std::uint64_t m_Arrived = 0;
};

// A card and where it would go.
struct RulesMove {
    CardRef card;
    PileRef to;

    friend constexpr bool operator==(const RulesMove&, const RulesMove&) = default;
};

class KlondikeRules {
public:
    static constexpr int kFoundationScore = 15;
    static constexpr int kTableauScore = 10;
    static constexpr int kWandPicks = 2;

    // Whether the card may be taken: a face-up column card (with the cards on it), the
    // top card of a foundation, or the top card of the waste.
    static bool CanPickUp(const KlondikeBoard& board, CardRef ref);

    // Whether the foundation takes the card now. The hint looks past reservations.
    static bool FoundationAccepts(const KlondikeBoard& board, int foundation, const RulesCard& card,
                                  bool honourReservation = true);
    // Whether the column takes the card with `cardsAbove` cards riding on it.
    static bool ColumnAccepts(const KlondikeBoard& board, int column, const RulesCard& card, int cardsAbove);

    // Where a tap sends the card, trying the piles in the order a tap does: the four
    // foundations, then the columns from left to right, never the card's own pile.
    // A card on a foundation only goes down to a column. An ace off the foundations goes
    // to the first free foundation or nowhere. Nowhere when the card cannot move.
    static PileRef TapDestination(const KlondikeBoard& board, CardRef ref);
    // The first foundation that is empty and not reserved, or -1.
    static int FreeFoundation(const KlondikeBoard& board);

    // Whether a dragged card may be dropped on the pile: on a column's face-up top card
    // by the drop rule (either card the joker, or one rank lower of the other colour;
    // the joker carrying cards only while no column is empty, nor left empty by it),
    // into an empty column (a king, or the joker carrying nothing), or onto a foundation
    // that takes it (a lone card).
    static bool DropAccepts(const KlondikeBoard& board, CardRef ref, PileRef target);
    // The drop rule between a dragged card and a face-up column top with nothing on it.
    static bool DropOnCardAccepts(const RulesCard& card, const RulesCard& top) {
        return card.joker || top.joker || FollowsByRank(card, top);
    }

    // What a move adds to the record, in a free game or a level game. Foundation points
    // are the caller's to grant once per card (see FoundationLedger).
    static MoveCount Count(MoveKind kind, bool levelGame);
    // Whether a move may still be made: a level game stops taking moves at 0.
    static bool TakesMoves(bool levelGame, int stepsLeft) { return !levelGame || stepsLeft > 0; }

    // The hint: the first face-up column card (columns left to right, each from the
    // bottom up) that could move, and where. It ignores the waste, the stock and the
    // foundations' reservations; the joker fits nowhere by rank.
    static std::optional<RulesMove> Hint(const KlondikeBoard& board);

    // The wand: up to two face-down column cards (same order) that could be played
    // where they are, never two of one rank; an ace takes the first free foundation and
    // reserves it for the next pick. The second card is tested against the board as the
    // first leaves it (the first card gone from its column, face up on its destination).
    static std::vector<RulesMove> WandPicks(const KlondikeBoard& board);

private:
    static bool HasEmptyColumn(const KlondikeBoard& board);
    static PileRef WandDestination(KlondikeBoard& board, const RulesCard& card);
    static void ApplyWandPick(KlondikeBoard& board, const RulesMove& pick);
    static bool FollowsByRank(const RulesCard& card, const RulesCard& base);
    static int HintFoundation(const KlondikeBoard& board, const RulesCard& card);
    static int RankColumn(const KlondikeBoard& board, const RulesCard& card, int skipColumn);
};
