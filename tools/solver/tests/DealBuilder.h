#pragma once

#include "Deal.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>

namespace solver::testing {

// A card by name; a misspelt name is a fault in the test itself.
inline Card C(const char* name)
{
    const auto card = ParseCardName(name);
    if (!card) throw std::invalid_argument(std::string("not a card name: ") + name);
    return *card;
}

// A deal from readable text: each column's cards bottom first, the stock with
// its top (the first card drawn) last. Partial decks are allowed, so a test can
// lay out only the cards it is about.
inline Deal MakeDeal(const std::array<std::string, kColumns>& columns, const std::string& stock)
{
    const auto cards = [](const std::string& text) {
        std::vector<Card> result;
        std::istringstream words(text);
        for (std::string word; words >> word;) result.push_back(C(word.c_str()));
        return result;
    };
    Deal deal;
    for (int column = 0; column < kColumns; ++column) deal.columns[column] = cards(columns[column]);
    deal.stock = cards(stock);
    return deal;
}


}  // namespace solver::testing
