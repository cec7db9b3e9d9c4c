#pragma once
// The magic wand: one use digs up to two face-down column cards that could be played
// (columns left to right, each from the bottom up; never two of one rank; the second
// tested against the board the first leaves), strikes each with the wand, shows them
// face up at two display points for 1.5 s, then moves them to their piles and lays the
// columns out again. An ace reserves its empty foundation at once. The wand empties the
// undo history, counts no move and adds no points; it is spent even when it finds
// nothing ("未找到足够的可行卡牌！" is logged then and the board does not change).
//
// From the tap until the last chosen card lands, the chosen cards are held off the
// piles: taps wait and drags are refused, as during any flight.
#include <vector>

#include "game/props/PropBase.h"
#include "game/rules/KlondikeBoard.h"
#include "platform/core/Math.h"
#include "platform/scene/Routine.h"

namespace eng {
class Image;
}
class CardBase;

class MagicProp : public eng::ComponentOf<MagicProp, PropBase> {
public:
    static constexpr const char* kTypeName = "MagicProp";
    static constexpr const char* kNothingFound = "未找到足够的可行卡牌！";
    static constexpr float kWandFadeInSeconds = 0.02f;
    static constexpr float kWandUpSeconds = 0.4f;
    static constexpr float kWandDownSeconds = 0.3f;
    static constexpr float kWandFadeOutSeconds = 0.2f;
    static constexpr float kWandAngle = 30.0f;
    static constexpr float kWandReach = 301.0f;
    static constexpr float kShownScale = 1.5f;
    static constexpr float kNextStrikeSeconds = 0.2f;
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kFlightSeconds = 0.2f;
    static constexpr float kLayoutSeconds = 0.2f;

    struct FoundCard {
        eng::Handle<CardBase> card;
        PileRef to;
    };

    std::vector<eng::Handle<CardBase>> m_FaceDownCards;
    std::vector<FoundCard> m_FoundCards;
    bool isProcessing = false;
    bool isAnimator = false;
    bool IsOneEndPostion = false;
    eng::Handle<eng::GameObject> m_MaskIconObj;
    eng::Handle<eng::Image> m_StickIconObj;
    eng::Handle<eng::GameObject> m_EndPostion_1;
    eng::Handle<eng::GameObject> m_EndPostion_2;

    void OnAwake() override;
    void OnClear() override;
    void OnMagicWandClick();
    // Chooses the cards and starts their strokes; false when none could be played.
    bool FindAndRemoveCards();
    // The wand's search alone: the cards it would choose on the board as it lies now,
    // with their piles. Changes nothing.
    static std::vector<FoundCard> ChooseCards();
    void MoveFoundCards();
    // Lays every column out again: 32 below a face-down card, 70 below a face-up one.
    void AdjustBottomColumns();

    int StockCount() const override;
    void SetStockCount(int count) override;
    int RequestEvent() const override;
    void OnPropClick() override { OnMagicWandClick(); }

private:
    eng::Routine StrikeRoutine(int epoch);
    void LayMaskUnderMovingCards();
    void Strike(CardBase* card);
    void ShowChosen(CardBase* card);
    void MoveFrom(std::size_t index, int epoch);
    void Finish();

    bool m_AnyFoundation = false;
};
