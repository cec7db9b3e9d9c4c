#pragma once
// The game in play as a plain value: enough to lay the board out again exactly and play
// on, after the process has ended in any way. It is kept in the preference store as one
// versioned JSON text (see PQGameSaver).
//
// Reading is strict: a text that is not JSON, of another version, or that describes a
// board no game can reach (not the 52 cards once each, a column run or foundation that
// breaks the rules, a card in the wrong kind of pile) reads as nothing, with the reason.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/KlondikeBoard.h"

struct SavedCard {
    std::string name;  // "H12", "Joker"
    bool faceUp = true;
    std::string suit;  // the joker's borrowed suit ("C", "D") once a card lies on it
    // The column a foundation or waste card last lay in (a column card's is its own).
    int row = 0;

    friend bool operator==(const SavedCard&, const SavedCard&) = default;
};

// One undo entry, by card names: the card that moved, the pile it came from and its
// links at that moment (empty names for none).
struct SavedUndoEntry {
    std::string card;
    PileRef from;  // a column, a foundation or the waste
    std::string below;
    bool hadBelow = false;  // it had a lower link (the card may have gone since)
    std::string next;

    friend bool operator==(const SavedUndoEntry&, const SavedUndoEntry&) = default;
};

struct SavedGame {
    static constexpr int kVersion = 1;

    bool drawThree = false;
    bool levelGame = false;
    int level = 0;  // the travel-map level of a level game
    // The deal as it was dealt: the 28 column cards column by column (bottom first),
    // then the 24 stock cards bottom first. Dealing it again restarts the game.
    std::vector<std::string> deal;
    std::array<std::vector<SavedCard>, KlondikeBoard::kColumns> columns;
    std::array<std::vector<SavedCard>, KlondikeBoard::kFoundations> foundations;
    std::array<bool, KlondikeBoard::kFoundations> reserved{};
    std::vector<std::string> stock;  // bottom first; the last is drawn next
    std::vector<std::string> waste;  // oldest first; the last is playable
    std::vector<int> wasteRows;      // the column each waste card last lay in
    bool jokerUsed = false;          // the joker prop has been used in this game
    int moves = 0;
    int score = 0;
    int maxStep = 0;  // what is left of a level's move budget
    double seconds = 0;
    std::vector<SavedUndoEntry> undo;  // oldest first
    bool undoUsed = false;
    // Cards that have already earned their foundation points.
    std::vector<std::string> scored;

    std::string ToJson() const;
    // The record, or nothing with `error` saying why.
    static std::optional<SavedGame> FromJson(std::string_view text, std::string& error);
    // Why the record describes no reachable board, or empty when it is sound.
    std::string Problem() const;

    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};
