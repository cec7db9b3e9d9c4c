#pragma once

#include "Card.h"
#include "Deal.h"

#include <array>
#include <cstdint>

namespace solver {

constexpr int kMaxRun = 13;

// A game position as the search sees it. Face-down cards never move, so a
// column is its count of face-down cards (the bottom cards it was dealt) plus
// the face-up run on them. The stock and waste together keep the order they
// were dealt in: the remaining cards in draw order, `drawn` of them on the waste.
struct Position {
    std::array<std::uint8_t, kColumns> down{};
    std::array<std::uint8_t, kColumns> runLength{};
    std::array<std::array<Card, kMaxRun>, kColumns> run{};  // lowest face-up card first
    std::array<std::uint8_t, kSuits> foundation{};          // top rank per suit, 0 when empty
    std::uint32_t talonMask = 0;                             // bit i: dealt talon card i is still there
    std::uint8_t drawn = 0;

    Card Top(int column) const { return runLength[column] ? run[column][runLength[column] - 1] : kNoCard; }
    bool Empty(int column) const { return runLength[column] == 0; }
    int FaceDownCards() const;
    int FoundationCards() const;
    bool AllFaceUp() const { return FaceDownCards() == 0; }
};

// A position in 44 bytes, for the search's node store. A face-up run is a
// descending alternating sequence, so its lowest card, its length and one bit
// per further card (which of the two suits of its colour) describe it.
struct PackedPosition {
    std::array<std::uint32_t, kColumns> runs{};
    std::array<std::uint8_t, kColumns> down{};
    std::uint8_t drawn = 0;
    std::uint16_t foundation = 0;
    std::uint32_t talonMask = 0;
};

std::uint32_t PackRun(const Card* cards, int length);
int UnpackRun(std::uint32_t code, Card* cards);
PackedPosition Pack(const Position& position);
Position Unpack(const PackedPosition& packed);

}  // namespace solver
