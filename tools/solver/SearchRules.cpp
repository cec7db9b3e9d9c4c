#include "SearchRules.h"

#include "TableCheck.h"

#include <algorithm>
#include <bit>

namespace solver {
namespace {

std::uint64_t Mix(std::uint64_t value)
{
    value ^= value >> 31;
    value *= 0x7FB5D329728EA185ULL;
    value ^= value >> 27;
    value *= 0x81DADEF4BC2DD44DULL;
    value ^= value >> 33;
    return value;
}

int FirstEmptyColumn(const Position& position)
{
    for (int column = 0; column < kColumns; ++column) {
        if (position.Empty(column)) return column;
    }
    return -1;
}

// The place in the dealt draw order of the talon's card number `index`.
int NthSlot(std::uint32_t mask, int index)
{
    for (; index > 0; --index) mask &= mask - 1;
    return std::countr_zero(mask);
}

bool FitsFoundation(const Position& position, Card card)
{
    return position.foundation[SuitOf(card)] + 1 == RankOf(card);
}

// A card's rank and colour, the one thing two twins share.
int TwinsOf(Card card) { return RankOf(card) << 1 | (IsRed(card) ? 1 : 0); }
constexpr int kTwinClasses = (kRanks + 1) << 1;

// The verdict hash of what lies on a card of each rank and colour: nothing,
// or the first or the second suit of the other colour.
struct OnTwinHashes {
    std::array<std::array<std::uint64_t, 3>, kTwinClasses> value;
    OnTwinHashes()
    {
        for (int twins = 0; twins < kTwinClasses; ++twins) {
            for (int onIt = 0; onIt < 3; ++onIt) {
                value[twins][onIt] = Mix(static_cast<std::uint64_t>(twins << 2 | onIt) ^ 0x13198A2E03707344ULL);
            }
        }
    }
};
const OnTwinHashes kOnTwin;

}  // namespace

std::uint32_t SearchMove::Encode() const
{
    return static_cast<std::uint32_t>(kind) | static_cast<std::uint32_t>(from) << 8 |
           static_cast<std::uint32_t>(index) << 16 | static_cast<std::uint32_t>(to) << 24;
}

SearchMove SearchMove::Decode(std::uint32_t code)
{
    SearchMove move;
    move.kind = static_cast<Kind>(code & 0xFF);
    move.from = static_cast<std::uint8_t>(code >> 8);
    move.index = static_cast<std::uint8_t>(code >> 16);
    move.to = static_cast<std::uint8_t>(code >> 24);
    return move;
}

SearchRules::SearchRules(const Deal& deal, int drawCount, GameMode mode)
    : deal_(deal), drawCount_(drawCount), mode_(mode)
{
    talonSize_ = static_cast<int>(deal.stock.size());
    std::copy(deal.stock.rbegin(), deal.stock.rend(), drawOrder_.begin());
}

SearchRules::SearchRules(const KlondikeBoard& table, const std::vector<Card>& stock, int drawCount, GameMode mode)
    : table_(table), tableStock_(stock), drawCount_(drawCount), mode_(mode)
{
    for (int column = 0; column < kColumns; ++column) {
        int down = 0;
        for (const RulesCard& card : table.columns[column]) {
            deal_.columns[column].push_back(MakeCard(card.suit, card.rank));
            if (card.faceUp) {
                start_.run[column][start_.runLength[column]++] = deal_.columns[column].back();
            } else {
                ++down;
            }
        }
        start_.down[column] = static_cast<std::uint8_t>(down);
    }
    for (const KlondikeBoard::Pile& pile : table.foundations) {
        if (!pile.empty()) start_.foundation[pile.front().suit] = static_cast<std::uint8_t>(pile.size());
    }
    // The waste, oldest first, then the stock from its top: the order the cards
    // come up in once the waste is turned over.
    for (const RulesCard& card : table.waste) drawOrder_[talonSize_++] = MakeCard(card.suit, card.rank);
    for (auto it = stock.rbegin(); it != stock.rend(); ++it) drawOrder_[talonSize_++] = *it;
    deal_.stock.assign(stock.begin(), stock.end());
    start_.talonMask = talonSize_ == 32 ? ~0u : (1u << talonSize_) - 1;
    start_.drawn = static_cast<std::uint8_t>(table.waste.size());
}

bool SearchRules::Accepts(const KlondikeBoard& table, const std::vector<Card>& stock, std::string& error)
{
    return CheckTable(table, stock, JokerRule::Refused, error);
}

RulesBoard SearchRules::ReplayBoard() const
{
    if (table_) return RulesBoard(*table_, tableStock_, drawCount_, mode_);
    return RulesBoard(deal_, drawCount_, mode_);
}

Position SearchRules::Start() const
{
    if (table_) return start_;
    Position position;
    for (int column = 0; column < kColumns; ++column) {
        const auto& cards = deal_.columns[column];
        if (cards.empty()) continue;
        position.down[column] = static_cast<std::uint8_t>(cards.size() - 1);
        position.run[column][0] = cards.back();
        position.runLength[column] = 1;
    }
    position.talonMask = talonSize_ == 32 ? ~0u : (1u << talonSize_) - 1;
    return position;
}

SearchRules::Talon SearchRules::TalonOf(const Position& position) const
{
    Talon talon;
    for (std::uint32_t left = position.talonMask; left != 0; left &= left - 1) {
        const int slot = std::countr_zero(left);
        talon.cards[talon.size] = drawOrder_[slot];
        talon.slot[talon.size] = static_cast<std::uint8_t>(slot);
        ++talon.size;
    }
    return talon;
}

std::array<int, kStockCards + 1> SearchRules::TapCosts(int drawn, int talonSize) const
{
    std::array<int, kStockCards + 1> costs;
    costs.fill(-1);
    costs[drawn] = 0;
    if (talonSize == 0) return costs;
    // Follow the taps through the rest of this pass and one whole pass after
    // turning the waste over; later passes only repeat that one.
    int waste = drawn;
    bool turnedOver = false;
    for (int taps = 1;; ++taps) {
        if (waste == talonSize) {
            if (turnedOver) break;
            waste = 0;
            turnedOver = true;
        } else {
            waste = std::min(waste + drawCount_, talonSize);
        }
        if (costs[waste] < 0) costs[waste] = taps;
    }
    return costs;
}

int SearchRules::TapTarget(const Position& position, Card card) const
{
    if (FitsFoundation(position, card)) return kFoundationTarget;
    for (int column = 0; column < kColumns; ++column) {
        if (position.Empty(column) ? RankOf(card) == kKing : FitsOnTableau(card, position.Top(column))) {
            return column;
        }
    }
    return kNoTarget;
}

bool SearchRules::IsSafeForFoundation(const Position& position, Card card) const
{
    const int rank = RankOf(card);
    if (rank <= 2) return true;
    const int first = IsRed(card) ? 0 : 1;   // clubs or diamonds
    const int second = IsRed(card) ? 3 : 2;  // spades or hearts
    return position.foundation[first] >= rank - 1 && position.foundation[second] >= rank - 1;
}

bool SearchRules::GoesHomeUnasked(const Position& position, Card card) const
{
    // A free game answers an ace with a play of its own, and when the ace goes
    // decides which card that is: the ace must wait for the search to choose.
    if (mode_ == GameMode::Free && RankOf(card) == 1) return false;
    return IsSafeForFoundation(position, card);
}

void SearchRules::Reveal(Position& position, int column) const
{
    if (position.runLength[column] != 0 || position.down[column] == 0) return;
    --position.down[column];
    position.run[column][0] = deal_.columns[column][position.down[column]];
    position.runLength[column] = 1;
}

void SearchRules::Place(Position& position, int column, Card card) const
{
    if (column == kFoundationTarget) {
        ++position.foundation[SuitOf(card)];
    } else {
        position.run[column][position.runLength[column]++] = card;
    }
}

void SearchRules::Candidates(const Position& position, std::vector<Candidate>& out, bool forVerdict) const
{
    out.clear();
    for (int column = 0; column < kColumns; ++column) {
        if (!position.Empty(column) && FitsFoundation(position, position.Top(column))) {
            out.push_back({{SearchMove::Kind::ToFoundation, static_cast<std::uint8_t>(column), 0, 0}, 0});
        }
    }
    // Part of a run can only go onto the twin of the card it leaves showing,
    // which the verdict key does not tell apart from the table before.
    const bool twinsAlike = forVerdict && TwinsAlike();
    if (twinsAlike) AddTwinsHome(position, out);
    AddTalonMoves(position, out);
    AddColumnMoves(position, twinsAlike, out);
    AddFoundationReturns(position, out);
}

void SearchRules::AddTwinsHome(const Position& position, std::vector<Candidate>& out) const
{
    for (int from = 0; from < kColumns; ++from) {
        // The top card itself goes home by a plain move.
        for (int index = 0; index + 1 < position.runLength[from]; ++index) {
            const Card card = position.run[from][index];
            if (!FitsFoundation(position, card)) continue;
            // Its twin: the other suit of its colour, same rank.
            const Card twin = MakeCard(3 - SuitOf(card), RankOf(card));
            for (int to = 0; to < kColumns; ++to) {
                if (to == from || position.Top(to) != twin) continue;
                out.push_back({{SearchMove::Kind::TwinToFoundation, static_cast<std::uint8_t>(from),
                                   static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(to)},
                    1});
            }
        }
    }
}

void SearchRules::AddColumnMoves(const Position& position, bool wholeRunsOnly, std::vector<Candidate>& out) const
{
    const int firstEmpty = FirstEmptyColumn(position);
    for (int from = 0; from < kColumns; ++from) {
        const int length = position.runLength[from];
        if (length == 0) continue;
        const Card lowest = position.run[from][0];
        for (int to = 0; to < kColumns; ++to) {
            if (to == from) continue;
            int index = 0;
            if (position.Empty(to)) {
                // Empty columns are all alike: try the first one only, and never
                // shift a king that already has the column to itself.
                if (to != firstEmpty || RankOf(lowest) != kKing || position.down[from] == 0) continue;
            } else {
                // The run descends by one, so only one of its cards can fit.
                const Card base = position.Top(to);
                index = RankOf(lowest) - (RankOf(base) - 1);
                if (index < 0 || index >= length || !FitsOnTableau(position.run[from][index], base)) continue;
                if (wholeRunsOnly && index > 0) continue;
            }
            out.push_back({{SearchMove::Kind::ColumnToColumn, static_cast<std::uint8_t>(from),
                               static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(to)},
                1});
        }
    }
}

void SearchRules::AddTalonMoves(const Position& position, std::vector<Candidate>& out) const
{
    const Talon talon = TalonOf(position);
    const auto costs = TapCosts(position.drawn, talon.size);
    // Where a tapped card of each rank and colour would go on the tableau, as
    // TapTarget finds it: the first column that takes it.
    std::array<std::int8_t, kTwinClasses> columnFor;
    columnFor.fill(static_cast<std::int8_t>(kNoTarget));
    for (int column = kColumns - 1; column >= 0; --column) {
        const Card top = position.Top(column);
        const int takes = top == kNoCard ? TwinsOf(MakeCard(0, kKing)) : TwinsOf(top) - 2 + (IsRed(top) ? -1 : 1);
        if (top == kNoCard) {
            columnFor[takes] = static_cast<std::int8_t>(column);
            columnFor[takes + 1] = static_cast<std::int8_t>(column);
        } else if (takes >= 0) {
            columnFor[takes] = static_cast<std::int8_t>(column);
        }
    }
    for (int waste = 1; waste <= talon.size; ++waste) {
        if (costs[waste] < 0) continue;
        const Card card = talon.cards[waste - 1];
        const int target = FitsFoundation(position, card) ? kFoundationTarget : columnFor[TwinsOf(card)];
        if (target == kNoTarget) continue;
        const int cost = costs[waste] + (target == kFoundationTarget ? 0 : 1);
        out.push_back({{SearchMove::Kind::FromTalon, 0, static_cast<std::uint8_t>(waste), 0}, cost});
    }
}

void SearchRules::AddFoundationReturns(const Position& position, std::vector<Candidate>& out) const
{
    const int firstEmpty = FirstEmptyColumn(position);
    for (int suit = 0; suit < kSuits; ++suit) {
        const int rank = position.foundation[suit];
        // An ace is never worth taking back, and a card the autoplay would send
        // straight back is not either.
        if (rank < 2) continue;
        const Card card = MakeCard(suit, rank);
        if (IsSafeForFoundation(position, card)) continue;
        for (int to = 0; to < kColumns; ++to) {
            const bool fits = position.Empty(to) ? (rank == kKing && to == firstEmpty)
                                                 : FitsOnTableau(card, position.Top(to));
            if (!fits) continue;
            out.push_back({{SearchMove::Kind::FoundationToColumn, static_cast<std::uint8_t>(suit), 0,
                               static_cast<std::uint8_t>(to)},
                2});
        }
    }
}

int SearchRules::Apply(Position& position, const SearchMove& move, MoveList* record) const
{
    int gamePlays = 0;
    switch (move.kind) {
    case SearchMove::Kind::ToFoundation: {
        const int column = move.from;
        const Card card = position.Top(column);
        --position.runLength[column];
        ++position.foundation[SuitOf(card)];
        Reveal(position, column);
        if (record) record->push_back({MoveKind::ToFoundation, card, column, kFoundationTarget, 1});
        gamePlays = PlayAfterAce(position, card);
        break;
    }
    case SearchMove::Kind::ColumnToColumn: {
        const int from = move.from;
        const int count = position.runLength[from] - move.index;
        const Card lowest = position.run[from][move.index];
        for (int index = move.index; index < position.runLength[from]; ++index) {
            Place(position, move.to, position.run[from][index]);
        }
        position.runLength[from] = move.index;
        Reveal(position, from);
        if (record) record->push_back({MoveKind::ColumnToColumn, lowest, from, move.to, count});
        break;
    }
    case SearchMove::Kind::FromTalon: gamePlays = PlayTalon(position, move.index, record); break;
    case SearchMove::Kind::TwinToFoundation: {
        Apply(position, {SearchMove::Kind::ColumnToColumn, move.from, static_cast<std::uint8_t>(move.index + 1), move.to},
            record);
        gamePlays = Apply(position, {SearchMove::Kind::ToFoundation, move.from, 0, 0}, record);
        break;
    }
    case SearchMove::Kind::FoundationToColumn: {
        const Card card = MakeCard(move.from, position.foundation[move.from]);
        --position.foundation[move.from];
        Place(position, move.to, card);
        if (record) record->push_back({MoveKind::FoundationToColumn, card, move.from, move.to, 1});
        break;
    }
    }
    return gamePlays;
}

int SearchRules::PlayAfterAce(Position& position, Card moved) const
{
    // The game makes this play only while the game goes on.
    if (mode_ != GameMode::Free || RankOf(moved) != 1 || position.AllFaceUp()) return 0;
    for (int column = 0; column < kColumns; ++column) {
        const Card top = position.Top(column);
        if (top == kNoCard || !FitsFoundation(position, top)) continue;
        --position.runLength[column];
        ++position.foundation[SuitOf(top)];
        Reveal(position, column);
        return 1;
    }
    return 0;
}

Card SearchRules::TalonCard(const Position& position, int drawnWhenOnTop) const
{
    return drawOrder_[NthSlot(position.talonMask, drawnWhenOnTop - 1)];
}

int SearchRules::PlayTalon(Position& position, int drawnWhenOnTop, MoveList* record) const
{
    if (record) {
        // The same taps the cost counted: forward through the stock, turning the
        // waste over when the stock runs out.
        const int talonSize = std::popcount(position.talonMask);
        int waste = position.drawn;
        while (waste != drawnWhenOnTop) {
            waste = waste == talonSize ? 0 : std::min(waste + drawCount_, talonSize);
            record->push_back({MoveKind::StockTap, kNoCard, 0, 0, 1});
        }
    }
    const int place = drawnWhenOnTop - 1;
    const int slot = NthSlot(position.talonMask, place);
    const Card card = drawOrder_[slot];
    const int target = TapTarget(position, card);
    position.talonMask &= ~(1u << slot);
    position.drawn = static_cast<std::uint8_t>(place);
    Place(position, target, card);
    if (record) record->push_back({MoveKind::WasteTap, card, 0, target, 1});
    return target == kFoundationTarget ? PlayAfterAce(position, card) : 0;
}

int SearchRules::AutoPlay(Position& position, MoveList* record) const
{
    int gamePlays = 0;
    bool played = true;
    while (played) {
        played = false;
        for (int column = 0; column < kColumns; ++column) {
            const Card top = position.Top(column);
            if (top != kNoCard && FitsFoundation(position, top) && GoesHomeUnasked(position, top)) {
                gamePlays += Apply(
                    position, {SearchMove::Kind::ToFoundation, static_cast<std::uint8_t>(column), 0, 0}, record);
                played = true;
            }
        }
        // In draw three, taking a card off the waste shifts which stock cards
        // come up on later passes, so no waste play is ever safe there; in draw
        // one every stock card still comes up in turn.
        if (drawCount_ == 1 && position.drawn > 0) {
            const Card top = drawOrder_[NthSlot(position.talonMask, position.drawn - 1)];
            if (FitsFoundation(position, top) && GoesHomeUnasked(position, top)) {
                gamePlays += PlayTalon(position, position.drawn, record);
                played = true;
            }
        }
    }
    return gamePlays;
}

std::uint64_t SearchRules::Key(const Position& position) const { return KeyWithWaste(position, position.drawn); }

std::uint64_t SearchRules::VerdictKey(const Position& position) const
{
    std::uint64_t columns = 0;
    for (int column = 0; column < kColumns; ++column) columns += VerdictColumnHash(position, column);
    return VerdictKeyFrom(columns, position);
}

std::uint64_t SearchRules::VerdictColumnHash(const Position& position, int column) const
{
    if (!TwinsAlike()) return ColumnHash(position, column);
    const int length = position.runLength[column];
    if (length == 0) return 0;
    // The run's lowest card and where it lies, then for every card of the run
    // which card lies on it, said of its rank and colour rather than the card
    // itself: so two twins that swap what lies on them add up to the same sum,
    // and nothing else does (each card is named in full where it lies).
    const Card lowest = position.run[column][0];
    std::uint64_t place = lowest | static_cast<std::uint64_t>(position.down[column]) << 8;
    if (position.down[column] > 0) place |= static_cast<std::uint64_t>(column + 1) << 16;
    std::uint64_t value = Mix(place ^ 0x452821E638D01377ULL);
    const Card* run = position.run[column].data();
    for (int index = 0; index + 1 < length; ++index) {
        value += kOnTwin.value[TwinsOf(run[index])][SuitOf(run[index + 1]) >= 2 ? 2 : 1];
    }
    return value + kOnTwin.value[TwinsOf(run[length - 1])][0];
}

std::uint64_t SearchRules::VerdictKeyFrom(std::uint64_t columns, const Position& position) const
{
    // From a waste of d cards the taps bring up every size d + k * drawCount
    // to the end of the stock, then after the turn-over every multiple of
    // drawCount and the whole stock: the multiples and the whole stock are
    // reachable from each other, so they are one place.
    const int talonSize = std::popcount(position.talonMask);
    const int drawn = position.drawn;
    const bool onTheGrid = drawn % drawCount_ == 0 || drawn == talonSize;
    return Combine(columns, position, onTheGrid ? 0 : drawn);
}

std::uint64_t SearchRules::ColumnHash(const Position& position, int column) const
{
    std::uint64_t value = PackRun(position.run[column].data(), position.runLength[column]);
    // Face-down cards tie a column to the place it was dealt; a column with
    // none is just its run and may sit anywhere, except in a free game.
    if (position.down[column] > 0 || mode_ == GameMode::Free) {
        value |= static_cast<std::uint64_t>(column + 1) << 40 | static_cast<std::uint64_t>(position.down[column]) << 32;
    }
    return Mix(value ^ 0x243F6A8885A308D3ULL);
}

std::uint64_t SearchRules::Combine(std::uint64_t columns, const Position& position, int drawn) const
{
    std::uint64_t rest = position.talonMask | static_cast<std::uint64_t>(drawn) << 32;
    for (int suit = 0; suit < kSuits; ++suit) rest |= static_cast<std::uint64_t>(position.foundation[suit]) << (40 + 4 * suit);
    return Mix(columns ^ Mix(rest));
}

std::uint64_t SearchRules::KeyWithWaste(const Position& position, int drawn) const
{
    // A sum of one mixed value per column does not depend on the columns'
    // order, and costs no sorting.
    std::uint64_t columns = 0;
    for (int column = 0; column < kColumns; ++column) columns += ColumnHash(position, column);
    return Combine(columns, position, drawn);
}

}  // namespace solver
