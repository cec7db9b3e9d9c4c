#pragma once
// One undo entry: a card that moved, the pile it came from, where it lay and its links
// at that moment. Handles, so an entry outlives the cards it names safely.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {
class GameObject;
}
class CardBase;

struct CardState {
    eng::Handle<CardBase> Card;
    // A column slot, a foundation slot or the stock button (a waste card).
    eng::Handle<eng::GameObject> OriginalParent;
    eng::Vec2 OriginalPosition{};
    eng::Handle<CardBase> BeforeCard;
    eng::Handle<CardBase> NextCard;
    // Whether the card had a lower link: a link to a card that has died since reads as
    // none, and must not be taken for a card that lay on a face-down one.
    bool HadBeforeCard = false;
};
