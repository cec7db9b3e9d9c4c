#pragma once
// The two facts the whole card core reads about the game in play: its state and the
// screen ratio (the canvas scale of layout units). The game manager owns them (its
// `currentState` and `m_screenRatio` are these values); the cards, the deal and the
// rules read them here, below the manager, without knowing it.
#include "game/state/GameState.h"

class GameStatus {
public:
    static GameState State() { return s_State; }
    static void SetState(GameState state) { s_State = state; }
    // Layout units to world units on the board: the live root canvas's scale, or the
    // ratio read at start-up when there is no canvas; never 0.
    static float ScreenRatio();
    static void Reset() {
        s_State = GameState::None;
        s_ScreenRatio = 1.0f;
    }

private:
    friend class PQGameManager;
    static inline GameState s_State = GameState::None;
    static inline float s_ScreenRatio = 1.0f;
};
