#pragma once

#include <cstdint>
#include <vector>

namespace solver {

// The cheapest cost at which each position key has been met, in an open
// addressing table that starts small and doubles as the search fills it, up to
// the size the search's node budget needs: a quick search never pays for the
// memory of a long one.
class SeenTable {
public:
    explicit SeenTable(std::uint64_t maxEntries);

    void Clear();
    // Records `cost` for `key` unless the key is known at that cost or less;
    // returns whether it recorded.
    bool Improve(std::uint64_t key, std::uint16_t cost);
    // The recorded cost, or -1 when the key is unknown.
    int Cost(std::uint64_t key) const;
    // Slots currently allocated (for tests and reports).
    std::size_t Capacity() const { return entries_.size(); }

private:
    std::size_t Slot(std::uint64_t key) const;
    void Grow();

    // Key and cost side by side, so that a probe touches one cache line.
    struct Entry {
        std::uint64_t key;  // 0 marks a free slot
        std::uint16_t cost;
    };

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> used_;  // filled slots, so that a small search clears quickly
    std::uint64_t mask_ = 0;
    std::size_t maxCapacity_ = 0;
};

}  // namespace solver
