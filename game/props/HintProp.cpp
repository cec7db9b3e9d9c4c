/*
 * Spends one hint and shows a possible move without changing the board. The click handler runs its
 * refusal checks, pays, then has GetHintCard search a snapshot of the board and leave the
 * destination in m_TargetPostion. HighlightCard reads that field, so it has to follow a successful
 * search.
 */
#include "game/props/HintProp.h"

#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/CardMotion.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/rules/BoardSnapshot.h"
#include "game/rules/KlondikeRules.h"
#include "game/state/PlayerInfoData.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "progress/playerdata/PQLocalDataManager.h"

namespace {

constexpr eng::Color kBlinkColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace

int HintProp::StockCount() const { return PQLocalDataManager::instance().HintPropNum(); }
void HintProp::SetStockCount(int count) { PQLocalDataManager::instance().SetHintPropNum(count); }
int HintProp::RequestEvent() const { return PQEventDefine::PQAddHintProp; }

void HintProp::OnHintPropClick() {
    if (PlayerInfoData::instance().gameiswin) return;
    // Asked before the board's own refusal, so an empty supply is dealt with even while the board
    // would refuse props.
    if (RequestMoreIfEmpty()) return;
    if (BoardRefusesProps()) return;
    SpendOne();
    if (CardBase* card = GetHintCard()) {
        HighlightCard(card);
    } else {
        Framework::EventSystem::Broadcast(PQEventDefine::PQHighlightHint);
    }
    PlayUseSound();
}

CardBase* HintProp::GetHintCard() {
    PQCardLibraryManager& board = *PQCardLibraryManager::instance();
    // Refilled on each search as a record of the face-up cards; the move itself is chosen from the
    // snapshot.
    m_UsableCardList.clear();
    for (CardBase* card : board.GetFaceUpCardsFromBottom()) m_UsableCardList.emplace_back(card);
    const BoardSnapshot snapshot = BoardSnapshot::Read(board);
    const std::optional<RulesMove> hint = KlondikeRules::Hint(snapshot.board());
    if (!hint) return nullptr;
    if (hint->to.IsFoundation()) {
        m_TargetPostion = board.FoundationSlot(hint->to.index)->position();
    } else {
        // A column target is the place a card would take on top of the column's present top card,
        // not the slot's own position.
        m_TargetPostion = board.RestingPointOn(hint->to.index, board.ColumnTop(hint->to.index));
    }
    return snapshot.CardOf(hint->card);
}

void HintProp::HighlightCard(CardBase* card) {
    if (!card) return;
    if (eng::Image* icon = card->m_CardIcon.Get()) {
        // Four yoyo legs, an even number, so the blink ends on the colour it began with.
        eng::Tweens::ColorTo(icon, kBlinkColour, kBlinkSeconds).SetLoops(kBlinkLoops, eng::LoopType::Yoyo);
    }
    // A picture of the card, not a second card: it takes no input and no card name.
    eng::GameObject* layer = PQCardLibraryManager::instance()->cardMoveTrans.Get();
    const eng::GameObject* object = card->gameObject();
    eng::GameObject* ghost = eng::GameObject::Create(kGhostName, layer ? layer : object->parent());
    ghost->SetSize(object->size());
    ghost->SetLocalScale(object->localScale());
    ghost->SetPosition(object->position());
    auto* picture = ghost->AddComponent<eng::Image>();
    if (const eng::Image* icon = card->m_CardIcon.Get()) picture->SetSprite(icon->sprite());
    picture->SetRaycastTarget(false);
    // The glide ends half a second later, and the picture may have been destroyed by then. The
    // handle reads as null in that case, where a raw pointer would dangle.
    eng::Handle<eng::GameObject> glide(ghost);
    CardMotion::Move(ghost, m_TargetPostion, kGlideSeconds, [glide] {
        if (eng::GameObject* arrived = glide.Get()) eng::Destroy(arrived);
    });
}
