#pragma once
// One card on the board. Its object is named after the card ("H12", "S1", "Joker") and
// lies in a pile: a column or foundation slot, or the stock button (the waste). While it
// is dragged or flies between piles it lies on the card move layer, and the cards of its
// face-up run travel as its children.
//
// The face-up cards of a column form a doubly linked run through beforeCard (the card
// below) and nextCard (the card above); face-down cards are never linked. A card on a
// foundation is linked below to the card it covers.
//
// Input: a tap runs OnCardBtnClick; drags raise the drag events of the move controller,
// only for face-up cards in play that do not lie on the waste.
#include <string>

#include "platform/core/Handle.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"

namespace eng {
class Button;
class Image;
class GameObject;
}  // namespace eng

class ICardInput;

class CardBase : public eng::ComponentOf<CardBase>,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
public:
    static constexpr const char* kTypeName = "CardBase";
    static constexpr const char* kCardTag = "Card";
    static constexpr const char* kJokerTag = "Joker";

    std::string suit;        // "C", "D", "H", "S"; empty for the joker until a card lies on it
    int value = 0;           // rank 1..13; 0 for the joker
    bool faceUp = false;
    int row = 0;             // the column it lies in, or last lay in
    bool top = false;        // it lies on a foundation
    int topId = -1;          // that foundation, or -1
    eng::Handle<CardBase> beforeCard;
    eng::Handle<CardBase> nextCard;
    bool IsJoker = false;
    float m_MoveSpeed = 1500.0f;
    eng::Handle<eng::Image> m_CardIcon;
    eng::Handle<eng::Button> m_CardBtn;

    // Reads suit and rank from the object's name (cards tagged "Card" only). A rank
    // that is neither a number nor A/J/Q/K logs "Invalid card value: " + text and
    // leaves the rank as it was.
    void ReadIdentityFromName();
    // The card's own name as suit + rank ("H12"); "Joker" for the joker.
    std::string CardName() const;
    bool IsRed() const;
    bool IsAce() const { return !IsJoker && value == 1; }
    bool IsKing() const { return !IsJoker && value == 13; }

    // Hit-testing of the card's picture: off while the card must not react to touch.
    void SetTouchable(bool on);
    bool touchable() const;
    void SetFaceUp(bool up);

    // A tap on the card.
    void OnCardBtnClick();
    // The move controller that taps go to (a component implementing ICardInput).
    static void SetInput(eng::Component* input) { s_Input = input; }
    static ICardInput* Input();

    void Awake() override;
    void OnEnable() override;
    void OnBeginDrag(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnEndDrag(eng::PointerEventData& eventData) override;
    void ReadFields(eng::FieldReader& fields) override;

private:
    bool TakesDragInput() const;
    bool LiesOnWaste() const;

    static inline eng::Handle<eng::Component> s_Input;
    bool m_Connected = false;
    // A drag event was raised for the drag under way, so its end is always raised too:
    // otherwise a card picked up before a pause would stay on the move layer.
    bool m_DragRaised = false;
};
