// PQCardLibraryManager: the deal, the stock and the waste. The board's piles and
// queries are in game/cards/PQCardLibraryManager.cpp.
#include <algorithm>

#include "game/cards/CardBase.h"
#include "game/cards/CardIdentity.h"
#include "game/cards/CardMotion.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/deal/DealPlan.h"
#include "game/deal/DeckRandom.h"
#include "game/deal/PQGameDifficultyManager.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/state/GameStatus.h"
#include "platform/core/Log.h"
#include "progress/skins/PQCardSkinManager.h"

using eng::GameObject;
using eng::Vec2;

namespace {

constexpr float kDealCardPause = 0.01f;
constexpr float kDealColumnPause = 0.02f;
constexpr float kDrawSquash = 0.05f;
constexpr float kDrawMove = 0.1f;
constexpr float kFanShift = 0.3f;
constexpr float kThreeGroupGap = 0.05f;
constexpr float kThreeMove = 0.05f;
constexpr float kThreeFlip = 0.03f;
constexpr float kThreeOlderShift = 0.16f;

// Turns a world distance back into layout units, in which kDealSpeed is given, so a deal takes
// equally long at every screen ratio. A distance of 1000 units at speed 2000 takes 0.5 s.
float LayoutDistance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) / GameStatus::ScreenRatio(); }

}  // namespace

std::vector<std::string> PQCardLibraryManager::GenerateDeck() { return CardIdentity::CanonicalDeck(); }

void PQCardLibraryManager::Shuffle(std::vector<std::string>& list) { DeckRandom::Shuffle(list); }

void PQCardLibraryManager::RefillFaces() {
    PQCardSkinManager* skins = PQCardSkinManager::instance();
    // Must run before cards are created, because each card looks up its face in cardFaces when it
    // is first enabled.
    cardFaces = skins->FaceSet(skins->m_SkinCardType);
}

void PQCardLibraryManager::OnInit() {
    // A board still holding cards (a new game without leaving the last one) is cleared
    // first, so a deal always starts from an empty board.
    ClearAllCards();
    topHasFlag = {};
    RefillFaces();
    // Keeps a pointer to the manager's own list, not a copy, so the templates that ComposeDeal
    // removes are gone for the following games too.
    m_difficulCardList = &PQGameDifficultyManager::instance().GetDifficultyCardList(PQGameConst::Simple);
    m_IsAssignm = true;
    PlayCards();
}

// Records the plan in two forms: m_CardOrderList holds the order as dealt, for DealAgain, while
// bottoms and deck are the working lists. A full deal leaves 24 names in the stock, so _trips
// starts at 23, the index of the last name, which is drawn first.
void PQCardLibraryManager::ApplyPlan(const DealPlan& plan) {
    GenerationNum = plan.templateIndex;
    m_CardOrderList.clear();
    for (const auto& column : plan.columns) m_CardOrderList.insert(m_CardOrderList.end(), column.begin(), column.end());
    m_CardOrderList.insert(m_CardOrderList.end(), plan.stock.begin(), plan.stock.end());
    bottoms = plan.columns;
    deck = plan.stock;
    _trips = static_cast<int>(deck.size()) - 1;
}

void PQCardLibraryManager::PlayCards() {
    for (auto& column : bottoms) column.clear();
    if (!IsBound()) {
        eng::Log::Error("PlayCards: the board slots are not bound");
        return;
    }
    // ComposeDeal needs a list it can change; this one stays empty and so leads to a shuffle.
    static std::vector<std::string> noTemplates;
    ApplyPlan(ComposeDeal(m_difficulCardList ? *m_difficulCardList : noTemplates));
    StartDeal();
}

void PQCardLibraryManager::DealAgain(const std::vector<std::string>& dealt) {
    ClearAllCards();
    topHasFlag = {};
    RefillFaces();
    for (auto& column : bottoms) column.clear();
    if (!IsBound()) {
        eng::Log::Error("DealAgain: the board slots are not bound");
        return;
    }
    // The plan copies the names before ApplyPlan clears m_CardOrderList, so that very list may be
    // passed in. It must not be deck or a column of bottoms, as those are already emptied above.
    // GenerationNum becomes -1, since no template was drawn.
    ApplyPlan(PlanFromTemplate(dealt));
    StartDeal();
}

void PQCardLibraryManager::StartDeal() {
    // Set before the routine starts, so the stock refuses draws and recycling from the first
    // moment of the deal.
    m_Dealing = true;
    m_DealRoutine = StartRoutine(DealAnimation(m_Epoch));
    GameCoreServices::PlaySound(PQGameDefine::recycling);
}

// Lays the cards out one at a time and opens the top ones at the end. The pauses add up to 0.44 s
// for 28 cards: 28 of 0.01 s, seven of 0.02 s after the columns and a last one of 0.02 s. Each
// card's flight runs on its own beside them.
eng::Routine PQCardLibraryManager::DealAnimation(int epoch) {
    for (int column = 0; column < kColumns; ++column) {
        float offset = 0;
        // A copy, because the routine is suspended between cards and bottoms may be emptied
        // meanwhile.
        const std::vector<std::string> names = bottoms[column];
        for (const std::string& name : names) {
            // Looked up again for each card, as a slot may have died during the pause.
            GameObject* slot = ColumnSlot(column);
            GameObject* button = DeckButton();
            if (!slot || !button) co_return;
            // The card belongs to its column from the start and only its position begins at the
            // stock button. Queries such as ColumnCards therefore see it while it still flies.
            CardBase* card = CreateCard(name, slot, button->position(), false);
            if (card) {
                card->row = column;
                card->SetTouchable(false);
                // Each card lies one dealt offset lower than the one before; the seventh of the
                // last column lies 6 * 32 = 192 layout units below its slot.
                const Vec2 target = slot->position() - Vec2{0, offset};
                const Vec2 from = card->gameObject()->position();
                CardMotion::Move(card->gameObject(), target, LayoutDistance(from, target) / kDealSpeed);
            }
            offset += DealtOffset();
            co_await eng::WaitSeconds{kDealCardPause};
        }
        co_await eng::WaitSeconds{kDealColumnPause};
    }
    co_await eng::WaitSeconds{kDealColumnPause};
    // If the board was cleared during the wait, the cards and the dealing flag now belong to
    // another deal and must not be touched.
    if (epoch != m_Epoch) co_return;
    FlipDealtTops();
    m_Dealing = false;
    m_DealRoutine = 0;
    GameStatus::SetState(GameState::GamePlay);
    // A name dealt to a column never stays in the stock as well.
    for (const auto& column : bottoms) {
        for (const std::string& name : column) std::erase(deck, name);
    }
    // Erasing names may have shortened the stock, so the draw index is set to its last name again.
    _trips = static_cast<int>(deck.size()) - 1;
}

void PQCardLibraryManager::FlipDealtTops() {
    for (int column = 0; column < kColumns; ++column) {
        CardBase* topCard = ColumnTop(column);
        if (!topCard) continue;
        // Face up at once, as play begins now: a game saved while the turn is still
        // showing must not keep these cards face down.
        topCard->SetFaceUp(true);
        topCard->SetTouchable(true);
        GameObject* object = topCard->gameObject();
        // A handle is used because the card may be gone by the time the first half of the turn
        // ends.
        eng::Handle<CardBase> handle(topCard);
        CardMotion::Scale(object, {0, 1}, kRevealHalfSeconds, [handle] {
            if (CardBase* card = handle.Get()) CardMotion::Scale(card->gameObject(), {1, 1}, kRevealHalfSeconds);
        });
    }
}

// --- stock and waste --------------------------------------------------------------

CardBase* PQCardLibraryManager::DrawOneObject() {
    // The stock must not be empty: the clamp needs an upper bound of at least 0, and the callers
    // check this. The index normally points at the last name.
    const int index = std::clamp(_trips, 0, static_cast<int>(deck.size()) - 1);
    const std::string name = deck[static_cast<std::size_t>(index)];
    GameObject* button = DeckButton();
    CardBase* card = CreateCard(name, button, button->position(), true);
    // The name leaves the stock even when no card could be made, so the loop in DealThreeFromDeck
    // always comes to an end.
    deck.erase(deck.begin() + index);
    _trips -= 1;
    if (!card) return nullptr;
    // A drawn card takes no taps until the caller allows it. Its handle and its name are added
    // together, which keeps the two waste lists in step.
    card->SetTouchable(false);
    m_discardPileObjList.push_back(card);
    discardPile.push_back(name);
    return card;
}

// Slides the waste cards to their fan places and lets only the top one take taps. With includeTop
// false the top card is left alone entirely, because the caller animates it and decides when it
// can be tapped.
void PQCardLibraryManager::LayOutWaste(bool includeTop, float seconds) {
    const std::vector<CardBase*> waste = WasteCards();
    const int count = static_cast<int>(waste.size());
    for (int i = 0; i < count; ++i) {
        const int fromTop = count - 1 - i;
        if (fromTop == 0 && !includeTop) continue;
        CardBase* card = waste[static_cast<std::size_t>(i)];
        card->SetTouchable(fromTop == 0);
        GameObject* object = card->gameObject();
        const Vec2 target{WasteFanX(fromTop), 0};
        // A card at rest in its place needs nothing. One that is still animating may only be
        // passing through, so it is sent there anew.
        if (object->localPosition() == target && !CardMotion::IsAnimating(object)) continue;
        CardMotion::Kill(object);
        // Kill leaves a card as it was, perhaps squashed to no width in the middle of its turn, so
        // the full scale is put back.
        object->SetLocalScale({1, 1});
        CardMotion::LocalMove(object, target, seconds);
    }
}

bool PQCardLibraryManager::DealFromDeck() {
    if (m_Dealing || deck.empty() || !DeckButton()) return false;
    CardBase* card = DrawOneObject();
    if (card) {
        GameObject* object = card->gameObject();
        eng::Handle<CardBase> handle(card);
        const Vec2 fan{WasteFanX(0), 0};
        // The card is squashed by 0.05 s and full again at 0.1 s, while its slide runs from 0.05 s
        // to 0.15 s.
        CardMotion::Scale(object, {0, 1}, kDrawSquash);
        CardMotion::LocalMove(object, fan, kDrawMove, {}, kDrawSquash);
        CardMotion::Scale(object, {1, 1}, kDrawSquash, [handle, this] {
            CardBase* drawn = handle.Get();
            // Another draw may have covered this card in the meantime; only the card still on top
            // becomes tappable.
            if (drawn && WasteTop() == drawn) drawn->SetTouchable(true);
        }, kDrawSquash);
    }
    LayOutWaste(false, kFanShift);
    return true;
}

bool PQCardLibraryManager::DealThreeFromDeck() {
    if (m_Dealing || deck.empty() || !DeckButton()) return false;
    std::vector<CardBase*> drawn;
    // Takes what is left when the stock holds fewer than three names.
    while (drawn.size() < 3 && !deck.empty()) {
        if (CardBase* card = DrawOneObject()) drawn.push_back(card);
    }
    const int n = static_cast<int>(drawn.size());
    for (int k = 0; k < n; ++k) {
        GameObject* object = drawn[static_cast<std::size_t>(k)]->gameObject();
        const float start = kThreeGroupGap * static_cast<float>(k);
        // The last card drawn lies on top, nearest the stock. Three cards go to -258, -208 and
        // -158; two go to -208 and -158.
        const Vec2 target{-(xOffset + kFanStep * static_cast<float>(n - 1 - k)), 0};
        // Each card starts 0.05 s after the one before and turns in two halves of 0.015 s.
        CardMotion::Scale(object, {0, 1}, kThreeFlip * 0.5f, {}, start);
        CardMotion::LocalMove(object, target, kThreeMove, {}, start);
        CardMotion::Scale(object, {1, 1}, kThreeFlip * 0.5f, {}, start + kThreeFlip * 0.5f);
    }
    if (n > 0) drawn.back()->SetTouchable(true);
    // The cards under the new group keep the fan: when fewer than three were drawn, the
    // newest older cards fill the places the group left free, the rest close up behind.
    const std::vector<CardBase*> waste = WasteCards();
    const int count = static_cast<int>(waste.size());
    const int older = count - n;
    for (int i = 0; i < older; ++i) {
        CardBase* card = waste[static_cast<std::size_t>(i)];
        card->SetTouchable(false);
        // Places are counted over the whole waste. After a draw of two, the newest older card is
        // two below the top and goes to -258; after a draw of three, every older card does.
        const Vec2 target{WasteFanX(count - 1 - i), 0};
        if (card->gameObject()->localPosition() == target && !CardMotion::IsAnimating(card->gameObject())) continue;
        CardMotion::Kill(card->gameObject());
        card->gameObject()->SetLocalScale({1, 1});
        CardMotion::LocalMove(card->gameObject(), target, kThreeOlderShift);
    }
    return true;
}

bool PQCardLibraryManager::RestackTopDeck() {
    if (m_Dealing || !deck.empty()) return false;
    // Reversed, so the oldest waste card ends up last and is drawn first: a waste of A, B, C
    // becomes a stock of C, B, A, and the next pass brings A, B, C again.
    deck.assign(discardPile.rbegin(), discardPile.rend());
    discardPile.clear();
    // Stock cards exist as names only, so the objects go; drawing makes new ones.
    for (CardBase* card : WasteCards()) {
        CardMotion::Kill(card->gameObject());
        eng::Destroy(card->gameObject());
    }
    m_discardPileObjList.clear();
    _trips = static_cast<int>(deck.size()) - 1;
    return true;
}

// Takes a card out of the waste lists without moving or destroying its object. A card that is not
// in the waste changes nothing.
void PQCardLibraryManager::RemoveFromDeck(CardBase* cardToRemove) {
    const auto found = std::find(m_discardPileObjList.begin(), m_discardPileObjList.end(), cardToRemove);
    if (!cardToRemove || found == m_discardPileObjList.end()) return;
    GameCoreServices::Breadcrumb("RemoveFromDeck 1");
    const auto name = std::find(discardPile.begin(), discardPile.end(), cardToRemove->gameObject()->name());
    if (name != discardPile.end()) discardPile.erase(name);
    GameCoreServices::Breadcrumb("RemoveFromDeck 2");
    m_discardPileObjList.erase(found);
    GameCoreServices::Breadcrumb("RemoveFromDeck 3");
    // The card below is now the top one: it slides to the first place and can be tapped.
    LayOutWaste(true, kFanShift);
    GameCoreServices::Breadcrumb("RemoveFromDeck 4");
}

// Puts a card back on top of the waste lists only; its parent and its position are up to the
// caller.
void PQCardLibraryManager::AddInDeck(CardBase* cardBase) {
    if (!cardBase) return;
    m_discardPileObjList.push_back(cardBase);
    discardPile.push_back(CardIdentity::NameOf(cardBase->suit, cardBase->value));
    // The card's own flight back belongs to undo; the cards under it make room.
    LayOutWaste(false, kFanShift);
}

// Empties stock and waste and hands all their cards to the caller as objects: the waste first,
// oldest to newest, then a new face-up card for each stock name. The new ones lie at the stock
// button and are entered in no list.
std::vector<CardBase*> PQCardLibraryManager::GetAllCardsFromDeck() {
    std::vector<CardBase*> cards = WasteCards();
    if (GameObject* button = DeckButton()) {
        for (const std::string& name : deck) {
            if (CardBase* card = CreateCard(name, button, button->position(), true)) cards.push_back(card);
        }
    }
    m_discardPileObjList.clear();
    deck.clear();
    // The waste names go with their objects, so the waste never lists cards it lacks.
    discardPile.clear();
    // One less than the size of the stock, which is now empty.
    _trips = -1;
    return cards;
}
