#include "PositionSet.h"

#include <algorithm>

namespace solver {
namespace {

constexpr std::size_t kStartBuckets = 1024;  // 64 KiB

}  // namespace

PositionSet::PositionSet(std::size_t maxBytes)
    : limitBuckets_(std::max(maxBytes / sizeof(Bucket), kStartBuckets))
{
    buckets_.assign(kStartBuckets, Bucket{});
    peakBytes_ = Bytes();
}

void PositionSet::Clear()
{
    if (buckets_.size() > kStartBuckets) {
        std::vector<Bucket>(kStartBuckets).swap(buckets_);
    } else {
        std::fill(buckets_.begin(), buckets_.end(), Bucket{});
    }
    size_ = 0;
}

PositionSet::Added PositionSet::Add(std::uint64_t key)
{
    key = StoredKey(key);
    for (std::size_t bucket = Home(key);; bucket = Next(bucket)) {
        std::uint64_t* keys = buckets_[bucket].keys;
        for (int slot = 0; slot < kSlots; ++slot) {
            if (keys[slot] == key) return Added::Known;
            if (keys[slot] != 0) continue;
            // A new key. Past three quarters full the table doubles; at its
            // largest it takes keys up to fifteen sixteenths, where probes are
            // still short because a probe reads eight keys at once.
            const std::size_t capacity = buckets_.size() * kSlots;
            if (4 * (size_ + 1) > 3 * capacity && 3 * buckets_.size() <= limitBuckets_) {
                Grow();
                Insert(key);
            } else if (16 * (size_ + 1) > 15 * capacity) {
                return Added::Full;
            } else {
                keys[slot] = key;
            }
            ++size_;
            return Added::New;
        }
    }
}

void PositionSet::Insert(std::uint64_t key)
{
    for (std::size_t bucket = Home(key);; bucket = Next(bucket)) {
        for (std::uint64_t& slot : buckets_[bucket].keys) {
            if (slot == 0) {
                slot = key;
                return;
            }
        }
    }
}

void PositionSet::Grow()
{
    // Growing holds the old table beside the new one. The table doubles
    // while the limit would still hold the doubling after; the last growth
    // takes all the room the limit leaves beside the old table.
    const std::size_t size = buckets_.size();
    std::size_t grown = 2 * size;
    if (size + grown + 2 * grown > limitBuckets_) grown = limitBuckets_ - size;
    std::vector<Bucket> old(grown);
    old.swap(buckets_);
    peakBytes_ = std::max(peakBytes_, (old.size() + buckets_.size()) * sizeof(Bucket));
    for (const Bucket& bucket : old) {
        for (const std::uint64_t key : bucket.keys) {
            if (key != 0) Insert(key);
        }
    }
}

}  // namespace solver
