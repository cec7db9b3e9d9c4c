/*
 * Keeps a stack of card states and plays it backwards: a move pushes an entry before it starts, a
 * press pops the newest, and the card's links and reservation are mended before the player object
 * flies it home. A press tests the stock before the history, so a player with no units left is
 * offered more even when there is nothing to take back. Recording an entry brightens the button,
 * and clearing the history dims it.
 */
#include "game/props/UndoProp.h"

#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/rules/PQGamePlayer.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/tables/StaticDataProcess.h"

using Framework::EventHandler;
using Framework::EventSystem;

namespace {

// One owner registers two handlers, so each needs its own name, the same in OnAwake and OnClear.
constexpr const char* kReplayHandler = "ClearHistory.RePlay";
constexpr const char* kClearHandler = "ClearHistory";
constexpr std::size_t kHistoryReserve = 256;

// Dereferenced without a test: usable only while a card manager exists.
PQCardLibraryManager& Board() { return *PQCardLibraryManager::instance(); }

}  // namespace

int UndoProp::StockCount() const { return PQLocalDataManager::instance().UndoPropNum(); }
void UndoProp::SetStockCount(int count) { PQLocalDataManager::instance().SetUndoPropNum(count); }
int UndoProp::RequestEvent() const { return PQEventDefine::PQAddUndoProp; }

void UndoProp::OnAwake() {
    PropBase::OnAwake();
    isuseing = false;
    // A game rarely makes more moves than this; recording then allocates nothing.
    m_CardHistory.reserve(kHistoryReserve);
    // From here on the move controller can record its moves through this object. The player must
    // already exist, as the pointer is used untested.
    PQGamePlayer::instance()->m_UndoProp = this;
    eng::Log::Info("==========Onwake");
    if (m_Listening) return;
    m_Listening = true;
    EventSystem::Register(PQEventDefine::PQRePlayGame,
                          EventHandler::Bind(this, kReplayHandler, [this](const std::any&) { ClearHistory(); }));
    EventSystem::Register(PQEventDefine::PQClearHistory,
                          EventHandler::Bind(this, kClearHandler, [this](const std::any&) { ClearHistory(); }));
}

void UndoProp::OnClear() {
    PropBase::OnClear();
    isuseing = false;
    if (!m_Listening) return;
    m_Listening = false;
    EventSystem::Cancel(PQEventDefine::PQRePlayGame, EventHandler::Bind(this, kReplayHandler, [](const std::any&) {}));
    EventSystem::Cancel(PQEventDefine::PQClearHistory, EventHandler::Bind(this, kClearHandler, [](const std::any&) {}));
}

void UndoProp::SetButtonAlpha(float alpha) {
    eng::Button* button = m_PropBtn.Get();
    if (!button) return;
    for (eng::Image* image : button->gameObject()->GetComponentsInChildren<eng::Image>(true)) {
        // The button's own hit area stays invisible.
        if (image->gameObject() == button->gameObject()) continue;
        image->SetAlpha(alpha);
    }
}

// Must run before the move changes any pile or link, since all but a drag's starting point is read
// from the card as it lies now.
void UndoProp::SaveCardState(CardBase* card, bool posflag, float x, float y, float /*z*/) {
    if (!card) return;
    PQCardLibraryManager& board = Board();
    CardState state;
    state.Card = card;
    if (posflag) {
        state.OriginalPosition = {x, y};
        // A dragged card is off its pile by now, so the drag's own origin names where it came
        // from; the card's current pile serves only when no origin is set.
        eng::GameObject* origin = PQGamePlayer::instance()->dragOrigin();
        state.OriginalParent = origin ? origin : board.PileOf(card);
    } else {
        state.OriginalPosition = card->gameObject()->position();
        state.OriginalParent = board.PileOf(card);
    }
    state.BeforeCard = card->beforeCard;
    // Kept beside the handle because a handle that is empty later could also mean that the card
    // below has died. False marks the lowest card of a face-up run, whose return must turn the
    // revealed card down again.
    state.HadBeforeCard = bool(card->beforeCard);
    state.NextCard = card->nextCard;
    m_CardHistory.push_back(state);
    SetButtonAlpha(1.0f);
}

void UndoProp::OnUndoPropClick() {
    if (PlayerInfoData::instance().gameiswin || isuseing) return;
    eng::Log::Info("==========OnUndoPropClick" + std::to_string(m_CardHistory.size()));
    if (RequestMoreIfEmpty()) return;
    if (m_CardHistory.empty() || BoardRefusesProps()) return;
    isuseing = true;
    // The guard runs on time, not on the flight: it opens after 0.35 s while the card flies for
    // 0.4 s. For the remainder BoardRefusesProps turns presses away as long as the player is busy.
    StartRoutine(ReleaseGuardLater());
    RevertCard();
    PlayUseSound();
}

eng::Routine UndoProp::ReleaseGuardLater() {
    co_await eng::WaitSeconds{kGuardSeconds};
    isuseing = false;
}

void UndoProp::RevertCard() {
    if (m_CardHistory.empty()) return;
    lastState = m_CardHistory.back();
    // Popped before the tests below, so an entry that cannot be played is dropped without costing
    // a unit and the next press reaches the one before it. lastState is a copy and stays valid.
    m_CardHistory.pop_back();
    CardBase* card = lastState.Card.Get();
    // Its card has gone (the joker set aside, the board cleared): the entry is dropped.
    if (!card || card->gameObject()->isDestroying()) return;
    if (!lastState.OriginalParent) {
        eng::Log::Warning("an undo entry's pile is gone: " + card->gameObject()->name());
        return;
    }
    SpendOne();
    ReturnCard(card, lastState);
    StaticDataProcess::instance().IsUseUndo = true;
    // SpendOne saved before the undo mark was set; this save comes after it.
    PQLocalDataManager::instance().SaveData();
}

// An origin that is neither a column nor a foundation is taken to be the waste.
void UndoProp::ReturnCard(CardBase* card, const CardState& state) {
    PQCardLibraryManager& board = Board();
    eng::GameObject* origin = state.OriginalParent.Get();
    const int column = board.ColumnIndexOf(origin);
    const int foundation = board.FoundationIndexOf(origin);
    // A foundation that this card leaves empty is no longer spoken for.
    if (const int from = board.FoundationIndexOf(board.PileOf(card)); from >= 0 && from != foundation) {
        // The card still counts in the pile it leaves, so a size of 1 means it is the last one. An
        // ace lying alone frees the foundation; a two taken off its ace leaves the flag set.
        if (board.FoundationCards(from).size() <= 1) board.topHasFlag[from] = false;
    }
    // The card below it now loses its upper link.
    if (CardBase* below = card->beforeCard.Get(); below && below->nextCard == card) below->nextCard.Reset();
    // Both ends of the old link are now cut. nextCard is left alone, so the run lying on this card
    // stays linked to it.
    card->beforeCard.Reset();
    PileRef to = PileRef::Waste();
    if (column >= 0) {
        // The lowest face-up card of its column lay on the card its move revealed.
        if (!state.HadBeforeCard) board.FlipCardAnimation(column);
        card->row = column;
        to = PileRef::Column(column);
    } else if (foundation >= 0) {
        to = PileRef::Foundation(foundation);
    } else {
        board.AddInDeck(card);
    }
    // Comes last, because the reservation test above needs the card still lying in the pile it
    // leaves.
    PQGamePlayer::instance()->FlyToPile(card, to, kFlightSeconds);
}

void UndoProp::ClearHistory() {
    m_CardHistory.clear();
    lastState = {};
    SetButtonAlpha(kDimmedAlpha);
}

// Replaces whatever history there was. The last element of the list is the first to be undone.
void UndoProp::RestoreHistory(std::vector<CardState> history) {
    m_CardHistory = std::move(history);
    lastState = {};
    SetButtonAlpha(m_CardHistory.empty() ? kDimmedAlpha : 1.0f);
}
