#pragma once
// The hint button: one use spends a hint and points at the first face-up column card
// that could move (columns left to right, each from the bottom up): the card blinks
// yellow and a picture of it glides to where it could go, then vanishes. With nothing
// to point at, the game screen shows its no-hint icon (PQHighlightHint); the hint is
// spent either way. The hint never suggests the waste or the stock and moves nothing.
#include <vector>

#include "game/props/PropBase.h"
#include "platform/core/Math.h"

class CardBase;

class HintProp : public eng::ComponentOf<HintProp, PropBase> {
public:
    static constexpr const char* kTypeName = "HintProp";
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr int kBlinkLoops = 4;
    static constexpr float kGlideSeconds = 0.5f;
    static constexpr const char* kGhostName = "HintGhost";

    std::vector<eng::Handle<CardBase>> m_UsableCardList;  // the face-up column cards the last search read
    eng::Vec2 m_TargetPostion{};                          // where the last found card could go

    void OnHintPropClick();
    // The card to point at, or null; its destination is left in m_TargetPostion.
    CardBase* GetHintCard();
    void HighlightCard(CardBase* card);

    int StockCount() const override;
    void SetStockCount(int count) override;
    int RequestEvent() const override;
    void OnPropClick() override { OnHintPropClick(); }
};
