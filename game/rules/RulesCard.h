#pragma once
// A card as the rules see it: suit, rank, face and whether it is the wild joker. A plain
// value with no scene behind it, so the rules, the hint, the wand and the solver can
// all reason about the same cards.
#include <cstdint>
#include <string>
#include <string_view>

struct RulesCard {
    static constexpr std::int8_t kNoSuit = -1;
    static constexpr int kAce = 1;
    static constexpr int kKing = 13;

    std::int8_t suit = kNoSuit;  // 0 "C", 1 "D", 2 "H", 3 "S"; none for a joker nothing lies on
    std::int8_t rank = 0;        // 1..13; 0 for the joker
    bool joker = false;
    bool faceUp = true;

    static constexpr RulesCard Of(int suit, int rank, bool faceUp = true) {
        return {static_cast<std::int8_t>(suit), static_cast<std::int8_t>(rank), false, faceUp};
    }
    static constexpr RulesCard Joker() { return {kNoSuit, 0, true, true}; }
    // "H12", "S1", "Joker"; a leading '#' reads the card face down. A name that is no
    // card gives a card of rank 0 that fits nowhere.
    static RulesCard FromName(std::string_view name);
    std::string Name() const;

    constexpr bool IsAce() const { return !joker && rank == kAce; }
    constexpr bool IsKing() const { return !joker && rank == kKing; }
    constexpr bool IsRed() const { return IsRedSuit(suit); }
    static constexpr bool IsRedSuit(int suit) { return suit == 1 || suit == 2; }
    // A card's place in the canonical order C1..S13 (0..51); the joker has none (-1).
    constexpr int Index() const { return joker || suit < 0 || rank < 1 ? -1 : suit * kKing + rank - 1; }

    friend constexpr bool operator==(const RulesCard&, const RulesCard&) = default;
};

// The tableau's building rule for ordinary cards: one rank lower and of the other colour.
// The solver's compact search calls this too, so it is kept to plain numbers.
constexpr bool FollowsOnTableau(int rank, bool red, int baseRank, bool baseRed) {
    return rank + 1 == baseRank && red != baseRed;
}

// The foundation's building rule for ordinary cards: same suit, one rank higher.
constexpr bool FollowsOnFoundation(int suit, int rank, int baseSuit, int baseRank) {
    return suit == baseSuit && rank == baseRank + 1;
}
