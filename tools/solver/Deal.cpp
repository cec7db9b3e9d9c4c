/*
 * Converts a deal between its text, a flat deck and the laid-out table. Parse checks the text and
 * hands the deck to FromDeck; ToCardGroup goes back through ToDeck, which lists the cards in the
 * order FromDeck takes them.
 */
#include "Deal.h"

#include <bitset>

namespace solver {

bool Deal::Parse(std::string_view cardGroup, Deal& deal, std::string& error)
{
    std::vector<Card> deck;
    std::bitset<kDeckSize> seen;
    while (true) {
        const auto comma = cardGroup.find(',');
        const auto piece = cardGroup.substr(0, comma);
        const auto card = ParseCardName(piece);
        if (!card) {
            error = "not a card name: '" + std::string(piece) + "'";
            return false;
        }
        // ParseCardName never yields the joker, so the index stays below 52. With repeats refused
        // here, the count of 52 below proves that every card is present.
        if (seen[*card]) {
            error = "card given twice: " + CardName(*card);
            return false;
        }
        seen[*card] = true;
        deck.push_back(*card);
        // The last piece has no comma after it; a trailing comma instead leaves an empty piece,
        // which fails as a card name.
        if (comma == std::string_view::npos) break;
        cardGroup.remove_prefix(comma + 1);
    }
    if (deck.size() != kDeckSize) {
        error = "a deal needs 52 cards, got " + std::to_string(deck.size());
        return false;
    }
    deal = FromDeck(deck);
    return true;
}

Deal Deal::FromDeck(const std::vector<Card>& deck)
{
    Deal deal;
    std::size_t next = 0;
    for (int column = 0; column < kColumns; ++column) {
        // The columns take 1 + 2 + ... + 7 = 28 cards, so the stock starts at kTableauCards. The
        // deck must already hold 52 cards.
        for (int row = 0; row <= column; ++row) deal.columns[column].push_back(deck[next++]);
    }
    deal.stock.assign(deck.begin() + kTableauCards, deck.end());
    return deal;
}

std::vector<Card> Deal::ToDeck() const
{
    std::vector<Card> deck;
    for (const auto& column : columns) deck.insert(deck.end(), column.begin(), column.end());
    deck.insert(deck.end(), stock.begin(), stock.end());
    return deck;
}

std::string Deal::ToCardGroup() const
{
    std::string text;
    for (const Card card : ToDeck()) {
        if (!text.empty()) text += ',';
        text += CardName(card);
    }
    return text;
}

}  // namespace solver
