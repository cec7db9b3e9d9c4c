#pragma once

#include "Deal.h"
#include "Move.h"

#include <array>
#include <string>
#include <vector>

namespace solver {

// A plain board that plays moves exactly as the game does, one pile of cards
// per pile on the table. It is deliberately simple and separate from the
// search's compact position, so that every solution the search finds can be
// replayed here and checked before anyone is told the deal is winnable.
class RulesBoard {
public:
    RulesBoard(const Deal& deal, int drawCount);

    // Plays one move if the game allows it; otherwise changes nothing, returns
    // false and says why in `error`.
    bool Play(const Move& move, std::string& error);

    // The game is won once every tableau card is face up: the game then offers
    // auto-complete, which plays every remaining card to the foundations.
    bool Won() const { return won_; }
    // Moves played up to (and including) the one that turned the last card up.
    int StepsAtWin() const { return stepsAtWin_; }
    // The free game's move counter after auto-complete: it adds one move per
    // card it collects.
    int MovesWithAutoComplete() const { return movesWithAutoComplete_; }
    int Steps() const { return steps_; }

    // Where a tapped waste card would go: a column, kFoundationTarget or kNoTarget.
    int WasteTapTarget() const;
    Card WasteTop() const { return waste_.empty() ? kNoCard : waste_.back(); }
    std::size_t StockSize() const { return stock_.size(); }
    std::size_t WasteSize() const { return waste_.size(); }
    int FoundationRank(int suit) const { return foundation_[suit]; }
    int FoundationCards() const;

private:
    struct Slot {
        Card card;
        bool faceUp;
    };
    using Column = std::vector<Slot>;

    bool TapStock(std::string& error);
    bool TapWaste(const Move& move, std::string& error);
    bool TapToFoundation(const Move& move, std::string& error);
    bool DragColumn(const Move& move, std::string& error);
    bool DragFromFoundation(const Move& move, std::string& error);

    bool FitsFoundation(Card card) const { return foundation_[SuitOf(card)] + 1 == RankOf(card); }
    bool ColumnAccepts(int column, Card card) const;
    void RevealTop(int column);
    void CountMove();

    std::array<Column, kColumns> columns_;
    std::array<int, kSuits> foundation_{};
    std::vector<Card> stock_;  // top last
    std::vector<Card> waste_;  // top last
    int drawCount_;
    int steps_ = 0;
    bool won_ = false;
    int stepsAtWin_ = 0;
    int movesWithAutoComplete_ = 0;
};

}  // namespace solver
