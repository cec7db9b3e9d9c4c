#pragma once

#include "Deal.h"
#include "Move.h"

#include "game/rules/KlondikeBoard.h"

#include <array>
#include <string>
#include <vector>

namespace solver {

// A plain board that plays moves exactly as the game does: it holds the game's own
// board value and asks the game's rules (KlondikeRules) which piles take a card and
// where a tap sends it. It is deliberately separate from the search's compact
// position, so that every solution the search finds can be replayed here and checked
// before anyone is told the deal is winnable.
class RulesBoard {
public:
    RulesBoard(const Deal& deal, int drawCount, GameMode mode = GameMode::Level);
    // Any table the game can show: its board value and the stock's cards, top last.
    RulesBoard(const KlondikeBoard& table, std::vector<Card> stock, int drawCount, GameMode mode);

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
    Card WasteTop() const;
    std::size_t StockSize() const { return stock_.size(); }
    const std::vector<Card>& Stock() const { return stock_; }  // top last
    std::size_t WasteSize() const { return table_.waste.size(); }
    // The rank on top of the suit's foundation, 0 while it has none.
    int FoundationRank(int suit) const;
    int FoundationCards() const;
    const KlondikeBoard& Table() const { return table_; }

private:
    bool TapStock(std::string& error);
    bool TapWaste(const Move& move, std::string& error);
    bool TapToFoundation(const Move& move, std::string& error);
    bool DragColumn(const Move& move, std::string& error);
    bool DragFromFoundation(const Move& move, std::string& error);

    // The foundation pile holding the suit, or -1.
    int FoundationOf(int suit) const;
    // Where the game puts a card that goes to a foundation: the pile of its suit, or
    // the first free one for an ace.
    int FoundationFor(const RulesCard& card) const;
    // A card laid on the joker gives it a suit of the other colour, as the game does:
    // clubs under a red card, diamonds under a black one. No rule looks at it.
    void SuitJokerUnder(int column, std::size_t placed);
    void RevealTop(int column);
    // The free game's own play after an ace went to a foundation.
    void PlayAfterAce(const RulesCard& moved);
    void CountMove();

    KlondikeBoard table_;
    std::vector<Card> stock_;  // top last
    int drawCount_;
    GameMode mode_;
    int steps_ = 0;
    bool won_ = false;
    int stepsAtWin_ = 0;
    int movesWithAutoComplete_ = 0;
};

}  // namespace solver
