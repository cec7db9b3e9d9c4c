#pragma once

#include "Card.h"

#include <string>
#include <vector>

namespace solver {

// One thing the player does, each counted as one move by the game.
enum class MoveKind : std::uint8_t {
    StockTap,        // draw from the stock, or turn the waste back when the stock is empty
    WasteTap,        // tap the waste's top card; the game picks where it goes
    ToFoundation,    // tap a column's top card onto its foundation
    ColumnToColumn,  // drag a face-up run from one column onto another
    FoundationToColumn,
};

constexpr int kFoundationTarget = -1;
constexpr int kNoTarget = -2;  // a tapped card with nowhere to go

struct Move {
    MoveKind kind = MoveKind::StockTap;
    Card card = kNoCard;  // the card moved (the lowest card of a run); none for a stock tap
    int from = 0;         // source column (or suit for FoundationToColumn)
    int to = 0;           // destination column, or kFoundationTarget
    int count = 1;        // cards in a dragged run

    std::string Describe() const;
};

using MoveList = std::vector<Move>;

// The two ways the game is played. A free game, unlike a level game, plays one
// card to a foundation by itself after every ace tapped there: the first column,
// left to right, whose top card fits a foundation gives it up, and that play
// counts no move.
enum class GameMode : std::uint8_t { Level, Free };

}  // namespace solver
