/*
 * Gives a scene object its card identity, parsed from the object's name, and passes taps and drags
 * on to the game. OnEnable hooks the button to OnCardBtnClick, which either broadcasts an event or
 * calls the ICardInput set through SetInput. Drags become begin, move and end events tied together
 * by m_DragRaised. Awake must run before OnEnable, which uses the button found there.
 */
#include "game/cards/CardBase.h"


#include "framework/events/EventSystem.h"
#include "game/cards/CardIdentity.h"
#include "game/cards/ICardInput.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "game/state/GameStatus.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using Framework::EventSystem;

void CardBase::Awake() {
    m_CardIcon = gameObject()->GetComponent<eng::Image>();
    m_CardBtn = gameObject()->GetComponent<eng::Button>();
    SetTouchable(false);
}

void CardBase::OnEnable() {
    // A second enable must not add another click listener, or one tap would run OnCardBtnClick
    // twice.
    if (m_Connected) return;
    m_Connected = true;
    ReadIdentityFromName();
    if (eng::Button* button = m_CardBtn.Get()) {
        // The listener holds a handle instead of a raw pointer, so a click after the card is gone
        // does nothing.
        eng::Handle<CardBase> self(this);
        button->onClick.Add([self] {
            if (CardBase* card = self.Get()) card->OnCardBtnClick();
        });
    }
}

void CardBase::ReadIdentityFromName() {
    if (!gameObject()->CompareTag(kCardTag)) return;
    const std::string& name = gameObject()->name();
    if (name.empty()) return;
    // "H12" gives suit "H" and rank text "12", so value becomes 12. The suit is stored first and
    // changes even when the rank is rejected.
    suit = name.substr(0, 1);
    const std::string rankText = name.substr(1);
    if (const auto rank = CardIdentity::ParseRank(rankText)) {
        value = *rank;
    } else {
        eng::Log::Error("Invalid card value: " + rankText);
    }
}

std::string CardBase::CardName() const {
    if (IsJoker) return CardIdentity::kJokerName;
    return CardIdentity::NameOf(suit, value);
}

bool CardBase::IsRed() const { return CardIdentity::IsRed(suit); }

void CardBase::SetTouchable(bool on) {
    if (eng::Image* icon = m_CardIcon.Get()) icon->SetRaycastTarget(on);
}

bool CardBase::touchable() const {
    const eng::Image* icon = m_CardIcon.Get();
    return icon && icon->raycastTarget();
}

void CardBase::SetFaceUp(bool up) { faceUp = up; }

ICardInput* CardBase::Input() { return dynamic_cast<ICardInput*>(s_Input.Get()); }

void CardBase::OnCardBtnClick() {
    ICardInput* player = Input();
    if (!player) return;
    // While input is blocked, a tap on a face-up card in play is handed over for buffering; other
    // taps are dropped.
    if (player->IsInputBlocked()) {
        if (faceUp && GameStatus::State() == GameState::GamePlay) player->BufferTap(this);
        return;
    }
    const bool inPlay = GameStatus::State() == GameState::GamePlay;
    if (IsJoker) {
        // The joker's own tap is refused outside play like any other card's.
        if (!inPlay) return;
        // A joker with a card linked above it only shakes; a bare one raises the same click event
        // as an ordinary card.
        if (nextCard) {
            player->ShakeCard(this, false);
        } else {
            EventSystem::Broadcast(PQEventDefine::CardClickEvent, this);
        }
        return;
    }
    if (!faceUp || !inPlay) return;
    if (!IsAce()) {
        EventSystem::Broadcast(PQEventDefine::CardClickEvent, this);
        return;
    }
    player->TapAce(this);
}

bool CardBase::LiesOnWaste() const {
    const eng::GameObject* parent = gameObject()->parent();
    return parent && parent->CompareTag(PQGameDefine::Deck);
}

bool CardBase::TakesDragInput() const {
    // Of the waste only the top card may be dragged.
    return faceUp && GameStatus::State() == GameState::GamePlay &&
           (!LiesOnWaste() || PQCardLibraryManager::instance()->WasteTop() == this);
}

void CardBase::OnBeginDrag(eng::PointerEventData& /*eventData*/) {
    if (!TakesDragInput()) return;
    m_DragRaised = true;
    EventSystem::Broadcast(PQEventDefine::PointerEnterCard, this);
}

void CardBase::OnDrag(eng::PointerEventData& eventData) {
    // Asked again on each move: once play stops, moves are no longer passed on, but the drag stays
    // raised.
    if (!m_DragRaised || !TakesDragInput()) return;
    EventSystem::Broadcast(PQEventDefine::PointerinCard, eventData);
}

void CardBase::OnEndDrag(eng::PointerEventData& /*eventData*/) {
    // Tests the flag alone, because the game state may have changed since the start. A drag
    // refused at its start ends without an event.
    if (!m_DragRaised) return;
    m_DragRaised = false;
    EventSystem::Broadcast(PQEventDefine::PointerExitCard, this);
}

void CardBase::ReadFields(eng::FieldReader& fields) { fields.Read("m_MoveSpeed", m_MoveSpeed); }
