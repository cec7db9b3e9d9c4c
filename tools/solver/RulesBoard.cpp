#include "RulesBoard.h"

#include <algorithm>

namespace solver {

RulesBoard::RulesBoard(const Deal& deal, int drawCount) : stock_(deal.stock), drawCount_(drawCount)
{
    for (int column = 0; column < kColumns; ++column) {
        for (const Card card : deal.columns[column]) columns_[column].push_back({card, false});
        if (!columns_[column].empty()) columns_[column].back().faceUp = true;
    }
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

int RulesBoard::FoundationCards() const
{
    int cards = 0;
    for (const int rank : foundation_) cards += rank;
    return cards;
}

int RulesBoard::WasteTapTarget() const
{
    if (waste_.empty()) return kNoTarget;
    const Card card = waste_.back();
    // A tapped card prefers its foundation, then the first column that takes it.
    if (FitsFoundation(card)) return kFoundationTarget;
    for (int column = 0; column < kColumns; ++column) {
        if (ColumnAccepts(column, card)) return column;
    }
    return kNoTarget;
}

bool RulesBoard::TapStock(std::string& error)
{
    if (!stock_.empty()) {
        for (int drawn = 0; drawn < drawCount_ && !stock_.empty(); ++drawn) {
            waste_.push_back(stock_.back());
            stock_.pop_back();
        }
    } else if (!waste_.empty()) {
        // The first card drawn in the last pass is again the first to be drawn.
        stock_.assign(waste_.rbegin(), waste_.rend());
        waste_.clear();
    } else {
        error = "stock and waste are both empty";
        return false;
    }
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
    if (move.card != waste_.back() || move.to != target) {
        error = "a tap sends " + CardName(waste_.back()) + " elsewhere";
        return false;
    }
    const Card card = waste_.back();
    waste_.pop_back();
    if (target == kFoundationTarget) {
        ++foundation_[SuitOf(card)];
    } else {
        columns_[target].push_back({card, true});
    }
    CountMove();
    return true;
}

bool RulesBoard::TapToFoundation(const Move& move, std::string& error)
{
    if (move.from < 0 || move.from >= kColumns || columns_[move.from].empty()) {
        error = "no card in that column";
        return false;
    }
    const Slot top = columns_[move.from].back();
    if (!top.faceUp || top.card != move.card || !FitsFoundation(top.card)) {
        error = CardName(move.card) + " cannot go to its foundation";
        return false;
    }
    columns_[move.from].pop_back();
    ++foundation_[SuitOf(top.card)];
    RevealTop(move.from);
    CountMove();
    return true;
}

bool RulesBoard::DragColumn(const Move& move, std::string& error)
{
    if (move.from < 0 || move.from >= kColumns || move.to < 0 || move.to >= kColumns || move.from == move.to) {
        error = "bad columns";
        return false;
    }
    Column& source = columns_[move.from];
    if (move.count < 1 || move.count > static_cast<int>(source.size())) {
        error = "the column has too few cards";
        return false;
    }
    const auto first = source.end() - move.count;
    if (!first->faceUp || first->card != move.card || !ColumnAccepts(move.to, move.card)) {
        error = CardName(move.card) + " cannot go to c" + std::to_string(move.to);
        return false;
    }
    columns_[move.to].insert(columns_[move.to].end(), first, source.end());
    source.erase(first, source.end());
    RevealTop(move.from);
    CountMove();
    return true;
}

bool RulesBoard::DragFromFoundation(const Move& move, std::string& error)
{
    const int suit = SuitOf(move.card);
    if (move.card >= kDeckSize || foundation_[suit] != RankOf(move.card)) {
        error = CardName(move.card) + " is not on top of its foundation";
        return false;
    }
    if (move.to < 0 || move.to >= kColumns || !ColumnAccepts(move.to, move.card)) {
        error = CardName(move.card) + " cannot go to that column";
        return false;
    }
    --foundation_[suit];
    columns_[move.to].push_back({move.card, true});
    CountMove();
    return true;
}

bool RulesBoard::ColumnAccepts(int column, Card card) const
{
    const Column& pile = columns_[column];
    if (pile.empty()) return RankOf(card) == kKing;
    return pile.back().faceUp && FitsOnTableau(card, pile.back().card);
}

void RulesBoard::RevealTop(int column)
{
    Column& pile = columns_[column];
    if (pile.empty() || pile.back().faceUp) return;
    pile.back().faceUp = true;
    // The game looks for the win only when it turns a card up.
    const bool allUp = std::all_of(columns_.begin(), columns_.end(), [](const Column& each) {
        return std::all_of(each.begin(), each.end(), [](const Slot& slot) { return slot.faceUp; });
    });
    if (allUp) won_ = true;
}

void RulesBoard::CountMove()
{
    ++steps_;
    if (won_ && stepsAtWin_ == 0) {
        stepsAtWin_ = steps_;
        movesWithAutoComplete_ = steps_ + kDeckSize - FoundationCards();
    }
}

}  // namespace solver
