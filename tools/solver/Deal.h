#pragma once

#include "Card.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

constexpr int kColumns = 7;
constexpr int kTableauCards = 28;
constexpr int kStockCards = kDeckSize - kTableauCards;

// One deal as the card library writes it: 52 names, the first 28 filling the
// columns (column k takes k + 1 cards, bottom first, the last one face up), the
// other 24 the stock with its top, the first card drawn, last.
struct Deal {
    std::array<std::vector<Card>, kColumns> columns;  // bottom card first
    std::vector<Card> stock;                           // top card (drawn first) last

    // Parses a card-group text; on failure returns false and says why in `error`.
    static bool Parse(std::string_view cardGroup, Deal& deal, std::string& error);
    // Lays out a full deck in card-group order.
    static Deal FromDeck(const std::vector<Card>& deck);

    std::vector<Card> ToDeck() const;
    std::string ToCardGroup() const;
};

}  // namespace solver
