#pragma once
// The move controller: turns taps and drags on cards into moves under the rules of
// Klondike, animates them, keeps score, moves and the level's step budget, plays one
// card home after an ace has been tapped there, and collects every card at the end.
//
// The rules themselves (which piles take a card, where a tap sends it, what a move
// counts) are KlondikeRules' answers over a snapshot of the board; this class asks,
// then animates and announces. A card on a foundation only goes down to a column.
//
// A tap that arrives while a card flies is kept (one at most) and played when the
// flight has landed, if it is still a legal tap then.
//
// Input is serialised: while a card flies, a card is dragged or a failed tap shakes, no
// other tap or drag starts; a drop is always taken, and a dragged card always ends in a
// pile. Flights land exactly on their pile's resting point.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/MonoSingleton.h"
#include "game/cards/ICardInput.h"
#include "game/rules/KlondikeRules.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/PointerEventData.h"
#include "platform/render/Texture.h"
#include "platform/scene/Routine.h"

namespace eng {
class CanvasGroup;
class GameObject;
class ParticleEmitter;
}  // namespace eng
class CardBase;
class IUndoRecorder;
class PQCardLibraryManager;

class PQGamePlayer : public Framework::MonoSingleton<PQGamePlayer>, public ICardInput {
public:
    static constexpr const char* kTypeName = "PQGamePlayer";
    static constexpr float kTapFlightSeconds = 0.4f;
    static constexpr float kAutoPlayDelay = 0.5f;
    static constexpr float kCollectDelay = 0.5f;
    static constexpr float kKingDropReach = 200.0f;
    static constexpr int kFoundationScore = KlondikeRules::kFoundationScore;
    static constexpr int kTableauScore = KlondikeRules::kTableauScore;
    // How near a foundation a dragged card must be dropped to go there.
    static constexpr float kFoundationDropReach = 120.0f;

    // --- the move controller's state ---
    bool IsInDeck = false;
    // The undo prop (a component implementing IUndoRecorder); empty until it registers.
    eng::Handle<eng::Component> m_UndoProp;
    bool IsAnoim = false;
    // The foundation landing effect and its per-suit pictures (scene assets).
    eng::Handle<eng::ParticleEmitter> m_TopParticleSystem;
    std::vector<eng::TexturePtr> m_TopParticleSystemIconList;
    eng::Handle<eng::CanvasGroup> canvasGroup;
    eng::Handle<CardBase> selectedCard;
    bool isKingCard = false;
    float m_MoveSpeed = 1500.0f;
    eng::Vec2 m_MoveCardPos{};

    void OnAwake();
    void OnClear();
    // Forgets every move in progress (flights, drags, shakes); the board was cleared.
    void ResetMoveState();

    // --- taps ---
    // Whether card input must wait: a card flies, is dragged, or the collect runs.
    bool IsInputBlocked() override;
    bool IsBusy() const;
    // Whether the card may be picked up now: a face-up column card, the top card of a
    // foundation, or the top card of the waste.
    bool CanPickUp(const CardBase* card) const;
    void TapAce(CardBase* ace) override;
    void OnCardClickEvent(CardBase* card);
    bool TryPlaceCard(CardBase* cardBase);
    // Starts the tap's move to `to` (found by the rules); false for nowhere.
    bool TryPlaceCard(CardBase* cardBase, PileRef to);
    // Whether a level game's budget still allows a move.
    bool TakesMoves() const;
    // Keeps a tap that came while a card flies, to play it once the flight has landed.
    void BufferTap(CardBase* card) override;
    bool HasBufferedTap() const { return !m_BufferedTap.IsNull(); }
    bool CanPlaceOnTop(CardBase* card);
    bool CanPlaceOnBottom(CardBase* card, int column);
    void ResetCardParentByNextCard(CardBase* childcard, eng::GameObject* parenttrans, int rowid);
    // A failed tap: the card shakes, then its run goes back to its pile.
    void ShakeCard(CardBase* card, bool withSound) override;
    void OnTopChildAdded();
    void MoveAllCardsToTop();
    void PlayEffects(CardBase* cardBase);
    // Texture of the landing effect per suit: S 0, H 1, C 2, D 3; -1 keeps the last one.
    static int EffectTextureIndex(const std::string& suit);

    // --- drag and drop ---
    void OnPointerEnterCard(CardBase* card);
    void OnPointerinCard(const eng::PointerEventData& eventData);
    void OnPointerExitCard(CardBase* card);
    void HandleCardDragRelease(CardBase* draggedCard);
    CardBase* FindNearestCard(const CardBase* draggedCard) const;
    // The index of the nearest empty column, or -1.
    int FindNearestEmptyBottom(const CardBase* draggedCard) const;
    bool CanPlaceCard(const CardBase* draggedCard, const CardBase* targetCard) const;
    void PlaceCard(CardBase* draggedCard, CardBase* targetCard);
    void PlaceCardInEmptyBottom(CardBase* draggedCard, int emptyBottom);
    void ResetCardPosition(CardBase* draggedCard);
    void PlaceCardOnFoundation(CardBase* draggedCard, int foundation);

    // --- moves made by the props ---
    // Flies the card (its run riding along) to the pile's resting point and lays it
    // there, as a move's flight does: taps wait and drags are refused until it lands.
    // The waste lays the card on its top; the caller has put it back on the waste's list.
    // `landed` runs after the card lies on the pile (not when it died meanwhile).
    void FlyToPile(CardBase* card, PileRef to, float seconds, std::function<void(CardBase*)> landed = {});
    // A card a prop has taken off the piles for a while (the wand shows it before it
    // moves): input waits for it as for a flight until it is released.
    void HoldCard(CardBase* card);
    void ReleaseCard(CardBase* card);

    // The pile the card being dragged was taken from (a column or foundation slot).
    eng::GameObject* dragOrigin() const { return m_DragOrigin.Get(); }
    // Whether the auto-collect routine is running.
    bool isCollecting() const { return m_Collecting; }
    int flightsInProgress() const;
    // Which cards have earned their foundation points in this game (a restored game
    // carries its own over).
    FoundationLedger& foundationLedger() { return m_FoundationLedger; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Landing = std::function<void(CardBase*)>;

    PQCardLibraryManager& Board() const;
    IUndoRecorder* UndoRecorder() const;
    void RecordUndo(CardBase* card, bool dragForm);
    // Re-parents the card to the move layer and flies it; `landing` runs when it arrives
    // (not when the card died meanwhile).
    void Fly(CardBase* card, eng::Vec2 target, float seconds, Landing landing);
    float FlightSeconds(eng::Vec2 from, eng::Vec2 to) const;
    void RefreshCardMoveFlag();
    void CompleteShakes();
    void FinishShake(CardBase* card);

    void SendToFoundation(CardBase* card, int foundation);
    void LandOnFoundation(CardBase* card, int foundation, bool clearLinks);
    void LandOnColumn(CardBase* card, int column, CardBase* expectedBelow);
    void LayRunFrom(CardBase* card);
    void FinishDrag(CardBase* card);
    static void DetachFromBelow(CardBase* card);
    static void SetJokerSuitFor(CardBase* joker, const CardBase* placed);

    void CountTapMove();
    void CountDrop(MoveKind kind, const CardBase* card);
    PileRef TapDestinationOf(const CardBase* card) const;
    void StartFoundationMove(CardBase* card, int foundation);
    void StartColumnMove(CardBase* card, int column);
    // Foundation points are earned once per card per game.
    int FoundationPoints(const CardBase* card, int points);
    void PlayBufferedTap();
    bool RidesAFlight(const CardBase* card) const;
    void RecordDropUndo(CardBase* draggedCard);
    void ReturnToWaste(CardBase* draggedCard);
    // The foundation a dragged card was dropped near, or -1.
    int FoundationNear(const CardBase* card) const;

    eng::Routine AutoPlayRoutine(int epoch);
    eng::Routine CollectRoutine(int epoch);
    // The first foundation that takes the card now, or -1.
    int FoundationTaking(const CardBase* card) const;
    void CollectOne(CardBase* card, int foundation, std::shared_ptr<bool> landed);
    bool BoardIdle();
    int ColumnOfPile(const CardBase* card) const;

    std::vector<eng::Handle<CardBase>> m_Flights;
    std::vector<eng::Handle<CardBase>> m_Shaking;
    eng::Handle<eng::GameObject> m_DragOrigin;  // the pile the dragged card left
    int m_DragOriginColumn = -1;
    bool m_DragReleased = false;
    bool m_DragFromWaste = false;  // the dragged card was the waste's top card
    bool m_Subscribed = false;
    bool m_Collecting = false;
    eng::Handle<CardBase> m_BufferedTap;
    FoundationLedger m_FoundationLedger;
};
