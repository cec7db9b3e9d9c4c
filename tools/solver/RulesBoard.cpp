/*
 * Plays Klondike moves on the game's own table, with KlondikeRules deciding where a card may go.
 * Play hands a move to the method for its kind, which makes its checks first and changes the piles
 * only when they pass, so a refused move leaves the board as it was and fills in the error. An
 * accepted move then turns up any card it uncovered, may set off the free game's extra play, and
 * is counted last. The win is noticed while a card is turned up, and from then on Play refuses
 * everything.
 */
#include "RulesBoard.h"

#include "game/rules/KlondikeRules.h"

namespace solver {

namespace {

constexpr std::int8_t kClubs = 0;
constexpr std::int8_t kDiamonds = 1;

RulesCard ValueOf(Card card, bool faceUp = true) { return RulesCard::Of(SuitOf(card), RankOf(card), faceUp); }

}  // namespace

RulesBoard::RulesBoard(const Deal& deal, int drawCount, GameMode mode)
    : stock_(deal.stock), drawCount_(drawCount), mode_(mode)
{
    for (int column = 0; column < kColumns; ++column) {
        KlondikeBoard::Pile& pile = table_.columns[column];
        for (const Card card : deal.columns[column]) pile.push_back(ValueOf(card, false));
        // Only the last card of each column starts face up; the rest wait for RevealTop.
        if (!pile.empty()) pile.back().faceUp = true;
    }
}

RulesBoard::RulesBoard(const KlondikeBoard& table, std::vector<Card> stock, int drawCount, GameMode mode)
    : table_(table), stock_(std::move(stock)), drawCount_(drawCount), mode_(mode)
{
    // The count follows the cards handed in, whatever the table said before.
    table_.stockCount = static_cast<int>(stock_.size());
    // The game saw the win when it turned the last card up; auto-complete plays the rest.
    won_ = table_.EveryColumnCardFaceUp();
}

bool RulesBoard::Play(const Move& move, std::string& error)
{
    if (won_) {
        error = "the game is already won";
        return false;
    }
    switch (move.kind) {
    case MoveKind::StockTap: return TapStock(error);
    case MoveKind::WasteTap: return TapWaste(move, error);
    case MoveKind::ToFoundation: return TapToFoundation(move, error);
    case MoveKind::ColumnToColumn: return DragColumn(move, error);
    case MoveKind::FoundationToColumn: return DragFromFoundation(move, error);
    }
    error = "unknown move";
    return false;
}

Card RulesBoard::WasteTop() const { return table_.waste.empty() ? kNoCard : CardOf(table_.waste.back()); }

// A pile belongs to the suit of its first card, so a suit with nothing home yet has no pile and
// gives -1.
int RulesBoard::FoundationOf(int suit) const
{
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        if (!table_.foundations[f].empty() && table_.foundations[f].front().suit == suit) return f;
    }
    return -1;
}

int RulesBoard::FoundationRank(int suit) const
{
    const int f = FoundationOf(suit);
    // Piles are built up from the ace one rank at a time, so the size is also the top rank: three
    // cards mean the 3 is on top.
    return f < 0 ? 0 : static_cast<int>(table_.foundations[f].size());
}

int RulesBoard::FoundationCards() const
{
    int cards = 0;
    for (const KlondikeBoard::Pile& pile : table_.foundations) cards += static_cast<int>(pile.size());
    return cards;
}

// Unlike FoundationOf, this asks the rules, and takes the lowest-numbered pile that accepts the
// card; -1 means none does.
int RulesBoard::FoundationFor(const RulesCard& card) const
{
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        if (KlondikeRules::FoundationAccepts(table_, f, card)) return f;
    }
    return -1;
}

// Column numbers start at 0, so the negative kFoundationTarget and kNoTarget can share the result
// with them.
int RulesBoard::WasteTapTarget() const
{
    if (table_.waste.empty()) return kNoTarget;
    const PileRef to = KlondikeRules::TapDestination(table_, table_.TopRef(PileRef::Waste()));
    if (to.IsFoundation()) return kFoundationTarget;
    return to.IsColumn() ? to.index : kNoTarget;
}

bool RulesBoard::TapStock(std::string& error)
{
    KlondikeBoard::Pile& waste = table_.waste;
    if (!stock_.empty()) {
        // A short stock gives what it has: drawing three with two cards left moves two.
        for (int drawn = 0; drawn < drawCount_ && !stock_.empty(); ++drawn) {
            waste.push_back(ValueOf(stock_.back()));
            stock_.pop_back();
        }
    } else if (!waste.empty()) {
        // The first card drawn in the last pass is again the first to be drawn.
        stock_.clear();
        // The stock's top is its last card, so the waste is read from its top down: a waste of 1,
        // 2, 3 becomes a stock of 3, 2, 1, and 1 is drawn next. Turning the waste over is a move
        // by itself and draws nothing.
        for (auto it = waste.rbegin(); it != waste.rend(); ++it) stock_.push_back(CardOf(*it));
        waste.clear();
    } else {
        error = "stock and waste are both empty";
        return false;
    }
    table_.stockCount = static_cast<int>(stock_.size());
    CountMove();
    return true;
}

bool RulesBoard::TapWaste(const Move& move, std::string& error)
{
    const int target = WasteTapTarget();
    if (target == kNoTarget) {
        error = "the waste top card has nowhere to go";
        return false;
    }
    // The player cannot choose where a tap sends the card, so the move must name the very card and
    // target the game would pick; otherwise it is refused, not played differently.
    if (move.card != WasteTop() || move.to != target) {
        error = "a tap sends " + CardName(WasteTop()) + " elsewhere";
        return false;
    }
    // Taken as a copy, since the card is still needed after it leaves the waste.
    const RulesCard card = table_.waste.back();
    table_.waste.pop_back();
    if (target == kFoundationTarget) {
        table_.foundations[FoundationFor(card)].push_back(card);
        PlayAfterAce(card);
    } else {
        table_.columns[target].push_back(card);
        SuitJokerUnder(target, table_.columns[target].size() - 1);
    }
    CountMove();
    return true;
}

bool RulesBoard::TapToFoundation(const Move& move, std::string& error)
{
    if (move.from < 0 || move.from >= kColumns || table_.columns[move.from].empty()) {
        error = "no card in that column";
        return false;
    }
    KlondikeBoard::Pile& source = table_.columns[move.from];
    const RulesCard top = source.back();
    // A face-down top is refused before the rules are asked about it.
    const int foundation = top.faceUp ? FoundationFor(top) : -1;
    if (CardOf(top) != move.card || foundation < 0) {
        error = CardName(move.card) + " cannot go to its foundation";
        return false;
    }
    source.pop_back();
    table_.foundations[foundation].push_back(top);
    // The uncovered card must be turned up before PlayAfterAce runs, so that it can itself be the
    // card played, and so that a win it brings stops that play.
    RevealTop(move.from);
    PlayAfterAce(top);
    CountMove();
    return true;
}

bool RulesBoard::DragColumn(const Move& move, std::string& error)
{
    if (move.from < 0 || move.from >= kColumns || move.to < 0 || move.to >= kColumns || move.from == move.to) {
        error = "bad columns";
        return false;
    }
    KlondikeBoard::Pile& source = table_.columns[move.from];
    if (move.count < 1 || move.count > static_cast<int>(source.size())) {
        error = "the column has too few cards";
        return false;
    }
    // The place of the run's first card: a run of 3 from a column of 8 starts at 5.
    const int depth = static_cast<int>(source.size()) - move.count;
    const RulesCard& first = source[depth];
    if (!first.faceUp || CardOf(first) != move.card ||
        !KlondikeRules::DropAccepts(table_, {PileRef::Column(move.from), depth}, PileRef::Column(move.to))) {
        error = CardName(move.card) + " cannot go to c" + std::to_string(move.to);
        return false;
    }
    KlondikeBoard::Pile& target = table_.columns[move.to];
    // The old size is where the run's first card will land, which SuitJokerUnder needs to find the
    // card below it.
    const std::size_t placed = target.size();
    // The source and target must be different piles here, as the check at the top makes sure; a
    // pile cannot be given a range of its own cards to insert.
    target.insert(target.end(), source.begin() + depth, source.end());
    SuitJokerUnder(move.to, placed);
    source.erase(source.begin() + depth, source.end());
    RevealTop(move.from);
    CountMove();
    return true;
}

bool RulesBoard::DragFromFoundation(const Move& move, std::string& error)
{
    // The card alone picks the pile, and move.from is not read. A code outside the deck has no
    // suit to look up, so it is turned away first.
    const int foundation = move.card < kDeckSize ? FoundationOf(SuitOf(move.card)) : -1;
    if (foundation < 0 || CardOf(table_.foundations[foundation].back()) != move.card) {
        error = CardName(move.card) + " is not on top of its foundation";
        return false;
    }
    const CardRef ref = table_.TopRef(PileRef::Foundation(foundation));
    if (move.to < 0 || move.to >= kColumns || !KlondikeRules::DropAccepts(table_, ref, PileRef::Column(move.to))) {
        error = CardName(move.card) + " cannot go to that column";
        return false;
    }
    table_.columns[move.to].push_back(table_.foundations[foundation].back());
    table_.foundations[foundation].pop_back();
    // No column loses a card in this move, so there is nothing to turn up and no win to look for.
    SuitJokerUnder(move.to, table_.columns[move.to].size() - 1);
    CountMove();
    return true;
}

// Gives a joker the colour opposite to the card just laid on it, so the column still alternates:
// under a red card it becomes a club, under a black one a diamond. `placed` is the place of the
// first card laid; at 0 there is no card below.
void RulesBoard::SuitJokerUnder(int column, std::size_t placed)
{
    KlondikeBoard::Pile& pile = table_.columns[column];
    if (placed == 0 || placed >= pile.size() || !pile[placed - 1].joker) return;
    pile[placed - 1].suit = pile[placed].IsRed() ? kClubs : kDiamonds;
}

void RulesBoard::RevealTop(int column)
{
    KlondikeBoard::Pile& pile = table_.columns[column];
    if (pile.empty() || pile.back().faceUp) return;
    pile.back().faceUp = true;
    // The game looks for the win only when it turns a card up.
    if (table_.EveryColumnCardFaceUp()) won_ = true;
}

// Plays at most one card. The card goes straight to its pile without another call to this method,
// so an ace played here sets off nothing more. Taking it may still turn up the column's next card
// and win the game.
void RulesBoard::PlayAfterAce(const RulesCard& moved)
{
    if (mode_ != GameMode::Free || moved.rank != RulesCard::kAce || won_) return;
    for (int column = 0; column < kColumns; ++column) {
        KlondikeBoard::Pile& pile = table_.columns[column];
        if (pile.empty() || !pile.back().faceUp) continue;
        const int foundation = FoundationFor(pile.back());
        if (foundation < 0) continue;
        table_.foundations[foundation].push_back(pile.back());
        pile.pop_back();
        RevealTop(column);
        return;
    }
}

// Must run after all the effects of a move, so that a win they bring falls on this very step and
// the cards they sent home are already counted.
void RulesBoard::CountMove()
{
    ++steps_;
    if (won_ && stepsAtWin_ == 0) {
        stepsAtWin_ = steps_;
        // Each card not yet home costs one more move: a win on step 90 with 20 cards home gives 70
        // + kDeckSize.
        movesWithAutoComplete_ = steps_ + kDeckSize - FoundationCards();
    }
}

}  // namespace solver
