/*
 * Shuffles decks with a seeded generator whose state carries on between calls, so a deck depends
 * on the seed and on the draws made before it.
 */
#include "DealShuffler.h"

#include <limits>
#include <utility>

namespace solver {

std::vector<Card> DealShuffler::NextDeck()
{
    std::vector<Card> deck(kDeckSize);
    for (int index = 0; index < kDeckSize; ++index) deck[index] = static_cast<Card>(index);
    // Stopping at place 1 keeps the bound passed to Below between 52 and 2, never the zero it
    // could not divide by.
    for (std::size_t place = deck.size() - 1; place > 0; --place) {
        const auto other = static_cast<std::size_t>(Below(place + 1));
        std::swap(deck[other], deck[place]);
    }
    return deck;
}

// SplitMix64 step.
std::uint64_t DealShuffler::Next()
{
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t mixed = state_;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    return mixed ^ (mixed >> 31);
}

// Rejects the top sliver of the range so that every result is equally likely.
std::uint64_t DealShuffler::Below(std::uint64_t bound)
{
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    // The outer remainder turns a full bound into 0 when bound divides 2^64. For 52, 2^64 leaves
    // 16, so the top 16 values are drawn again; for 4, none are.
    const std::uint64_t limit = kMax - (kMax % bound + 1) % bound;
    while (true) {
        const std::uint64_t value = Next();
        if (value <= limit) return value % bound;
    }
}

}  // namespace solver
