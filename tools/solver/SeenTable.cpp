/*
 * Keeps the lowest cost recorded for each 64-bit key in a hash table with linear probing. Improve
 * and Cost both adjust the key first and then rely on Slot, which gives either the key's place or
 * the free slot where it would go. The list of filled slots is both the entry count that decides
 * when to grow and the trail Clear follows, so it must change whenever a slot is filled.
 */
#include "SeenTable.h"

#include <algorithm>

namespace solver {
namespace {

std::uint64_t StoredKey(std::uint64_t key) { return key == 0 ? 1 : key; }

constexpr std::size_t kStartCapacity = 1024;

}  // namespace

SeenTable::SeenTable(std::uint64_t maxEntries)
{
    // At most half full, so that probes stay short.
    std::uint64_t capacity = kStartCapacity;
    while (capacity < 2 * maxEntries) capacity *= 2;
    // For 2,000,000 entries this is 4,194,304 slots, the first doubling of 1024 to reach four
    // million.
    maxCapacity_ = static_cast<std::size_t>(capacity);
    entries_.assign(kStartCapacity, Entry{0, 0});
    mask_ = kStartCapacity - 1;
}

void SeenTable::Grow()
{
    std::vector<Entry> old(entries_.size() * 2, Entry{0, 0});
    old.swap(entries_);
    mask_ = entries_.size() - 1;
    // The wider mask can move any entry, so the old slot numbers mean nothing now.
    used_.clear();
    for (const Entry& entry : old) {
        if (entry.key == 0) continue;
        const std::size_t slot = Slot(entry.key);
        entries_[slot] = entry;
        used_.push_back(static_cast<std::uint32_t>(slot));
    }
}

void SeenTable::Clear()
{
    // With 1024 slots, fewer than 64 filled ones are freed one by one; stale costs may stay, since
    // a zero key alone marks a slot free.
    if (used_.size() < entries_.size() / 16) {
        for (const auto slot : used_) entries_[slot].key = 0;
    } else {
        std::fill(entries_.begin(), entries_.end(), Entry{0, 0});
    }
    used_.clear();
}

std::size_t SeenTable::Slot(std::uint64_t key) const
{
    // The mask stands in for a modulo because the size is a power of two. The loop needs a free
    // slot to end on when the key is absent.
    std::size_t slot = static_cast<std::size_t>(key & mask_);
    while (entries_[slot].key != 0 && entries_[slot].key != key) slot = (slot + 1) & mask_;
    return slot;
}

bool SeenTable::Improve(std::uint64_t key, std::uint16_t cost)
{
    key = StoredKey(key);
    const std::size_t slot = Slot(key);
    Entry& entry = entries_[slot];
    if (entry.key == key) {
        if (entry.cost <= cost) return false;
        entry.cost = cost;
        return true;
    }
    // The caller stores no more entries than the budget, so at the largest
    // size the table never fills beyond half.
    if (2 * (used_.size() + 1) > entries_.size() && entries_.size() < maxCapacity_) {
        Grow();
        // Growing replaced the array, so `slot` and `entry` are stale and the key must be probed
        // again.
        const std::size_t grown = Slot(key);
        entries_[grown] = Entry{key, cost};
        used_.push_back(static_cast<std::uint32_t>(grown));
        return true;
    }
    entry = Entry{key, cost};
    used_.push_back(static_cast<std::uint32_t>(slot));
    return true;
}

int SeenTable::Cost(std::uint64_t key) const
{
    key = StoredKey(key);
    const std::size_t slot = Slot(key);
    return entries_[slot].key == key ? entries_[slot].cost : -1;
}

}  // namespace solver
