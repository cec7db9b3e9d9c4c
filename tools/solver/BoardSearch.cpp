#include "BoardSearch.h"

#include "PositionSet.h"
#include "RulesBoard.h"
#include "TableCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace solver {
namespace {

// The longest face-up run: down from a king, the joker, and down from a king
// again. A column holds its face-down cards and at most that.
constexpr int kLongestRun = 2 * kRanks + 1;
constexpr int kMaxColumnCards = 40;  // a multiple of eight: keys read it by words
constexpr int kMaxFaceDown = kMaxColumnCards - kLongestRun;
constexpr int kMaxTalon = 24;
// The table keys may take half the memory; the path the rest.
constexpr std::size_t kKeyShare = 2;
constexpr int kTimeCheckInterval = 1024;

// The table as the search keeps it: plain arrays, changed in place by each
// step and taken back after. A column's face-down cards are its bottom ones. The stock and the waste are one row of
// cards (the talon) in the order they come up, of which the first `waste`
// still there lie on the waste; playing a waste card only takes it out.
struct Table {
    std::array<std::array<Card, kMaxColumnCards>, kColumns> cards{};
    std::array<std::uint8_t, kColumns> length{};
    std::array<std::uint8_t, kColumns> down{};
    std::array<std::int8_t, KlondikeBoard::kFoundations> foundationSuit{};  // -1 while empty
    std::array<std::uint8_t, KlondikeBoard::kFoundations> foundationCount{};
    std::uint32_t talon = 0;  // which places of the talon still hold their card
    std::uint8_t waste = 0;
    std::uint8_t faceDown = 0;

    Card Top(int column) const { return length[column] == 0 ? kNoCard : cards[column][length[column] - 1]; }
};

// One move of the search. A waste card is played with the stock taps that
// bring it up, as one move.
struct Step {
    MoveKind kind = MoveKind::StockTap;
    Card card = kNoCard;
    std::int8_t from = 0;      // column; the talon place of a waste card; the foundation of a card taken down
    std::int8_t to = 0;        // column, or kFoundationTarget
    std::uint8_t count = 1;    // cards moved
    std::uint8_t taps = 0;     // stock taps before a waste card is played
    std::uint8_t waste = 0;    // the waste's size after those taps
    std::int16_t rank = 0;     // tried highest first
};

// What a step changed beyond itself, so it can be taken back.
struct Undo {
    std::uint8_t waste = 0;           // the waste's size before the taps
    std::int8_t foundation = -1;      // where a card went home
    bool revealed = false;            // its column's next card turned up
    std::int8_t playedColumn = -1;    // the free game's own play after an ace: the column
    std::int8_t playedFoundation = -1;
    bool playedRevealed = false;
};

bool IsKing(Card card) { return card < kDeckSize && RankOf(card) == kKing; }
bool IsAce(Card card) { return card < kDeckSize && RankOf(card) == 1; }

// The building rule between two ordinary cards, looked up: the search asks it
// for every card of every run against every column's top.
constexpr auto kFollows = [] {
    std::array<std::array<bool, kDeckSize + 1>, kDeckSize + 1> follows{};
    for (Card card = 0; card < kDeckSize; ++card) {
        for (Card base = 0; base < kDeckSize; ++base) follows[card][base] = FitsOnTableau(card, base);
    }
    return follows;
}();

bool Follows(Card card, Card base) { return card < kDeckSize && base < kDeckSize && kFollows[card][base]; }

// A 64-bit key of a table: the bytes go in eight at a time through a strong
// mixing step. Lengths go in before the cards, so two tables give two
// different byte rows.
class KeyHasher {
public:
    void Add(std::uint8_t value)
    {
        word_ = word_ << 8 | value;
        if (++bytes_ == 8) Flush();
    }
    std::uint64_t Done()
    {
        Flush();
        return hash_ == 0 ? 1 : hash_;  // 0 marks an empty slot
    }

    static std::uint64_t Mix(std::uint64_t x)
    {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ULL;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }

private:
    void Flush()
    {
        hash_ = Mix(hash_ ^ word_ ^ static_cast<std::uint64_t>(bytes_) << 60);
        word_ = 0;
        bytes_ = 0;
    }

    std::uint64_t hash_ = 0x243F6A8885A308D3ULL;
    std::uint64_t word_ = 0;
    int bytes_ = 0;
};

// A column's cards and how many are face down, eight cards to a word (the
// places past its top hold what lay there before, and are left out).
std::uint64_t ColumnKey(const Table& table, int column)
{
    const int length = table.length[column];
    std::uint64_t hash = KeyHasher::Mix(0x243F6A8885A308D3ULL ^ (std::uint64_t{table.down[column]} << 8 | length));
    for (int place = 0; place < length; place += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, table.cards[column].data() + place, sizeof word);
        if (const int left = length - place; left < 8) word &= (std::uint64_t{1} << (8 * left)) - 1;
        hash = KeyHasher::Mix(hash ^ word);
    }
    return hash;
}

// Tables that differ only in how many cards lie on the waste are one table
// when stock taps alone lead from each to the other: the taps change nothing
// else, and the search plays every card they can bring up from either. Drawing
// one, the taps go through every waste size; drawing three, through the
// multiples of three and the whole talon, which a waste of another size (left
// by a card played off it) reaches but cannot come back to.
//
// In a level game tables that differ only in the order of their columns are
// one table too. Order decides only where a tapped waste card goes, the first
// column that takes it; any other column that takes it then takes it from
// there as well, by a drag, so each table reaches what the other reaches. (A
// free game's own play after an ace looks at the columns left to right, so
// there the order stays.)
std::uint64_t KeyOf(const Table& table, int drawCount, GameMode mode)
{
    std::array<std::uint64_t, kColumns> columns{};
    for (int column = 0; column < kColumns; ++column) columns[column] = ColumnKey(table, column);
    if (mode == GameMode::Level) std::sort(columns.begin(), columns.end());
    KeyHasher key;
    for (const std::uint64_t column : columns) {
        for (int shift = 0; shift < 64; shift += 8) key.Add(static_cast<std::uint8_t>(column >> shift));
    }
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        key.Add(static_cast<std::uint8_t>(table.foundationSuit[f] + 1));
        key.Add(table.foundationCount[f]);
    }
    for (int shift = 0; shift < 32; shift += 8) key.Add(static_cast<std::uint8_t>(table.talon >> shift));
    const int waste = table.waste;
    const bool tapsComeBack = waste % drawCount == 0 || waste == std::popcount(table.talon);
    key.Add(tapsComeBack ? std::uint8_t{0xFF} : table.waste);
    return key.Done();
}

// The rules of the game on the search's table: the same answers the game's
// rules give on its board value, as the replay board asks them.
class Game {
public:
    Game(const KlondikeBoard& table, const std::vector<Card>& stock, int drawCount, GameMode mode)
        : drawCount_(drawCount), mode_(mode), reserved_(table.reserved)
    {
        for (int column = 0; column < kColumns; ++column) {
            const KlondikeBoard::Pile& pile = table.columns[column];
            if (pile.size() > static_cast<std::size_t>(kMaxColumnCards)) {
                error_ = "a column holds more cards than a game can lay out";
                return;
            }
            for (const RulesCard& card : pile) {
                start_.cards[column][start_.length[column]++] = CardOf(card);
                if (!card.faceUp) ++start_.down[column];
            }
            if (start_.down[column] > kMaxFaceDown) {
                error_ = "more cards face down in a column than a game deals";
                return;
            }
            start_.faceDown = static_cast<std::uint8_t>(start_.faceDown + start_.down[column]);
        }
        for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
            const KlondikeBoard::Pile& pile = table.foundations[f];
            start_.foundationSuit[f] = pile.empty() ? std::int8_t{-1} : pile.front().suit;
            start_.foundationCount[f] = static_cast<std::uint8_t>(pile.size());
        }
        if (table.waste.size() + stock.size() > static_cast<std::size_t>(kMaxTalon)) {
            error_ = "more than 24 cards in the stock and waste";
            return;
        }
        // The waste, oldest first, then the stock from its top.
        for (const RulesCard& card : table.waste) talonOrder_[talonSize_++] = CardOf(card);
        for (auto it = stock.rbegin(); it != stock.rend(); ++it) talonOrder_[talonSize_++] = *it;
        start_.talon = talonSize_ == 0 ? 0u : (1u << talonSize_) - 1;
        start_.waste = static_cast<std::uint8_t>(table.waste.size());
    }

    const std::string& Error() const { return error_; }
    const Table& Start() const { return start_; }

    // Every move from the table, best first.
    void Moves(const Table& table, std::vector<Step>& out) const
    {
        const std::size_t first = out.size();
        WasteMoves(table, out);
        for (int from = 0; from < kColumns; ++from) ColumnMoves(table, from, out);
        FoundationMoves(table, out);
        // A few dozen steps: an insertion sort keeps equal ranks in order and
        // asks for no memory.
        for (std::size_t next = first + 1; next < out.size(); ++next) {
            const Step step = out[next];
            std::size_t place = next;
            for (; place > first && out[place - 1].rank < step.rank; --place) out[place] = out[place - 1];
            out[place] = step;
        }
    }

    Undo Apply(Table& table, const Step& step) const
    {
        Undo undo;
        switch (step.kind) {
        case MoveKind::WasteTap:
            undo.waste = table.waste;
            table.talon &= ~(1u << step.from);
            table.waste = static_cast<std::uint8_t>(step.waste - 1);
            if (step.to == kFoundationTarget) {
                undo.foundation = static_cast<std::int8_t>(PutHome(table, step.card));
                PlayAfterAce(table, step.card, undo);
            } else {
                Push(table, step.to, step.card);
            }
            break;
        case MoveKind::ToFoundation:
            --table.length[step.from];
            undo.foundation = static_cast<std::int8_t>(PutHome(table, step.card));
            undo.revealed = Reveal(table, step.from);
            PlayAfterAce(table, step.card, undo);
            break;
        case MoveKind::ColumnToColumn: {
            auto& source = table.cards[step.from];
            const int start = table.length[step.from] - step.count;
            for (int place = start; place < table.length[step.from]; ++place) Push(table, step.to, source[place]);
            table.length[step.from] = static_cast<std::uint8_t>(start);
            undo.revealed = Reveal(table, step.from);
            break;
        }
        case MoveKind::FoundationToColumn:
            TakeHome(table, step.from);
            Push(table, step.to, step.card);
            break;
        case MoveKind::StockTap: break;
        }
        return undo;
    }

    // Takes the step back, last change first.
    void Revert(Table& table, const Step& step, const Undo& undo) const
    {
        if (undo.playedColumn >= 0) {
            if (undo.playedRevealed) Unreveal(table, undo.playedColumn);
            Push(table, undo.playedColumn, TakeHome(table, undo.playedFoundation));
        }
        switch (step.kind) {
        case MoveKind::WasteTap:
            if (step.to == kFoundationTarget) {
                TakeHome(table, undo.foundation);
            } else {
                --table.length[step.to];
            }
            table.talon |= 1u << step.from;
            table.waste = undo.waste;
            break;
        case MoveKind::ToFoundation:
            if (undo.revealed) Unreveal(table, step.from);
            TakeHome(table, undo.foundation);
            Push(table, step.from, step.card);
            break;
        case MoveKind::ColumnToColumn: {
            if (undo.revealed) Unreveal(table, step.from);
            const int start = table.length[step.to] - step.count;
            for (int place = start; place < table.length[step.to]; ++place) Push(table, step.from, table.cards[step.to][place]);
            table.length[step.to] = static_cast<std::uint8_t>(start);
            break;
        }
        case MoveKind::FoundationToColumn:
            --table.length[step.to];
            table.foundationSuit[step.from] = static_cast<std::int8_t>(SuitOf(step.card));
            ++table.foundationCount[step.from];
            break;
        case MoveKind::StockTap: break;
        }
    }

    // The game's own moves for the step: the taps, then the move.
    void AppendMoves(const Step& step, MoveList& moves) const
    {
        for (int tap = 0; tap < step.taps; ++tap) moves.push_back({MoveKind::StockTap, kNoCard, 0, 0, 1});
        switch (step.kind) {
        case MoveKind::WasteTap: moves.push_back({MoveKind::WasteTap, step.card, 0, step.to, 1}); break;
        case MoveKind::ToFoundation: moves.push_back({MoveKind::ToFoundation, step.card, step.from, kFoundationTarget, 1}); break;
        case MoveKind::ColumnToColumn: moves.push_back({MoveKind::ColumnToColumn, step.card, step.from, step.to, step.count}); break;
        case MoveKind::FoundationToColumn:
            moves.push_back({MoveKind::FoundationToColumn, step.card, SuitOf(step.card), step.to, 1});
            break;
        case MoveKind::StockTap: break;
        }
    }

private:
    // Every card the stock taps can bring to the top of the waste, each with the
    // fewest taps that bring it there, and where a tap then sends it.
    void WasteMoves(const Table& table, std::vector<Step>& out) const
    {
        const int cards = std::popcount(table.talon);
        if (cards == 0) return;
        std::uint64_t visited = 0;
        int waste = table.waste;
        for (int taps = 0; (visited & (std::uint64_t{1} << waste)) == 0; ++taps) {
            visited |= std::uint64_t{1} << waste;
            if (waste > 0) {
                const int place = PlaceOf(table.talon, waste - 1);
                const Card card = talonOrder_[place];
                const int to = WasteTarget(table, card);
                if (to != kNoTarget) {
                    Step step{MoveKind::WasteTap, card, static_cast<std::int8_t>(place), static_cast<std::int8_t>(to), 1,
                        static_cast<std::uint8_t>(taps), static_cast<std::uint8_t>(waste)};
                    step.rank = static_cast<std::int16_t>(to == kFoundationTarget ? (RankOf(card) <= 2 ? 900 : 550) : 500 - taps);
                    out.push_back(step);
                }
            }
            // A tap draws up to drawCount cards; on an empty stock it turns the waste over.
            waste = waste < cards ? std::min(waste + drawCount_, cards) : 0;
        }
    }

    void ColumnMoves(const Table& table, int from, std::vector<Step>& out) const
    {
        const int length = table.length[from];
        const int down = table.down[from];
        if (length == down) return;
        const Card top = table.Top(from);
        if (top != kJoker && FoundationFor(table, top) >= 0) {
            Step step{MoveKind::ToFoundation, top, static_cast<std::int8_t>(from), kFoundationTarget};
            step.rank = static_cast<std::int16_t>(length - 1 == down && down > 0 ? 1000 + 10 * down
                                                  : RankOf(top) <= 2                ? 900
                                                                                    : 600);
            out.push_back(step);
        }
        for (int place = down; place < length; ++place) {
            const Card card = table.cards[from][place];
            const int above = length - 1 - place;
            // The joker carrying cards flies back whenever a column lies empty,
            // the one it leaves included.
            if (card == kJoker && above > 0 && (place == 0 || HasEmptyColumn(table))) continue;
            for (int to = 0; to < kColumns; ++to) {
                if (to == from || !DropTakes(table, to, card, above)) continue;
                Step step{MoveKind::ColumnToColumn, card, static_cast<std::int8_t>(from), static_cast<std::int8_t>(to),
                    static_cast<std::uint8_t>(above + 1)};
                step.rank = static_cast<std::int16_t>(ColumnMoveRank(table, from, place, to, card));
                out.push_back(step);
            }
        }
    }

    // Turning a card up first, the more cards still down the sooner; then
    // emptying a column; moving a king or the joker from the bottom of one
    // column into an empty one only swaps columns about, so it comes last.
    static int ColumnMoveRank(const Table& table, int from, int place, int to, Card card)
    {
        const int down = table.down[from];
        if (place == down && down > 0) return 1000 + 10 * down;
        if (place == 0 && table.length[to] == 0) return 0;
        if (place == 0) return 300;
        if (card == kJoker) return 200;
        return 100;
    }

    void FoundationMoves(const Table& table, std::vector<Step>& out) const
    {
        for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
            if (table.foundationCount[f] == 0) continue;
            const Card card = MakeCard(table.foundationSuit[f], table.foundationCount[f]);
            for (int to = 0; to < kColumns; ++to) {
                if (!DropTakes(table, to, card, 0)) continue;
                Step step{MoveKind::FoundationToColumn, card, static_cast<std::int8_t>(f), static_cast<std::int8_t>(to)};
                step.rank = 50;
                out.push_back(step);
            }
        }
    }

    // The talon place of the remaining card `index` (0 first in order).
    static int PlaceOf(std::uint32_t talon, int index)
    {
        for (int skipped = 0; skipped < index; ++skipped) talon &= talon - 1;
        return std::countr_zero(talon);
    }

    bool FoundationAccepts(const Table& table, int f, Card card) const
    {
        if (card >= kDeckSize) return false;
        if (table.foundationCount[f] == 0) return IsAce(card) && !reserved_[f];
        return SuitOf(card) == table.foundationSuit[f] && RankOf(card) == table.foundationCount[f] + 1;
    }

    int FoundationFor(const Table& table, Card card) const
    {
        for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
            if (FoundationAccepts(table, f, card)) return f;
        }
        return -1;
    }

    // Where a tap sends a waste card: its foundation, else the first column
    // that takes it (an ace goes home or nowhere).
    int WasteTarget(const Table& table, Card card) const
    {
        if (FoundationFor(table, card) >= 0) return kFoundationTarget;
        if (IsAce(card)) return kNoTarget;
        for (int to = 0; to < kColumns; ++to) {
            if (DropTakes(table, to, card, 0)) return to;
        }
        return kNoTarget;
    }

    // Whether the column takes the card with `above` cards riding on it: an
    // empty one a king, or the joker carrying nothing; else a card of the
    // building rule, the joker, or any card on the joker.
    static bool DropTakes(const Table& table, int to, Card card, int above)
    {
        const Card top = table.Top(to);
        if (top == kNoCard) return IsKing(card) || (card == kJoker && above == 0);
        return top == kJoker || card == kJoker || Follows(card, top);
    }

    static bool HasEmptyColumn(const Table& table)
    {
        return std::find(table.length.begin(), table.length.end(), 0) != table.length.end();
    }

    static void Push(Table& table, int column, Card card) { table.cards[column][table.length[column]++] = card; }

    int PutHome(Table& table, Card card) const
    {
        const int f = FoundationFor(table, card);
        table.foundationSuit[f] = static_cast<std::int8_t>(SuitOf(card));
        ++table.foundationCount[f];
        return f;
    }

    // Takes the top card off the foundation.
    static Card TakeHome(Table& table, int f)
    {
        const Card card = MakeCard(table.foundationSuit[f], table.foundationCount[f]);
        if (--table.foundationCount[f] == 0) table.foundationSuit[f] = -1;
        return card;
    }

    // Turns the column's top card up if it is down; whether it did.
    static bool Reveal(Table& table, int column)
    {
        if (table.length[column] == 0 || table.length[column] != table.down[column]) return false;
        --table.down[column];
        --table.faceDown;
        return true;
    }

    static void Unreveal(Table& table, int column)
    {
        ++table.down[column];
        ++table.faceDown;
    }

    // The free game's own play after an ace went home: the first column, left
    // to right, whose top card fits a foundation gives it up.
    void PlayAfterAce(Table& table, Card moved, Undo& undo) const
    {
        if (mode_ != GameMode::Free || !IsAce(moved) || table.faceDown == 0) return;
        for (int column = 0; column < kColumns; ++column) {
            const Card top = table.Top(column);
            if (top == kNoCard || top == kJoker || table.length[column] == table.down[column]) continue;
            if (FoundationFor(table, top) < 0) continue;
            --table.length[column];
            undo.playedColumn = static_cast<std::int8_t>(column);
            undo.playedFoundation = static_cast<std::int8_t>(PutHome(table, top));
            undo.playedRevealed = Reveal(table, column);
            return;
        }
    }

    int drawCount_;
    GameMode mode_;
    std::array<bool, KlondikeBoard::kFoundations> reserved_;
    std::array<Card, kMaxTalon> talonOrder_{};
    int talonSize_ = 0;
    Table start_;
    std::string error_;
};

// A table on the path: the step that led to it, what that step changed, and
// the table's own steps, best first. The table itself is the search's one
// current table, which steps change and take back.
struct Frame {
    Step via;
    Undo undo;
    std::uint32_t firstStep = 0;  // into the steps of the whole path
    std::uint32_t nextStep = 0;
    std::uint32_t endStep = 0;
};

}  // namespace

BoardSearch::BoardSearch(const SolverLimits& limits) : limits_(limits) {}

bool BoardSearch::HoldsJoker(const KlondikeBoard& table)
{
    const auto hasJoker = [](const KlondikeBoard::Pile& pile) {
        return std::any_of(pile.begin(), pile.end(), [](const RulesCard& card) { return card.joker; });
    };
    return std::any_of(table.columns.begin(), table.columns.end(), hasJoker) ||
           std::any_of(table.foundations.begin(), table.foundations.end(), hasJoker) || hasJoker(table.waste);
}

bool BoardSearch::Accepts(const KlondikeBoard& table, const std::vector<Card>& stock, std::string& error)
{
    // The search's table holds a column in a fixed number of places.
    for (const KlondikeBoard::Pile& pile : table.columns) {
        if (pile.size() > static_cast<std::size_t>(kMaxColumnCards)) {
            error = "a column holds more cards than a game can lay out";
            return false;
        }
    }
    return CheckTable(table, stock, JokerRule::Allowed, error);
}

Solution BoardSearch::Solve(const KlondikeBoard& table, const std::vector<Card>& stock, int drawCount, GameMode mode)
{
    const auto started = std::chrono::steady_clock::now();
    const auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    Solution solution;
    if (limits_.maxMoves > 0) {
        solution.error = "the search of tables with the joker keeps no move limit";
        return solution;
    }
    const Game game(table, stock, drawCount, mode);
    if (!game.Error().empty()) {
        solution.error = game.Error();
        return solution;
    }
    // Every card face up: the game is won already.
    if (game.Start().faceDown == 0) {
        solution.verdict = Verdict::Solvable;
        return solution;
    }

    PositionSet seen(limits_.memoryBytes / kKeyShare);
    std::vector<Frame> path;
    std::vector<Step> steps;
    path.reserve(64);
    steps.reserve(1024);
    const auto pathBytes = [&] { return path.capacity() * sizeof(Frame) + steps.capacity() * sizeof(Step); };
    Table current = game.Start();
    const auto enter = [&](const Step& via, const Undo& undo) {
        const auto first = static_cast<std::uint32_t>(steps.size());
        Frame frame{via, undo, first, first, 0};
        game.Moves(current, steps);
        frame.endStep = static_cast<std::uint32_t>(steps.size());
        path.push_back(frame);
    };
    seen.Add(KeyOf(current, drawCount, mode));
    enter(Step{}, Undo{});

    bool won = false;
    bool outOfBudget = false;
    Step winning;
    for (std::uint64_t tried = 0; !path.empty(); ++tried) {
        if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) {
            outOfBudget = true;
            break;
        }
        if (limits_.maxSeconds > 0 && tried % kTimeCheckInterval == 0 && spent() > limits_.maxSeconds) {
            outOfBudget = true;
            break;
        }
        Frame& frame = path.back();
        if (frame.nextStep == frame.endStep) {
            steps.resize(frame.firstStep);
            if (path.size() > 1) game.Revert(current, frame.via, frame.undo);
            path.pop_back();
            continue;
        }
        const Step step = steps[frame.nextStep++];
        const Undo undo = game.Apply(current, step);
        if (current.faceDown == 0) {
            won = true;
            winning = step;
            break;
        }
        const PositionSet::Added added = seen.Add(KeyOf(current, drawCount, mode));
        if (added == PositionSet::Added::Known) {
            game.Revert(current, step, undo);
            continue;
        }
        // The path's vectors double as it deepens: their new room counts before it is taken.
        if (added == PositionSet::Added::Full || seen.PeakBytes() + pathBytes() * 2 > limits_.memoryBytes) {
            outOfBudget = true;
            break;
        }
        enter(step, undo);
    }
    solution.nodes = seen.Size();
    solution.peakBytes = seen.PeakBytes() + pathBytes();
    if (!won) {
        solution.verdict = outOfBudget ? Verdict::Unknown : Verdict::Unsolvable;
        solution.seconds = spent();
        return solution;
    }

    // The game's moves along the path, replayed on the plain board: only a
    // replay that reaches the win makes the table winnable.
    MoveList moves;
    for (std::size_t depth = 1; depth < path.size(); ++depth) game.AppendMoves(path[depth].via, moves);
    game.AppendMoves(winning, moves);
    RulesBoard board(table, stock, drawCount, mode);
    for (const Move& move : moves) {
        std::string error;
        if (!board.Play(move, error)) {
            solution.error = "replay refused move " + std::to_string(solution.moves.size() + 1) + " (" +
                             move.Describe() + "): " + error;
            solution.seconds = spent();
            return solution;
        }
        solution.moves.push_back(move);
        if (board.Won()) break;
    }
    if (!board.Won()) {
        solution.error = "replay ended without the win";
    } else {
        solution.verdict = Verdict::Solvable;
        solution.steps = board.StepsAtWin();
        solution.movesWithAutoComplete = board.MovesWithAutoComplete();
    }
    solution.seconds = spent();
    return solution;
}

}  // namespace solver
