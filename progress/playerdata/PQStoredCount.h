#pragma once
// Counts kept under integer preference keys (wins, losses, prop stocks). A count is
// never negative: a stored negative one was damaged, and reads as 0 with a warning.
// Counts grow by saturating addition, so that they stop at the int limit instead of
// wrapping into a negative number.
#include <cstdint>
#include <limits>
#include <string_view>

namespace pq_count {

// The count stored under `key`, or `fresh` when there is none.
int Read(std::string_view key, int fresh);

// a + b, held within the int range.
inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace pq_count
