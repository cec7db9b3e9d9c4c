#include "DepthFirstSearch.h"

#include "LossProof.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace solver {
namespace {

constexpr std::uint32_t kCheckInterval = 1024;  // steps tried between looks at the clock
// The path may take an eighth of the memory; the position table the rest.
constexpr std::size_t kPathShare = 8;
// Children are tried fewest cards left face down first, then fewest off the
// foundations: the table after the step, with the cards it sent home by itself.
constexpr int kWeightDown = 5;
constexpr int kWeightOff = 1;
constexpr std::size_t kKeptPathBytes = 1u << 20;
constexpr std::size_t kChildrenPerFrame = 24;  // what a frame's children take on average, with room to spare

// Which step to try first. Turning a face-down card up is what wins the game,
// the more so in a column with many still down; cards to the foundations and
// cards from the stock come next; shuffling runs within the tableau last.
int Rank(const Position& position, const Candidate& candidate)
{
    const SearchMove& move = candidate.move;
    switch (move.kind) {
    case SearchMove::Kind::ToFoundation: {
        const bool turnsUp = position.runLength[move.from] == 1 && position.down[move.from] > 0;
        return turnsUp ? 1000 + 10 * position.down[move.from] : 600;
    }
    case SearchMove::Kind::ColumnToColumn:
        if (move.index == 0 && position.down[move.from] > 0) return 900 + 10 * position.down[move.from];
        return move.index == 0 ? 300 : 100;
    case SearchMove::Kind::FromTalon: return (candidate.cost == 0 ? 700 : 400) - candidate.cost;
    case SearchMove::Kind::FoundationToColumn: return 0;
    case SearchMove::Kind::TwinToFoundation: {
        const bool turnsUp = move.index == 0 && position.down[move.from] > 0;
        return turnsUp ? 1000 + 10 * position.down[move.from] : 500;
    }
    }
    return 0;
}

bool IsBareTop(const Position& position, Card card)
{
    for (int column = 0; column < kColumns; ++column) {
        if (position.Top(column) == card) return true;
    }
    return false;
}

Card TwinOf(Card card) { return MakeCard(3 - SuitOf(card), RankOf(card)); }

// Whether a step from `before` to `after` is one a stock card laid bare on
// the tableau in the step before may be followed by: it lays a card on that
// card, moves it, changes whether its twin lies bare (the tap rule sends a
// card to the first of the two, and the verdict key does not tell the twins
// apart), or makes the card fit its foundation, after which a tap would no
// longer lay it on the tableau.
bool Covers(const Position& before, const Position& after, Card card)
{
    if (after.foundation[SuitOf(card)] + 1 >= RankOf(card)) return true;
    if (!IsBareTop(after, card)) return true;
    const Card twin = TwinOf(card);
    return IsBareTop(after, twin) != IsBareTop(before, twin);
}

// A step changes a column's face-down count, its run's length or its top
// card, and a card cannot leave a column and come back in one step, so a
// column with all three as before is as before and keeps its hash.
std::uint64_t ChildKey(const SearchRules& rules, const Position& position,
    const std::array<std::uint64_t, kColumns>& columnHashes, std::uint64_t columnSum, const Position& after)
{
    std::uint64_t sum = columnSum;
    for (int column = 0; column < kColumns; ++column) {
        if (after.down[column] != position.down[column] || after.runLength[column] != position.runLength[column] ||
            after.Top(column) != position.Top(column)) {
            sum += rules.VerdictColumnHash(after, column) - columnHashes[column];
        }
    }
    return rules.VerdictKeyFrom(sum, after);
}

bool FitsFoundation(const Position& position, Card card)
{
    return position.foundation[SuitOf(card)] + 1 == RankOf(card);
}

// Whether a step could meet Covers for `card`, told before it is played. A
// step that sends no card home by itself sets off a play home after it
// only through a card it brings to the top: the card it turns up, or the
// waste's new top card after a stock card is played (before the step, no
// top card was one to go home by itself, and the moved cards' top is the
// same card as before). When neither of those fits its foundation, the
// foundations stay as they were, so the step meets Covers only if it lays
// a card on the card or its twin, moves either, or brings the twin up.
bool MayCover(const SearchRules& rules, const Position& position, const SearchMove& move, Card card)
{
    const Card twin = TwinOf(card);
    const auto names = [&](int column) {
        const Card top = position.Top(column);
        return top == card || top == twin;
    };
    switch (move.kind) {
    case SearchMove::Kind::FoundationToColumn:
        return names(move.to) || MakeCard(move.from, position.foundation[move.from]) == twin;
    case SearchMove::Kind::ColumnToColumn: {
        if (names(move.from) || names(move.to)) return true;
        if (move.index > 0 || position.down[move.from] == 0) return false;
        const Card turned = rules.DealtCards().columns[move.from][position.down[move.from] - 1];
        return turned == twin || FitsFoundation(position, turned);
    }
    case SearchMove::Kind::FromTalon: {
        const Card played = rules.TalonCard(position, move.index);
        if (played == twin || FitsFoundation(position, played)) return true;
        if (RankOf(played) + 1 == RankOf(card) && IsRed(played) != IsRed(card)) return true;
        return move.index > 1 && FitsFoundation(position, rules.TalonCard(position, move.index - 1));
    }
    case SearchMove::Kind::ToFoundation:
    case SearchMove::Kind::TwinToFoundation: return true;
    }
    return true;
}

}  // namespace

DepthFirstSearch::DepthFirstSearch(std::size_t memoryBytes, const std::atomic<bool>* cancel)
    : cancel_(cancel), positions_(memoryBytes - memoryBytes / kPathShare)
{
    maxDepth_ = memoryBytes / kPathShare / (sizeof(Frame) + kChildrenPerFrame * sizeof(Child));
}

std::size_t DepthFirstSearch::PeakBytes() const
{
    return positions_.PeakBytes() + peakStackBytes_;
}

bool DepthFirstSearch::Push(const SearchRules& rules, const Position& position, Card mustCover)
{
    rules.Candidates(position, candidates_, true);
    const bool stockCardsWait = rules.StockCardsWait();
    // The position's column hashes, made when a child first needs its key:
    // a table waiting for a cover seldom has a child that is kept.
    std::array<std::uint64_t, kColumns> columnHashes;
    std::uint64_t columnSum = 0;
    bool hashed = false;
    const auto first = static_cast<std::uint32_t>(children_.size());
    for (const Candidate& candidate : candidates_) {
        // Most steps from a waiting table do not meet Covers; MayCover tells
        // most of them without playing them.
        if (mustCover != kNoCard && !MayCover(rules, position, candidate.move, mustCover)) continue;
        Child child{position, 0, candidate.move, 0, kNoCard};
        const bool fromStock = stockCardsWait && candidate.move.kind == SearchMove::Kind::FromTalon;
        const Card played = fromStock ? rules.TalonCard(position, candidate.move.index) : kNoCard;
        rules.Apply(child.position, candidate.move, nullptr);
        // What the step lays on the waiting card may go straight home in the
        // plays after it, leaving the card bare again: it was covered all the same.
        const bool coveredAtOnce = mustCover != kNoCard && Covers(position, child.position, mustCover);
        rules.AutoPlay(child.position, nullptr);
        if (child.position.AllFaceUp()) {
            for (const Frame& frame : frames_) path_.push_back(children_[frame.nextChild - 1].move);
            path_.push_back(candidate.move);
            return false;
        }
        if (mustCover != kNoCard && !coveredAtOnce && !Covers(position, child.position, mustCover)) continue;
        // A card that already fits its foundation (the play may have sent the
        // card below it home) has waited long enough.
        if (played != kNoCard && IsBareTop(child.position, played) && !FitsFoundation(child.position, played)) {
            child.mustCover = played;
        }
        if (child.mustCover == kNoCard) {
            if (!hashed) {
                for (int column = 0; column < kColumns; ++column) {
                    columnHashes[column] = rules.VerdictColumnHash(position, column);
                    columnSum += columnHashes[column];
                }
                hashed = true;
            }
            child.key = ChildKey(rules, position, columnHashes, columnSum, child.position);
            positions_.Prefetch(child.key);
        }
        const int left = kWeightDown * child.position.FaceDownCards() +
                         kWeightOff * (kDeckSize - child.position.FoundationCards());
        child.rank = Rank(position, candidate) - 2000 * left;
        children_.push_back(child);
    }
    // Few children, so an insertion sort; it keeps equal ranks in the rules' order.
    for (std::size_t index = first + 1; index < children_.size(); ++index) {
        for (std::size_t place = index; place > first && children_[place - 1].rank < children_[place].rank; --place) {
            std::swap(children_[place - 1], children_[place]);
        }
    }
    frames_.push_back({first, static_cast<std::uint32_t>(children_.size())});
    return true;
}

void DepthFirstSearch::Release()
{
    positions_.Clear();
    // The path of a quick search stays: giving it back would only make the
    // next search fault its pages in again.
    if (children_.capacity() * sizeof(Child) > kKeptPathBytes) {
        std::vector<Frame>().swap(frames_);
        std::vector<Child>().swap(children_);
    }
}

DepthFirstSearch::Outcome DepthFirstSearch::Run(const SearchRules& rules, double seconds, std::uint64_t maxPositions)
{
    const Outcome outcome = Search(rules, seconds, maxPositions);
    peakStackBytes_ =
        std::max(peakStackBytes_, frames_.capacity() * sizeof(Frame) + children_.capacity() * sizeof(Child));
    return outcome;
}

DepthFirstSearch::Outcome DepthFirstSearch::Search(const SearchRules& rules, double seconds, std::uint64_t maxPositions)
{
    const auto started = std::chrono::steady_clock::now();
    positions_.Clear();
    frames_.clear();
    children_.clear();
    path_.clear();

    const LossProof lossProof(rules);
    Position start = rules.Start();
    rules.AutoPlay(start, nullptr);
    if (start.AllFaceUp()) return Outcome::Won;
    positions_.Add(rules.VerdictKey(start));
    if (!Push(rules, start, kNoCard)) return Outcome::Won;

    // A position left unsearched because the path grew too deep is still in the
    // table, so a search that met one has proved nothing when it ends empty.
    bool cutShort = false;
    std::uint32_t untilCheck = kCheckInterval;
    while (!frames_.empty()) {
        Frame& frame = frames_.back();
        if (frame.nextChild == frame.endChild) {
            // A frame's children start where its parent's end.
            frames_.pop_back();
            children_.resize(frames_.empty() ? 0 : frames_.back().endChild);
            continue;
        }
        const Child& child = children_[frame.nextChild++];
        // A relaxed load costs next to nothing: a cancelled search stops at its next step.
        if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) return Outcome::OutOfBudget;
        if (--untilCheck == 0) {
            untilCheck = kCheckInterval;
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            if (seconds > 0 && spent > seconds) return Outcome::OutOfBudget;
        }
        const Card mustCover = child.mustCover;
        if (mustCover == kNoCard) {
            const PositionSet::Added added = positions_.Add(child.key);
            if (added == PositionSet::Added::Known) continue;
            if (added == PositionSet::Added::Full) return Outcome::OutOfBudget;
            if (maxPositions > 0 && positions_.Size() > maxPositions) return Outcome::OutOfBudget;
        }
        if (frames_.size() >= maxDepth_) {
            cutShort = true;
            continue;
        }
        const Position position = child.position;  // Push may move the children
        // No win below a table the quick proof shows lost: nothing to search.
        // A table waiting for its stock card to be covered is left to the
        // tables after it, the proof's cost being most of such a table's.
        if (mustCover == kNoCard && lossProof.Lost(position)) continue;
        if (!Push(rules, position, mustCover)) return Outcome::Won;
    }
    return cutShort ? Outcome::OutOfBudget : Outcome::Lost;
}

}  // namespace solver
