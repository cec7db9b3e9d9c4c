#pragma once

#include "PositionSet.h"
#include "SearchRules.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

// The quick way to a verdict: depth first, the most promising step first, each
// position (up to column order) tried once. It wins no prize for short
// solutions, but it stops at the first one, and when it runs out of positions
// with none found, the deal is lost: it tried every position the search rules
// reach, and those rules only leave out steps that never lose a win.
class DepthFirstSearch {
public:
    enum class Outcome { Won, Lost, OutOfBudget };

    // `memoryBytes` bounds the position table and the path together; raising
    // `cancel` from another thread stops the search.
    DepthFirstSearch(std::size_t memoryBytes, const std::atomic<bool>* cancel);

    // Searches from the rules' start, for at most `seconds` (0: no limit) and
    // `maxPositions` positions (0: as many as the memory holds); after Won,
    // `Path` holds the steps.
    Outcome Run(const SearchRules& rules, double seconds = 0, std::uint64_t maxPositions = 0);
    const std::vector<SearchMove>& Path() const { return path_; }
    std::uint64_t Positions() const { return positions_.Size(); }
    std::size_t PeakBytes() const;
    // Gives back the memory beyond the starting size; the next search grows it again.
    void Release();

private:
    // A position on the path, with its untried steps. Its children are made
    // when it is reached, to rank them, and kept for when their turn comes.
    struct Frame {
        std::uint32_t nextChild;  // into children_
        std::uint32_t endChild;
    };
    struct Child {
        Position position;
        std::uint64_t key;
        SearchMove move;
        int rank;
        // A stock card this step laid bare on the tableau, which the next
        // step must cover (see Covers); such a position is not kept in the
        // table, since the steps tried from it are not all of its steps.
        Card mustCover;
    };

    Outcome Search(const SearchRules& rules, double seconds, std::uint64_t maxPositions);
    // Returns false when the position's steps include a win, which `path_` then holds.
    // `mustCover`: the stock card the position's steps must cover, or kNoCard.
    bool Push(const SearchRules& rules, const Position& position, Card mustCover);
    const std::atomic<bool>* cancel_;
    PositionSet positions_;
    std::vector<Frame> frames_;
    std::vector<Child> children_;  // each frame's children, best first
    std::vector<Candidate> candidates_;
    std::vector<SearchMove> path_;
    std::size_t maxDepth_ = 0;
    std::size_t peakStackBytes_ = 0;
};

}  // namespace solver
