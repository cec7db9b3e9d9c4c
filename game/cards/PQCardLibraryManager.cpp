/*
 * Reads the piles straight from the scene tree: the cards of a column or foundation are found by
 * walking down from its slot, so a reparented card changes pile without any list to update. The
 * waste alone also keeps lists, one of handles and one of names. Slots must be bound first; until
 * then the queries return null, -1 or empty lists. A reveal changes the card's state at once,
 * animates it afterwards and then checks whether the whole tableau is open. Clearing the board
 * raises m_Epoch, by which a running deal can tell that its board is gone.
 */
#include "game/cards/PQCardLibraryManager.h"

#include <charconv>

#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/CardIdentity.h"
#include "game/cards/CardMotion.h"
#include "game/cards/CardUpdateSprite.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameDefine.h"
#include "game/state/GameStatus.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using eng::GameObject;
using eng::Vec2;
using Framework::EventSystem;

namespace {

// Used for the built-in card only; a card from a layout brings its own size.
constexpr Vec2 kCardSize{140, 196};

// The whole name must be a number: "6" gives 6, while "6a", " 6" and an empty name give -1. A
// minus sign is accepted by from_chars, so callers check the range as well.
int SlotNumber(const GameObject* slot) {
    if (!slot) return -1;
    const std::string& name = slot->name();
    int value = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size()) return -1;
    return value;
}

// Adds a card before the cards beneath it in the tree, because a run hangs as children of its
// lowest card. A slot holding A, with B as a child of A, gives A, B, so back() of the result is
// the top card. An object being destroyed is skipped together with everything under it.
void CollectCards(const GameObject* object, std::vector<CardBase*>& found) {
    for (const auto& child : object->children()) {
        if (child->isDestroying()) continue;
        if (CardBase* card = child->GetComponent<CardBase>()) found.push_back(card);
        CollectCards(child.get(), found);
    }
}

// Tests the object itself before its children, so the root passed to BindBoardUnder may be a slot
// too.
void FindTagged(GameObject* object, std::string_view tag, std::vector<GameObject*>& found) {
    if (object->CompareTag(tag)) found.push_back(object);
    for (const auto& child : object->children()) FindTagged(child.get(), tag, found);
}

// Squashes the card to nothing and back, turning it over at the middle.
void SquashAndBack(CardBase* card, float halfSeconds) {
    // The completion holds a plain pointer, which relies on CardMotion dropping the completion of
    // an object that has died. The width ends at 1 whatever it was before; the height keeps its
    // value.
    GameObject* object = card->gameObject();
    const Vec2 scale = object->localScale();
    CardMotion::Scale(object, {0, scale.y}, halfSeconds, [object, scale, halfSeconds] {
        CardMotion::Scale(object, {1, scale.y}, halfSeconds);
    });
}

}  // namespace

// --- binding ----------------------------------------------------------------------

void PQCardLibraryManager::BindBoard(const PQBoardSlots& slots) {
    for (int i = 0; i < kColumns; ++i) bottomPos[i] = slots.columns[i];
    for (int i = 0; i < kFoundations; ++i) topPos[i] = slots.foundations[i];
    deckButton = slots.deckButton;
    cardMoveTrans = slots.cardMoveTrans;
    // The handle type needs a non-const object, but CardTemplate hands the prefab out as const
    // again.
    cardPrefab = const_cast<GameObject*>(slots.cardPrefab);
}

bool PQCardLibraryManager::BindBoardUnder(GameObject* root, const GameObject* prefab) {
    if (!root) return false;
    PQBoardSlots slots;
    slots.cardPrefab = prefab;
    std::vector<GameObject*> found;
    FindTagged(root, PQGameDefine::Battom, found);
    for (GameObject* slot : found) {
        const int index = SlotNumber(slot);
        // When two slots carry the same number, the one found later wins. Slots with other names
        // or numbers are ignored.
        if (index >= 0 && index < kColumns) slots.columns[index] = slot;
    }
    found.clear();
    FindTagged(root, PQGameDefine::Top, found);
    for (GameObject* slot : found) {
        const int index = SlotNumber(slot);
        if (index >= 0 && index < kFoundations) slots.foundations[index] = slot;
    }
    found.clear();
    FindTagged(root, PQGameDefine::Deck, found);
    if (!found.empty()) slots.deckButton = found.front();
    slots.cardMoveTrans = root->name() == kMoveLayerName ? root : root->FindDescendant(kMoveLayerName);
    // Every slot is overwritten, so one that was not found under this root ends up unbound even if
    // an earlier root had supplied it.
    BindBoard(slots);
    if (!IsBound()) eng::Log::Error("board slots missing under " + root->Path());
    return IsBound();
}

bool PQCardLibraryManager::IsBound() const {
    for (const auto& slot : bottomPos) {
        if (!slot) return false;
    }
    for (const auto& slot : topPos) {
        if (!slot) return false;
    }
    return deckButton && cardMoveTrans;
}

// --- queries ----------------------------------------------------------------------

GameObject* PQCardLibraryManager::ColumnSlot(int index) const {
    return index >= 0 && index < kColumns ? bottomPos[index].Get() : nullptr;
}

GameObject* PQCardLibraryManager::FoundationSlot(int index) const {
    return index >= 0 && index < kFoundations ? topPos[index].Get() : nullptr;
}

std::vector<CardBase*> PQCardLibraryManager::CardsUnder(const GameObject* slot) const {
    std::vector<CardBase*> found;
    if (slot) CollectCards(slot, found);
    return found;
}

std::vector<CardBase*> PQCardLibraryManager::ColumnCards(int index) const { return CardsUnder(ColumnSlot(index)); }

std::vector<CardBase*> PQCardLibraryManager::FoundationCards(int index) const {
    return CardsUnder(FoundationSlot(index));
}

CardBase* PQCardLibraryManager::ColumnTop(int index) const {
    const auto cards = ColumnCards(index);
    return cards.empty() ? nullptr : cards.back();
}

CardBase* PQCardLibraryManager::FoundationTop(int index) const {
    const auto cards = FoundationCards(index);
    return cards.empty() ? nullptr : cards.back();
}

std::vector<CardBase*> PQCardLibraryManager::WasteCards() const {
    std::vector<CardBase*> cards;
    // The handles are in drawing order, oldest first, so back() is the top of the waste. Handles
    // whose card is gone or being destroyed are passed over but stay in the list.
    for (const auto& handle : m_discardPileObjList) {
        CardBase* card = handle.Get();
        if (card && !card->gameObject()->isDestroying()) cards.push_back(card);
    }
    return cards;
}

CardBase* PQCardLibraryManager::WasteTop() const {
    const auto cards = WasteCards();
    return cards.empty() ? nullptr : cards.back();
}

std::vector<CardBase*> PQCardLibraryManager::MovingCards() const {
    std::vector<CardBase*> cards;
    const GameObject* layer = cardMoveTrans.Get();
    if (!layer) return cards;
    for (const auto& child : layer->children()) {
        if (child->isDestroying()) continue;
        if (CardBase* card = child->GetComponent<CardBase>()) cards.push_back(card);
    }
    return cards;
}

int PQCardLibraryManager::ColumnIndexOf(const GameObject* slot) const {
    for (int i = 0; i < kColumns; ++i) {
        // A bound slot answers with the number in its name; its place in the array is used only
        // when the name is not a number. Null never matches, even while some slots are unbound.
        if (slot && bottomPos[i].Get() == slot) return SlotNumber(slot) >= 0 ? SlotNumber(slot) : i;
    }
    return -1;
}

int PQCardLibraryManager::FoundationIndexOf(const GameObject* slot) const {
    for (int i = 0; i < kFoundations; ++i) {
        if (slot && topPos[i].Get() == slot) return SlotNumber(slot) >= 0 ? SlotNumber(slot) : i;
    }
    return -1;
}

GameObject* PQCardLibraryManager::PileOf(const CardBase* card) const {
    if (!card) return nullptr;
    // Climbs from the card's parent, since a card inside a run has other cards between itself and
    // the slot. Reaching the move layer means the card is dragged or flying and lies in no pile.
    for (GameObject* o = card->gameObject()->parent(); o; o = o->parent()) {
        if (ColumnIndexOf(o) >= 0 || FoundationIndexOf(o) >= 0 || o == DeckButton()) return o;
        if (o == cardMoveTrans.Get()) return nullptr;
    }
    return nullptr;
}

bool PQCardLibraryManager::LiesOnWaste(const CardBase* card) const {
    // Only a direct child of the stock button counts, so a card hanging under another card does
    // not.
    return card && DeckButton() && card->gameObject()->parent() == DeckButton();
}

float PQCardLibraryManager::RunOffset() const { return kRunOffset * GameStatus::ScreenRatio(); }

float PQCardLibraryManager::DealtOffset() const { return kDealtOffset * GameStatus::ScreenRatio(); }

Vec2 PQCardLibraryManager::RestingPointOn(int column, const CardBase* below) const {
    if (!below) {
        const GameObject* slot = ColumnSlot(column);
        return slot ? slot->position() : Vec2{};
    }
    // The card below decides the gap: 70 layout units under a face-up card and 32 under a
    // face-down one, both scaled to the world. The y axis points up, so the drop is subtracted.
    const float drop = below->faceUp ? RunOffset() : DealtOffset();
    return below->gameObject()->position() - Vec2{0, drop};
}

float PQCardLibraryManager::WasteFanX(int fromTop) const {
    // With the default xOffset of 158 the top card lies at -158, the next at -208, and the third
    // and all older ones share -258.
    return -(xOffset + kFanStep * static_cast<float>(std::min(fromTop, 2)));
}

// --- pile operations --------------------------------------------------------------

void PQCardLibraryManager::OnCardMoved(int fromBottomIndex) { RevealBottomCard(fromBottomIndex); }

void PQCardLibraryManager::RevealBottomCard(int bottomIndex) {
    CardBase* topCard = ColumnTop(bottomIndex);
    // An empty column or an open top card ends the call here, so calling this after any move does
    // no harm and does not repeat the check for an open tableau.
    if (!topCard || topCard->faceUp) return;
    topCard->SetFaceUp(true);
    topCard->SetTouchable(true);
    SquashAndBack(topCard, kRevealHalfSeconds);
    // faceUp was set before the squash began, so this check already counts the card just revealed.
    CheckAllBottomCardsFaceUp();
}

// The reverse of RevealBottomCard: the top card goes face down and stops taking taps. No broadcast
// follows, as closing a card cannot open the tableau.
void PQCardLibraryManager::FlipCardAnimation(int bottomIndex) {
    CardBase* topCard = ColumnTop(bottomIndex);
    if (!topCard || !topCard->faceUp) return;
    topCard->SetFaceUp(false);
    topCard->SetTouchable(false);
    SquashAndBack(topCard, kFlipBackHalfSeconds);
}

// One face-down card in any column ends the check without a broadcast. An empty column has none
// and so passes.
void PQCardLibraryManager::CheckAllBottomCardsFaceUp() {
    for (int i = 0; i < kColumns; ++i) {
        for (const CardBase* card : ColumnCards(i)) {
            if (!card->faceUp) return;
        }
    }
    EventSystem::Broadcast(PQEventDefine::WinningGame);
}

void PQCardLibraryManager::CheckForGameEnd() {
    for (int i = 0; i < kFoundations; ++i) {
        // Counts cards only; suit and order are left to whoever lets a card onto a foundation. All
        // four piles need at least 13.
        if (static_cast<int>(FoundationCards(i).size()) < kSuitSize) return;
    }
    EventSystem::Broadcast(PQEventDefine::PQGameOverWin);
}

std::vector<CardBase*> PQCardLibraryManager::GetFaceUpCardsFromBottom() const {
    std::vector<CardBase*> cards;
    for (int i = 0; i < kColumns; ++i) {
        for (CardBase* card : ColumnCards(i)) {
            if (card->faceUp) cards.push_back(card);
        }
    }
    return cards;
}

std::vector<CardBase*> PQCardLibraryManager::GetFaceDownCards() const {
    std::vector<CardBase*> cards;
    for (int i = 0; i < kColumns; ++i) {
        const GameObject* slot = ColumnSlot(i);
        if (!slot) continue;
        // Looks at the slot's direct children only, unlike ColumnCards. The deal puts its
        // face-down cards there, while a card hanging under another card is not listed.
        for (const auto& child : slot->children()) {
            CardBase* card = child->isDestroying() ? nullptr : child->GetComponent<CardBase>();
            if (card && !card->faceUp) cards.push_back(card);
        }
    }
    return cards;
}

void PQCardLibraryManager::ClearAllCards() {
    // Raised before anything is torn down, so a callback that compares epochs finds the old board
    // gone. topHasFlag and m_CardOrderList are left as they are; OnInit and DealAgain reset the
    // flags themselves.
    ++m_Epoch;
    if (m_DealRoutine) StopRoutine(m_DealRoutine);
    m_DealRoutine = 0;
    m_Dealing = false;
    // All cards are gathered before the first one is destroyed, so the tree does not change under
    // the walk.
    std::vector<CardBase*> doomed;
    for (int i = 0; i < kColumns; ++i) {
        if (GameObject* slot = ColumnSlot(i)) CollectCards(slot, doomed);
    }
    for (int i = 0; i < kFoundations; ++i) {
        if (GameObject* slot = FoundationSlot(i)) CollectCards(slot, doomed);
    }
    // Cards in flight and the waste go too: a board left mid-move keeps no stray card.
    if (GameObject* layer = cardMoveTrans.Get()) CollectCards(layer, doomed);
    if (GameObject* button = DeckButton()) CollectCards(button, doomed);
    for (CardBase* card : doomed) {
        // Stops the animation first, so no completion call runs for a card that is about to go.
        CardMotion::Kill(card->gameObject());
        eng::Destroy(card->gameObject());
    }
    m_discardPileObjList.clear();
    discardPile.clear();
    for (auto& column : bottoms) column.clear();
    deck.clear();
    _trips = kStartTrips;
}

// --- card objects -----------------------------------------------------------------

const GameObject* PQCardLibraryManager::CardTemplate() {
    // A bound prefab comes first, then the layout from the resources, then a card built in code.
    // The built-in one is made once and kept for later calls.
    if (const GameObject* bound = cardPrefab.Get()) return bound;
    if (const GameObject* loaded = eng::Resources::LoadTemplate(kCardPrefabPath)) return loaded;
    if (!m_BuiltInPrefab) {
        // Without the layout the board still plays: a plain card of the same make-up.
        m_BuiltInPrefab = GameObject::CreateDetached("Card");
        m_BuiltInPrefab->SetTag(CardBase::kCardTag);
        m_BuiltInPrefab->SetSize(kCardSize);
        m_BuiltInPrefab->AddComponent<eng::Image>();
        m_BuiltInPrefab->AddComponent<eng::Button>()->SetTransition(eng::Selectable::Transition::None);
        m_BuiltInPrefab->AddComponent<CardBase>();
        m_BuiltInPrefab->AddComponent<CardUpdateSprite>();
    }
    return m_BuiltInPrefab.get();
}

CardBase* PQCardLibraryManager::CreateCard(const std::string& name, GameObject* parent, Vec2 worldPos, bool up) {
    if (!parent) return nullptr;
    std::unique_ptr<GameObject> copy = eng::InstantiateDetached(*CardTemplate());
    const bool joker = name == CardIdentity::kJokerName;
    // CardUpdateSprite chooses the face by object name, once, when it is first enabled. Name and
    // tag are therefore set while the copy is still detached.
    copy->SetName(name);
    copy->SetTag(joker ? CardBase::kJokerTag : CardBase::kCardTag);
    copy->SetActive(true);
    GameObject* object = copy.get();
    parent->AdoptDetachedChild(std::move(copy));
    // A world position can only be set once the parent is known, so this follows the adoption.
    object->SetPosition(worldPos);
    CardBase* card = object->GetComponent<CardBase>();
    if (!card) {
        eng::Log::Error("the card template has no CardBase");
        eng::Destroy(object);
        return nullptr;
    }
    if (joker) {
        card->IsJoker = true;
        card->suit.clear();
        card->value = 0;
    }
    card->SetFaceUp(up);
    return card;
}

void PQCardLibraryManager::OnDestroy() { m_BuiltInPrefab.reset(); }
