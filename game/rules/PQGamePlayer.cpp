/*
 * Carries out the player's card moves on the scene. A click event goes through the input checks,
 * KlondikeRules picks the pile from a snapshot of the board, and the card is recorded for undo,
 * scored and flown there; the landing callback then puts it into the pile and rebuilds its links.
 * The flight list, the shaking list, the dragged card and the busy flags decide together whether a
 * tap is played now, held for later or dropped. Update clears out cards that died and replays the
 * held tap. OnAwake has to run before click events can arrive, and OnClear takes its subscriptions
 * back.
 */
#include "game/rules/PQGamePlayer.h"

#include <algorithm>
#include <memory>

#include "framework/events/EventSystem.h"
#include "game/cards/CardBase.h"
#include "game/cards/CardIdentity.h"
#include "game/cards/CardMotion.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQEventDefine.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/state/GameStatus.h"
#include "game/state/PlayerInfoData.h"
#include "game/rules/BoardSnapshot.h"
#include "game/rules/IUndoRecorder.h"
#include "game/rules/KlondikeRules.h"
#include "platform/core/Log.h"
#include "platform/render/CanvasGroup.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

using eng::GameObject;
using eng::Vec2;
using Framework::EventHandler;
using Framework::EventSystem;

namespace {

constexpr float kShakeSeconds = 0.1f;
constexpr float kShakeStrength = 5.0f;
constexpr int kShakeVibrato = 10;
// Upper bound for walks along nextCard links, so a chain that loops ends after 64 steps instead of
// hanging the game.
constexpr int kMaxRun = 64;

PlayerInfoData& Info() { return PlayerInfoData::instance(); }

// The cast matches the exact pointer type only: a message holding a derived or const pointer gives
// nullptr, just like an empty message, so the handlers must accept null.
template <class T>
T* PayloadAs(const std::any& msg) {
    if (const auto* value = std::any_cast<T*>(&msg)) return *value;
    return nullptr;
}

struct Subscription {
    int id;
    const char* name;
};
// The order matters: OnAwake takes the handler names by index, 0 to 4, while OnClear walks the
// table as a whole. A new entry belongs at the end, with its own Register call.
constexpr Subscription kSubscriptions[] = {
    {PQEventDefine::CardClickEvent, "OnCardClickEvent"},
    {PQEventDefine::PointerEnterCard, "OnPointerEnterCard"},
    {PQEventDefine::PointerinCard, "OnPointerinCard"},
    {PQEventDefine::PointerExitCard, "OnPointerExitCard"},
    {PQEventDefine::AutoCollectCard, "MoveAllCardsToTop"},
};

}  // namespace

PQCardLibraryManager& PQGamePlayer::Board() const { return *PQCardLibraryManager::instance(); }

// --- life cycle -------------------------------------------------------------------

void PQGamePlayer::Awake() {
    MonoSingleton::Awake();
    CardBase::SetInput(this);
}

void PQGamePlayer::OnAwake() {
    CardBase::SetInput(this);
    for (GameObject* object : eng::Scene::Current().FindAll(PQGameDefine::Canvas)) {
        if (auto* group = object->GetComponent<eng::CanvasGroup>()) {
            canvasGroup = group;
            break;
        }
    }
    // Comes before the subscription guard, so a repeated OnAwake still clears the move state but
    // does not register the handlers twice.
    ResetMoveState();
    if (m_Subscribed) return;
    m_Subscribed = true;
    EventSystem::Register(PQEventDefine::CardClickEvent, EventHandler::Bind(this, kSubscriptions[0].name, [this](const std::any& msg) {
        OnCardClickEvent(PayloadAs<CardBase>(msg));
    }));
    EventSystem::Register(PQEventDefine::PointerEnterCard, EventHandler::Bind(this, kSubscriptions[1].name, [this](const std::any& msg) {
        OnPointerEnterCard(PayloadAs<CardBase>(msg));
    }));
    EventSystem::Register(PQEventDefine::PointerinCard, EventHandler::Bind(this, kSubscriptions[2].name, [this](const std::any& msg) {
        if (const auto* data = std::any_cast<eng::PointerEventData>(&msg)) OnPointerinCard(*data);
    }));
    EventSystem::Register(PQEventDefine::PointerExitCard, EventHandler::Bind(this, kSubscriptions[3].name, [this](const std::any& msg) {
        OnPointerExitCard(PayloadAs<CardBase>(msg));
    }));
    EventSystem::Register(PQEventDefine::AutoCollectCard, EventHandler::Bind(this, kSubscriptions[4].name, [this](const std::any&) {
        MoveAllCardsToTop();
    }));
}

void PQGamePlayer::OnClear() {
    if (m_Subscribed) {
        for (const Subscription& s : kSubscriptions) {
            // The handler is built anew with an empty body, so the object and the name are all it
            // shares with the registered one; the names here must stay those used in OnAwake.
            EventSystem::Cancel(s.id, EventHandler::Bind(this, s.name, [](const std::any&) {}));
        }
        m_Subscribed = false;
    }
    ResetMoveState();
}

void PQGamePlayer::OnDestroy() { OnClear(); }

// Forgets flights, shakes, the drag and the waiting tap without landing or undoing them. It also
// clears the foundation ledger, after which cards can earn their foundation points again, so it is
// not a way to cancel one move in the middle of a game.
void PQGamePlayer::ResetMoveState() {
    StopAllRoutines();
    m_Flights.clear();
    m_Shaking.clear();
    Info().isCardMove = false;
    IsAnoim = false;
    IsInDeck = false;
    selectedCard.Reset();
    m_DragOrigin.Reset();
    m_DragOriginColumn = -1;
    m_DragReleased = false;
    m_DragFromWaste = false;
    m_Collecting = false;
    m_BufferedTap.Reset();
    m_FoundationLedger.Clear();
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(true);
}

void PQGamePlayer::Update() {
    // A flight whose card died (the board was cleared under it) never lands: forget it.
    const std::size_t flights = m_Flights.size();
    std::erase_if(m_Flights, [](const eng::Handle<CardBase>& h) { return !h; });
    // The flag drops only when this sweep emptied the list; one raised while no flight was listed
    // is left alone.
    if (flights != m_Flights.size() && m_Flights.empty()) Info().isCardMove = false;
    std::erase_if(m_Shaking, [](const eng::Handle<CardBase>& h) { return !h; });
    // A shake cut short (its card was laid out anew) still puts the run back.
    std::vector<eng::Handle<CardBase>> shaking = m_Shaking;
    // Walks a copy because FinishShake erases from m_Shaking.
    for (const auto& handle : shaking) {
        if (CardBase* card = handle.Get(); card && !CardMotion::IsAnimating(card->gameObject())) FinishShake(card);
    }
    // A handle that is set but no longer resolves means the dragged card was destroyed, as opposed
    // to no drag at all. The drag is ended here, since that card can no longer finish it.
    if (!selectedCard.IsNull() && !selectedCard) {
        selectedCard.Reset();
        m_DragReleased = false;
        if (eng::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(true);
    }
    // Runs last so that the waiting tap sees the flags as this frame's clean-up left them.
    PlayBufferedTap();
}

// Holds a single tap: a later one replaces the one already waiting.
void PQGamePlayer::BufferTap(CardBase* card) {
    // Only a tap that lands during a flight waits; one during a drag or the collect is
    // simply not a tap.
    if (!card || selectedCard || m_Collecting) return;
    // A tap on a card that is flying (or rides on one) is the second half of a double
    // tap: the first tap already sent it, so it must not be sent on again when it lands.
    if (RidesAFlight(card)) return;
    m_BufferedTap = card;
}

// Climbs the scene parents, which works because a run is parented to its lead card before
// take-off. If a 9 flies with an 8 and a 7 on it, a tap on the 7 climbs to the 9 and counts as
// riding.
bool PQGamePlayer::RidesAFlight(const CardBase* card) const {
    for (const GameObject* object = card->gameObject(); object; object = object->parent()) {
        for (const auto& flight : m_Flights) {
            if (const CardBase* flying = flight.Get(); flying && flying->gameObject() == object) return true;
        }
    }
    return false;
}

void PQGamePlayer::PlayBufferedTap() {
    if (m_BufferedTap.IsNull()) return;
    // A pause or the end of the game drops the waiting tap.
    if (!m_BufferedTap || GameStatus::State() != GameState::GamePlay) {
        m_BufferedTap.Reset();
        return;
    }
    RefreshCardMoveFlag();
    // Still busy: the tap stays buffered and is tried again on the next Update.
    if (Info().isCardMove || IsAnoim || !m_Shaking.empty() || selectedCard) return;
    CardBase* card = m_BufferedTap.Get();
    // Emptied before the click is made, so that if the click has to wait once more, the newly
    // buffered tap is not wiped out.
    m_BufferedTap.Reset();
    // The tap is made again, so it is refused if it is no longer legal.
    card->OnCardBtnClick();
}

// --- state of input ---------------------------------------------------------------

void PQGamePlayer::RefreshCardMoveFlag() {
    // The same sweep as in Update, for callers that read the flag between frames: without it, a
    // card destroyed in flight would keep input blocked until the next Update.
    const std::size_t flights = m_Flights.size();
    std::erase_if(m_Flights, [](const eng::Handle<CardBase>& h) { return !h; });
    if (flights != m_Flights.size() && m_Flights.empty()) Info().isCardMove = false;
}

void PQGamePlayer::CompleteShakes() {
    std::vector<eng::Handle<CardBase>> shaking;
    // The list is emptied before the shakes are completed, so nothing a finishing shake does to
    // m_Shaking can disturb the loop.
    shaking.swap(m_Shaking);
    for (const auto& handle : shaking) {
        if (CardBase* card = handle.Get()) CardMotion::Complete(card->gameObject());
    }
}

// Not a plain query: it ends running shakes and drops dead flights first, so a shake by itself
// does not block input.
bool PQGamePlayer::IsInputBlocked() {
    CompleteShakes();
    RefreshCardMoveFlag();
    return Info().isCardMove || selectedCard || m_Collecting;
}

// Does no clean-up, so a flight whose card has died still counts as busy until the next sweep.
// Unlike IsInputBlocked, it also counts shakes and a waiting tap.
bool PQGamePlayer::IsBusy() const {
    return !m_Flights.empty() || selectedCard || m_Collecting || !m_Shaking.empty() || Info().isCardMove ||
           bool(m_BufferedTap);
}

int PQGamePlayer::flightsInProgress() const {
    return static_cast<int>(std::count_if(m_Flights.begin(), m_Flights.end(), [](const auto& h) { return bool(h); }));
}

// Sweeps dead flights first and also waits for the deal. A collect in progress or a waiting tap
// does not make it false, which is where it differs from IsBusy.
bool PQGamePlayer::BoardIdle() {
    RefreshCardMoveFlag();
    return m_Flights.empty() && !selectedCard && m_Shaking.empty() && !Info().isCardMove &&
           !Board().IsDealing();
}

// Applies the pick-up rule to the live scene rather than to a snapshot. Null gives false, and the
// tap handlers lean on that for messages that carry no card.
bool PQGamePlayer::CanPickUp(const CardBase* card) const {
    if (!card || card->gameObject()->isDestroying()) return false;
    const PQCardLibraryManager& board = Board();
    const GameObject* pile = board.PileOf(card);
    if (!pile) return false;
    if (board.ColumnIndexOf(pile) >= 0) return card->faceUp;
    if (const int f = board.FoundationIndexOf(pile); f >= 0) return board.FoundationTop(f) == card;
    return board.WasteTop() == card;
}

int PQGamePlayer::ColumnOfPile(const CardBase* card) const { return Board().ColumnIndexOf(Board().PileOf(card)); }

// --- shared move machinery --------------------------------------------------------

IUndoRecorder* PQGamePlayer::UndoRecorder() const { return dynamic_cast<IUndoRecorder*>(m_UndoProp.Get()); }

// Call it before the card is detached and flown, while it still stands where the undo has to
// return it. Without a recorder nothing is saved and the move goes on.
void PQGamePlayer::RecordUndo(CardBase* card, bool dragForm) {
    // undo entry
    IUndoRecorder* recorder = UndoRecorder();
    if (!recorder) return;
    if (dragForm) {
        recorder->SaveCardState(card, true, m_MoveCardPos.x, m_MoveCardPos.y, 0);
    } else {
        recorder->SaveCardState(card, false, 0, 0, 0);
    }
}

float PQGamePlayer::FlightSeconds(Vec2 from, Vec2 to) const {
    return Vec2::Distance(from, to) / GameStatus::ScreenRatio() / m_MoveSpeed;
}

// Starts a flight and owns its bookkeeping: the card is listed and the flag raised before the
// motion begins, and both are undone before the landing runs. A motion already running on the card
// is completed first, so it cannot interfere with the new one.
void PQGamePlayer::Fly(CardBase* card, Vec2 target, float seconds, Landing landing) {
    GameObject* object = card->gameObject();
    CardMotion::Complete(object);
    if (GameObject* layer = Board().cardMoveTrans.Get()) object->SetParent(layer, true);
    m_Flights.push_back(card);
    Info().isCardMove = true;
    // The callback holds a handle, not the raw pointer: if the card is destroyed in the air, its
    // entry is still erased and the landing is skipped.
    eng::Handle<CardBase> handle(card);
    CardMotion::Move(object, target, seconds, [this, handle, landing = std::move(landing)] {
        std::erase(m_Flights, handle);
        RefreshCardMoveFlag();
        // RefreshCardMoveFlag reacts only to entries it removes itself, and this flight was erased
        // just above, so the flag has to be lowered here.
        if (m_Flights.empty()) Info().isCardMove = false;
        if (CardBase* landed = handle.Get()) landing(landed);
    });
}

// Moves a card and its run without undo, score or sound, which stay with the caller. The callback
// may be empty, and it runs only if a flight starts and the card survives it.
void PQGamePlayer::FlyToPile(CardBase* card, PileRef to, float seconds, std::function<void(CardBase*)> landed) {
    if (!card) return;
    PQCardLibraryManager& board = Board();
    // The run on the card travels with it.
    ResetCardParentByNextCard(card, card->gameObject(), card->row);
    const auto done = [landed = std::move(landed)](CardBase* arrived) {
        if (landed) landed(arrived);
    };
    if (to.IsColumn()) {
        CardBase* below = board.ColumnTop(to.index);
        eng::Handle<CardBase> expected(below);
        Fly(card, board.RestingPointOn(to.index, below), seconds, [this, to, expected, done](CardBase* arrived) {
            LandOnColumn(arrived, to.index, expected.Get());
            done(arrived);
        });
    } else if (to.IsFoundation()) {
        GameObject* slot = board.FoundationSlot(to.index);
        if (!slot) return;
        // Set at take-off, not on landing, so the foundation already counts as taken while the
        // card is in the air.
        board.topHasFlag[to.index] = true;
        Fly(card, slot->position(), seconds, [this, to, done](CardBase* arrived) {
            LandOnFoundation(arrived, to.index, false);
            done(arrived);
        });
    } else if (GameObject* waste = board.deckButton.Get()) {
        Fly(card, waste->TransformPoint({board.WasteFanX(0), 0}), seconds, [this, done](CardBase* arrived) {
            GameObject* object = arrived->gameObject();
            if (GameObject* pile = Board().deckButton.Get()) object->SetParent(pile, true);
            object->SetLocalPosition({Board().WasteFanX(0), 0});
            arrived->top = false;
            arrived->topId = -1;
            arrived->SetTouchable(Board().WasteTop() == arrived);
            done(arrived);
        });
    }
}

// Lists a card as if it were flying, though nothing moves, which holds back taps until
// ReleaseCard. Holds do not nest: one release removes every entry for the card.
void PQGamePlayer::HoldCard(CardBase* card) {
    if (!card) return;
    m_Flights.push_back(card);
    Info().isCardMove = true;
}

void PQGamePlayer::ReleaseCard(CardBase* card) {
    std::erase(m_Flights, eng::Handle<CardBase>(card));
    RefreshCardMoveFlag();
    if (m_Flights.empty()) Info().isCardMove = false;
}

void PQGamePlayer::DetachFromBelow(CardBase* card) {
    // The lower card's link is cut only if it still points at this card; it may have been linked
    // to another one since.
    if (CardBase* below = card->beforeCard.Get(); below && below->nextCard == card) below->nextCard.Reset();
    card->beforeCard.Reset();
}

// Gives the joker a suit of the colour opposite to the card placed on it: a red card makes it "C",
// a black one "D".
void PQGamePlayer::SetJokerSuitFor(CardBase* joker, const CardBase* placed) {
    joker->suit = placed->IsRed() ? "C" : "D";
}

// Re-parents the cards above the given one, not the card itself. Before a flight the parent is the
// card, so the run travels with it; after landing or a shake it is the column slot, so the run
// lies directly in the column again.
void PQGamePlayer::ResetCardParentByNextCard(CardBase* childcard, GameObject* parenttrans, int rowid) {
    if (!childcard || !parenttrans) return;
    int guard = 0;
    for (CardBase* card = childcard->nextCard.Get(); card && card != childcard && guard < kMaxRun;
         card = card->nextCard.Get(), ++guard) {
        card->gameObject()->SetParent(parenttrans, true);
        card->row = rowid;
    }
}

// Stacks the run downwards from the card: with a step of 40 and the card at y 300, the next ones
// go to 260 and 220. A motion still running on a card is completed first, or it would move the
// card off its place again.
void PQGamePlayer::LayRunFrom(CardBase* card) {
    const float step = Board().RunOffset();
    int guard = 0;
    for (CardBase* below = card; below && guard < kMaxRun; ++guard) {
        CardBase* above = below->nextCard.Get();
        if (!above || above == card) break;
        CardMotion::Complete(above->gameObject());
        above->gameObject()->SetPosition(below->gameObject()->position() - Vec2{0, step});
        below = above;
    }
}

void PQGamePlayer::LandOnFoundation(CardBase* card, int foundation, bool clearLinks) {
    PQCardLibraryManager& board = Board();
    GameObject* slot = board.FoundationSlot(foundation);
    if (!slot) return;
    // Read before the card is parented to the slot; afterwards the arriving card would itself be
    // the top.
    CardBase* below = board.FoundationTop(foundation);
    GameObject* object = card->gameObject();
    object->SetParent(slot, true);
    object->SetPosition(slot->position());
    DetachFromBelow(card);
    card->nextCard.Reset();
    // With clearLinks the card keeps no link downwards, as for an ace that starts a pile;
    // otherwise it is linked to the former top.
    if (!clearLinks && below != card) card->beforeCard = below;
    card->top = true;
    card->topId = foundation;
    card->SetFaceUp(true);
}

// The card settles on whatever tops the column at arrival, even if that is not the card the flight
// aimed at; the mismatch is only logged. A null expectation, from an empty column or a card that
// died meanwhile, logs nothing.
void PQGamePlayer::LandOnColumn(CardBase* card, int column, CardBase* expectedBelow) {
    PQCardLibraryManager& board = Board();
    GameObject* slot = board.ColumnSlot(column);
    if (!slot) return;
    // The pile's top when the card arrives is the card it rests on.
    CardBase* below = board.ColumnTop(column);
    if (below != expectedBelow && expectedBelow) {
        eng::Log::Warning("a card landed on a column that changed under it: " + card->gameObject()->name());
    }
    GameObject* object = card->gameObject();
    object->SetParent(slot, true);
    object->SetPosition(board.RestingPointOn(column, below));
    card->row = column;
    DetachFromBelow(card);
    // A face-down card is not linked, so a run never reaches below its first face-up card.
    if (below && below->faceUp) {
        card->beforeCard = below;
        below->nextCard = card;
    }
    card->top = false;
    card->topId = -1;
    // The run still hangs on the landed card here; it moves into the column first and is then
    // spaced out from the card's final position.
    ResetCardParentByNextCard(card, slot, column);
    LayRunFrom(card);
}

// --- taps ---------------------------------------------------------------------------

bool PQGamePlayer::TakesMoves() const { return KlondikeRules::TakesMoves(PQGameConst::IsLevelGame, Info().MaxStep()); }

PileRef PQGamePlayer::TapDestinationOf(const CardBase* card) const {
    const BoardSnapshot snapshot = BoardSnapshot::Read(Board());
    return KlondikeRules::TapDestination(snapshot.board(), snapshot.RefOf(card));
}

// The ace's own tap. With no destination it returns before anything is recorded or counted, and
// without a shake.
void PQGamePlayer::TapAce(CardBase* ace) {
    if (!ace || !CanPickUp(ace) || !TakesMoves()) return;
    PQCardLibraryManager& board = Board();
    const PileRef to = TapDestinationOf(ace);
    // An ace lying on a foundation only goes down to a column, like any foundation card.
    if (to.IsColumn()) {
        OnCardClickEvent(ace);
        return;
    }
    if (!to.IsFoundation()) return;
    const int target = to.index;
    RecordUndo(ace, false);
    // The origin is read before Fly takes the ace out of its pile.
    GameObject* origin = board.PileOf(ace);
    const int fromColumn = board.ColumnIndexOf(origin);
    board.topHasFlag[target] = true;
    IsInDeck = board.LiesOnWaste(ace);

    DetachFromBelow(ace);
    const Vec2 destination = board.FoundationSlot(target)->position();
    Fly(ace, destination, FlightSeconds(ace->gameObject()->position(), destination), [this, target](CardBase* card) {
        LandOnFoundation(card, target, true);
        PlayEffects(card);
    });
    // Marked as a foundation card already at take-off, so it reads that way while flying; the
    // landing sets the same values again.
    ace->top = true;
    ace->topId = target;
    ace->SetFaceUp(true);
    if (fromColumn >= 0) board.OnCardMoved(fromColumn);
    if (IsInDeck) board.RemoveFromDeck(ace);
    OnTopChildAdded();
    GameCoreServices::PlaySound(PQGameDefine::arrangement);

    PlayerInfoData& info = Info();
    const MoveCount count = KlondikeRules::Count(MoveKind::TapToFoundation, PQGameConst::IsLevelGame);
    if (count.steps > 0) info.SetMaxStep(info.MaxStep() - count.steps);
    info.SetMoveStep(info.MoveStep() + count.moves);
    info.SetGameScore(info.GameScore() + FoundationPoints(ace, count.score));
}

// Asking uses up the grant, so call it once per arrival: a card worth 15 gives 15 the first time
// and 0 when it comes up again after a trip down.
int PQGamePlayer::FoundationPoints(const CardBase* card, int points) {
    return m_FoundationLedger.FirstArrival(BoardSnapshot::ValueOf(*card)) ? points : 0;
}

// A tap while a card is moving is buffered, one on a card that may not be picked up is ignored,
// and one on a movable card with nowhere to go shakes it. Only a tap that starts a move is
// counted.
void PQGamePlayer::OnCardClickEvent(CardBase* card) {
    CompleteShakes();
    RefreshCardMoveFlag();
    if (GameStatus::State() != GameState::GamePlay) return;
    if (Info().isCardMove || IsAnoim || selectedCard || m_Collecting) {
        BufferTap(card);
        return;
    }
    eng::Log::Info("Click card");
    if (!CanPickUp(card) || !TakesMoves()) return;
    PQCardLibraryManager& board = Board();
    IsInDeck = board.LiesOnWaste(card);
    // Asked before the run is gathered under the card, so the snapshot reads the column as it
    // lies.
    const PileRef to = TapDestinationOf(card);
    if (IsInDeck) {
        card->beforeCard.Reset();
        card->nextCard.Reset();
    } else {
        ResetCardParentByNextCard(card, card->gameObject(), card->row);
    }
    if (!TryPlaceCard(card, to)) {
        ShakeCard(card, true);
        return;
    }
    // Stays up until the landing callback lowers it; taps made in between go to BufferTap.
    IsAnoim = true;
    if (IsInDeck) board.RemoveFromDeck(card);
    CountTapMove();
}

bool PQGamePlayer::TryPlaceCard(CardBase* cardBase) { return TryPlaceCard(cardBase, TapDestinationOf(cardBase)); }

// Returns false only when there is no destination, before anything has changed, so the caller may
// simply shake the card.
bool PQGamePlayer::TryPlaceCard(CardBase* cardBase, PileRef to) {
    PQCardLibraryManager& board = Board();
    const int fromColumn = ColumnOfPile(cardBase);
    if (to.IsFoundation()) {
        StartFoundationMove(cardBase, to.index);
        if (fromColumn >= 0) board.OnCardMoved(fromColumn);
        return true;
    }
    if (!to.IsColumn()) return false;
    // A lone card that leaves its foundation empty gives the foundation up.
    if (const int fromFoundation = board.FoundationIndexOf(board.PileOf(cardBase)); fromFoundation >= 0) {
        // It has been up there, so it has had its foundation points.
        m_FoundationLedger.FirstArrival(BoardSnapshot::ValueOf(*cardBase));
        // The card has not left yet and is still counted, so a size of 1 means the foundation ends
        // up empty.
        if (board.FoundationCards(fromFoundation).size() <= 1) board.topHasFlag[fromFoundation] = false;
    }
    StartColumnMove(cardBase, to.index);
    GameCoreServices::PlaySound(PQGameDefine::right);
    if (fromColumn >= 0) board.OnCardMoved(fromColumn);
    Info().m_GameScore += KlondikeRules::Count(MoveKind::TapToColumn, PQGameConst::IsLevelGame).score;
    Info().UpdateInfo();
    return true;
}

// More than a test: true means that the flight has started and the points are granted. It tries
// the foundations in index order and takes the first that accepts the card, but does not count a
// move.
bool PQGamePlayer::CanPlaceOnTop(CardBase* card) {
    if (!card) return false;
    const BoardSnapshot snapshot = BoardSnapshot::Read(Board());
    const CardRef ref = snapshot.RefOf(card);
    // A card on a foundation never hops to another one.
    if (ref.pile.IsFoundation() || snapshot.board().CardsAbove(ref) > 0 || card->nextCard) return false;
    const RulesCard value = BoardSnapshot::ValueOf(*card);
    for (int f = 0; f < PQCardLibraryManager::kFoundations; ++f) {
        if (!KlondikeRules::FoundationAccepts(snapshot.board(), f, value)) continue;
        StartFoundationMove(card, f);
        return true;
    }
    return false;
}

void PQGamePlayer::StartFoundationMove(CardBase* card, int foundation) {
    PQCardLibraryManager& board = Board();
    // The foundations a tap passes over that hold cards are spoken for already.
    for (int f = 0; f <= foundation; ++f) {
        if (board.FoundationTop(f)) board.topHasFlag[f] = true;
    }
    board.topHasFlag[foundation] = true;
    SendToFoundation(card, foundation);
    GameCoreServices::PlaySound(PQGameDefine::arrangement);
    Info().m_GameScore += FoundationPoints(card, KlondikeRules::kFoundationScore);
    Info().UpdateInfo();
}

void PQGamePlayer::SendToFoundation(CardBase* card, int foundation) {
    RecordUndo(card, false);
    DetachFromBelow(card);
    const Vec2 destination = Board().FoundationSlot(foundation)->position();
    Fly(card, destination, kTapFlightSeconds, [this, foundation](CardBase* landed) {
        LandOnFoundation(landed, foundation, false);
        // An ace that came this way (a click event rather than its own tap) must free the
        // taps too, or no card could be tapped again.
        IsAnoim = false;
        if (landed->IsAce()) return;
        PlayEffects(landed);
        // Checked only after landing, when the last card already lies in its slot. Aces return
        // earlier and so trigger neither the effects nor this check.
        Board().CheckForGameEnd();
    });
}

// Like CanPlaceOnTop, it starts the move when it returns true; score and move count are left to
// the caller.
bool PQGamePlayer::CanPlaceOnBottom(CardBase* card, int column) {
    if (!card) return false;
    const BoardSnapshot snapshot = BoardSnapshot::Read(Board());
    const CardRef ref = snapshot.RefOf(card);
    // A card's own column never takes it.
    if (ref.pile == PileRef::Column(column)) return false;
    // A card that lies on no pile has no count in the snapshot, so its nextCard link stands in and
    // gives 1 however long the run is.
    const int above = ref.pile ? snapshot.board().CardsAbove(ref) : (card->nextCard ? 1 : 0);
    if (!KlondikeRules::ColumnAccepts(snapshot.board(), column, BoardSnapshot::ValueOf(*card), above)) return false;
    StartColumnMove(card, column);
    return true;
}

void PQGamePlayer::StartColumnMove(CardBase* card, int column) {
    PQCardLibraryManager& board = Board();
    CardBase* topCard = board.ColumnTop(column);
    if (topCard && topCard->IsJoker) SetJokerSuitFor(topCard, card);
    RecordUndo(card, false);
    DetachFromBelow(card);
    const Vec2 destination = board.RestingPointOn(column, topCard);
    eng::Handle<CardBase> expected(topCard);
    Fly(card, destination, kTapFlightSeconds, [this, column, expected](CardBase* landed) {
        LandOnColumn(landed, column, expected.Get());
        if (selectedCard == landed) selectedCard.Reset();
        IsAnoim = false;
    });
}

void PQGamePlayer::ShakeCard(CardBase* card, bool withSound) {
    GameObject* object = card->gameObject();
    CardMotion::Complete(object);
    // Added after Complete, so that the end of an earlier shake of this card cannot erase the new
    // entry.
    m_Shaking.push_back(card);
    eng::Handle<CardBase> handle(card);
    CardMotion::Shake(object, kShakeStrength, kShakeSeconds, kShakeVibrato, [this, handle] {
        if (CardBase* shaken = handle.Get()) FinishShake(shaken);
    });
    if (withSound) GameCoreServices::PlaySound(PQGameDefine::wrong);
}

// Reached from the shake's own callback or from Update when the shake was cut short; a second call
// finds nothing to erase. Cards on the waste or a foundation have no column and are left where
// they are.
void PQGamePlayer::FinishShake(CardBase* card) {
    std::erase(m_Shaking, eng::Handle<CardBase>(card));
    // The run that was gathered under the card goes back into its column.
    GameObject* pile = Board().PileOf(card);
    if (const int column = Board().ColumnIndexOf(pile); column >= 0) ResetCardParentByNextCard(card, pile, column);
}

// Adds one move and, in a level game, spends one step: a budget of 30 becomes 29. The score is not
// touched, as TryPlaceCard has already added it.
void PQGamePlayer::CountTapMove() {
    PlayerInfoData& info = Info();
    if (PQGameConst::IsLevelGame) info.SetMaxStep(info.MaxStep() - 1);
    info.m_MoveStep += 1;
    info.UpdateInfo();
}

void PQGamePlayer::CountDrop(MoveKind kind, const CardBase* card) {
    PlayerInfoData& info = Info();
    const MoveCount count = KlondikeRules::Count(kind, PQGameConst::IsLevelGame);
    if (count.steps > 0) info.SetMaxStep(info.MaxStep() - count.steps);
    // Steps are already spent at this point; leaving here keeps a kind that earns nothing away
    // from the record update.
    if (count.moves == 0 && count.score == 0) return;
    info.m_MoveStep += count.moves;
    // Only a drop on a foundation goes through the ledger; other kinds add their score each time.
    info.m_GameScore += kind == MoveKind::DropOnFoundation ? FoundationPoints(card, count.score) : count.score;
    info.UpdateInfo();
}

