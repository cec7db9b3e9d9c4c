#pragma once
// The table as a plain value: seven columns and four foundations (bottom card first),
// the foundations' reservations, the waste (oldest first) and how many cards the stock
// still holds. The game copies its piles into one of these before it asks the rules
// anything; tests and the solver build them directly.
#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/RulesCard.h"

enum class PileKind : std::uint8_t { None, Column, Foundation, Waste };

// One pile of the table.
struct PileRef {
    PileKind kind = PileKind::None;
    int index = -1;

    static constexpr PileRef Column(int column) { return {PileKind::Column, column}; }
    static constexpr PileRef Foundation(int foundation) { return {PileKind::Foundation, foundation}; }
    static constexpr PileRef Waste() { return {PileKind::Waste, 0}; }
    static constexpr PileRef Nowhere() { return {}; }

    constexpr bool IsColumn() const { return kind == PileKind::Column; }
    constexpr bool IsFoundation() const { return kind == PileKind::Foundation; }
    constexpr explicit operator bool() const { return kind != PileKind::None; }
    friend constexpr bool operator==(const PileRef&, const PileRef&) = default;
};

// One card of the table: its pile and its place in that pile, 0 at the bottom.
struct CardRef {
    PileRef pile;
    int depth = 0;

    friend constexpr bool operator==(const CardRef&, const CardRef&) = default;
};

struct KlondikeBoard {
    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;

    using Pile = std::vector<RulesCard>;

    std::array<Pile, kColumns> columns;
    std::array<Pile, kFoundations> foundations;
    // A reserved foundation is spoken for: an ace tapped there is still flying, or a
    // card taken from it may come back. An empty reserved foundation takes no ace.
    std::array<bool, kFoundations> reserved{};
    Pile waste;
    int stockCount = 0;

    // The pile's cards; an empty pile for Nowhere.
    const Pile& CardsOf(PileRef pile) const;
    // The card at `ref`, or null if there is none.
    const RulesCard* CardAt(CardRef ref) const;
    // The pile's top card, or null for an empty pile.
    const RulesCard* Top(PileRef pile) const;
    // Cards lying on the card at `ref` (0 for a pile's top card).
    int CardsAbove(CardRef ref) const;
    // The top card of the pile as a reference (depth of the top card; -1 when empty).
    CardRef TopRef(PileRef pile) const;
    // Whether every column card shows its face: the game is won then, and
    // auto-complete plays the rest home whatever the stock still holds.
    bool EveryColumnCardFaceUp() const;
};
