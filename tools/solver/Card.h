#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/RulesCard.h"

namespace solver {

// A card is one byte: suit index (C 0, D 1, H 2, S 3) times 13 plus rank minus one,
// which is also the card's place in the canonical deck order.
using Card = std::uint8_t;

constexpr Card kNoCard = 0xFF;
constexpr int kSuits = 4;
constexpr int kRanks = 13;
constexpr int kDeckSize = kSuits * kRanks;
constexpr int kKing = 13;
// The wild joker: a card of its own, past the deck's order, so a move can name it.
constexpr Card kJoker = kDeckSize;

constexpr Card MakeCard(int suit, int rank) { return static_cast<Card>(suit * kRanks + rank - 1); }
constexpr int SuitOf(Card card) { return card / kRanks; }
constexpr int RankOf(Card card) { return card % kRanks + 1; }
constexpr bool IsRedSuit(int suit) { return suit == 1 || suit == 2; }
constexpr bool IsRed(Card card) { return IsRedSuit(SuitOf(card)); }

// The solver's byte for a card of the game's board value.
constexpr Card CardOf(const RulesCard& card) { return card.joker ? kJoker : MakeCard(card.suit, card.rank); }

// True when `card` may lie directly on `base` in a tableau column: the game's own
// building rule, on the solver's one-byte cards.
constexpr bool FitsOnTableau(Card card, Card base)
{
    return ::FollowsOnTableau(RankOf(card), IsRed(card), RankOf(base), IsRed(base));
}

// "H7", "S13": suit letter then rank number; "Joker".
std::string CardName(Card card);
// Accepts the name with surrounding blanks; empty when it is no card.
std::optional<Card> ParseCardName(std::string_view text);

}  // namespace solver
