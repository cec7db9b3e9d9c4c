/*
 * Decides which card may go where, from the plain board alone. Taps, drops, hints and the wand
 * each have their own search over shared acceptance tests, and they differ in how they treat
 * jokers and reservations. The searches run from the left and stop at the first fit, so pile order
 * settles the choice between equal places. Only the wand's helpers change a board, and WandPicks
 * hands them a private copy. The ledger is separate: it keeps one bit for each card that has
 * reached a foundation.
 */
#include "game/rules/KlondikeRules.h"

#include <array>

// Tests and sets the card's bit in one call: index 5 uses the mask 32, so the first call returns
// true and a repeat returns false. A card with a negative index is not recorded and never counts
// as a first arrival.
bool FoundationLedger::FirstArrival(const RulesCard& card) {
    const int index = card.Index();
    if (index < 0) return false;
    const std::uint64_t bit = std::uint64_t{1} << index;
    const bool first = (m_Arrived & bit) == 0;
    m_Arrived |= bit;
    return first;
}

bool FoundationLedger::HasArrived(const RulesCard& card) const {
    const int index = card.Index();
    return index >= 0 && (m_Arrived & (std::uint64_t{1} << index)) != 0;
}

bool KlondikeRules::CanPickUp(const KlondikeBoard& board, CardRef ref) {
    const RulesCard* card = board.CardAt(ref);
    if (!card) return false;
    switch (ref.pile.kind) {
    case PileKind::Column: return card->faceUp;
    case PileKind::Foundation:
    // Foundations and the waste give up only their top card, while a face-up column card may be
    // taken with the cards on it.
    case PileKind::Waste: return board.CardsAbove(ref) == 0;
    case PileKind::None: break;
    }
    return false;
}

bool KlondikeRules::FoundationAccepts(const KlondikeBoard& board, int foundation, const RulesCard& card,
                                      bool honourReservation) {
    if (foundation < 0 || foundation >= KlondikeBoard::kFoundations || card.joker) return false;
    const RulesCard* top = board.Top(PileRef::Foundation(foundation));
    // The reservation matters only while the foundation is empty; once a card lies there, suit and
    // rank alone decide.
    if (!top) return card.IsAce() && !(honourReservation && board.reserved[foundation]);
    return FollowsOnFoundation(card.suit, card.rank, top->suit, top->rank);
}

bool KlondikeRules::ColumnAccepts(const KlondikeBoard& board, int column, const RulesCard& card, int cardsAbove) {
    if (column < 0 || column >= KlondikeBoard::kColumns) return false;
    // The joker moves alone.
    if (card.joker && cardsAbove > 0) return false;
    const RulesCard* top = board.Top(PileRef::Column(column));
    if (!top) return card.IsKing() || card.joker;
    // Comes before the joker cases, or a joker could be laid on a card that is still face down.
    if (!top->faceUp) return false;
    // A joker on top takes a card of any rank and colour, but not another joker.
    if (top->joker) return !card.joker;
    return card.joker || FollowsByRank(card, *top);
}

int KlondikeRules::FreeFoundation(const KlondikeBoard& board) {
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        if (board.foundations[f].empty() && !board.reserved[f]) return f;
    }
    return -1;
}

PileRef KlondikeRules::TapDestination(const KlondikeBoard& board, CardRef ref) {
    if (!CanPickUp(board, ref)) return PileRef::Nowhere();
    const RulesCard& card = *board.CardAt(ref);
    const int above = board.CardsAbove(ref);
    const bool onFoundation = ref.pile.IsFoundation();
    // A card with others on it cannot go to a foundation, and one already there skips this search,
    // so that a tap can bring it down to a column.
    if (!onFoundation && above == 0) {
        for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
            if (FoundationAccepts(board, f, card)) return PileRef::Foundation(f);
        }
    }
    // An ace off the foundations goes home or nowhere.
    if (card.IsAce() && !onFoundation) return PileRef::Nowhere();
    for (int c = 0; c < KlondikeBoard::kColumns; ++c) {
        // The card's own column has to be left out: a nine with a joker lying on it would
        // otherwise be accepted there, because the joker on top takes any card.
        if (ref.pile == PileRef::Column(c)) continue;
        if (ColumnAccepts(board, c, card, above)) return PileRef::Column(c);
    }
    return PileRef::Nowhere();
}

bool KlondikeRules::DropAccepts(const KlondikeBoard& board, CardRef ref, PileRef target) {
    if (!CanPickUp(board, ref) || target == ref.pile) return false;
    const RulesCard& card = *board.CardAt(ref);
    const int above = board.CardsAbove(ref);
    if (target.IsFoundation()) {
        return above == 0 && FoundationAccepts(board, target.index, card);
    }
    if (!target.IsColumn()) return false;
    const RulesCard* top = board.Top(target);
    // An empty column takes a king with or without a run, but a joker only when it carries
    // nothing.
    if (!top) return (card.IsKing() || card.joker) && !(card.joker && above > 0);
    // The joker carrying cards flies back whenever a column lies empty, the one it
    // leaves included, however near the card it is dropped on.
    if (card.joker && above > 0 && (ref.depth == 0 || HasEmptyColumn(board))) return false;
    return top->faceUp && DropOnCardAccepts(card, *top);
}

bool KlondikeRules::HasEmptyColumn(const KlondikeBoard& board) {
    for (const KlondikeBoard::Pile& pile : board.columns) {
        if (pile.empty()) return true;
    }
    return false;
}

// In each result the score comes first and the level step last. The automatic and collecting moves
// spend no step, even in a level game.
MoveCount KlondikeRules::Count(MoveKind kind, bool levelGame) {
    const int step = levelGame ? 1 : 0;
    switch (kind) {
    case MoveKind::TapToFoundation:
    case MoveKind::DropOnFoundation: return {kFoundationScore, 1, step};
    case MoveKind::TapToColumn:
    case MoveKind::DropInEmptyColumn: return {kTableauScore, 1, step};
    // A level game only spends the step for a drop onto a card.
    case MoveKind::DropOnCard: return levelGame ? MoveCount{0, 0, 1} : MoveCount{kTableauScore, 1, 0};
    case MoveKind::AutoPlayAfterAce: return {kFoundationScore, 0, 0};
    case MoveKind::CollectAce: return {0, 1, 0};
    case MoveKind::CollectCard: return {kTableauScore, 1, 0};
    case MoveKind::StockTap: return levelGame ? MoveCount{0, 0, 1} : MoveCount{0, 1, 0};
    }
    return {};
}

// A joker fits on neither side here. Hints and the wand choose columns through this test, so they
// do not build on a joker as a tap can.
bool KlondikeRules::FollowsByRank(const RulesCard& card, const RulesCard& base) {
    return !card.joker && !base.joker && FollowsOnTableau(card.rank, card.IsRed(), base.rank, base.IsRed());
}

int KlondikeRules::HintFoundation(const KlondikeBoard& board, const RulesCard& card) {
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        // Reservations are ignored for a hint, so an ace may be shown an empty foundation that is
        // already spoken for.
        if (FoundationAccepts(board, f, card, false)) return f;
    }
    return -1;
}

// A skipColumn of -1 leaves no column out.
int KlondikeRules::RankColumn(const KlondikeBoard& board, const RulesCard& card, int skipColumn) {
    for (int c = 0; c < KlondikeBoard::kColumns; ++c) {
        if (c == skipColumn) continue;
        const RulesCard* top = board.Top(PileRef::Column(c));
        if (top ? FollowsByRank(card, *top) : card.IsKing()) return c;
    }
    return -1;
}

std::optional<RulesMove> KlondikeRules::Hint(const KlondikeBoard& board) {
    // The waste and the stock are not searched, so an empty result speaks only of face-up column
    // cards. Within a column the deepest face-up card is tried first, and for a card with nothing
    // on it a foundation goes before a column.
    for (int c = 0; c < KlondikeBoard::kColumns; ++c) {
        const KlondikeBoard::Pile& pile = board.columns[c];
        for (int depth = 0; depth < static_cast<int>(pile.size()); ++depth) {
            const RulesCard& card = pile[depth];
            if (!card.faceUp) continue;
            const CardRef ref{PileRef::Column(c), depth};
            if (board.CardsAbove(ref) == 0) {
                if (const int f = HintFoundation(board, card); f >= 0) return RulesMove{ref, PileRef::Foundation(f)};
            }
            // A card's own column never takes it: the top it would land on rides on it.
            if (const int to = RankColumn(board, card, c); to >= 0) return RulesMove{ref, PileRef::Column(to)};
        }
    }
    return std::nullopt;
}

// May change the board it is given, so callers pass a copy that they can afford to alter.
PileRef KlondikeRules::WandDestination(KlondikeBoard& board, const RulesCard& card) {
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        const RulesCard* top = board.Top(PileRef::Foundation(f));
        // The condition has two readings: on a foundation with cards, suit and rank decide; on an
        // empty one, only an ace is taken and only if no reservation stands.
        if (top ? FollowsOnFoundation(card.suit, card.rank, top->suit, top->rank) : card.IsAce() && !board.reserved[f]) {
            // An ace reserves the empty foundation it is picked for.
            if (!top) board.reserved[f] = true;
            return PileRef::Foundation(f);
        }
    }
    // The wand may pick a card for the top of its own column.
    if (const int column = RankColumn(board, card, -1); column >= 0) return PileRef::Column(column);
    return PileRef::Nowhere();
}

// The pick must name an existing column card, as neither index is checked. The cards above it stay
// and sink by one: taking depth 1 from A, B, C leaves A, C.
void KlondikeRules::ApplyWandPick(KlondikeBoard& board, const RulesMove& pick) {
    KlondikeBoard::Pile& from = board.columns[pick.card.pile.index];
    // Copied out before the erase, which would invalidate a reference into the column.
    RulesCard card = from[pick.card.depth];
    card.faceUp = true;
    from.erase(from.begin() + pick.card.depth);
    if (pick.to.IsColumn()) {
        board.columns[pick.to.index].push_back(card);
    } else {
        board.foundations[pick.to.index].push_back(card);
        // Set for each card sent to a foundation, not only an ace.
        board.reserved[pick.to.index] = true;
    }
}

std::vector<RulesMove> KlondikeRules::WandPicks(const KlondikeBoard& board) {
    std::vector<RulesMove> picks;
    // The second card is tested against the board as the first pick leaves it, so the
    // two never land on one place and the second may build on the first.
    KlondikeBoard after = board;
    RulesCard firstPick;
    for (int c = 0; c < KlondikeBoard::kColumns && static_cast<int>(picks.size()) < kWandPicks; ++c) {
        // Read from the caller's board and not from the changed copy, so the depths returned fit
        // the board as it lies. With picks at depths 1 and 3 of one column, the second is reported
        // as 3 although it has sunk to 2 in the copy.
        const KlondikeBoard::Pile& pile = board.columns[c];
        for (int depth = 0; depth < static_cast<int>(pile.size()) && static_cast<int>(picks.size()) < kWandPicks;
             ++depth) {
            const RulesCard& card = pile[depth];
            if (card.faceUp) continue;
            // firstPick holds a real card only once picks is not empty, hence the order of the two
            // tests. After a seven, later sevens are passed over.
            if (!picks.empty() && firstPick.rank == card.rank) continue;
            const PileRef to = WandDestination(after, card);
            if (!to) continue;
            picks.push_back({{PileRef::Column(c), depth}, to});
            // The second pick is not applied to the copy, because nothing is tested after it.
            if (picks.size() > 1) break;
            firstPick = card;
            ApplyWandPick(after, picks.front());
        }
    }
    return picks;
}
