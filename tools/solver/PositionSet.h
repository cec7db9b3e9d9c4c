#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

// The keys of the positions a search has met, in buckets of eight keys that
// share one cache line. It starts small and doubles as it fills, up to a byte
// limit (its last growth takes whatever the limit leaves); a search that needs more is told so instead of losing keys, because a
// forgotten key would only be searched again, but a full table has no room left.
class PositionSet {
public:
    enum class Added { New, Known, Full };

    // `maxBytes` bounds the table, counting the moment it doubles, when the old
    // table and the new one are both held.
    explicit PositionSet(std::size_t maxBytes);

    // Forgets every key and gives back the memory beyond the starting size, so
    // that a quick search after a long one pays nothing for it.
    void Clear();
    Added Add(std::uint64_t key);
    // Starts bringing the key's bucket into the cache, for an Add soon after.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&buckets_[Home(StoredKey(key))]); }
    std::size_t Size() const { return size_; }
    std::size_t Bytes() const { return buckets_.size() * sizeof(Bucket); }
    // The most bytes the table ever held at once since it was made.
    std::size_t PeakBytes() const { return peakBytes_; }

private:
    static constexpr int kSlots = 8;
    struct alignas(64) Bucket {
        std::uint64_t keys[kSlots];  // 0 marks a free slot; the filled ones come first
    };

    static std::uint64_t StoredKey(std::uint64_t key) { return key == 0 ? 1 : key; }
    void Grow();
    void Insert(std::uint64_t key);
    // The table's size need not be a power of two: the key's top bits scaled to it.
    std::size_t Home(std::uint64_t key) const
    {
        return static_cast<std::size_t>((key >> 32) * static_cast<std::uint64_t>(buckets_.size()) >> 32);
    }
    std::size_t Next(std::size_t bucket) const { return bucket + 1 == buckets_.size() ? 0 : bucket + 1; }

    std::size_t limitBuckets_ = 0;
    std::vector<Bucket> buckets_;
    std::size_t size_ = 0;
    std::size_t peakBytes_ = 0;
};

}  // namespace solver
