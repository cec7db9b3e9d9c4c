#pragma once
// What the automation driver reports of the card core, and how it finds board objects:
// the "board", "player" and "gameState" fields of its `state` answer, and the targets
// "card:NAME", "column:N", "foundation:N", "stock" and "waste". The app registers these
// with its driver registry; nothing here keeps a pointer between calls.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
}

namespace BoardReport {

// {"columns": [[{"card","up"}, ...] x7], "foundations": [...x4], "stock": [...],
//  "waste": [...], "moving": [...]}; piles list every card under their slot, depth
// first, bottom card first.
nlohmann::ordered_json BoardState();
// {"moves","score","maxStep","time","isCardMove","gameiswin","playtimes"}.
nlohmann::ordered_json PlayerState();
// The GameState member's name.
std::string GameStateField();
// Adds "gameState", "board" and "player" to a state answer.
void FillState(nlohmann::ordered_json& state);

// The object behind a board target, or null with `error` set. `kind` is "card",
// "column", "foundation", "stock" or "waste"; `argument` the text after "kind:".
eng::GameObject* ResolveTarget(std::string_view kind, std::string_view argument, std::string& error);

}  // namespace BoardReport
