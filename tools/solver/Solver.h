#pragma once

#include "Deal.h"
#include "DepthFirstSearch.h"
#include "Frontier.h"
#include "Move.h"
#include "Position.h"
#include "SearchRules.h"
#include "SeenTable.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace solver {

enum class Verdict {
    Solvable,    // a checked solution was found
    Unsolvable,  // every reachable position was tried, with no move limit
    TooLong,     // every position within the move limit was tried
    Unknown,     // the node or time budget ran out first
};

const char* VerdictName(Verdict verdict);

// How the search ranks its waiting positions: the cost so far plus a guess of
// what is left, from the face-down cards and the cards off the foundations.
struct SearchWeights {
    int cost = 2;
    int faceDown = 5;
    int offFoundation = 3;
};

// The two searches. Depth first reaches a verdict soonest and bounds its
// memory by bytes; best first finds short solutions, which a move limit needs.
enum class SearchMode : std::uint8_t {
    Auto,      // Verdict, or Shortest when there is a move limit
    Verdict,   // depth first, stopping at the first solution
    Shortest,  // best first, bettering the first solution for a while
};

struct SolverLimits {
    SearchMode searchMode = SearchMode::Auto;
    // The verdict search's own memory: its position table (doubling, so the
    // old table and the new one for a moment) and its path. 48 MiB keeps the
    // whole process under 64 MiB with the allocator's slack.
    std::size_t memoryBytes = 48u << 20;
    std::uint64_t maxNodes = 2'000'000;  // best first: positions stored; decides the memory used
    int maxMoves = 0;                    // 0: no limit; else the finished game's move count
    double maxSeconds = 0;               // 0: no limit (results then depend on nothing but the deal)
    // After the first solution, the search goes on for up to this many more
    // stored positions looking for a shorter one.
    std::uint64_t improveNodes = 100'000;
    // Set by another thread to stop the search at once; it then ends Unknown.
    const std::atomic<bool>* cancel = nullptr;
    SearchWeights weights;
};

struct Solution {
    Verdict verdict = Verdict::Unknown;
    MoveList moves;                 // up to the move that turns the last tableau card up
    int steps = 0;                  // moves up to that point (a level game's spent steps)
    int movesWithAutoComplete = 0;  // the free game's move counter once auto-complete has finished
    std::uint64_t nodes = 0;
    double seconds = 0;
    std::size_t peakBytes = 0;      // the verdict search's memory at its largest (0 for best first)
    std::string error;              // set if a found solution failed the replay check (a solver fault)
};

// Solves deals and tables in play by one of two searches (SearchMode). Best
// first goes over positions cheapest estimated finished game first, with a
// table of the cheapest way each position (up to column order) was met, and
// betters the first solution found while the improvement budget lasts. Depth
// first (DepthFirstSearch) stops at the first solution.
// One solver keeps its memory between deals; use one per thread.
class Solver {
public:
    explicit Solver(SolverLimits limits);

    Solution Solve(const Deal& deal, int drawCount, GameMode mode = GameMode::Level);
    // From any table in play: the game's board value and the stock's cards, top
    // last. A table with the joker goes to BoardSearch, which plays it. A table
    // that is no legal table comes back Unknown with the reason.
    Solution SolveTable(
        const KlondikeBoard& table, const std::vector<Card>& stock, int drawCount, GameMode mode = GameMode::Level);

private:
    struct Node {
        PackedPosition position;
        std::uint32_t parent;
        std::uint32_t move;
        std::uint16_t cost;
    };

    Solution Search(const SearchRules& rules);
    Solution SearchDepthFirst(const SearchRules& rules);
    Solution DepthFirstRound(const SearchRules& rules, double seconds, std::uint64_t maxPositions);
    Solution BestFirstRound(const SearchRules& rules, double seconds);
    bool Cancelled() const;
    Solution SearchBestFirst(const SearchRules& rules, bool forVerdict);
    int Estimate(const Position& position, int cost) const;
    std::vector<SearchMove> PathTo(std::uint32_t last, std::uint32_t winning) const;
    static Solution Finish(const SearchRules& rules, const std::vector<SearchMove>& path);

    SolverLimits limits_;
    std::vector<Node> nodes_;
    SeenTable seen_;
    Frontier frontier_;
    std::vector<Candidate> candidates_;
    DepthFirstSearch depthFirst_;
};

}  // namespace solver
