/*
 * Picks cards by the wand rules, strikes and displays each in turn, then flies them to their piles
 * one after another. FindAndRemoveCards chooses and holds the cards and starts StrikeRoutine,
 * which drives the animation by timed waits and ends in MoveFrom, a chain where each landing
 * starts the next flight. Everything shares m_FoundCards and isProcessing, which blocks further
 * taps until Finish. The board epoch taken at the start is compared after each wait, so a changed
 * board ends the sequence early.
 */
#include "game/props/MagicProp.h"

#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/CardMotion.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/rules/BoardSnapshot.h"
#include "game/rules/KlondikeRules.h"
#include "game/rules/PQGamePlayer.h"
#include "game/state/GameStatus.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "progress/playerdata/PQLocalDataManager.h"

namespace {

PQCardLibraryManager& Board() { return *PQCardLibraryManager::instance(); }

}  // namespace

int MagicProp::StockCount() const { return PQLocalDataManager::instance().MagicPropNum(); }
void MagicProp::SetStockCount(int count) { PQLocalDataManager::instance().SetMagicPropNum(count); }
int MagicProp::RequestEvent() const { return PQEventDefine::PQAddMagicProp; }

void MagicProp::OnAwake() {
    PropBase::OnAwake();
    m_MaskIconObj = gameObject()->FindDescendant("m_MaskIconObj");
    if (eng::GameObject* stick = gameObject()->FindDescendant("m_StickIconObj")) {
        m_StickIconObj = stick->GetComponent<eng::Image>();
    }
    m_EndPostion_1 = gameObject()->FindDescendant("m_EndPostion_1");
    m_EndPostion_2 = gameObject()->FindDescendant("m_EndPostion_2");
    if (eng::GameObject* mask = m_MaskIconObj.Get()) mask->SetActive(false);
    if (eng::Image* stick = m_StickIconObj.Get()) stick->SetAlpha(0);
    isProcessing = false;
}

void MagicProp::OnClear() {
    PropBase::OnClear();
    // Without this reset, a wand interrupted by a clear would go on ignoring taps.
    isProcessing = false;
    isAnimator = false;
}

void MagicProp::OnMagicWandClick() {
    if (PlayerInfoData::instance().gameiswin || isProcessing) return;
    if (RequestMoreIfEmpty()) return;
    if (BoardRefusesProps()) return;
    // Set before the search, because the search clears it again when it finds nothing. Setting it
    // afterwards would leave the wand blocked.
    isProcessing = true;
    FindAndRemoveCards();
    PlayUseSound();
    Framework::EventSystem::Broadcast(PQEventDefine::PQClearHistory);
    SpendOne();
}

std::vector<MagicProp::FoundCard> MagicProp::ChooseCards() {
    std::vector<FoundCard> chosen;
    const BoardSnapshot snapshot = BoardSnapshot::Read(Board());
    for (const RulesMove& pick : KlondikeRules::WandPicks(snapshot.board())) {
        // A pick whose card cannot be found on the live board is left out.
        if (CardBase* card = snapshot.CardOf(pick.card)) chosen.push_back({card, pick.to});
    }
    return chosen;
}

bool MagicProp::FindAndRemoveCards() {
    PQCardLibraryManager& board = Board();
    m_FaceDownCards.clear();
    for (CardBase* card : board.GetFaceDownCards()) m_FaceDownCards.emplace_back(card);
    m_AnyFoundation = false;
    IsOneEndPostion = false;
    m_FoundCards = ChooseCards();
    PQGamePlayer* player = PQGamePlayer::instance();
    for (const FoundCard& found : m_FoundCards) {
        // An ace's empty foundation is spoken for from now on.
        if (found.to.IsFoundation()) {
            board.topHasFlag[found.to.index] = true;
            m_AnyFoundation = true;
        }
        // Each hold is ended by ReleaseCard, either just before the card's flight or in Finish
        // when the sequence is cut short.
        player->HoldCard(found.card.Get());
    }
    if (m_FoundCards.empty()) {
        eng::Log::Warning(kNothingFound);
        isProcessing = false;
        return false;
    }
    StartRoutine(StrikeRoutine(board.boardEpoch()));
    return true;
}

eng::Routine MagicProp::StrikeRoutine(int epoch) {
    for (const FoundCard& found : m_FoundCards) {
        // Other code runs during each wait, so the board may have changed since the cards were
        // chosen. Leaving the loop leads to the check below, which calls Finish.
        if (Board().boardEpoch() != epoch) break;
        CardBase* card = found.card.Get();
        if (!card) continue;
        Strike(card);
        // The sum of the delays and durations set up in Strike: fade in, swing up, swing down. If
        // a stroke's timing changes there, this wait must follow.
        co_await eng::WaitSeconds{kWandFadeInSeconds + kWandUpSeconds + kWandDownSeconds};
        if (Board().boardEpoch() != epoch) break;
        // The handle is read again, as the card may have died during the wait.
        if (CardBase* struck = found.card.Get()) ShowChosen(struck);
        co_await eng::WaitSeconds{kNextStrikeSeconds};
    }
    if (Board().boardEpoch() != epoch) {
        Finish();
        co_return;
    }
    co_await eng::WaitSeconds{kShowSeconds};
    if (Board().boardEpoch() != epoch) {
        Finish();
        co_return;
    }
    MoveFoundCards();
}

void MagicProp::LayMaskUnderMovingCards() {
    eng::GameObject* mask = m_MaskIconObj.Get();
    eng::GameObject* layer = Board().cardMoveTrans.Get();
    // Once the overlay shares the layer's parent this returns early, so the rearrangement is done
    // on the first stroke and not repeated.
    if (!mask || !layer || !layer->parent() || mask->parent() == layer->parent()) return;
    // The overlay dims the whole table, with the chosen cards shown above it; it moves
    // under the card move layer at the first stroke.
    mask->SetParent(layer->parent(), false);
    mask->SetStretch(true);
    mask->SetLocalPosition({0, 0});
    mask->SetSiblingIndex(layer->siblingIndex());
    // The wand strikes above the overlay.
    if (eng::Image* stick = m_StickIconObj.Get()) {
        stick->gameObject()->SetParent(layer->parent(), true);
        // The layer's index is read afresh, because inserting the overlay may have shifted it.
        stick->gameObject()->SetSiblingIndex(layer->siblingIndex());
    }
}

void MagicProp::Strike(CardBase* card) {
    LayMaskUnderMovingCards();
    if (eng::GameObject* mask = m_MaskIconObj.Get()) mask->SetActive(true);
    eng::Image* stick = m_StickIconObj.Get();
    if (!stick) return;
    eng::GameObject* wand = stick->gameObject();
    // Rotation is tweened on the object and the fade on its image, so both are stopped. Otherwise
    // the previous stroke's fade-out could fight the new fade-in.
    eng::TweenManager::Instance().KillTweensOf(wand);
    eng::TweenManager::Instance().KillTweensOf(stick);
    const eng::Vec2 at = card->gameObject()->position();
    wand->SetPosition(at - eng::Vec2{kWandReach * GameStatus::ScreenRatio(), 0});
    wand->SetLocalRotation(0);
    stick->SetAlpha(0);
    eng::Tweens::Fade(stick, 1, kWandFadeInSeconds);
    isAnimator = true;
    // The two swings are sequenced by delay alone: the first starts when the fade-in ends, the
    // second after the fade-in and upswing together.
    eng::Tweens::LocalRotate(wand, kWandAngle, kWandUpSeconds).SetDelay(kWandFadeInSeconds);
    eng::Tweens::LocalRotate(wand, -kWandAngle, kWandDownSeconds).SetDelay(kWandFadeInSeconds + kWandUpSeconds);
}

void MagicProp::ShowChosen(CardBase* card) {
    if (eng::Image* stick = m_StickIconObj.Get()) eng::Tweens::Fade(stick, 0, kWandFadeOutSeconds);
    eng::GameObject* object = card->gameObject();
    if (eng::GameObject* layer = Board().cardMoveTrans.Get()) object->SetParent(layer, true);
    object->SetLocalScale({kShownScale, kShownScale});
    // The first chosen card waits at the second display point, the second at the first.
    eng::GameObject* point = IsOneEndPostion ? m_EndPostion_1.Get() : m_EndPostion_2.Get();
    // Without a display point the card stays where it is.
    object->SetPosition(point ? point->position() : object->position());
    card->SetFaceUp(true);
    // It is shown, not playable: it takes touch again once it lies on its pile.
    card->SetTouchable(false);
    isAnimator = false;
    // Stays set until the next search resets it, so a card after the second would also use the
    // first display point.
    IsOneEndPostion = true;
}

void MagicProp::MoveFoundCards() { MoveFrom(0, Board().boardEpoch()); }

// The chosen cards go one after the other, so the second lands on a pile that already
// holds the first wherever the two share one.
void MagicProp::MoveFrom(std::size_t index, int epoch) {
    if (Board().boardEpoch() != epoch) {
        Finish();
        return;
    }
    if (index >= m_FoundCards.size()) {
        // By now each card was released before its flight, so the list is emptied and Finish has
        // nothing left to release.
        m_FoundCards.clear();
        AdjustBottomColumns();
        Finish();
        Board().CheckAllBottomCardsFaceUp();
        // Only a card sent to a foundation can have completed the game here, so other picks skip
        // the check.
        if (m_AnyFoundation) Board().CheckForGameEnd();
        return;
    }
    // A copy, because the list can be cleared while the card is in flight.
    const FoundCard found = m_FoundCards[index];
    CardBase* card = found.card.Get();
    if (!card) {
        // A card that has died is passed over: if index 0 is gone, the chain goes straight on to
        // index 1.
        MoveFrom(index + 1, epoch);
        return;
    }
    PQGamePlayer* player = PQGamePlayer::instance();
    player->ReleaseCard(card);
    // The lower card's link is cut only if it still points at this card; otherwise a link to some
    // other card would be lost.
    if (CardBase* below = card->beforeCard.Get(); below && below->nextCard == card) below->nextCard.Reset();
    card->beforeCard.Reset();
    card->nextCard.Reset();
    // The landing callback may run after this component is gone. The handle is tested before
    // MoveFrom touches any member; the lines before it use only the landed card and the player.
    eng::Handle<eng::Component> alive(this);
    player->FlyToPile(card, found.to, kFlightSeconds, [this, alive, index, epoch, to = found.to](CardBase* landed) {
        landed->gameObject()->SetLocalScale({1, 1});
        landed->SetTouchable(true);
        if (to.IsFoundation()) PQGamePlayer::instance()->PlayEffects(landed);
        if (alive) MoveFrom(index + 1, epoch);
    });
    // Shrinks the card from its display size during the flight; the landing callback then sets the
    // exact scale.
    CardMotion::Scale(card->gameObject(), {1, 1}, kFlightSeconds);
}

// Ends both a completed and an interrupted run. After an interruption the list may still hold
// cards, and they are released here so that none stays held.
void MagicProp::Finish() {
    for (const FoundCard& found : m_FoundCards) {
        if (CardBase* card = found.card.Get()) PQGamePlayer::instance()->ReleaseCard(card);
    }
    m_FoundCards.clear();
    isProcessing = false;
    isAnimator = false;
    if (eng::GameObject* mask = m_MaskIconObj.Get()) mask->SetActive(false);
}

void MagicProp::AdjustBottomColumns() {
    PQCardLibraryManager& board = Board();
    for (int c = 0; c < PQCardLibraryManager::kColumns; ++c) {
        eng::GameObject* slot = board.ColumnSlot(c);
        if (!slot) continue;
        eng::Vec2 at = slot->position();
        const CardBase* below = nullptr;
        for (CardBase* card : board.ColumnCards(c)) {
            // The step depends on the card beneath. With two face-down cards followed by two
            // face-up ones, the fourth lies two dealt offsets and one run offset below the slot.
            if (below) at -= eng::Vec2{0, below->faceUp ? board.RunOffset() : board.DealtOffset()};
            eng::GameObject* object = card->gameObject();
            if (object->position() != at) {
                // Any motion still running is stopped first, so that two movements do not pull the
                // card to different places. Cards already in place are left alone.
                CardMotion::Kill(object);
                CardMotion::Move(object, at, kLayoutSeconds);
            }
            below = card;
        }
    }
}
