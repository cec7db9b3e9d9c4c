#pragma once
// What a tapped card asks of the move controller. The controller lives above the cards
// and registers itself with CardBase::SetInput when it wakes; until it does, taps do
// nothing.
class CardBase;

class ICardInput {
public:
    virtual ~ICardInput() = default;
    // Whether card input must wait (a card flies, is dragged, or the collect runs).
    virtual bool IsInputBlocked() = 0;
    // Keeps a tap that came while a card flies, to play it once the flight has landed.
    virtual void BufferTap(CardBase* card) = 0;
    // A failed tap: the card shakes, then its run goes back to its pile.
    virtual void ShakeCard(CardBase* card, bool withSound) = 0;
    // An ace goes to the first free foundation.
    virtual void TapAce(CardBase* ace) = 0;
};
