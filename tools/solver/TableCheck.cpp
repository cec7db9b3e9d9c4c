/*
 * Checks that a table and its stock form one complete, legal layout, stopping at the first fault
 * with its reason in `error`. A single tally goes through the columns, the foundations, the waste
 * and the stock in turn, so a card repeated in two different places is caught as well as one
 * repeated in a pile. The closing count then finds missing cards. Jokers are counted apart from
 * the tally, so they neither replace a card nor add to the 52.
 */
#include "TableCheck.h"

#include <array>

namespace solver {

namespace {

constexpr std::size_t kMaxTalonCards = 24;

// Counts the cards of the table once each and says which one is there twice.
class CardTally {
public:
    // Keeps a reference, so the caller's string must outlive the tally.
    explicit CardTally(std::string& error) : error_(error) {}

    // The range test has to come before MakeCard, because its result indexes `seen_`. A refused
    // card is not counted.
    bool Take(const RulesCard& card) {
        if (card.suit < 0 || card.suit >= kSuits || card.rank < 1 || card.rank > kRanks) {
            error_ = "not a card";
            return false;
        }
        const Card value = MakeCard(card.suit, card.rank);
        if (seen_[value]) {
            error_ = CardName(value) + " is on the table twice";
            return false;
        }
        seen_[value] = true;
        ++cards_;
        return true;
    }
    int Cards() const { return cards_; }

private:
    std::string& error_;
    std::array<bool, kDeckSize> seen_{};
    int cards_ = 0;
};

// `jokers` runs on across all columns, so a second joker is refused even in another column.
bool CheckJoker(const RulesCard& card, JokerRule joker, int& jokers, std::string& error) {
    if (joker == JokerRule::Refused) {
        error = "the search does not play the joker";
        return false;
    }
    if (++jokers > 1 || !card.faceUp) {
        error = "a second joker, or one face down";
        return false;
    }
    return true;
}

bool CheckColumn(const KlondikeBoard::Pile& pile, JokerRule joker, CardTally& tally, int& jokers, std::string& error) {
    if (!pile.empty() && !pile.back().faceUp) {
        error = "a column's top card is face down";
        return false;
    }
    // Index 0 is the bottom card and the last one the top. An empty column passes.
    for (std::size_t index = 0; index < pile.size(); ++index) {
        const RulesCard& card = pile[index];
        if (card.joker ? !CheckJoker(card, joker, jokers, error) : !tally.Take(card)) return false;
        if (index == 0) continue;
        const RulesCard& below = pile[index - 1];
        // An accepted joker is face up, so a face-down card lying on it is refused here too.
        if (below.faceUp && !card.faceUp) {
            error = "a face-down card lies on a face-up one";
            return false;
        }
        // A joker on either side skips the run test for that pair; the cards around it are not
        // compared with each other.
        if (below.faceUp && !below.joker && !card.joker &&
            !FitsOnTableau(MakeCard(card.suit, card.rank), MakeCard(below.suit, below.rank))) {
            error = "a face-up run does not build down in alternating colours";
            return false;
        }
    }
    return true;
}

bool CheckFoundation(const KlondikeBoard::Pile& pile, CardTally& tally, std::string& error) {
    for (std::size_t index = 0; index < pile.size(); ++index) {
        if (pile[index].joker) {
            error = "the joker on a foundation";
            return false;
        }
        if (!tally.Take(pile[index])) return false;
        // The card at index 2 must be a three of the bottom card's suit. An empty foundation
        // passes.
        if (pile[index].suit != pile[0].suit || pile[index].rank != static_cast<int>(index) + 1) {
            error = "a foundation is not one suit from the ace up";
            return false;
        }
    }
    return true;
}

bool CheckTalon(const KlondikeBoard& table, const std::vector<Card>& stock, CardTally& tally, std::string& error) {
    for (const RulesCard& card : table.waste) {
        if (card.joker) {
            error = "the joker on the waste";
            return false;
        }
        if (!tally.Take(card)) return false;
    }
    if (table.waste.size() + stock.size() > kMaxTalonCards) {
        error = "more than 24 cards in the stock and waste";
        return false;
    }
    for (const Card card : stock) {
        // The stock holds plain card numbers, which must be in range before they are split into
        // suit and rank.
        if (card >= kDeckSize) {
            error = "not a card in the stock";
            return false;
        }
        if (!tally.Take(RulesCard::Of(SuitOf(card), RankOf(card)))) return false;
    }
    return true;
}

}  // namespace

bool CheckTable(const KlondikeBoard& table, const std::vector<Card>& stock, JokerRule joker, std::string& error) {
    CardTally tally(error);
    int jokers = 0;
    for (const KlondikeBoard::Pile& pile : table.columns) {
        if (!CheckColumn(pile, joker, tally, jokers, error)) return false;
    }
    for (const KlondikeBoard::Pile& pile : table.foundations) {
        if (!CheckFoundation(pile, tally, error)) return false;
    }
    if (!CheckTalon(table, stock, tally, error)) return false;
    // Take refuses repeats and non-cards, so a count of 52 means that each card is there exactly
    // once.
    if (tally.Cards() != kDeckSize) {
        error = "the table holds " + std::to_string(tally.Cards()) + " cards, not 52";
        return false;
    }
    return true;
}

}  // namespace solver
