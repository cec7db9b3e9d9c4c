/*
 * Maps each GameState member to a string literal, which the caller must not free.
 */
#include "game/state/GameState.h"

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::None: return "None";
        case GameState::GameStart: return "GameStart";
        case GameState::GamePlay: return "GamePlay";
        case GameState::GameOver: return "GameOver";
        case GameState::Paused: return "Paused";
        case GameState::GameLose: return "GameLose";
        case GameState::GameWin: return "GameWin";
    }
    // Reached only by a value cast from outside 0..6.
    return "Unknown";
}
