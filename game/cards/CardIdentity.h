#pragma once
// What a card's name says about it: suit letter "C", "D", "H" or "S" followed by the
// rank 1..13 ("H12" is the queen of hearts). The joker is a card of its own, named
// "Joker", with no suit and rank 0. Pure functions, no scene objects.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CardIdentity {

inline constexpr std::array<const char*, 4> kSuits = {"C", "D", "H", "S"};
inline constexpr int kRanksPerSuit = 13;
inline constexpr int kDeckSize = 52;
inline constexpr const char* kJokerName = "Joker";

// Red is "D" or "H"; everything else, a card without a suit included, is black.
bool IsRed(std::string_view suit);
bool DifferentColors(std::string_view suitA, std::string_view suitB);

// 0 for "C" .. 3 for "S", or -1.
int SuitIndex(std::string_view suit);

// The rank text after the suit letter: a number, or "A", "J", "Q", "K" for 1, 11, 12, 13.
// Nothing when the text is neither.
std::optional<int> ParseRank(std::string_view text);

struct CardName {
    std::string suit;
    int rank = 0;
};
// A strict reading of a card name: a suit letter and a rank 1..13, nothing else.
std::optional<CardName> ParseCardName(std::string_view name);

// Position in the canonical order C1..C13, D1..D13, H1..H13, S1..S13, or -1.
int CanonicalIndex(std::string_view name);
std::string NameOf(std::string_view suit, int rank);
// The 52 names in canonical order.
std::vector<std::string> CanonicalDeck();

// Empty when `names` is a full deck (52 valid names, each once), else what is wrong.
std::string CheckFullDeck(const std::vector<std::string>& names);

}  // namespace CardIdentity
