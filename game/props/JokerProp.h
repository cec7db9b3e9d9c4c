#pragma once
// The joker button: once per game it adds the wild joker to the first column. The joker
// rises from the button, glides over 0.3 s onto column 0's top card (or into the empty
// column) and is linked there face up. Using it empties the undo history; it counts no
// move and adds no points. A second tap in the same game does nothing and spends nothing.
#include "game/props/PropBase.h"

class CardBase;

class JokerProp : public eng::ComponentOf<JokerProp, PropBase> {
public:
    static constexpr const char* kTypeName = "JokerProp";
    static constexpr const char* kJokerName = "Joker";
    static constexpr float kGlideSeconds = 0.3f;
    static constexpr float kRiseAboveButton = 200.0f;
    static constexpr int kJokerColumn = 0;

    void OnAwake() override;
    void OnJokerPropClick();
    // Creates the joker at the button and sends it to column 0; returns it.
    CardBase* AddJokerCardToBottom();

    int StockCount() const override;
    void SetStockCount(int count) override;
    int RequestEvent() const override;
    void OnPropClick() override { OnJokerPropClick(); }
};
