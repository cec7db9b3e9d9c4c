// PQGamePlayer: drag and drop. A face-up column card or a foundation's top card is
// picked up with its run, follows the pointer on the card move layer and, on release,
// goes onto the nearest face-up column top that takes it (kings and the joker also into
// a near empty column) or flies back to the pile it came from.
#include "game/cards/CardBase.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/state/GameStatus.h"
#include "game/state/PlayerInfoData.h"
#include "game/state/GameCoreServices.h"
#include "game/defines/PQGameDefine.h"
#include "game/rules/BoardSnapshot.h"
#include "game/rules/PQGamePlayer.h"
#include "platform/core/Log.h"
#include "platform/render/CanvasGroup.h"

using eng::GameObject;
using eng::Vec2;

namespace {

// Divides screen distance by the screen ratio, so the drop reaches mean the same on every screen:
// at a ratio of 2, points 240 apart are 120 layout units apart.
float LayoutDistance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) / GameStatus::ScreenRatio(); }

Vec2 PositionOf(const CardBase* card) { return card->gameObject()->position(); }

}  // namespace

// Starts a drag: checks that nothing else is moving, remembers where the card came from, then
// lifts it onto the move layer. What is stored here decides at release where the card may go and
// how it gets home.
void PQGamePlayer::OnPointerEnterCard(CardBase* card) {
    // Shakes are finished and the move flag refreshed first, because the test below relies on that
    // flag being current.
    CompleteShakes();
    RefreshCardMoveFlag();
    if (PlayerInfoData::instance().isCardMove) return;
    // One drag at a time, and only of a card that may be picked up (the waste's top
    // card included: it goes where a drop takes it, counted as its tap would be).
    if (selectedCard || m_Collecting || !card || !CanPickUp(card)) return;
    if (!TakesMoves()) return;
    PQCardLibraryManager& board = Board();
    selectedCard = card;
    eng::Log::Info("selectedCard:" + card->gameObject()->name());
    // A face-down card stays selected but is not lifted. The origin remains empty, which is how
    // OnPointerExitCard recognises this case.
    if (!card->faceUp) return;
    // The origin has to be read before the card is re-parented to the move layer, since afterwards
    // its parent no longer tells the pile.
    m_DragOrigin = board.PileOf(card);
    m_DragOriginColumn = board.ColumnIndexOf(m_DragOrigin.Get());
    m_DragReleased = false;
    ResetCardParentByNextCard(card, card->gameObject(), card->row);
    m_DragFromWaste = board.LiesOnWaste(card);
    // A waste card leaves the waste while it is held, so that draws and turn-overs
    // meanwhile neither lay it out nor take it.
    if (m_DragFromWaste) board.RemoveFromDeck(card);
    // Only the lower card's link is cut. The dragged card keeps beforeCard, which the release
    // compares with its target to recognise a drop on its own place.
    if (CardBase* below = card->beforeCard.Get(); below && below->nextCard == card) below->nextCard.Reset();
    // Raycasts of the group stay off during the drag; OnPointerExitCard turns them on again.
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(false);
    if (GameObject* layer = board.cardMoveTrans.Get()) card->gameObject()->SetParent(layer, true);
    // The pick-up position is kept for RecordDropUndo, which puts a waste card back there while
    // its move is recorded.
    m_MoveCardPos = card->gameObject()->position();
    isKingCard = card->IsKing();
}

void PQGamePlayer::OnPointerinCard(const eng::PointerEventData& eventData) {
    // After the release the flight owns the card's position, so late pointer events must not shift
    // it.
    if (PlayerInfoData::instance().isCardMove || m_DragReleased) return;
    CardBase* card = selectedCard.Get();
    if (!card || !card->faceUp) return;
    // Another finger's drag does not move this card.
    if (GameObject* dragged = eventData.pointerDrag.Get(); dragged && dragged != card->gameObject()) return;
    GameObject* object = card->gameObject();
    // Pointer movement is in screen pixels and the local position in layout units: a delta of 30
    // at a ratio of 1.5 moves the card by 20.
    object->SetLocalPosition(object->localPosition() + eventData.delta / GameStatus::ScreenRatio());
}

void PQGamePlayer::OnPointerExitCard(CardBase* card) {
    CardBase* selected = selectedCard.Get();
    // A second release of the same drag is ignored, and so is the release of another card. A null
    // card ends whichever drag is running.
    if (!selected || m_DragReleased || (card && card != selected)) return;
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(true);
    if (!m_DragOrigin) {
        // The card was never lifted (it was face down): nothing to put back.
        selectedCard.Reset();
        return;
    }
    HandleCardDragRelease(selected);
}

// Decides where a released card goes, in a fixed order: home if something else is moving, then a
// near foundation, then the separate rules for kings and the joker, then the nearest column card.
// Each way out starts a flight, and its landing ends the drag through FinishDrag.
void PQGamePlayer::HandleCardDragRelease(CardBase* draggedCard) {
    if (!draggedCard) return;
    m_DragReleased = true;
    PQCardLibraryManager& board = Board();
    const int fromFoundation = board.FoundationIndexOf(m_DragOrigin.Get());
    const int fromColumn = m_DragOriginColumn;
    if (fromFoundation >= 0) {
        // It has been up there, so it has had its foundation points.
        m_FoundationLedger.FirstArrival(BoardSnapshot::ValueOf(*draggedCard));
        DetachFromBelow(draggedCard);
        draggedCard->nextCard.Reset();
        // The foundation counts as left from here on; ResetCardPosition raises the flag again if
        // the card flies back.
        board.topHasFlag[fromFoundation] = false;
    }
    // Another card still flying (an undo, a prop) keeps its destination: this one goes home.
    RefreshCardMoveFlag();
    if (!m_Flights.empty() || PlayerInfoData::instance().isCardMove) {
        ResetCardPosition(draggedCard);
        return;
    }
    const Vec2 position = PositionOf(draggedCard);
    // Tells the board that the origin column has lost its card. The column is a copy, because
    // FinishDrag resets the member; a card from the waste or a foundation has -1 and reveals
    // nothing.
    const auto reveal = [&board, fromColumn] {
        if (fromColumn >= 0) board.OnCardMoved(fromColumn);
    };
    const RulesCard value = BoardSnapshot::ValueOf(*draggedCard);
    // A lone card let go over a foundation that takes it goes there, as its tap would.
    if (const int foundation = FoundationNear(draggedCard);
        foundation >= 0 && fromFoundation < 0 && !draggedCard->nextCard &&
        KlondikeRules::FoundationAccepts(BoardSnapshot::Read(board).board(), foundation, value)) {
        PlaceCardOnFoundation(draggedCard, foundation);
        reveal();
        CountDrop(MoveKind::DropOnFoundation, draggedCard);
        return;
    }
    // A waste card counts as the tap that would have sent it.
    const MoveKind ontoCard = m_DragFromWaste ? MoveKind::TapToColumn : MoveKind::DropOnCard;
    // Put down where it was picked up is no move: it goes back without counting.
    const auto isOwnPlace = [this, draggedCard](const CardBase* target, int emptyColumn) {
        // A card from the waste or a foundation has no origin column, so no drop of it counts as
        // its own place. For a king lifted alone from column 3, empty column 3 is its own place
        // and it goes home uncounted.
        if (m_DragOriginColumn < 0) return false;
        if (target) return target == draggedCard->beforeCard.Get();
        return emptyColumn == m_DragOriginColumn;
    };
    // Both branches end here, so a king is never tried on another card, not even on a joker.
    if (draggedCard->IsKing()) {
        const int empty = FindNearestEmptyBottom(draggedCard);
        // The nearest empty column must be closer than 200 layout units. Only that one is tried:
        // if it is the king's own, a farther empty column is not considered.
        if (empty >= 0 && LayoutDistance(position, board.ColumnSlot(empty)->position()) < kKingDropReach &&
            !isOwnPlace(nullptr, empty)) {
            PlaceCardInEmptyBottom(draggedCard, empty);
            reveal();
            CountDrop(MoveKind::DropInEmptyColumn, draggedCard);
        } else {
            ResetCardPosition(draggedCard);
        }
        return;
    }
    CardBase* target = FindNearestCard(draggedCard);
    const int empty = FindNearestEmptyBottom(draggedCard);
    if (draggedCard->IsJoker && target && empty >= 0) {
        // With both a card and an empty column to choose from, a joker that carries a run goes
        // back instead of being placed.
        if (draggedCard->nextCard) {
            ResetCardPosition(draggedCard);
            return;
        }
        // Both distances are unscaled, so they compare directly. A joker 80 from the empty column
        // and 130 from the card takes the column; at equal distances it goes on to the card test
        // below.
        if (Vec2::Distance(position, board.ColumnSlot(empty)->position()) < Vec2::Distance(position, PositionOf(target))) {
            if (isOwnPlace(nullptr, empty)) {
                ResetCardPosition(draggedCard);
                return;
            }
            PlaceCardInEmptyBottom(draggedCard, empty);
            reveal();
            CountDrop(MoveKind::DropInEmptyColumn, draggedCard);
            return;
        }
    }
    // The target is given here, so the -1 for the column is not looked at.
    if (target && CanPlaceCard(draggedCard, target) && !isOwnPlace(target, -1)) {
        PlaceCard(draggedCard, target);
        reveal();
        CountDrop(ontoCard, draggedCard);
        return;
    }
    ResetCardPosition(draggedCard);
}

// Compares the dragged card with the face-up top of each column. It does not ask whether that card
// accepts the drop, so when the nearest refuses, the caller sends the card home rather than trying
// the next nearest. Null means no column has a face-up top.
CardBase* PQGamePlayer::FindNearestCard(const CardBase* draggedCard) const {
    const PQCardLibraryManager& board = Board();
    CardBase* nearest = nullptr;
    float best = 0;
    for (int column = 0; column < PQCardLibraryManager::kColumns; ++column) {
        CardBase* topCard = board.ColumnTop(column);
        if (!topCard || !topCard->faceUp) continue;
        const float distance = Vec2::Distance(PositionOf(draggedCard), PositionOf(topCard));
        // The first candidate is taken whatever its distance, as best means nothing until then. On
        // a tie the lower column stays.
        if (!nearest || distance < best) {
            nearest = topCard;
            best = distance;
        }
    }
    return nearest;
}

int PQGamePlayer::FindNearestEmptyBottom(const CardBase* draggedCard) const {
    const PQCardLibraryManager& board = Board();
    int nearest = -1;
    float best = 0;
    for (int column = 0; column < PQCardLibraryManager::kColumns; ++column) {
        const GameObject* slot = board.ColumnSlot(column);
        if (!slot || board.ColumnTop(column)) continue;
        const float distance = Vec2::Distance(PositionOf(draggedCard), slot->position());
        if (nearest < 0 || distance < best) {
            nearest = column;
            best = distance;
        }
    }
    return nearest;
}

// A target that already has a card on it is refused before the rules are asked, since laying
// another there would break its chain.
bool PQGamePlayer::CanPlaceCard(const CardBase* draggedCard, const CardBase* targetCard) const {
    if (!draggedCard || !targetCard || targetCard->nextCard) return false;
    return KlondikeRules::DropOnCardAccepts(BoardSnapshot::ValueOf(*draggedCard), BoardSnapshot::ValueOf(*targetCard));
}

int PQGamePlayer::FoundationNear(const CardBase* card) const {
    int nearest = -1;
    // Starting from the reach makes it the limit as well: slots at 90 and 70 give the one at 70,
    // while a slot at exactly 120 is missed.
    float best = kFoundationDropReach;
    for (int f = 0; f < PQCardLibraryManager::kFoundations; ++f) {
        const GameObject* slot = Board().FoundationSlot(f);
        if (!slot) continue;
        const float distance = LayoutDistance(PositionOf(card), slot->position());
        if (distance < best) {
            nearest = f;
            best = distance;
        }
    }
    return nearest;
}

void PQGamePlayer::PlaceCardOnFoundation(CardBase* draggedCard, int foundation) {
    // The undo entry comes first, before the foundation flag and the card's parent change.
    RecordDropUndo(draggedCard);
    PQCardLibraryManager& board = Board();
    // Raised at take-off, so the foundation already counts as occupied while the card is in the
    // air.
    board.topHasFlag[foundation] = true;
    GameCoreServices::PlaySound(PQGameDefine::arrangement);
    const Vec2 destination = board.FoundationSlot(foundation)->position();
    Fly(draggedCard, destination, FlightSeconds(PositionOf(draggedCard), destination),
        [this, foundation](CardBase* card) {
            // The card is laid down and the drag closed before the end check, so a win is not
            // judged with this card still held.
            LandOnFoundation(card, foundation, false);
            FinishDrag(card);
            PlayEffects(card);
            Board().CheckForGameEnd();
        });
}

void PQGamePlayer::RecordDropUndo(CardBase* draggedCard) {
    if (!m_DragFromWaste) {
        RecordUndo(draggedCard, true);
        return;
    }
    // A waste card's entry is its tap's: the card is laid back on the waste for the
    // record, then flies from there.
    if (GameObject* waste = m_DragOrigin.Get()) {
        GameObject* object = draggedCard->gameObject();
        const Vec2 at = object->position();
        // The parent and position are borrowed for the record only. The card then returns to where
        // it was let go, so that its flight starts under the pointer; Fly moves it to the move
        // layer afterwards.
        object->SetParent(waste, true);
        object->SetPosition(m_MoveCardPos);
        RecordUndo(draggedCard, false);
        object->SetPosition(at);
    }
}

// Flies a waste card back to the first fan position and puts it on the waste's list again, undoing
// the removal made at pick-up. The list must get it back here, or the card would be missing from
// later draws.
void PQGamePlayer::ReturnToWaste(CardBase* draggedCard) {
    GameObject* waste = m_DragOrigin.Get();
    if (!waste) return;
    const Vec2 destination = waste->TransformPoint({Board().WasteFanX(0), 0});
    Fly(draggedCard, destination, FlightSeconds(PositionOf(draggedCard), destination), [this](CardBase* card) {
        // The origin is looked up again, because the pile may have gone during the flight.
        // FinishDrag clears it and so has to come last.
        if (GameObject* pile = m_DragOrigin.Get()) {
            card->gameObject()->SetParent(pile, true);
            card->gameObject()->SetLocalPosition({Board().WasteFanX(0), 0});
            Board().AddInDeck(card);
            card->SetTouchable(true);
        }
        FinishDrag(card);
    });
}

// Ends a drag after its landing. Until this runs, selectedCard keeps new drags from starting, so
// every landing of a dragged card must reach it, and must have finished with the origin fields by
// then.
void PQGamePlayer::FinishDrag(CardBase* card) {
    m_DragFromWaste = false;
    if (selectedCard == card) selectedCard.Reset();
    m_DragReleased = false;
    m_DragOrigin.Reset();
    m_DragOriginColumn = -1;
}

void PQGamePlayer::PlaceCard(CardBase* draggedCard, CardBase* targetCard) {
    RecordDropUndo(draggedCard);
    // Done after the undo entry, so the record is made before the joker takes its suit from the
    // card.
    if (targetCard->IsJoker) SetJokerSuitFor(targetCard, draggedCard);
    const int column = ColumnOfPile(targetCard);
    const Vec2 destination = Board().RestingPointOn(column, targetCard);
    // A handle, because the target could die during the flight; the landing then receives null
    // instead of a stale pointer.
    eng::Handle<CardBase> expected(targetCard);
    Fly(draggedCard, destination, FlightSeconds(PositionOf(draggedCard), destination),
        [this, column, expected](CardBase* card) {
            LandOnColumn(card, column, expected.Get());
            FinishDrag(card);
        });
}

void PQGamePlayer::PlaceCardInEmptyBottom(CardBase* draggedCard, int emptyBottom) {
    RecordDropUndo(draggedCard);
    const Vec2 destination = Board().ColumnSlot(emptyBottom)->position();
    Fly(draggedCard, destination, FlightSeconds(PositionOf(draggedCard), destination),
        [this, emptyBottom](CardBase* card) {
            LandOnColumn(card, emptyBottom, nullptr);
            FinishDrag(card);
        });
}

// Sends the card back to the pile it left, without counting a move or recording an undo.
// Foundation, waste and column origins each need their own landing.
void PQGamePlayer::ResetCardPosition(CardBase* draggedCard) {
    PQCardLibraryManager& board = Board();
    const int foundation = board.FoundationIndexOf(m_DragOrigin.Get());
    if (foundation >= 0) {
        draggedCard->nextCard.Reset();
        const Vec2 destination = board.FoundationSlot(foundation)->position();
        Fly(draggedCard, destination, FlightSeconds(PositionOf(draggedCard), destination),
            [this, foundation](CardBase* card) {
                // Restores the flag that the release lowered when the card came off this
                // foundation.
                Board().topHasFlag[foundation] = true;
                LandOnFoundation(card, foundation, card->IsAce());
                FinishDrag(card);
            });
        return;
    }
    if (m_DragFromWaste) {
        ReturnToWaste(draggedCard);
        return;
    }
    const int column = m_DragOriginColumn >= 0 ? m_DragOriginColumn : draggedCard->row;
    // The dragged card hangs on the move layer by now, so the column's top is the card it lay on,
    // or null when it was the last one.
    CardBase* below = board.ColumnTop(column);
    const Vec2 destination = board.RestingPointOn(column, below);
    eng::Handle<CardBase> expected(below);
    Fly(draggedCard, destination, FlightSeconds(PositionOf(draggedCard), destination),
        [this, column, expected](CardBase* card) {
            LandOnColumn(card, column, expected.Get());
            FinishDrag(card);
        });
}
