#pragma once

#include "Card.h"

#include <cstdint>
#include <vector>

namespace solver {

// Seeded deck shuffles with a fixed output sequence on every platform, so a
// generated deal table only changes when the generator's settings do.
class DealShuffler {
public:
    explicit DealShuffler(std::uint64_t seed) : state_(seed) {}

    // The next deck: the canonical order shuffled by Fisher-Yates, from the last
    // place down, each place swapped with a uniform place at or below it.
    std::vector<Card> NextDeck();

private:
    std::uint64_t Next();
    std::uint64_t Below(std::uint64_t bound);

    std::uint64_t state_;
};

}  // namespace solver
