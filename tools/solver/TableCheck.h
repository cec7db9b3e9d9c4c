#pragma once

#include "Card.h"

#include "game/rules/KlondikeBoard.h"

#include <string>
#include <vector>

namespace solver {

// Whether a table handed to a search is one the game can show: the 52 cards
// once each; each column's top face up and its face-up cards building down in
// alternating colours; foundations of one suit from the ace; at most 24 cards
// in the stock and waste (the stock's cards given top last). With the joker
// allowed, at most one joker, face up in a column, with any card on or under
// it. If not, `error` says why.
enum class JokerRule { Refused, Allowed };

bool CheckTable(const KlondikeBoard& table, const std::vector<Card>& stock, JokerRule joker, std::string& error);

}  // namespace solver
