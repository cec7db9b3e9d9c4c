#pragma once

#include "Deal.h"

#include <array>
#include <cstdlib>
#include <random>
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

// Small deals from a few ranks of every suit, seeded so the corpus is the same
// on every run: few enough tables that the plain search can try them all. The
// cards the columns do not take make the stock.
inline std::vector<Deal> SmallDealCorpus(int count, std::array<int, kColumns> columnSizes = {1, 2, 3, 4, 0, 0, 0},
    std::vector<int> ranks = {1, 2, 3, 13})
{
    std::vector<Card> pack;
    for (int suit = 0; suit < kSuits; ++suit) {
        for (const int rank : ranks) pack.push_back(MakeCard(suit, rank));
    }
    std::mt19937 random(1234);
    std::vector<Deal> deals;
    for (int index = 0; index < count; ++index) {
        std::vector<Card> cards = pack;
        for (std::size_t place = cards.size() - 1; place > 0; --place) {
            std::swap(cards[place], cards[random() % (place + 1)]);
        }
        Deal deal;
        std::size_t next = 0;
        for (int column = 0; column < kColumns; ++column) {
            deal.columns[column].assign(cards.begin() + next, cards.begin() + next + columnSizes[column]);
            next += columnSizes[column];
        }
        deal.stock.assign(cards.begin() + next, cards.end());
        deals.push_back(deal);
    }
    return deals;
}

// How many small deals the corpus holds: 30, or KLONDIKE_SOLVER_CORPUS (the
// sanitizer run, many times slower, takes fewer).
inline int CorpusSize()
{
    const char* text = std::getenv("KLONDIKE_SOLVER_CORPUS");
    if (!text) return 30;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= 6 && value <= 10'000 ? static_cast<int>(value) : 30;
}

}  // namespace solver::testing
