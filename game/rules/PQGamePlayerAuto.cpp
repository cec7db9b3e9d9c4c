// PQGamePlayer: the moves nobody taps: one card home after an ace, the collect at the
// end of a game, and the landing effect on a foundation.
#include <algorithm>
#include <memory>

#include "game/cards/CardBase.h"
#include "game/cards/CardMotion.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/defines/PQGameConst.h"
#include "game/defines/PQGameDefine.h"
#include "game/state/GameCoreServices.h"
#include "game/state/GameStatus.h"
#include "game/state/PlayerInfoData.h"
#include "game/rules/BoardSnapshot.h"
#include "game/rules/PQGamePlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEmitter.h"

using eng::GameObject;

namespace {

// Each wait is a little longer than its flight (0.1 over 0.09, 0.14 over 0.12), so a card has
// normally landed by the time its pause is over.
constexpr float kCollectAceFlight = 0.09f;
constexpr float kCollectAceWait = 0.1f;
constexpr float kCollectFlight = 0.12f;
constexpr float kCollectWait = 0.14f;
constexpr float kJokerFade = 0.1f;
constexpr int kSetAsideRank = 14;

PlayerInfoData& Info() { return PlayerInfoData::instance(); }

}  // namespace

// --- automatic play -----------------------------------------------------------------

void PQGamePlayer::OnTopChildAdded() {
    if (PQGameConst::IsLevelGame) return;
    // The epoch is taken now, so that the routine can tell after its waits whether the board is
    // still the one the ace landed on.
    StartRoutine(AutoPlayRoutine(Board().boardEpoch()));
}

eng::Routine PQGamePlayer::AutoPlayRoutine(int epoch) {
    co_await eng::WaitSeconds{kAutoPlayDelay};
    // The card goes once nothing else moves, so it never races another flight.
    // A named awaiter: the condition must outlive the suspension.
    eng::WaitUntil idle{[this, epoch] { return BoardIdle() || Board().boardEpoch() != epoch; }};
    co_await idle;
    // Both waits can outlast the game, so the board and the game state are tested again before a
    // card is touched.
    if (Board().boardEpoch() != epoch || GameStatus::State() != GameState::GamePlay) co_return;
    for (CardBase* card : Board().GetFaceUpCardsFromBottom()) {
        // The column is read before the card is offered to the foundations, so the number names
        // the pile it lay on beforehand. The loop stops at the first card taken, so an ace brings
        // home one card at most.
        const int column = ColumnOfPile(card);
        if (!CanPlaceOnTop(card)) continue;
        if (column >= 0) Board().OnCardMoved(column);
        break;
    }
}

void PQGamePlayer::MoveAllCardsToTop() {
    if (m_Collecting) return;
    // Set before the routine starts, so a second call during the opening delay returns at once and
    // drags are refused from here on.
    m_Collecting = true;
    StartRoutine(CollectRoutine(Board().boardEpoch()));
}

eng::Routine PQGamePlayer::CollectRoutine(int epoch) {
    co_await eng::WaitSeconds{kCollectDelay};
    eng::WaitUntil settled{[this, epoch] {
        // The refresh runs on each check, ahead of the reading of m_Flights in the next line.
        RefreshCardMoveFlag();
        return (m_Flights.empty() && !selectedCard && m_Shaking.empty()) || Board().boardEpoch() != epoch;
    }};
    co_await settled;
    PQCardLibraryManager& board = Board();
    if (board.boardEpoch() != epoch) {
        // The flag must be cleared on this way out too, or no later collect could start and drags
        // would stay refused.
        m_Collecting = false;
        co_return;
    }
    std::vector<CardBase*> cards = board.GetFaceUpCardsFromBottom();
    for (CardBase* card : cards) {
        if (!card->IsJoker) continue;
        card->value = kSetAsideRank;
        if (eng::Image* icon = card->m_CardIcon.Get()) CardMotion::Fade(icon, 0, kJokerFade);
    }
    for (CardBase* card : board.GetAllCardsFromDeck()) cards.push_back(card);
    // Lower ranks go first, so a foundation is offered a two before its three: values 5, 2, 5, 1
    // become 1, 2, 5, 5. Equal values keep their order, with face-up column cards ahead of deck
    // cards.
    std::stable_sort(cards.begin(), cards.end(), [](const CardBase* a, const CardBase* b) { return a->value < b->value; });
    // The loop below suspends between cards, so it holds handles and looks each card up again; a
    // raw pointer could outlive its card.
    std::vector<eng::Handle<CardBase>> order(cards.begin(), cards.end());

    for (const auto& handle : order) {
        CardBase* card = handle.Get();
        if (!card || card->IsJoker) continue;
        // Asked afresh for each card, after the previous one has landed, because every arrival
        // changes what the foundations accept. A card that none takes is passed over.
        const int foundation = FoundationTaking(card);
        if (foundation < 0) continue;
        // Shared by the routine and the landing callback, so the flag lives as long as either
        // still needs it.
        auto landed = std::make_shared<bool>(false);
        CollectOne(card, foundation, landed);
        co_await eng::WaitSeconds{card->IsAce() ? kCollectAceWait : kCollectWait};
        // An emptied handle also ends the wait; otherwise a card that died in flight would hold up
        // the collect for good.
        eng::WaitUntil arrived{[landed, handle] { return *landed || !handle; }};
        co_await arrived;
    }
    m_Collecting = false;
}

int PQGamePlayer::FoundationTaking(const CardBase* card) const {
    // The collect fills the foundations whatever their reservations.
    const BoardSnapshot snapshot = BoardSnapshot::Read(Board());
    const RulesCard value = BoardSnapshot::ValueOf(*card);
    for (int f = 0; f < PQCardLibraryManager::kFoundations; ++f) {
        if (KlondikeRules::FoundationAccepts(snapshot.board(), f, value, false)) return f;
    }
    return -1;
}

void PQGamePlayer::CollectOne(CardBase* card, int foundation, std::shared_ptr<bool> landed) {
    PlayerInfoData& info = Info();
    const MoveKind kind = card->IsAce() ? MoveKind::CollectAce : MoveKind::CollectCard;
    const MoveCount count = KlondikeRules::Count(kind, PQGameConst::IsLevelGame);
    // The move is counted at take-off, while the score waits for the landing.
    info.SetMoveStep(info.MoveStep() + count.moves);
    // Recorded while the card still has its old parent and links, which the next steps change.
    RecordUndo(card, false);
    DetachFromBelow(card);
    GameObject* object = card->gameObject();
    CardMotion::Complete(object);
    if (GameObject* layer = Board().cardMoveTrans.Get()) object->SetParent(layer, true);
    GameCoreServices::PlaySound(PQGameDefine::arrangement);
    const bool ace = card->IsAce();
    eng::Handle<CardBase> handle(card);
    CardMotion::Move(object, Board().FoundationSlot(foundation)->position(), ace ? kCollectAceFlight : kCollectFlight,
                     [this, handle, foundation, ace, landed, points = count.score] {
                         *landed = true;
                         CardBase* arrived = handle.Get();
                         if (!arrived) return;
                         LandOnFoundation(arrived, foundation, ace);
                         if (ace) return;
                         // The last card's points count before the end check records the win.
                         PlayerInfoData& record = Info();
                         record.SetGameScore(record.GameScore() + FoundationPoints(arrived, points));
                         Board().CheckForGameEnd();
                     });
}

// --- landing effect -----------------------------------------------------------------

int PQGamePlayer::EffectTextureIndex(const std::string& suit) {
    if (suit == "S") return 0;
    if (suit == "H") return 1;
    if (suit == "C") return 2;
    if (suit == "D") return 3;
    return -1;
}

// Plays the landing effect where the card is at this moment, so callers run it once the card has
// come to rest. Without an emitter or a card nothing happens.
void PQGamePlayer::PlayEffects(CardBase* cardBase) {
    eng::ParticleEmitter* effect = m_TopParticleSystem.Get();
    if (!effect || !cardBase) return;
    effect->gameObject()->SetPosition(cardBase->gameObject()->position());
    const int texture = EffectTextureIndex(cardBase->suit);
    // An index past the end of the list keeps the previous picture, as -1 does: "H" gives 1 and
    // needs at least two textures.
    if (texture >= 0 && texture < static_cast<int>(m_TopParticleSystemIconList.size())) {
        effect->SetTexture(m_TopParticleSystemIconList[static_cast<std::size_t>(texture)]);
    }
    effect->Play();
}
