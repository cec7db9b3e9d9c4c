#pragma once

#include "Card.h"
#include "Move.h"
#include "Solver.h"

#include "game/rules/KlondikeBoard.h"

#include <string>
#include <vector>

namespace solver {

// The search for tables the compact position cannot hold: a table with the
// joker, which may lie anywhere in a run and takes any card. It searches the
// table itself, card by card, with the moves the replay board plays: depth
// first, the moves that turn a face-down card up tried first, each table met
// once (a set of 64-bit table keys, bounded by `SolverLimits::memoryBytes`
// with the path). It leaves out nothing but stock taps on their own (every
// line of play can save them up until just before the waste card they bring
// up is played), so "lost" means every table reachable from the start was
// tried. The memory bound, the time limit and the cancel flag end it
// undecided. A move limit it does not keep: with one it answers undecided.
class BoardSearch {
public:
    explicit BoardSearch(const SolverLimits& limits);

    // Whether the table holds the joker, which only this search plays.
    static bool HoldsJoker(const KlondikeBoard& table);
    // Whether the table is one the game can show: the 52 cards once each, with
    // at most one joker, face up in a column; each column's top face up and its
    // face-up cards building down in alternating colours, or on or under the
    // joker; foundations of one suit from the ace; at most 24 cards in the
    // stock and waste. If not, `error` says why.
    static bool Accepts(const KlondikeBoard& table, const std::vector<Card>& stock, std::string& error);

    // Solves from the table and the stock's cards (top last). Any set of cards
    // will do, so tests can lay out a part of the deck; the solution replays
    // on RulesBoard from the same table.
    Solution Solve(const KlondikeBoard& table, const std::vector<Card>& stock, int drawCount, GameMode mode);

private:
    SolverLimits limits_;
};

}  // namespace solver
