/*
 * Translates between live card objects and the plain values the rules work on. Read fills a value
 * list and a pointer list for each pile from the same source, so one index means the same card in
 * both, and the lookups in either direction rely on that. The pointers are not owned and later
 * moves are not followed, so a snapshot should be used before the board changes again.
 */
#include "game/rules/BoardSnapshot.h"

#include "game/cards/CardBase.h"
#include "game/cards/CardIdentity.h"
#include "game/cards/PQCardLibraryManager.h"

RulesCard BoardSnapshot::ValueOf(const CardBase& card) {
    RulesCard value;
    value.joker = card.IsJoker;
    value.suit = static_cast<std::int8_t>(CardIdentity::SuitIndex(card.suit));
    // A joker gets rank 0 whatever its value field holds.
    value.rank = static_cast<std::int8_t>(card.IsJoker ? 0 : card.value);
    value.faceUp = card.faceUp;
    return value;
}

BoardSnapshot BoardSnapshot::Read(const PQCardLibraryManager& board) {
    BoardSnapshot snapshot;
    const auto copy = [](const std::vector<CardBase*>& cards, KlondikeBoard::Pile& values,
                         std::vector<CardBase*>& objects) {
        objects = cards;
        values.reserve(cards.size());
        // Order is kept from the source list, and each pointer must be non-null because it is
        // dereferenced here.
        for (const CardBase* card : cards) values.push_back(ValueOf(*card));
    };
    for (int c = 0; c < KlondikeBoard::kColumns; ++c) {
        copy(board.ColumnCards(c), snapshot.m_Board.columns[c], snapshot.m_Columns[c]);
    }
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        copy(board.FoundationCards(f), snapshot.m_Board.foundations[f], snapshot.m_Foundations[f]);
        // Copied from the flag and not worked out from the cards, since an empty foundation can be
        // reserved while its ace is still flying.
        snapshot.m_Board.reserved[f] = board.topHasFlag[f];
    }
    copy(board.WasteCards(), snapshot.m_Board.waste, snapshot.m_Waste);
    snapshot.m_Board.stockCount = static_cast<int>(board.deck.size());
    return snapshot;
}

// Null means no such pile, for Nowhere or an index such as column 7; an empty pile gives an empty
// list instead.
const std::vector<CardBase*>* BoardSnapshot::ObjectsOf(PileRef pile) const {
    switch (pile.kind) {
    case PileKind::Column:
        if (pile.index >= 0 && pile.index < KlondikeBoard::kColumns) return &m_Columns[pile.index];
        break;
    case PileKind::Foundation:
        if (pile.index >= 0 && pile.index < KlondikeBoard::kFoundations) return &m_Foundations[pile.index];
        break;
    case PileKind::Waste: return &m_Waste;
    case PileKind::None: break;
    }
    return nullptr;
}

// A card on none of the searched piles, such as one in flight, gives Nowhere with depth -1, which
// CardOf turns back into null.
CardRef BoardSnapshot::RefOf(const CardBase* card) const {
    const auto search = [this, card](PileRef pile) -> CardRef {
        const std::vector<CardBase*>& objects = *ObjectsOf(pile);
        for (int depth = 0; depth < static_cast<int>(objects.size()); ++depth) {
            if (objects[depth] == card) return {pile, depth};
        }
        return {PileRef::Nowhere(), -1};
    };
    for (int c = 0; c < KlondikeBoard::kColumns; ++c) {
        if (const CardRef ref = search(PileRef::Column(c)); ref.pile) return ref;
    }
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        if (const CardRef ref = search(PileRef::Foundation(f)); ref.pile) return ref;
    }
    return search(PileRef::Waste());
}

CardBase* BoardSnapshot::CardOf(CardRef ref) const {
    const std::vector<CardBase*>* objects = ObjectsOf(ref.pile);
    if (!objects || ref.depth < 0 || ref.depth >= static_cast<int>(objects->size())) return nullptr;
    return (*objects)[ref.depth];
}
