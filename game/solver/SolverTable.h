#pragma once
// A copy of the table in play, as the solver takes it: the board value, the stock's
// cards (the last is drawn next), the cards per stock tap and the kind of game. It is a
// plain value, so it can be handed to another thread; nothing in it points into the
// scene.
#include <optional>
#include <vector>

#include "Card.h"
#include "Deal.h"
#include "Move.h"
#include "game/rules/KlondikeBoard.h"

class PQCardLibraryManager;
class PQGamePlayer;

struct SolverTable {
    KlondikeBoard board;
    std::vector<solver::Card> stock;  // the last is drawn next
    int drawCount = 1;
    solver::GameMode mode = solver::GameMode::Level;
    // False when a stock card is no card of the deck (the joker never lies there): the
    // search then says nothing about the table.
    bool playable = true;

    // The table as it lies now, or nothing while it is not at rest: a card flies, is
    // dragged, shakes or waits for a buffered tap, or the deal is still running.
    static std::optional<SolverTable> ReadSettled(const PQCardLibraryManager& board, const PQGamePlayer& player);
    // The table of the board's piles and stock, with the game's draw and kind of game.
    static SolverTable Read(const PQCardLibraryManager& board);
    // A fresh deal as it lies once dealt: each column's last card face up.
    static SolverTable FromDeal(const solver::Deal& deal, int drawCount = 1,
                                solver::GameMode mode = solver::GameMode::Level);

    friend bool operator==(const SolverTable& a, const SolverTable& b);
};
