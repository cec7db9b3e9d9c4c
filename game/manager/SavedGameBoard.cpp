/*
 * Converts between the live card table and a SavedGame record. Capture reads the piles, deal
 * order, undo entries, counters and flags, storing cards by name and piles as PileRef values.
 * LayOut goes the other way: it creates the column, foundation and waste cards first, collecting
 * them in one map by name, then fills the stock lists, and turns the names in the undo entries
 * back into handles. The state lives in shared singletons and static flags, so both directions
 * have to cover the same set of fields for a game to survive the round trip.
 */
#include "game/manager/SavedGameBoard.h"

#include <map>

#include "game/cards/CardBase.h"
#include "game/cards/CardIdentity.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/deal/DealPlan.h"
#include "game/defines/PQGameConst.h"
#include "game/props/UndoProp.h"
#include "game/rules/BoardSnapshot.h"
#include "game/rules/PQGamePlayer.h"
#include "game/state/PlayerInfoData.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "progress/playerdata/PQLocalDataManager.h"
#include "progress/tables/StaticDataProcess.h"

namespace {

using CardsByName = std::map<std::string, CardBase*, std::less<>>;

PQCardLibraryManager& Board() { return *PQCardLibraryManager::instance(); }

// Null when there is no game player or its prop is not an UndoProp. Capture then records an empty
// history, and RestoreHistory does nothing.
UndoProp* Undo() {
    if (!PQGamePlayer::exists()) return nullptr;
    return dynamic_cast<UndoProp*>(PQGamePlayer::instance()->m_UndoProp.Get());
}

std::string NameOf(const CardBase* card) { return card ? card->gameObject()->name() : std::string(); }

std::vector<SavedCard> SavedPile(const std::vector<CardBase*>& cards) {
    std::vector<SavedCard> pile;
    pile.reserve(cards.size());
    for (const CardBase* card : cards) {
        // The suit is written only for the joker, whose suit is borrowed; for other cards the
        // field stays empty.
        pile.push_back({NameOf(card), card->faceUp, card->IsJoker ? card->suit : "", card->row});
    }
    return pile;
}

// Tries columns, then foundations, then the stock button, which stands for the waste. The null
// test on the slot matters: without it a dead parent would match a missing button and be recorded
// as the waste. SlotOf is the reverse mapping.
PileRef PileOfSlot(const eng::GameObject* slot) {
    const PQCardLibraryManager& board = Board();
    if (const int c = board.ColumnIndexOf(slot); c >= 0) return PileRef::Column(c);
    if (const int f = board.FoundationIndexOf(slot); f >= 0) return PileRef::Foundation(f);
    if (slot && slot == board.deckButton.Get()) return PileRef::Waste();
    return PileRef::Nowhere();
}

std::vector<SavedUndoEntry> SavedHistory() {
    std::vector<SavedUndoEntry> history;
    const UndoProp* undo = Undo();
    if (!undo) return history;
    for (const CardState& state : undo->m_CardHistory) {
        const CardBase* card = state.Card.Get();
        const PileRef from = PileOfSlot(state.OriginalParent.Get());
        // An entry whose card or pile is gone would be dropped by undo anyway.
        if (!card || !from) continue;
        // The name below and the flag are stored separately. If the lower card has died since, the
        // name is empty while the flag stays true.
        history.push_back({NameOf(card), from, NameOf(state.BeforeCard.Get()), state.HadBeforeCard,
                           NameOf(state.NextCard.Get())});
    }
    return history;
}

std::vector<std::string> ScoredCards() {
    std::vector<std::string> scored;
    if (!PQGamePlayer::exists()) return scored;
    const FoundationLedger& ledger = PQGamePlayer::instance()->foundationLedger();
    // Asks the ledger about one name at a time, so the list comes out in canonical deck order, not
    // in the order the cards arrived.
    for (const std::string& name : CardIdentity::CanonicalDeck()) {
        if (ledger.HasArrived(RulesCard::FromName(name))) scored.push_back(name);
    }
    return scored;
}

// --- laying out -----------------------------------------------------------------------

CardBase* MakeCard(const SavedCard& saved, eng::GameObject* pile, eng::Vec2 at, CardsByName& made) {
    CardBase* card = Board().CreateCard(saved.name, pile, at, saved.faceUp);
    if (!card) return nullptr;
    card->gameObject()->SetLocalScale({1, 1});
    if (card->IsJoker) card->suit = saved.suit;
    card->SetTouchable(saved.faceUp);
    // RestoreHistory finds cards through this map, so every card laid out has to be entered, and
    // names must be unique: a repeated name would replace the earlier card.
    made[saved.name] = card;
    return card;
}

void LayOutColumn(int column, const std::vector<SavedCard>& cards, CardsByName& made) {
    PQCardLibraryManager& board = Board();
    eng::GameObject* slot = board.ColumnSlot(column);
    CardBase* below = nullptr;
    for (const SavedCard& saved : cards) {
        // Cards go down bottom first because each resting point is worked out from the card
        // already beneath it.
        CardBase* card = MakeCard(saved, slot, board.RestingPointOn(column, below), made);
        if (!card) continue;
        card->row = column;
        // Only two face-up neighbours are linked. In a column of two face-down cards, then H9 and
        // S8 face up, H9 and S8 point at each other, while H9 has no lower link.
        if (below && below->faceUp && card->faceUp) {
            card->beforeCard = below;
            below->nextCard = card;
        }
        // Reached only for a card that was made, so after a failed one the next card rests on the
        // last card really there.
        below = card;
    }
}

void LayOutFoundation(int foundation, const std::vector<SavedCard>& cards, CardsByName& made) {
    eng::GameObject* slot = Board().FoundationSlot(foundation);
    if (!slot) return;
    CardBase* below = nullptr;
    for (const SavedCard& saved : cards) {
        CardBase* card = MakeCard(saved, slot, slot->position(), made);
        if (!card) continue;
        card->top = true;
        card->topId = foundation;
        card->row = saved.row;
        // Foundation cards get a downward link only; nextCard is left as it was created.
        if (below) card->beforeCard = below;
        below = card;
    }
}

void LayOutWaste(const std::vector<std::string>& names, const std::vector<int>& rows, CardsByName& made) {
    PQCardLibraryManager& board = Board();
    eng::GameObject* button = board.deckButton.Get();
    if (!button) return;
    const int count = static_cast<int>(names.size());
    for (int i = 0; i < count; ++i) {
        // Distance from the playable end: with five waste cards, i = 0 gives 4 and i = 4 gives 0.
        // It picks the place in the fan, and only distance 0 accepts touch.
        const int fromTop = count - 1 - i;
        CardBase* card = MakeCard({names[static_cast<std::size_t>(i)], true, {}}, button, button->position(), made);
        if (!card) continue;
        card->gameObject()->SetLocalPosition({board.WasteFanX(fromTop), 0});
        card->SetTouchable(fromTop == 0);
        if (static_cast<std::size_t>(i) < rows.size()) card->row = rows[static_cast<std::size_t>(i)];
        // The card list and the name list grow together so that their indexes match. Both are
        // appended to, which is why they must be empty beforehand.
        board.m_discardPileObjList.push_back(card);
        board.discardPile.push_back(names[static_cast<std::size_t>(i)]);
    }
}

eng::GameObject* SlotOf(PileRef pile) {
    PQCardLibraryManager& board = Board();
    if (pile.IsColumn()) return board.ColumnSlot(pile.index);
    if (pile.IsFoundation()) return board.FoundationSlot(pile.index);
    // Whatever is neither a column nor a foundation maps to the stock button. SavedHistory skips
    // entries from nowhere, so in a captured record this means the waste.
    return board.deckButton.Get();
}

CardBase* Find(const CardsByName& made, const std::string& name) {
    const auto found = made.find(name);
    // A name that was not laid out gives null, so the empty name of an absent link restores as no
    // link.
    return found == made.end() ? nullptr : found->second;
}

void RestoreHistory(const std::vector<SavedUndoEntry>& history, const CardsByName& made) {
    UndoProp* undo = Undo();
    if (!undo) return;
    std::vector<CardState> entries;
    entries.reserve(history.size());
    for (const SavedUndoEntry& entry : history) {
        CardBase* card = Find(made, entry.card);
        eng::GameObject* origin = SlotOf(entry.from);
        if (!card || !origin) continue;
        CardState state;
        state.Card = card;
        state.OriginalParent = origin;
        // The record holds no position for an entry, so the card's place in the new layout is
        // used.
        state.OriginalPosition = card->gameObject()->position();
        state.BeforeCard = Find(made, entry.below);
        state.HadBeforeCard = entry.hadBelow;
        state.NextCard = Find(made, entry.next);
        entries.push_back(state);
    }
    undo->RestoreHistory(std::move(entries));
}

void RestoreCounts(const SavedGame& game) {
    PlayerInfoData& info = PlayerInfoData::instance();
    info.SetMaxStep(game.maxStep);
    info.SetMoveStep(game.moves);
    info.SetGameScore(game.score);
    info.curGameTime = static_cast<float>(game.seconds);
    PQGameConst::IsJoker = game.jokerUsed;
    StaticDataProcess::instance().IsUseUndo = game.undoUsed;
    if (!PQGamePlayer::exists()) return;
    FoundationLedger& ledger = PQGamePlayer::instance()->foundationLedger();
    // The ledger is emptied and the saved names are entered again, so these cards count as having
    // arrived before. The score itself was already set from the record above.
    ledger.Clear();
    for (const std::string& name : game.scored) ledger.FirstArrival(RulesCard::FromName(name));
}

}  // namespace

namespace SavedGameBoard {

SavedGame Capture() {
    const PQCardLibraryManager& board = Board();
    const PlayerInfoData& info = PlayerInfoData::instance();
    SavedGame game;
    game.drawThree = PQGameConst::Is3CardMode;
    game.levelGame = PQGameConst::IsLevelGame;
    game.level = game.levelGame ? PQLocalDataManager::instance().PQGameLevel() : 0;
    game.deal = board.m_CardOrderList;
    for (int c = 0; c < KlondikeBoard::kColumns; ++c) {
        game.columns[c] = SavedPile(board.ColumnCards(c));
        for (SavedCard& card : game.columns[c]) card.row = 0;  // a column card lies in its own
    }
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) {
        game.foundations[f] = SavedPile(board.FoundationCards(f));
        game.reserved[f] = board.topHasFlag[f];
    }
    game.stock = board.deck;
    // Names and rows are filled in the same pass, which keeps wasteRows[i] belonging to waste[i].
    for (const CardBase* card : board.WasteCards()) {
        game.waste.push_back(NameOf(card));
        game.wasteRows.push_back(card->row);
    }
    game.jokerUsed = PQGameConst::IsJoker;
    game.moves = info.m_MoveStep;
    game.score = info.m_GameScore;
    game.maxStep = info.m_MaxStep;
    game.seconds = info.curGameTime;
    game.undo = SavedHistory();
    game.undoUsed = StaticDataProcess::instance().IsUseUndo;
    game.scored = ScoredCards();
    return game;
}

void LayOut(const SavedGame& game) {
    PQCardLibraryManager& board = Board();
    board.RefillFaces();
    // Shared by all three layout passes, and complete before RestoreHistory runs, since an undo
    // entry may name cards from different piles.
    CardsByName made;
    for (int c = 0; c < KlondikeBoard::kColumns; ++c) LayOutColumn(c, game.columns[c], made);
    for (int f = 0; f < KlondikeBoard::kFoundations; ++f) LayOutFoundation(f, game.foundations[f], made);
    board.topHasFlag = game.reserved;
    LayOutWaste(game.waste, game.wasteRows, made);
    board.deck = game.stock;
    // The index of the last stock card, the next to be drawn: 24 cards give 23, and an empty stock
    // gives -1.
    board._trips = static_cast<int>(board.deck.size()) - 1;
    board.m_CardOrderList = game.deal;
    // Rebuilt from the original deal, not from the columns as they stand now.
    board.bottoms = PlanFromTemplate(game.deal).columns;
    RestoreHistory(game.undo, made);
    RestoreCounts(game);
}

}  // namespace SavedGameBoard
