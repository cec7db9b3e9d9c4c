/*
 * Packs a position into a small fixed-size record and builds it back. Pack turns each face-up run
 * into one number through PackRun, squeezes the foundations together and copies the rest; Unpack
 * reverses this with UnpackRun. The round trip holds only for runs that go down one rank at a time
 * in alternating colours, since only the lowest card is stored whole.
 */
#include "Position.h"

namespace solver {
namespace {

constexpr int kLengthShift = 6;
constexpr int kSuitBitsShift = 10;

// Of the two suits of a colour, the second (H or S) is marked with a set bit.
bool IsSecondSuitOfColour(Card card) { return SuitOf(card) >= 2; }

// Undoes IsSecondSuitOfColour: suits 1 and 2 are red, 0 and 3 black, and the higher of each pair
// is the second.
int SuitFor(bool red, bool second)
{
    if (red) return second ? 2 : 1;
    return second ? 3 : 0;
}

}  // namespace

int Position::FaceDownCards() const
{
    int cards = 0;
    for (const auto count : down) cards += count;
    return cards;
}

int Position::FoundationCards() const
{
    int cards = 0;
    for (const auto rank : foundation) cards += rank;
    return cards;
}

std::uint32_t PackRun(const Card* cards, int length)
{
    if (length == 0) return 0;
    // Bits 0 to 5 hold the lowest card, 6 to 9 the length, then one suit bit per further card; a
    // run of 13 ends at bit 21.
    std::uint32_t code = cards[0] | static_cast<std::uint32_t>(length) << kLengthShift;
    for (int index = 1; index < length; ++index) {
        if (IsSecondSuitOfColour(cards[index])) code |= 1u << (kSuitBitsShift + index - 1);
    }
    return code;
}

int UnpackRun(std::uint32_t code, Card* cards)
{
    const int length = static_cast<int>(code >> kLengthShift & 15u);
    if (length == 0) return 0;
    const Card lowest = static_cast<Card>(code & 63u);
    cards[0] = lowest;
    for (int index = 1; index < length; ++index) {
        // Odd places have the other colour: above a red 9 come a black 8 and a red 7.
        const bool red = IsRed(lowest) != (index % 2 == 1);
        const bool second = (code >> (kSuitBitsShift + index - 1) & 1u) != 0;
        cards[index] = MakeCard(SuitFor(red, second), RankOf(lowest) - index);
    }
    return length;
}

PackedPosition Pack(const Position& position)
{
    PackedPosition packed;
    for (int column = 0; column < kColumns; ++column) {
        packed.runs[column] = PackRun(position.run[column].data(), position.runLength[column]);
        packed.down[column] = position.down[column];
    }
    for (int suit = 0; suit < kSuits; ++suit) {
        // Ranks of 0 to 13 fit in four bits; suit 2 at rank 5 adds 5 << 8.
        packed.foundation |= static_cast<std::uint16_t>(position.foundation[suit] << (4 * suit));
    }
    packed.drawn = position.drawn;
    packed.talonMask = position.talonMask;
    return packed;
}

Position Unpack(const PackedPosition& packed)
{
    Position position;
    for (int column = 0; column < kColumns; ++column) {
        position.runLength[column] =
            static_cast<std::uint8_t>(UnpackRun(packed.runs[column], position.run[column].data()));
        position.down[column] = packed.down[column];
    }
    for (int suit = 0; suit < kSuits; ++suit) {
        position.foundation[suit] = static_cast<std::uint8_t>(packed.foundation >> (4 * suit) & 15u);
    }
    position.drawn = packed.drawn;
    position.talonMask = packed.talonMask;
    return position;
}

}  // namespace solver
