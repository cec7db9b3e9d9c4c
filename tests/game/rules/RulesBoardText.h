#pragma once
// Prepared boards for the rules' tests, written as text, one pile a line:
// "c2 #S5 H4 C3" puts a face-down five of spades under a face-up four of hearts and three
// of clubs in column 2; "f0 H1 H2" is foundation 0; "w S2 H9" the waste (top last);
// "r1" reserves foundation 1; "s12" leaves twelve cards in the stock.
#include <sstream>
#include <string>

#include "game/rules/KlondikeBoard.h"

namespace rulestest {

inline KlondikeBoard BoardOf(const std::string& text) {
    KlondikeBoard board;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line, ';');) {
        std::istringstream words(line);
        std::string head;
        if (!(words >> head)) continue;
        const int index = head.size() > 1 ? std::stoi(head.substr(1)) : 0;
        KlondikeBoard::Pile* pile = nullptr;
        switch (head[0]) {
        case 'c': pile = &board.columns.at(index); break;
        case 'f': pile = &board.foundations.at(index); break;
        case 'w': pile = &board.waste; break;
        case 'r': board.reserved.at(index) = true; break;
        case 's': board.stockCount = index; break;
        default: break;
        }
        if (!pile) continue;
        for (std::string name; words >> name;) pile->push_back(RulesCard::FromName(name));
    }
    // A foundation with cards is spoken for.
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        if (!board.foundations[f].empty()) board.reserved[f] = true;
    }
    return board;
}

// The reference of the card named `name` ("#S5" finds a face-down one).
inline CardRef Find(const KlondikeBoard& board, const std::string& name) {
    const RulesCard wanted = RulesCard::FromName(name);
    auto search = [&](PileRef pile) -> CardRef {
        const KlondikeBoard::Pile& cards = board.CardsOf(pile);
        for (int depth = 0; depth < static_cast<int>(cards.size()); ++depth) {
            RulesCard card = cards[depth];
            if (card.joker) card.suit = RulesCard::kNoSuit;
            if (card == wanted) return {pile, depth};
        }
        return {PileRef::Nowhere(), -1};
    };
    for (int c = 0; c < KlondikeBoard::kColumns; ++c) {
        if (CardRef ref = search(PileRef::Column(c)); ref.pile) return ref;
    }
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        if (CardRef ref = search(PileRef::Foundation(f)); ref.pile) return ref;
    }
    return search(PileRef::Waste());
}

inline std::string PileName(PileRef pile) {
    switch (pile.kind) {
    case PileKind::Column: return "c" + std::to_string(pile.index);
    case PileKind::Foundation: return "f" + std::to_string(pile.index);
    case PileKind::Waste: return "w";
    case PileKind::None: break;
    }
    return "-";
}

}  // namespace rulestest
