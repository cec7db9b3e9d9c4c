#include "LossProof.h"

#include "RulesBoard.h"

#include <bit>

namespace solver {
namespace {

using CardSet = std::uint64_t;

constexpr CardSet Bit(Card card) { return CardSet{1} << card; }

// The number of cards in a set. Written out, since without a target that
// has a bit-count instruction std::popcount becomes a library call, which
// took a tenth of the proof's time.
constexpr int CountOf(CardSet cards)
{
    cards -= (cards >> 1) & 0x5555555555555555u;
    cards = (cards & 0x3333333333333333u) + ((cards >> 2) & 0x3333333333333333u);
    cards = (cards + (cards >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((cards * 0x0101010101010101u) >> 56);
}

// The two cards `card` builds on in a column: one rank up, the other colour.
constexpr CardSet BasesOf(Card card)
{
    if (RankOf(card) == kKing) return 0;
    const int rank = RankOf(card) + 1;
    return IsRed(card) ? Bit(MakeCard(0, rank)) | Bit(MakeCard(3, rank)) : Bit(MakeCard(1, rank)) | Bit(MakeCard(2, rank));
}

// The other card of the same rank and colour.
constexpr Card TwinOf(Card card) { return MakeCard(3 - SuitOf(card), RankOf(card)); }

// The cards of its suit that must be home before `card` can go there.
constexpr CardSet LowerOf(Card card)
{
    CardSet lower = 0;
    for (int rank = 1; rank < RankOf(card); ++rank) lower |= Bit(MakeCard(SuitOf(card), rank));
    return lower;
}

struct Tables {
    std::array<CardSet, kDeckSize> bases{};
    std::array<CardSet, kDeckSize> lower{};
    constexpr Tables()
    {
        for (int card = 0; card < kDeckSize; ++card) {
            bases[card] = BasesOf(static_cast<Card>(card));
            lower[card] = LowerOf(static_cast<Card>(card));
        }
    }
};
constexpr Tables kTables;

}  // namespace

LossProof::LossProof(const SearchRules& rules)
{
    for (int column = 0; column < kColumns; ++column) dealt_[column] = rules.DealtCards().columns[column];
    // The talon's slots as the search numbers them: the waste, oldest first,
    // then the stock from its top.
    const RulesBoard board = rules.ReplayBoard();
    int slot = 0;
    for (const RulesCard& card : board.Table().waste) drawOrder_[slot++] = MakeCard(card.suit, card.rank);
    for (auto it = board.Stock().rbegin(); it != board.Stock().rend(); ++it) drawOrder_[slot++] = *it;
    drawCount_ = rules.DrawCount();

    startWaits_ = WaitsAt(rules.Start());
}

bool LossProof::Lost(const Position& position) const
{
    Layout layout = LayoutOf(position);
    TurnUpTops(layout);
    WaitsFor waits;
    WaitingTwins(layout, waits);
    KeepWaits(layout, startWaits_, waits);
    return Settle(layout, waits, nullptr);
}

LossProof::Waits LossProof::WaitsAt(const Position& position) const
{
    Layout layout = LayoutOf(position);
    TurnUpTops(layout);
    WaitsFor waits;
    WaitingTwins(layout, waits);
    Waits found;
    FirstMoveWaits(layout, waits, &found);
    return found;
}

// A wait a table showed holds while the card waited for lies where it was
// dealt: the position is then one of that table's lines of play on which
// the card has not yet moved (it lay on a face-down card, which would have
// turned up).
void LossProof::KeepWaits(const Layout& layout, const Waits& known, WaitsFor& waits)
{
    for (int each = 0; each < known.count; ++each) {
        const Wait& wait = known.list[each];
        const bool inPlace = wait.index <= layout.down[wait.column] && wait.index < layout.sizes[wait.column] &&
                             layout.cards[wait.column][wait.index] == wait.until;
        if (inPlace) waits[wait.card] |= Bit(wait.until);
    }
}

LossProof::Layout LossProof::LayoutOf(const Position& position) const
{
    Layout layout;
    for (int column = 0; column < kColumns; ++column) {
        int size = 0;
        for (int index = 0; index < position.down[column]; ++index) layout.cards[column][size++] = dealt_[column][index];
        for (int index = 0; index < position.runLength[column]; ++index) {
            layout.cards[column][size++] = position.run[column][index];
        }
        layout.sizes[column] = size;
        layout.down[column] = position.down[column];
    }
    for (std::uint32_t left = position.talonMask; left != 0; left &= left - 1) {
        layout.talon[layout.talonSize++] = drawOrder_[std::countr_zero(left)];
    }
    layout.drawn = position.drawn;
    layout.drawCount = drawCount_;
    for (int suit = 0; suit < kSuits; ++suit) layout.foundation[suit] = position.foundation[suit];
    return layout;
}

bool LossProof::Lost(const KlondikeBoard& table, const std::vector<Card>& stock, int drawCount)
{
    Layout layout;
    layout.drawCount = drawCount;
    if (table.waste.size() + stock.size() > layout.talon.size()) return false;
    const auto cardOf = [](const RulesCard& card) { return card.joker ? kNoCard : MakeCard(card.suit, card.rank); };
    for (int column = 0; column < kColumns; ++column) {
        const KlondikeBoard::Pile& pile = table.columns[column];
        if (pile.size() > static_cast<std::size_t>(kDeckSize)) return false;
        for (const RulesCard& card : pile) {
            if (cardOf(card) == kNoCard) return false;
            layout.down[column] += card.faceUp ? 0 : 1;
            layout.cards[column][layout.sizes[column]++] = cardOf(card);
        }
    }
    for (const KlondikeBoard::Pile& pile : table.foundations) {
        if (pile.empty()) continue;
        if (cardOf(pile.front()) == kNoCard) return false;
        layout.foundation[pile.front().suit] = static_cast<int>(pile.size());
    }
    for (const RulesCard& card : table.waste) {
        if (cardOf(card) == kNoCard) return false;
        layout.talon[layout.talonSize++] = cardOf(card);
    }
    layout.drawn = layout.talonSize;
    for (auto it = stock.rbegin(); it != stock.rend(); ++it) layout.talon[layout.talonSize++] = *it;
    TurnUpTops(layout);
    WaitsFor waits;
    WaitingTwins(layout, waits);
    FirstMoveWaits(layout, waits, nullptr);
    return Settle(layout, waits, nullptr);
}

void LossProof::TurnUpTops(Layout& layout)
{
    // A face-down card on top turns up before anything else happens.
    for (int column = 0; column < kColumns; ++column) {
        const int size = layout.sizes[column];
        if (size > 0 && layout.down[column] >= size) layout.down[column] = size - 1;
    }
}

// The cards a win must move that could be held up by their twin: each
// face-down card but the bottom one, and the lowest face-up card when it
// lies on a face-down one. A card higher in a run can leave carried along by
// the cards under it, without a base of its own.
template <typename Visit>
void LossProof::ForEachFirstMover(const Layout& layout, Visit visit)
{
    for (int column = 0; column < kColumns; ++column) {
        if (layout.down[column] == 0) continue;
        CardSet under = 0;
        for (int index = 0; index <= layout.down[column] && index < layout.sizes[column]; ++index) {
            const Card card = layout.cards[column][index];
            if (index > 0) visit(column, index, card, under);
            under |= Bit(card);
        }
    }
}

// A card that lies on a face-down card must move, at some time T, and with
// nothing under it face up it leaves on its own: onto one of its two bases,
// or home. Say a lower card of its suit and one of its bases lie under it:
// until T neither can be reached, so at T it goes onto its other base. Its
// twin (the other card of its rank and colour) builds on the same two cards;
// if it cannot go home before T either (a lower card of its suit lies under
// the first card too), it could only lie on that base until T and cover it
// there. So the twin makes no move at all before the first card has moved.
void LossProof::WaitingTwins(const Layout& layout, WaitsFor& waits)
{
    waits.fill(0);
    ForEachFirstMover(layout, [&](int, int, Card card, CardSet under) {
        const Card twin = TwinOf(card);
        if (RankOf(card) != kKing && CountOf(kTables.bases[card] & under) == 1 && (kTables.lower[card] & under) != 0 &&
            (kTables.lower[twin] & under) != 0) {
            waits[twin] |= Bit(card);
        }
    });
}

// The same, with what can happen before T found by the looser game itself,
// played with the card held where it lies: the foundations neither card
// reaches need not lie under the card, and instead of one base out of reach
// it is enough that the two bases can never both lie in the columns at once
// (see MostAtOnce): at T one is the card's top to go to, and the twin,
// once laid, would lie on the other. It costs one looser game per card, so
// the search works it out once, at its start. Each wait found joins the
// games after it.
void LossProof::FirstMoveWaits(const Layout& layout, WaitsFor& waits, Waits* found)
{
    CardSet inColumns = 0;
    for (int column = 0; column < kColumns; ++column) {
        for (int index = 0; index < layout.sizes[column]; ++index) inColumns |= Bit(layout.cards[column][index]);
    }
    for (bool added = true; added;) {
        added = false;
        ForEachFirstMover(layout, [&](int column, int index, Card card, CardSet under) {
            const auto wait = [&](Card waiting) {
                if ((waits[waiting] & Bit(card)) != 0) return;
                waits[waiting] |= Bit(card);
                added = true;
                if (found != nullptr) {
                    found->list[found->count++] = {waiting, card, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(index)};
                }
            };
            const bool king = RankOf(card) == kKing;
            const Card twin = TwinOf(card);
            if (!king && ((waits[twin] & Bit(card)) != 0 || (under & Bit(twin)) != 0)) return;
            if (CountOf(kTables.bases[card] & under) == 2) return;  // then it never moves at all
            WaitsFor held = waits;
            held[card] |= Bit(card);  // waiting for itself, it never moves
            Reach before;
            Settle(layout, held, &before);
            const auto reachesHome = [&](Card which) { return (kTables.lower[which] & ~before.homeable) == 0; };
            if (reachesHome(card)) return;
            if (!king) {
                if (!reachesHome(twin) && MostAtOnce(RankOf(card) + 1, !IsRed(card), inColumns, before) <= 1) wait(twin);
                return;
            }
            // A king goes into an empty column. If only one column can ever
            // be empty before T, another king laid there could not leave it
            // again (no second empty column, and not home), so no other king
            // moves before T.
            if (before.emptied != 1) return;
            for (int suit = 0; suit < kSuits; ++suit) {
                const Card other = MakeCard(suit, kKing);
                if (other != card && (under & Bit(other)) == 0 && !reachesHome(other)) wait(other);
            }
        });
    }
}

// At most how many of the two cards of a rank and colour can lie in the
// columns at one time, as places to build on, in the looser game `reach`
// came from: those that lie there now and can be a top, and as many of the
// others as there are places for them at once, one card on each base or,
// for kings, in each column that can be empty. Each one counted has been a
// column's top, since it was built on or laid on its own base.
int LossProof::MostAtOnce(int rank, bool red, CardSet inColumns, const Reach& reach)
{
    CardSet pair = 0;
    for (int suit = 0; suit < kSuits; ++suit) {
        if (IsRedSuit(suit) == red) pair |= Bit(MakeCard(suit, rank));
    }
    pair &= reach.buildable;
    const int laid = CountOf(pair & ~inColumns);
    const int places = rank == kKing ? reach.emptied : MostAtOnce(rank + 1, !red, inColumns, reach);
    return CountOf(pair & inColumns) + std::min(laid, places);
}

// Whether the talon card at `place` (from 0) ever shows on the waste, given
// the cards before and after it that can ever be played. Nothing played, a
// card shows at the top of the waste now, where the taps from here stop in
// this pass, and in later passes at every third place and at the end. Each
// card played after it in this pass or before it in an earlier pass moves
// the place the taps stop at by one, so as long as too few can be played,
// some places never show.
bool LossProof::ComesUp(const Layout& layout, int place, CardSet playedBefore, CardSet playedAfter)
{
    const int position = place + 1;  // on the waste when this many are drawn
    const int before = CountOf(playedBefore);
    const int after = CountOf(playedAfter);
    const int draw = layout.drawCount;
    // At the end of the stock, once every card after it has gone.
    if (after == layout.talonSize - position) return true;
    // This pass: the waste's top now, one of the places the taps from here stop
    // at, or a card under the top once the cards above it have gone.
    if (position == layout.drawn) return true;
    if (position > layout.drawn && after >= (draw - (position - layout.drawn) % draw) % draw) return true;
    if (position < layout.drawn && after >= layout.drawn - position) return true;
    // Later passes: the shift is the cards played before it less those after it.
    for (int shiftBefore = 0; shiftBefore <= std::min(before, draw - 1); ++shiftBefore) {
        for (int shiftAfter = 0; shiftAfter <= std::min(after, draw - 1); ++shiftAfter) {
            if ((position - shiftBefore + shiftAfter) % draw == 0) return true;
        }
    }
    return false;
}

bool LossProof::Settle(const Layout& layout, const WaitsFor& waits, Reach* reach)
{
    auto& cards = layout.cards;
    const auto& sizes = layout.sizes;
    const auto& foundation = layout.foundation;
    CardSet talon = 0;
    // The talon's cards that come up before each one.
    std::array<CardSet, kStockCards> earlier{};
    for (int place = 0; place < layout.talonSize; ++place) {
        earlier[place] = talon;
        talon |= Bit(layout.talon[place]);
    }
    // The talon's places whose card is not yet a place to build on.
    std::uint32_t waiting = layout.talonSize == 32 ? ~0u : (1u << layout.talonSize) - 1;
    const auto& down = layout.down;
    // `gone[c]`: the cards from there up have all left at some point, so the
    // one below has been the column's top.
    std::array<int, kColumns> gone{};
    CardSet moved = 0;      // cards that have left where they lie now
    CardSet buildable = 0;  // cards that have been a column's top
    CardSet home = 0;       // cards on the foundations now
    for (int column = 0; column < kColumns; ++column) {
        const int size = sizes[column];
        gone[column] = size;
        if (size > 0) buildable |= Bit(cards[column][size - 1]);
    }
    for (int suit = 0; suit < kSuits; ++suit) {
        for (int rank = 1; rank <= foundation[suit]; ++rank) home |= Bit(MakeCard(suit, rank));
    }

    // What the looser game can ever bring about; each only ever grows.
    int emptied = 0;
    for (int column = 0; column < kColumns; ++column) emptied += sizes[column] == 0;
    // Cards that have shown on the waste, and cards that can reach their
    // foundation: the lower ones of their suit can, and they have been on top
    // of a column or the waste.
    CardSet shown = 0;
    CardSet homeable = home;
    std::array<int, kSuits> nextHome{};  // the lowest rank of each suit not yet homeable
    for (int suit = 0; suit < kSuits; ++suit) nextHome[suit] = foundation[suit] + 1;
    // A card that waits for others (see WaitingTwins) moves only once they all have.
    const auto isFree = [&](Card card) { return (waits[card] & ~moved) == 0; };
    const auto canGoHome = [&](Card card) { return (kTables.lower[card] & ~homeable) == 0 && isFree(card); };
    // A card carried along under others becomes a top once the card on it can leave.
    CardSet carried = 0;
    std::array<Card, kDeckSize> cardOn{};
    // Somewhere to lay the card other than its foundation (a king's own
    // column is never among the emptied ones while it lies there).
    const auto hasPlace = [&](Card card) {
        return ((kTables.bases[card] & buildable) != 0 || (RankOf(card) == kKing && emptied > 0)) && isFree(card);
    };
    const auto goalReached = [&] {
        for (int column = 0; column < kColumns; ++column) {
            if (down[column] > 0 && gone[column] > 1) return false;
        }
        return true;
    };
    // A king that cannot go home and lies on a face-down card must move into an
    // empty column and stay there, so each needs a column of its own; a column
    // whose bottom card is such a king offers none by emptying. Both counts
    // only ever move the right way as the looser game goes on.
    const auto kingsFit = [&] {
        int kings = 0;
        int columns = 0;
        for (int column = 0; column < kColumns; ++column) {
            const int size = sizes[column];
            if (gone[column] == 0 && (size == 0 || RankOf(cards[column][0]) != kKing || canGoHome(cards[column][0]))) {
                ++columns;
            }
            if (down[column] == 0) continue;
            for (int index = 1; index < size; ++index) {
                const Card card = cards[column][index];
                kings += RankOf(card) == kKing && !canGoHome(card);
            }
        }
        return kings <= columns;
    };

    for (bool changed = true; changed;) {
        changed = false;
        for (int suit = 0; suit < kSuits; ++suit) {
            for (int& rank = nextHome[suit]; rank <= kRanks; ++rank) {
                const Card card = MakeCard(suit, rank);
                if (((buildable | shown) & Bit(card)) == 0) break;
                homeable |= Bit(card);
            }
        }
        for (CardSet left = carried; left != 0; left &= left - 1) {
            const Card card = static_cast<Card>(std::countr_zero(left));
            const Card above = cardOn[card];
            if (hasPlace(above) || canGoHome(above)) {
                carried &= ~Bit(card);
                buildable |= Bit(card);
                changed = true;
            }
        }
        for (int column = 0; column < kColumns; ++column) {
            const auto& pile = cards[column];
            int& from = gone[column];
            if (from == 0) continue;
            int reached = from;
            // A face-up run moves from any of its cards, the cards above going along.
            for (int index = down[column]; index < from; ++index) {
                if (hasPlace(pile[index]) || (index + 1 == from && canGoHome(pile[index]))) {
                    reached = index;
                    break;
                }
            }
            // Below the run a card moves only once it is the top.
            while (reached > 0 && reached <= down[column]) {
                const Card card = pile[reached - 1];
                if (!hasPlace(card) && !canGoHome(card)) break;
                --reached;
            }
            if (reached == from) continue;
            // The card they uncovered is a place to build on where it lies.
            for (int index = reached; index < from; ++index) moved |= Bit(pile[index]);
            if (reached > 0) buildable |= Bit(pile[reached - 1]);
            for (int index = reached; index + 1 < from; ++index) {
                if ((buildable & Bit(pile[index])) != 0) continue;
                carried |= Bit(pile[index]);
                cardOn[pile[index]] = pile[index + 1];
            }
            from = reached;
            if (reached == 0) ++emptied;
            changed = true;
        }
        // A stock card may go home first and be built on later, when it has a
        // place and comes back down.
        for (std::uint32_t left = waiting; left != 0; left &= left - 1) {
            const int place = std::countr_zero(left);
            const Card card = layout.talon[place];
            if ((buildable & Bit(card)) != 0) {
                waiting &= ~(1u << place);
                continue;
            }
            const CardSet later = talon & ~earlier[place] & ~Bit(card);
            if (layout.drawCount > 1 && !ComesUp(layout, place, earlier[place] & moved, later & moved)) {
                continue;
            }
            if ((shown & Bit(card)) == 0) {
                shown |= Bit(card);
                changed = true;
            }
            if (hasPlace(card)) {
                buildable |= Bit(card);
            } else if ((moved & Bit(card)) != 0 || !canGoHome(card)) {
                continue;
            }
            moved |= Bit(card);
            changed = true;
        }
        // A foundation card comes back to a column once those above it have,
        // and only onto a place.
        for (int suit = 0; suit < kSuits; ++suit) {
            for (int rank = foundation[suit]; rank >= 1; --rank) {
                const Card card = MakeCard(suit, rank);
                if ((buildable & Bit(card)) != 0) continue;
                const bool above = rank == foundation[suit] || (buildable & Bit(MakeCard(suit, rank + 1))) != 0;
                if (!above || !hasPlace(card)) break;
                buildable |= Bit(card);
                changed = true;
            }
        }
        if (reach == nullptr && changed && goalReached() && kingsFit()) return false;
    }
    if (reach != nullptr) *reach = {buildable, homeable, emptied};
    // A win turns up every face-down card, so the card on the lowest one must
    // move, and every king on one needs a column.
    return !goalReached() || !kingsFit();
}

}  // namespace solver
