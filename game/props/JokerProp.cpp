/*
 * Adds one wild card to a fixed column, once per game. The click handler checks everything that
 * can refuse the tap, spends the prop, creates the card above the button and hands it to
 * PQGamePlayer to fly. The static flag PQGameConst::IsJoker carries the once-per-game rule.
 */
#include "game/props/JokerProp.h"

#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/rules/PQGamePlayer.h"
#include "game/state/GameStatus.h"
#include "game/state/PlayerInfoData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "progress/playerdata/PQLocalDataManager.h"

int JokerProp::StockCount() const { return PQLocalDataManager::instance().JokerPropNum(); }
void JokerProp::SetStockCount(int count) { PQLocalDataManager::instance().SetJokerPropNum(count); }
int JokerProp::RequestEvent() const { return PQEventDefine::PQAddJokerProp; }

void JokerProp::OnAwake() {
    PropBase::OnAwake();
    // The flag is static and outlives this component, so it is reset here. Restoring a saved game
    // writes the same flag from its record.
    PQGameConst::IsJoker = false;
}

void JokerProp::OnJokerPropClick() {
    if (PlayerInfoData::instance().gameiswin) return;
    if (RequestMoreIfEmpty()) return;
    // One joker per game.
    if (PQGameConst::IsJoker || BoardRefusesProps()) return;
    // Checked before paying, because AddJokerCardToBottom gives up without this slot.
    if (!PQCardLibraryManager::instance()->ColumnSlot(kJokerColumn)) return;
    SpendOne();
    AddJokerCardToBottom();
    Framework::EventSystem::Broadcast(PQEventDefine::PQClearHistory);
    PlayUseSound();
}

CardBase* JokerProp::AddJokerCardToBottom() {
    PQCardLibraryManager& board = *PQCardLibraryManager::instance();
    eng::GameObject* slot = board.ColumnSlot(kJokerColumn);
    if (!slot) return nullptr;
    const eng::GameObject* from = m_PropBtn ? m_PropBtn->gameObject() : gameObject();
    // The rise scales with the screen: at a ratio of 0.5 the joker starts 100 units above the
    // button.
    const eng::Vec2 start = from->position() + eng::Vec2{0, kRiseAboveButton * GameStatus::ScreenRatio()};
    // Made on the move layer: column 0's top is the card it will lie on.
    eng::GameObject* layer = board.cardMoveTrans.Get();
    CardBase* joker = board.CreateCard(kJokerName, layer ? layer : slot, start, true);
    if (!joker) return nullptr;
    joker->gameObject()->SetLocalScale({1, 1});
    joker->row = kJokerColumn;
    joker->IsJoker = true;
    joker->SetFaceUp(true);
    joker->SetTouchable(true);
    // Set only once the card exists, so a failed creation does not use up the game's one joker.
    PQGameConst::IsJoker = true;
    // It flies like any card, so input waits for it and it lands linked on the top card.
    PQGamePlayer::instance()->FlyToPile(joker, PileRef::Column(kJokerColumn), kGlideSeconds);
    return joker;
}
