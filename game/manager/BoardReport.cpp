/*
 * Reads the live board and player data into JSON, and turns a target given as text into the scene
 * object behind it. FillState joins the game state, board and player parts into one answer.
 * ResolveTarget picks a lookup by kind and reports failure as null with a message. Both go through
 * the card library manager and test that it exists before asking for its instance, so a query made
 * without a board does not touch it. Nothing here changes the game.
 */
#include "game/manager/BoardReport.h"

#include <charconv>

#include "game/cards/CardBase.h"
#include "game/cards/PQCardLibraryManager.h"
#include "game/manager/PQGameManager.h"
#include "game/state/PlayerInfoData.h"
#include "platform/scene/Scene.h"

using nlohmann::ordered_json;

namespace {

ordered_json PileJson(const std::vector<CardBase*>& cards) {
    // Starting from an explicit array makes an empty pile come out as [] and not as null.
    ordered_json pile = ordered_json::array();
    for (const CardBase* card : cards) pile.push_back({{"card", card->gameObject()->name()}, {"up", card->faceUp}});
    return pile;
}

std::optional<int> Index(std::string_view text, int count) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number in range. With a count of 7, "6" passes, while "7", "-1",
    // "6x", " 6" and an empty text give nullopt; a number too large for int is caught by the error
    // code.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value >= count) return std::nullopt;
    return value;
}

eng::GameObject* FindCard(std::string_view name) {
    // Several objects may share a card's name, so a match counts only if it is not being
    // destroyed, has a CardBase, and lies in a pile or under the move layer. The caller must have
    // checked that the manager exists.
    for (eng::GameObject* object : eng::Scene::Current().FindAll(name, false)) {
        if (object->isDestroying() || !object->GetComponent<CardBase>()) continue;
        if (PQCardLibraryManager::instance()->PileOf(object->GetComponent<CardBase>()) ||
            object->IsDescendantOf(PQCardLibraryManager::instance()->cardMoveTrans.Get())) {
            return object;
        }
    }
    return nullptr;
}

}  // namespace

namespace {

// A card on the move layer carries the run below it as its children: every card of the
// run is on the move, in the order it lies.
void AddWithRiders(const eng::GameObject& card, ordered_json& names) {
    names.push_back(card.name());
    for (const auto& child : card.children()) {
        // Recursing child by child lists a moving run from its head down: a card carrying a
        // second, which carries a third, gives three names in that order. Children that are not
        // cards are passed over.
        if (!child->isDestroying() && child->GetComponent<CardBase>()) AddWithRiders(*child, names);
    }
}

}  // namespace

namespace BoardReport {

ordered_json BoardState() {
    ordered_json board;
    // With no manager the result is JSON null, not an object with empty piles, so a reader can
    // tell a missing board from a cleared one.
    if (!PQCardLibraryManager::exists()) return board;
    const PQCardLibraryManager& lib = *PQCardLibraryManager::instance();
    ordered_json columns = ordered_json::array();
    for (int i = 0; i < PQCardLibraryManager::kColumns; ++i) columns.push_back(PileJson(lib.ColumnCards(i)));
    ordered_json foundations = ordered_json::array();
    for (int i = 0; i < PQCardLibraryManager::kFoundations; ++i) foundations.push_back(PileJson(lib.FoundationCards(i)));
    ordered_json waste = ordered_json::array();
    for (const CardBase* card : lib.WasteCards()) waste.push_back(card->gameObject()->name());
    ordered_json moving = ordered_json::array();
    for (const CardBase* card : lib.MovingCards()) AddWithRiders(*card->gameObject(), moving);
    board["columns"] = std::move(columns);
    board["foundations"] = std::move(foundations);
    board["stock"] = lib.deck;
    board["waste"] = std::move(waste);
    board["moving"] = std::move(moving);
    return board;
}

ordered_json PlayerState() {
    const PlayerInfoData& info = PlayerInfoData::instance();
    return {{"moves", info.m_MoveStep},       {"score", info.m_GameScore},
            {"maxStep", info.m_MaxStep},      {"time", info.curGameTime},
            {"isCardMove", info.isCardMove},  {"gameiswin", info.gameiswin},
            {"playtimes", info.playtimes}};
}

std::string GameStateField() { return GameStateName(PQGameManager::CurrentState()); }

void FillState(ordered_json& state) {
    state["gameState"] = GameStateField();
    state["board"] = BoardState();
    state["player"] = PlayerState();
}

eng::GameObject* ResolveTarget(std::string_view kind, std::string_view argument, std::string& error) {
    // The error text is written only on failure; on success it keeps what the caller had in it.
    if (!PQCardLibraryManager::exists()) {
        error = "no board";
        return nullptr;
    }
    const PQCardLibraryManager& lib = *PQCardLibraryManager::instance();
    eng::GameObject* found = nullptr;
    if (kind == "card") {
        found = FindCard(argument);
        if (!found) error = "no card " + std::string(argument);
    } else if (kind == "column" || kind == "foundation") {
        const bool column = kind == "column";
        // The limit depends on the kind: columns accept 0 to 6 and foundations 0 to 3, so
        // "column:5" can resolve but "foundation:5" is out of range.
        const auto index = Index(argument, column ? PQCardLibraryManager::kColumns : PQCardLibraryManager::kFoundations);
        if (!index) {
            error = std::string(kind) + " " + std::string(argument) + " is out of range";
            return nullptr;
        }
        found = column ? lib.ColumnSlot(*index) : lib.FoundationSlot(*index);
        if (!found) error = "no board";
    } else if (kind == "stock") {
        found = lib.deckButton.Get();
        if (!found) error = "no board";
    } else if (kind == "waste") {
        // An empty waste has no top card, so found stays null and the next line reports it.
        if (CardBase* top = lib.WasteTop()) found = top->gameObject();
        if (!found) error = "the waste is empty";
    } else {
        error = "unknown board target " + std::string(kind);
    }
    return found;
}

}  // namespace BoardReport
