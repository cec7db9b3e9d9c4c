/*
 * A bucket queue in which no bucket below lowest_ holds a node, so Pop scans upward from there.
 */
#include "Frontier.h"

#include <algorithm>

namespace solver {

void Frontier::Clear()
{
    for (auto& bucket : buckets_) bucket.clear();
    lowest_ = kMaxPriority + 1;
}

void Frontier::Push(int priority, std::uint32_t node)
{
    // Priorities out of range share the end buckets: 9000 lands in 8191, -5 in 0.
    priority = std::clamp(priority, 0, kMaxPriority);
    buckets_[priority].push_back(node);
    lowest_ = std::min(lowest_, priority);
}

bool Frontier::Pop(std::uint32_t& node)
{
    while (lowest_ <= kMaxPriority && buckets_[lowest_].empty()) ++lowest_;
    if (lowest_ > kMaxPriority) return false;
    node = buckets_[lowest_].back();
    buckets_[lowest_].pop_back();
    return true;
}

}  // namespace solver
