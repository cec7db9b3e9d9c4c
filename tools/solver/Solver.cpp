#include "Solver.h"

#include "BoardSearch.h"
#include "LossProof.h"
#include "RulesBoard.h"

#include <algorithm>
#include <chrono>
#include <limits>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace solver {
namespace {

constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();
constexpr int kTimeCheckInterval = 4096;
// Costs count from here: each of the free game's own plays (at most one per
// ace) saves a move, so a cost may fall below where it started.
constexpr int kCostBase = 8;

// The verdict search's first depth-first go: this share of the time, or this
// many positions with no time limit.
constexpr double kFirstGoShare = 0.05;
constexpr std::uint64_t kFirstGoPositions = 100'000;
// Best first then takes this share of the time left: a tenth in a level game,
// where the depth-first space is small enough to prove most lost deals in the
// rest, half in a free game, whose larger space best first gets through more
// often than depth first does.
constexpr double kBestFirstShareLevel = 0.1;
constexpr double kBestFirstShareFree = 0.5;
// A best-first node (its store is reserved whole), its table entries (kept at
// most half full, and one and a half tables while the table doubles) and its
// place in the frontier, with room to spare.
constexpr std::size_t kSeenEntryBytes = 16;
constexpr std::size_t kBestFirstBytesPerNode = 192;
// A search that took more than this gives its freed memory back at once.
constexpr std::size_t kLargeSearchBytes = 16u << 20;

// The C library keeps freed blocks for later, and after searches of many
// sizes a solver that runs on (the live verdict does) would hold far more
// than any one search needs; glibc can be asked to give them back.
void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

const char* VerdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Solvable: return "solvable";
    case Verdict::Unsolvable: return "unsolvable";
    case Verdict::TooLong: return "too-long";
    case Verdict::Unknown: return "unknown";
    }
    return "?";
}

Solver::Solver(SolverLimits limits)
    : limits_(limits), seen_(limits.maxNodes), depthFirst_(limits.memoryBytes, limits.cancel)
{
}

int Solver::Estimate(const Position& position, int cost) const
{
    const auto& weights = limits_.weights;
    return weights.cost * cost + weights.faceDown * position.FaceDownCards() +
           weights.offFoundation * (kDeckSize - position.FoundationCards());
}

Solution Solver::Solve(const Deal& deal, int drawCount, GameMode mode)
{
    return Search(SearchRules(deal, drawCount, mode));
}

Solution Solver::SolveTable(const KlondikeBoard& table, const std::vector<Card>& stock, int drawCount, GameMode mode)
{
    Solution refused;
    if (BoardSearch::HoldsJoker(table)) {
        if (!BoardSearch::Accepts(table, stock, refused.error)) return refused;
        return BoardSearch(limits_).Solve(table, stock, drawCount, mode);
    }
    if (!SearchRules::Accepts(table, stock, refused.error)) return refused;
    return Search(SearchRules(table, stock, drawCount, mode));
}

Solution Solver::Search(const SearchRules& rules)
{
    if (LossProof(rules).Lost(rules.Start())) return Solution{.verdict = Verdict::Unsolvable};
    const bool depthFirst = limits_.maxMoves == 0 && limits_.searchMode != SearchMode::Shortest;
    return depthFirst ? SearchDepthFirst(rules) : SearchBestFirst(rules, false);
}

// Depth first settles most tables within a millisecond, but now and then an
// early step sends it into a part of the game too large to leave in time. So
// it gets a short first go; then best first, whose ranking gets through some
// of those, tries for a while within the same memory; then depth first takes
// the rest of the time, which also lets it prove the lost deals.
Solution Solver::SearchDepthFirst(const SearchRules& rules)
{
    const auto started = std::chrono::steady_clock::now();
    const auto spent = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const double limit = limits_.maxSeconds;
    Solution solution = DepthFirstRound(rules, limit > 0 ? limit * kFirstGoShare : 0, kFirstGoPositions);
    if (solution.verdict == Verdict::Unknown && !Cancelled()) {
        const double left = limit > 0 ? std::max(limit - spent(), 1e-3) : 0;
        const double share = rules.Mode() == GameMode::Free ? kBestFirstShareFree : kBestFirstShareLevel;
        const Solution bestFirst = BestFirstRound(rules, left * share);
        solution.peakBytes = std::max(solution.peakBytes, bestFirst.peakBytes);
        if (bestFirst.verdict != Verdict::Unknown) {
            solution = bestFirst;
        } else if (!Cancelled()) {
            const std::size_t peakBytes = solution.peakBytes;
            solution = DepthFirstRound(rules, limit > 0 ? std::max(limit - spent(), 1e-3) : 0, 0);
            solution.peakBytes = std::max(solution.peakBytes, peakBytes);
        }
    }
    if (solution.peakBytes > kLargeSearchBytes) {
        depthFirst_.Release();
        ReturnFreedMemory();
    }
    solution.seconds = spent();
    return solution;
}

Solution Solver::DepthFirstRound(const SearchRules& rules, double seconds, std::uint64_t maxPositions)
{
    const DepthFirstSearch::Outcome outcome = depthFirst_.Run(rules, seconds, maxPositions);
    Solution solution;
    switch (outcome) {
    case DepthFirstSearch::Outcome::Won: solution = Finish(rules, depthFirst_.Path()); break;
    case DepthFirstSearch::Outcome::Lost: solution.verdict = Verdict::Unsolvable; break;
    case DepthFirstSearch::Outcome::OutOfBudget: solution.verdict = Verdict::Unknown; break;
    }
    solution.nodes = depthFirst_.Positions();
    solution.peakBytes = depthFirst_.PeakBytes();
    return solution;
}

// Best first for a verdict: no search for a shorter solution, and no more
// nodes than the verdict search's memory holds. Its memory is given back after.
Solution Solver::BestFirstRound(const SearchRules& rules, double seconds)
{
    const SolverLimits kept = limits_;
    limits_.maxNodes = std::min<std::uint64_t>(limits_.maxNodes, limits_.memoryBytes / kBestFirstBytesPerNode);
    limits_.improveNodes = 0;
    limits_.maxSeconds = seconds;
    nodes_.reserve(limits_.maxNodes);
    Solution solution = SearchBestFirst(rules, true);
    solution.peakBytes = nodes_.capacity() * sizeof(Node) + seen_.Capacity() * kSeenEntryBytes * 3 / 2;
    limits_ = kept;
    std::vector<Node>().swap(nodes_);
    seen_ = SeenTable(limits_.maxNodes);
    frontier_ = Frontier();
    return solution;
}

bool Solver::Cancelled() const
{
    return limits_.cancel != nullptr && limits_.cancel->load(std::memory_order_relaxed);
}

// For a verdict the search takes the verdict's keys and steps (they go
// together: the steps it leaves out are the ones its keys do not tell apart).
Solution Solver::SearchBestFirst(const SearchRules& rules, bool forVerdict)
{
    const auto keyOf = [&](const Position& position) {
        return forVerdict ? rules.VerdictKey(position) : rules.Key(position);
    };
    const GameMode mode = rules.Mode();
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    nodes_.clear();
    seen_.Clear();
    frontier_.Clear();

    Position start = rules.Start();
    const int startCost = kCostBase - rules.AutoPlay(start, nullptr);
    nodes_.push_back({Pack(start), kNoParent, 0, static_cast<std::uint16_t>(startCost)});
    seen_.Improve(keyOf(start), static_cast<std::uint16_t>(startCost));
    frontier_.Push(Estimate(start, startCost), 0);

    // Solutions must be cheaper than this: the move limit at first, then the best found.
    int costLimit =
        limits_.maxMoves > 0 ? limits_.maxMoves - kDeckSize + 1 + kCostBase : std::numeric_limits<int>::max();
    bool found = false;
    std::uint32_t bestParent = 0;
    std::uint32_t bestMove = 0;
    std::uint64_t nodeLimit = limits_.maxNodes;
    bool outOfBudget = false;
    std::uint64_t expanded = 0;
    std::uint32_t current = 0;
    while (!outOfBudget && frontier_.Pop(current)) {
        const Node node = nodes_[current];
        if (node.cost >= costLimit) continue;
        const Position position = Unpack(node.position);
        // A cheaper way here was found after this node was queued.
        if (seen_.Cost(keyOf(position)) < node.cost) continue;
        if (limits_.cancel != nullptr && limits_.cancel->load(std::memory_order_relaxed)) {
            outOfBudget = true;
            break;
        }
        if (++expanded % kTimeCheckInterval == 0 && limits_.maxSeconds > 0 && elapsed() > limits_.maxSeconds) {
            outOfBudget = true;
            break;
        }
        rules.Candidates(position, candidates_, forVerdict);
        for (const Candidate& candidate : candidates_) {
            // Only the free game's own plays can bring a step's cost down, by one per ace.
            if (node.cost + candidate.cost - (mode == GameMode::Free ? kSuits : 0) >= costLimit) continue;
            Position child = position;
            int gamePlays = rules.Apply(child, candidate.move, nullptr);
            gamePlays += rules.AutoPlay(child, nullptr);
            const int cost = node.cost + candidate.cost - gamePlays;
            if (cost >= costLimit) continue;
            if (child.AllFaceUp()) {
                found = true;
                bestParent = current;
                bestMove = candidate.move.Encode();
                costLimit = cost;
                nodeLimit = std::min<std::uint64_t>(limits_.maxNodes, nodes_.size() + limits_.improveNodes);
                continue;
            }
            if (nodes_.size() >= nodeLimit) {
                outOfBudget = true;
                break;
            }
            if (!seen_.Improve(keyOf(child), static_cast<std::uint16_t>(cost))) continue;
            nodes_.push_back({Pack(child), current, candidate.move.Encode(), static_cast<std::uint16_t>(cost)});
            frontier_.Push(Estimate(child, cost), static_cast<std::uint32_t>(nodes_.size() - 1));
        }
    }
    Solution solution;
    if (found) {
        solution = Finish(rules, PathTo(bestParent, bestMove));
    } else if (outOfBudget) {
        solution.verdict = Verdict::Unknown;
    } else {
        solution.verdict = limits_.maxMoves > 0 ? Verdict::TooLong : Verdict::Unsolvable;
    }
    solution.nodes = nodes_.size();
    solution.seconds = elapsed();
    return solution;
}

std::vector<SearchMove> Solver::PathTo(std::uint32_t last, std::uint32_t winning) const
{
    std::vector<SearchMove> path{SearchMove::Decode(winning)};
    for (std::uint32_t node = last; nodes_[node].parent != kNoParent; node = nodes_[node].parent) {
        path.push_back(SearchMove::Decode(nodes_[node].move));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Rebuilds the game's own moves along the path and replays them on a plain
// board; only a replay that reaches the win makes the deal solvable.
Solution Solver::Finish(const SearchRules& rules, const std::vector<SearchMove>& path)
{
    MoveList moves;
    Position position = rules.Start();
    rules.AutoPlay(position, &moves);
    for (const SearchMove& move : path) {
        rules.Apply(position, move, &moves);
        rules.AutoPlay(position, &moves);
    }

    Solution solution;
    RulesBoard board = rules.ReplayBoard();
    for (const Move& move : moves) {
        if (board.Won()) break;  // auto-complete plays the rest
        std::string error;
        if (!board.Play(move, error)) {
            solution.verdict = Verdict::Unknown;
            solution.error = "replay refused move " + std::to_string(solution.moves.size() + 1) + " (" +
                             move.Describe() + "): " + error;
            return solution;
        }
        solution.moves.push_back(move);
    }
    if (!board.Won()) {
        solution.verdict = Verdict::Unknown;
        solution.error = "replay ended without the win";
        return solution;
    }
    solution.verdict = Verdict::Solvable;
    solution.steps = board.StepsAtWin();
    solution.movesWithAutoComplete = board.MovesWithAutoComplete();
    return solution;
}

}  // namespace solver
