/*
 * Answers questions about the piles without changing them. Lookups by pile or card reference go
 * through CardsOf, which gives an empty pile for a reference to none, so they need no test of the
 * pile itself.
 */
#include "game/rules/KlondikeBoard.h"

namespace {

// Lives as long as the program, so CardsOf can return a reference to it.
const KlondikeBoard::Pile kNoPile;

}  // namespace

const KlondikeBoard::Pile& KlondikeBoard::CardsOf(PileRef pile) const {
    switch (pile.kind) {
    case PileKind::Column:
        if (pile.index >= 0 && pile.index < kColumns) return columns[pile.index];
        break;
    case PileKind::Foundation:
        if (pile.index >= 0 && pile.index < kFoundations) return foundations[pile.index];
        break;
    case PileKind::Waste: return waste;
    case PileKind::None: break;
    }
    return kNoPile;
}

const RulesCard* KlondikeBoard::CardAt(CardRef ref) const {
    const Pile& pile = CardsOf(ref.pile);
    if (ref.depth < 0 || ref.depth >= static_cast<int>(pile.size())) return nullptr;
    return &pile[ref.depth];
}

const RulesCard* KlondikeBoard::Top(PileRef pile) const {
    const Pile& cards = CardsOf(pile);
    return cards.empty() ? nullptr : &cards.back();
}

int KlondikeBoard::CardsAbove(CardRef ref) const {
    const int size = static_cast<int>(CardsOf(ref.pile).size());
    // In a pile of 5 the card at depth 2 carries 5 - 1 - 2 = 2 cards; a depth past the end gives
    // 0.
    return ref.depth < size ? size - 1 - ref.depth : 0;
}

CardRef KlondikeBoard::TopRef(PileRef pile) const {
    return {pile, static_cast<int>(CardsOf(pile).size()) - 1};
}

// An empty column hides nothing, so a table without column cards also gives true.
bool KlondikeBoard::EveryColumnCardFaceUp() const {
    for (const Pile& column : columns) {
        for (const RulesCard& card : column) {
            if (!card.faceUp) return false;
        }
    }
    return true;
}
