#pragma once
// The board's piles copied into a plain rules board, with the card objects next to the
// values so that an answer of the rules can be turned back into the card to move.
// Cards on the card move layer (dragged or flying) are on no pile.
#include <array>
#include <vector>

#include "game/rules/KlondikeBoard.h"

class CardBase;
class PQCardLibraryManager;

class BoardSnapshot {
public:
    static BoardSnapshot Read(const PQCardLibraryManager& board);
    // The rules' view of one card object.
    static RulesCard ValueOf(const CardBase& card);

    const KlondikeBoard& board() const { return m_Board; }
    // Where the card lies, or a reference to no pile.
    CardRef RefOf(const CardBase* card) const;
    CardBase* CardOf(CardRef ref) const;

private:
    const std::vector<CardBase*>* ObjectsOf(PileRef pile) const;

    KlondikeBoard m_Board;
    std::array<std::vector<CardBase*>, KlondikeBoard::kColumns> m_Columns;
    std::array<std::vector<CardBase*>, KlondikeBoard::kFoundations> m_Foundations;
    std::vector<CardBase*> m_Waste;
};
