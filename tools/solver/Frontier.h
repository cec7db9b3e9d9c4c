#pragma once

#include <cstdint>
#include <vector>

namespace solver {

// Nodes waiting to be expanded, lowest priority first; among equal priorities
// the newest first, which keeps the search diving instead of widening.
class Frontier {
public:
    static constexpr int kMaxPriority = 8191;

    void Clear();
    void Push(int priority, std::uint32_t node);
    bool Pop(std::uint32_t& node);

private:
    std::vector<std::vector<std::uint32_t>> buckets_ = std::vector<std::vector<std::uint32_t>>(kMaxPriority + 1);
    int lowest_ = kMaxPriority + 1;
};

}  // namespace solver
