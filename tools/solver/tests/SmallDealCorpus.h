#pragma once

#include "Deal.h"

#include <cstdlib>
#include <random>
#include <vector>

namespace solver::testing {

// Small deals from a few ranks of every suit, seeded so the corpus is the same
// on every run: few enough tables that the plain search can try them all.
// Kings, aces, twos and threes by default: kings wait for empty columns and
// the low cards for their foundations.
inline std::vector<Deal> SmallDealCorpus(int count, std::vector<int> ranks = {1, 2, 3, 13})
{
    const int columnSizes[kColumns] = {1, 2, 3, 4, 0, 0, 0};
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
