#pragma once

#include "RulesBoard.h"

#include <cstdint>
#include <random>
#include <vector>

namespace solver {

// Every move the game allows on the board now, in a fixed order.
std::vector<Move> LegalMoves(const RulesBoard& board);

// Plays up to `moves` moves chosen at random among the legal ones, as a
// careless player might: a table in the middle of a game. It stops early
// rather than win, so the table it leaves always has a card face down.
RulesBoard PlayRandomMoves(RulesBoard board, int moves, std::mt19937_64& random);

}  // namespace solver
