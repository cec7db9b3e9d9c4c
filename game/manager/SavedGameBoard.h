#pragma once
// Between the live game and its saved record: Capture reads the board, the game's
// record, the undo history and the flags into a SavedGame; LayOut puts a record back on
// the board at once, every card in its resting place (no deal, no flights), with its
// links, the undo history and the counts, so that play goes on as if nothing happened.
//
// LayOut expects an empty, bound board (the caller clears it and starts the game's
// bookkeeping first).
#include "game/manager/SavedGame.h"

namespace SavedGameBoard {

SavedGame Capture();
void LayOut(const SavedGame& game);

}  // namespace SavedGameBoard
